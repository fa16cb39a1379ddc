delete zemar.zemar_session where name like '*BDE*%'
