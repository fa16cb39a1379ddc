select RAZAO_SOCIAL NOME from ZEMAR_FIS.EMPRESA WHERE Codigo_Empresa=:empresa
