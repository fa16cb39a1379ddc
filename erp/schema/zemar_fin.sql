-- Schema ZEMAR_FIN: clients, representatives, sales regions, carriers, receivables.

-- Sales regions and the users who may see their loads (when not VISUALIZAR_REGIOES).
CREATE TABLE ZEMAR_FIN__REGIAO_VENDA (
  SEQUENCIAL_REGIAO_VENDA INTEGER PRIMARY KEY,
  DESCRICAO             VARCHAR2(60)   NOT NULL,
  CODIGO_EMPRESA        INTEGER,
  UF                    VARCHAR2(2),
  ATIVO                 NUMBER(1)      DEFAULT 1 NOT NULL
);
CREATE TABLE ZEMAR_FIN__REGIAO_USUARIO (
  SEQUENCIAL_REGIAO_VENDA INTEGER      NOT NULL,
  USUARIO               VARCHAR2(30)   NOT NULL,
  PRIMARY KEY (SEQUENCIAL_REGIAO_VENDA, USUARIO)
);

-- Sales representatives ("agentes").
CREATE TABLE ZEMAR_FIN__REPRESENTANTE (
  CODIGO_REPRESENTANTE  INTEGER PRIMARY KEY,
  NOME                  VARCHAR2(60)   NOT NULL,
  NOME_FANTAZIA         VARCHAR2(60),
  TIPO_PESSOA           VARCHAR2(1)    DEFAULT 'F' NOT NULL,
  CGC                   VARCHAR2(14),
  CIDADE                VARCHAR2(40),
  UF                    VARCHAR2(2),
  TELEFONE              VARCHAR2(20),
  EMAIL                 VARCHAR2(80),
  PERCENTUAL_COMISSAO   NUMBER(5,2),
  ATIVO                 NUMBER(1)      DEFAULT 1 NOT NULL
);

-- Clients. TIPO_PESSOA: 'J' company (CGC holds the 14 digits of the CNPJ), 'F' person
-- (11 digits of the CPF), 'E' foreign. NOME_FANTAZIA keeps the ERP's spelling.
-- INSCRICAO_SUFRAMA / DATA_VALIDADE_SUFRAMA: free-trade-zone registration.
-- MARCHANT / DISTRIBUIDOR: kinds of client that choose the invoices' observation texts;
-- CATEGORIA_SEROSA 1: the client's freight is billed on the invoice (Velmora mirror).
CREATE TABLE ZEMAR_FIN__CLIENTE (
  CODIGO_CLIENTE        INTEGER PRIMARY KEY,
  RAZAO_SOCIAL          VARCHAR2(60)   NOT NULL,
  NOME_FANTAZIA         VARCHAR2(60),
  TIPO_PESSOA           VARCHAR2(1)    DEFAULT 'J' NOT NULL,
  CGC                   VARCHAR2(14),
  INSCRICAO_ESTADUAL    VARCHAR2(20),
  ENDERECO              VARCHAR2(80),
  NUMERO                VARCHAR2(10),
  COMPLEMENTO           VARCHAR2(40),
  BAIRRO                VARCHAR2(40),
  CEP                   VARCHAR2(8),
  CIDADE                VARCHAR2(40),
  UF                    VARCHAR2(2),
  CODIGO_PAIS           NUMBER(5)      DEFAULT 1058,
  TELEFONE              VARCHAR2(20),
  EMAIL                 VARCHAR2(80),
  INSCRICAO_SUFRAMA     VARCHAR2(12),
  DATA_VALIDADE_SUFRAMA DATE,
  CODIGO_REPRESENTANTE  INTEGER,
  SEQUENCIAL_REGIAO_VENDA INTEGER,
  MARCHANT              NUMBER(1)      DEFAULT 0 NOT NULL,
  DISTRIBUIDOR          NUMBER(1)      DEFAULT 0 NOT NULL,
  CATEGORIA_SEROSA      NUMBER(1)      DEFAULT 0 NOT NULL,
  LIMITE_CREDITO        NUMBER(14,2),
  DATA_CADASTRO         DATE,
  ATIVO                 NUMBER(1)      DEFAULT 1 NOT NULL
);
CREATE INDEX ZEMAR_FIN__CLIENTE_NOME ON ZEMAR_FIN__CLIENTE (NOME_FANTAZIA);

-- Inspection services (SIF numbers) whose goods a client refuses, per product-line
-- preference (ZEMAR_VEN.LINHA_CLIENTE); ZEMAR_FIN.PKG_CLIENTE.SIF_BLOQUEADO lists them.
CREATE TABLE ZEMAR_FIN__CLIENTE_SIF_BLOQUEADO (
  ID_CLIENTE_SIF_BLOQUEADO INTEGER PRIMARY KEY,
  ID_LINHA_CLIENTE      INTEGER        NOT NULL,
  CODIGO_SIF            VARCHAR2(10)   NOT NULL,
  UNIQUE (ID_LINHA_CLIENTE, CODIGO_SIF)
);

-- Carriers.
CREATE TABLE ZEMAR_FIN__TRANSPORTADORA (
  CODIGO_TRANSPORTADORA INTEGER PRIMARY KEY,
  RAZAO_SOCIAL          VARCHAR2(60)   NOT NULL,
  NOME_FANTASIA         VARCHAR2(60),
  TIPO_PESSOA           VARCHAR2(1)    DEFAULT 'J' NOT NULL,
  CGC                   VARCHAR2(14),
  INSCRICAO_ESTADUAL    VARCHAR2(20),
  ENDERECO              VARCHAR2(80),
  BAIRRO                VARCHAR2(40),
  CEP                   VARCHAR2(8),
  CIDADE                VARCHAR2(40),
  UF                    VARCHAR2(2),
  TELEFONE              VARCHAR2(20),
  ATIVO                 NUMBER(1)      DEFAULT 1 NOT NULL
);

-- Receivables of an invoice, one row per instalment (the mirrors print their due dates).
CREATE TABLE ZEMAR_FIN__DUPLICATA (
  ID_DUPLICATA          INTEGER PRIMARY KEY,
  CODIGO_EMPRESA        INTEGER        NOT NULL,
  SEQUENCIAL_NOTA_SAIDA INTEGER,
  CODIGO_CLIENTE        INTEGER        NOT NULL,
  NUMERO_DUPLICATA      VARCHAR2(20)   NOT NULL,
  PARCELA               NUMBER(3)      DEFAULT 1 NOT NULL,
  DATA_EMISSAO          DATE,
  DATA_VENCIMENTO       DATE           NOT NULL,
  VALOR                 NUMBER(14,2)   DEFAULT 0 NOT NULL,
  DATA_PAGAMENTO        DATE,
  VALOR_PAGO            NUMBER(14,2)
);
CREATE INDEX ZEMAR_FIN__DUPLICATA_NOTA ON ZEMAR_FIN__DUPLICATA (SEQUENCIAL_NOTA_SAIDA);
