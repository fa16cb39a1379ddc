select ZEMAR.PKG_ZEMAR.Get_Empresa EMPRESA from dual
