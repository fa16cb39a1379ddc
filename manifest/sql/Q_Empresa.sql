select /*PRG #325*/ * from(
select codigo_empresa,
'('||to_char(codigo_empresa,'09')||') '||razao_social razao_social
from zemar_fis.empresa
where ZEMAR.PERMISSAO_EMPRESA( empresa.codigo_empresa) = 1
)order by razao_social
