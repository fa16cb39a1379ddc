-- Schema ZEMAR_PCP: production planning and control (slaughter lots, boxes entered in stock).

-- Slaughter lots: the animals slaughtered on one day from one origin (farm, supplier).
CREATE TABLE ZEMAR_PCP__LOTE_ABATE (
  ID_LOTE_ABATE         INTEGER PRIMARY KEY,
  CODIGO_EMPRESA        INTEGER        NOT NULL,
  NUMERO_LOTE           INTEGER        NOT NULL,
  DATA_ABATE            DATE           NOT NULL,
  ORIGEM                VARCHAR2(60),
  QUANTIDADE_CABECAS    NUMBER(6),
  PESO_VIVO             NUMBER(14,3),
  CODIGO_SIF            VARCHAR2(10),
  UNIQUE (CODIGO_EMPRESA, NUMERO_LOTE)
);

-- Entry lots: one row per box (or piece) produced and entered in stock, with its production
-- and validity dates, its inspection service and its slaughter lot. When the box is shipped
-- it points at the item lot it left with (ID_ITEM_PEDIDO_LOTE) and gets its exit date.
CREATE TABLE ZEMAR_PCP__LOTE_ENTRADA (
  ID_LOTE_ENTRADA       INTEGER PRIMARY KEY,
  CODIGO_EMPRESA        INTEGER        NOT NULL,
  SEQUENCIAL_PRODUTO    INTEGER        NOT NULL,
  ID_LOTE_ABATE         INTEGER,
  CODIGO_BARRAS         VARCHAR2(44),
  QUANTIDADE            NUMBER(10)     DEFAULT 1 NOT NULL,
  PESO                  NUMBER(14,3)   DEFAULT 0 NOT NULL,
  CODIGO_SIF            VARCHAR2(10),
  DATA_PRODUCAO         DATE           NOT NULL,
  DATA_VALIDADE         DATE,
  DATA_ENTRADA          DATE,
  DATA_MOVIMENTACAO_SAIDA DATE,
  ID_ITEM_PEDIDO_LOTE   INTEGER,
  SITUACAO              VARCHAR2(1)    DEFAULT 'E' NOT NULL
);
CREATE INDEX ZEMAR_PCP__LOTE_ENTRADA_ITEM_LOTE ON ZEMAR_PCP__LOTE_ENTRADA (ID_ITEM_PEDIDO_LOTE);
CREATE INDEX ZEMAR_PCP__LOTE_ENTRADA_PRODUTO ON ZEMAR_PCP__LOTE_ENTRADA (SEQUENCIAL_PRODUTO, DATA_PRODUCAO);
CREATE INDEX ZEMAR_PCP__LOTE_ENTRADA_ABATE ON ZEMAR_PCP__LOTE_ENTRADA (ID_LOTE_ABATE);
