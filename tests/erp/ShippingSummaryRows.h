#pragma once

// The shipping summary's fixture, small enough to add up by hand (SQLite text: tables as
// SCHEMA__TABLE, dates as day counts), for user VENDAS01, whose sales team is 7.
// Load 10 ships on 25/03/2024 (day 45376) with five orders, load 11 the next day:
//   1000 client 500, no sales team   1001 client 501, team 7 (the user's)
//   1002 client 500, cancelled       1003 client 500, team 8 (not the user's)   1004 on load 11
// Products (code, line, net kg, kind): 1001 Acém 1 20 CX, 1002 Picanha 1 10.125 CX,
// 1003 Fígado 2 12 CX, 2001 Costela 2 8 PC, 2002 Lombo 1 2.5 PC.
// Client preferences: 500 on line 1 takes goods up to 10 days old and refuses SIF 200;
// 500 on line 2 up to 5 days, no refusal; 501 on line 2 no limit (0), refuses SIF 300.
// Items:
//   1 order 1000, Acém, 3 boxes shipped with lots (61.5 kg read, 62 on the scale), three boxes
//     produced 11 days before (SIF 100), 2 days before (SIF 200), 10 days before (SIF 100)
//   2 order 1000, Picanha, 5 boxes not shipped; 2 + 1 boxes allocated to order 1000
//   3 order 1000, Fígado by weight, 30 kg ordered, 3 boxes shipped with lots (3 x 10.2 kg, 1 day old)
//   4 order 1001, Acém, 2 boxes shipped without the reader (no lots), 41.3 kg on the scale
//   5 order 1001, Fígado by weight, 50 kg not shipped; 4 boxes allocated
//   6 order 1001, Costela, 2 pieces shipped with lots (16.4 kg 30 days old, 16.8 kg 1 day old)
//   7 order 1001, Lombo by weight, 9 kg not shipped, nothing allocated
//   8 order 1000, Acém, 7 boxes with a label; 9, 10, 11: Acém 11, Costela 13, Acém 17 on the
//     cancelled order, the other team's order and the other load
// and allocations the summary must not pick up: 6 boxes of Picanha to order 1001 (which has no
// Picanha item) and 5 boxes of Fígado to order 1000 (whose Fígado item is shipped: lots count).
inline const char* const kShippingSummaryRows =
    "INSERT INTO ZEMAR_VEN__LINHA (SEQUENCIAL_LINHA, CODIGO_LINHA, DESCRICAO) VALUES"
    " (1, 10, 'BOVINOS CONGELADOS'), (2, 20, 'MIUDOS');"
    "INSERT INTO ZEMAR_VEN__PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO_PRODUTO, SEQUENCIAL_LINHA,"
    "  PESO_LIQUIDO, ESPECIE_VOLUME) VALUES"
    " (100, 1001, 'ACEM BOVINO', 1, 20, 'CX'), (101, 1002, 'PICANHA BOVINA', 1, 10.125, 'CX'),"
    " (102, 1003, 'FIGADO BOVINO', 2, 12, 'CX'), (200, 2001, 'COSTELA BOVINA PECA', 2, 8, 'PC'),"
    " (201, 2002, 'LOMBO SUINO PECA', 1, 2.5, 'PC');"
    "INSERT INTO ZEMAR_VEN__LINHA_CLIENTE (ID_LINHA_CLIENTE, CODIGO_CLIENTE, SEQUENCIAL_LINHA, LIMITE_DATA_PRODUCAO)"
    " VALUES (1, 500, 1, 10), (2, 500, 2, 5), (3, 501, 2, 0);"
    "INSERT INTO ZEMAR_FIN__CLIENTE_SIF_BLOQUEADO (ID_LINHA_CLIENTE, CODIGO_SIF) VALUES (1, '200'), (3, '300');"
    "INSERT INTO ZEMAR_VEN__EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (7, 'VENDAS01'), (8, 'VENDAS02');"
    "INSERT INTO ZEMAR_VEN__ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA) VALUES"
    " (10, 1, 45376.4), (11, 1, 45377.3);"
    "INSERT INTO ZEMAR_VEN__PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO,"
    "  SITUACAO, ID_EQUIPE_VENDA) VALUES"
    " (1000, 1, 500, 10, 'A', NULL), (1001, 1, 501, 10, 'F', 7), (1002, 1, 500, 10, 'C', NULL),"
    " (1003, 1, 500, 10, 'A', 8), (1004, 1, 500, 11, 'A', NULL);"
    "INSERT INTO ZEMAR_VEN__ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,"
    "  QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, EXPEDIDO, ROTULO) VALUES"
    " (1, 1000, 100, 3, 3, 62, 'U', 'L', 1, NULL), (2, 1000, 101, 5, NULL, NULL, 'U', 'L', 0, NULL),"
    " (3, 1000, 102, 30, 3, 30.6, 'P', 'L', 1, NULL), (4, 1001, 100, 2, 2, 41.3, 'U', 'B', 1, NULL),"
    " (5, 1001, 102, 50, NULL, 50, 'P', 'L', 0, NULL), (6, 1001, 200, 2, 2, 33.2, 'U', 'L', 1, NULL),"
    " (7, 1001, 201, 9, NULL, 9, 'P', 'L', 0, NULL), (8, 1000, 100, 7, NULL, NULL, 'U', 'L', 0, 'ROT-8'),"
    " (9, 1002, 100, 11, NULL, NULL, 'U', 'L', 0, NULL), (10, 1003, 200, 13, NULL, NULL, 'U', 'L', 0, NULL),"
    " (11, 1004, 100, 17, NULL, NULL, 'U', 'L', 0, NULL);"
    "INSERT INTO ZEMAR_VEN__ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE, PESO) VALUES"
    " (900, 1, 3, 61.5), (901, 3, 3, 30.6), (902, 6, 2, 33.2);"
        // The boxes left the cold store on the load's day, in the morning.
    "INSERT INTO ZEMAR_PCP__LOTE_ENTRADA (ID_LOTE_ENTRADA, CODIGO_EMPRESA, SEQUENCIAL_PRODUTO, PESO, CODIGO_SIF,"
    "  DATA_PRODUCAO, DATA_MOVIMENTACAO_SAIDA, ID_ITEM_PEDIDO_LOTE, SITUACAO) VALUES"
    " (1, 1, 100, 20.1, '100', 45365, 45376.4, 900, 'S'), (2, 1, 100, 20.4, '200', 45374, 45376.4, 900, 'S'),"
    " (3, 1, 100, 21.0, '100', 45366, 45376.4, 900, 'S'),"
    " (4, 1, 102, 10.2, '100', 45375, 45376.4, 901, 'S'), (5, 1, 102, 10.2, '100', 45375, 45376.4, 901, 'S'),"
    " (6, 1, 102, 10.2, '100', 45375, 45376.4, 901, 'S'),"
    " (7, 1, 200, 16.4, '100', 45346, 45376.4, 902, 'S'), (8, 1, 200, 16.8, '100', 45375, 45376.4, 902, 'S');"
    "INSERT INTO ZEMAR_VEN__EMBARQUE_PEDIDOS_RESTRICAO_TMP (ID_EMBARQUE_PEDIDOS_REST, SEQUENCIAL_PEDIDO) VALUES"
    " (1, 1000), (2, 1001);"
    "INSERT INTO ZEMAR_VEN__ESTOQUE_PRODUTO_PEDIDO_TMP (ID_ESTOQUE_PRODUTO_PEDIDO, SEQUENCIAL_PRODUTO, DATA_PRODUCAO)"
    " VALUES (1, 101, 45370), (2, 102, 45372), (3, 101, 45371);"
    "INSERT INTO ZEMAR_VEN__ESTOQUE_ALOCADO_EMBARQUE_TMP (ID_ESTOQUE_ALOCADO_EMBARQUE, ID_EMBARQUE_PEDIDOS_REST,"
    "  ID_ESTOQUE_PRODUTO_PEDIDO, QUANTIDADE_ALOCADA) VALUES"
    " (1, 1, 1, 2), (2, 1, 3, 1), (3, 2, 2, 4), (4, 2, 1, 6), (5, 1, 2, 5);";
