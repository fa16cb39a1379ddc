-- Rows of the Zandorfeld and Pelor mirror tests, beside those of espelho.sql (same conventions).
--
--   1005 (sequence 5) typed by hand, personal client: a product row and a row without product
--        that still carries a description, quantity, weight and price, and a text with a rebate
--        that these layouts do not print; freight paid by the client.
--   1006 (sequence 6) billed from an order: 28 product rows (the thirteen pork cuts above their
--        fiscal price, then the five beef cuts three times, priced above theirs), one due date.

INSERT INTO ZEMAR_MAT__NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE,
  CODIGO_NATUREZA_OPERACAO, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_REPRESENTANTE, ORIGEM, UF_DESTINO,
  BASE_ICMS, IMPOSTO_ICMS, BASE_ICMS_SUBSTITUICAO, IMPOSTO_ICMS_SUBSTITUICAO, TOTAL_PRODUTOS, VALOR_FRETE,
  DESPESAS_ACESSORIAS, VALOR_TOTAL_IPI, VALOR_TOTAL, DESCONTO_PROMOCIONAL, DESCONTO_CONCEDIDO, CODIGO_TRANSPORTADORA,
  TIPO_FRETE, PLACA_VEICULO, QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, MARCA, PESO_BRUTO, PESO_LIQUIDO, OBSERVACOES_CORPO) VALUES
  (5, 1, 1005, 45964, 45964, 11, 5102, NULL, NULL, NULL, 'M', 'MS',
   180, 21.6, 0, 0, 180, 35, 0, 0, 215, 0, 0, NULL,
   1, NULL, 5, 'CAIXAS', NULL, 130, 116.5, NULL),
  (6, 1, 1006, 45965, 45965, 10, 5101, 5502, 700, 3, 'A', NULL,
   1930, 231.6, 0, 0, 1930, 0, 0, 0, 1930, 0, 0, 4,
   0, 'HRT4B21', 28, 'CAIXAS', 'SERRA AZUL', 460, 430, NULL);

INSERT INTO ZEMAR_VEN__ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA, SEQUENCIAL_NOTA_SAIDA, NUMERO_ITEM, TIPO, SEQUENCIAL_PRODUTO,
  DESCRICAO, OBSERVACAO_CORPO, DESCONTO_SUFRAMA, CODIGO_SITUACAO_TRIBUTARIA, CODIGO_UNIDADE_MEDIDA,
  CODIGO_UNIDADE_MEDIDA_FATURAM, QUANTIDADE, PESO_LIQUIDO, VALOR_UNITARIO, TOTAL_ITEM, ALIQUOTA_ICMS) VALUES
  (501, 5, 1, 1, 1, NULL, NULL, 0, '000', 'CX', 'KG', 2, 36.5, 45.9, 91.8, 12),
  (502, 5, 2, 2, NULL, 'PALETE PBR RETORNAVEL', 'PALETES A DEVOLVER NA PROXIMA ENTREGA', 15, NULL, 'UN', NULL,
   4, 80, 22.05, 88.2, 0),
  (601, 6, 1, 1, 6, NULL, NULL, 0, '000', 'CX', 'KG', 1, 10, 10, 10, 12),
  (602, 6, 2, 1, 7, NULL, NULL, 0, '000', 'CX', 'KG', 1, 10, 10, 10, 12),
  (603, 6, 3, 1, 8, NULL, NULL, 0, '000', 'CX', 'KG', 1, 10, 10, 10, 12),
  (604, 6, 4, 1, 9, NULL, NULL, 0, '000', 'CX', 'KG', 1, 10, 10, 10, 12),
  (605, 6, 5, 1, 10, NULL, NULL, 0, '000', 'CX', 'KG', 1, 10, 10, 10, 12),
  (606, 6, 6, 1, 11, NULL, NULL, 0, '000', 'CX', 'KG', 1, 10, 10, 10, 12),
  (607, 6, 7, 1, 12, NULL, NULL, 0, '000', 'CX', 'KG', 1, 10, 10, 10, 12),
  (608, 6, 8, 1, 13, NULL, NULL, 0, '000', 'CX', 'KG', 1, 10, 10, 10, 12),
  (609, 6, 9, 1, 14, NULL, NULL, 0, '000', 'CX', 'KG', 1, 10, 10, 10, 12),
  (610, 6, 10, 1, 15, NULL, NULL, 0, '000', 'CX', 'KG', 1, 10, 10, 10, 12),
  (611, 6, 11, 1, 16, NULL, NULL, 0, '000', 'CX', 'KG', 1, 10, 10, 10, 12),
  (612, 6, 12, 1, 17, NULL, NULL, 0, '000', 'CX', 'KG', 1, 10, 10, 10, 12),
  (613, 6, 13, 1, 18, NULL, NULL, 0, '000', 'CX', 'KG', 1, 10, 10, 10, 12),
  (614, 6, 14, 1, 1, NULL, NULL, 0, '000', 'CX', 'KG', 2, 20, 60, 120, 12),
  (615, 6, 15, 1, 2, NULL, NULL, 0, '000', 'CX', 'KG', 2, 20, 60, 120, 12),
  (616, 6, 16, 1, 3, NULL, NULL, 0, '000', 'CX', 'KG', 2, 20, 60, 120, 12),
  (617, 6, 17, 1, 4, NULL, NULL, 0, '000', 'CX', 'KG', 2, 20, 60, 120, 12),
  (618, 6, 18, 1, 5, NULL, NULL, 0, '000', 'CX', 'KG', 2, 20, 60, 120, 12),
  (619, 6, 19, 1, 1, NULL, NULL, 0, '000', 'CX', 'KG', 2, 20, 60, 120, 12),
  (620, 6, 20, 1, 2, NULL, NULL, 0, '000', 'CX', 'KG', 2, 20, 60, 120, 12),
  (621, 6, 21, 1, 3, NULL, NULL, 0, '000', 'CX', 'KG', 2, 20, 60, 120, 12),
  (622, 6, 22, 1, 4, NULL, NULL, 0, '000', 'CX', 'KG', 2, 20, 60, 120, 12),
  (623, 6, 23, 1, 5, NULL, NULL, 0, '000', 'CX', 'KG', 2, 20, 60, 120, 12),
  (624, 6, 24, 1, 1, NULL, NULL, 0, '000', 'CX', 'KG', 2, 20, 60, 120, 12),
  (625, 6, 25, 1, 2, NULL, NULL, 0, '000', 'CX', 'KG', 2, 20, 60, 120, 12),
  (626, 6, 26, 1, 3, NULL, NULL, 0, '000', 'CX', 'KG', 2, 20, 60, 120, 12),
  (627, 6, 27, 1, 4, NULL, NULL, 0, '000', 'CX', 'KG', 2, 20, 60, 120, 12),
  (628, 6, 28, 1, 5, NULL, NULL, 0, '000', 'CX', 'KG', 2, 20, 60, 120, 12);

INSERT INTO ZEMAR_FIS__RESUMO_ICMS_NOTA_SAIDA (ID_RESUMO_ICMS, SEQUENCIAL_NOTA_SAIDA, CODIGO_NATUREZA_OPERACAO, ALIQUOTA,
                                               BASE_CALCULO, IMPOSTO_DEBITADO, OBSERVACAO)
VALUES (5, 6, 5101, 12, 1930, 231.6, 'CORTES SUINOS E BOVINOS');
INSERT INTO ZEMAR_FIN__DUPLICATA (ID_DUPLICATA, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, CODIGO_CLIENTE, NUMERO_DUPLICATA,
                                  PARCELA, DATA_VENCIMENTO, VALOR)
VALUES (5, 1, 6, 10, '1006-1', 1, 45994, 1930);
