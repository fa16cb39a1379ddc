SELECT SUM(CONT) CONT FROM (                          
SELECT COUNT(1) CONT
  FROM ZEMAR_VEN.PEDIDO p, ZEMAR_VEN.ITEM_pedido it, zemar_ven.item_pedido_lote il  
 WHERE it.sequencial_pedido = p.sequencial_pedido
   AND il.sequencial_item_pedido = it.sequencial_item_pedido
   AND p.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
 UNION ALL                                       
SELECT COUNT(1) CONT
  FROM ZEMAR_VEN.PEDIDO p, ZEMAR_VEN.ITEM_pedido it
 WHERE it.sequencial_pedido = p.sequencial_pedido
   AND it.expedido = 1                           
   AND p.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
)
