SELECT * FROM (
select codigo_cliente, nome_fantazia NOME, rowid from zemar_fin.cliente
)
/* Clausula WHERE */
WHERE Upper("NOME") LIKE '%SILVA%' 
/* Clausula ORDER BY */
ORDER BY "NOME"