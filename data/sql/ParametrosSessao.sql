select * from zemar.zemar_session where name like '*BDE*%' order by n_value
