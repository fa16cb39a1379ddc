-- Schema ZEMAR: the ERP's common objects (session table, scratch key lists, configuration,
-- users, rights). Table ZEMAR.T is the SQLite table ZEMAR__T; DATE columns hold day counts
-- since 30/12/1899 (REAL, time as the fraction).

-- Rows a program leaves for another in the same session (the host's "*BDE*" connection
-- parameters for the library). N_VALUE orders the rows of one use. Private to the session, as
-- CLAUSULA_IN below.
CREATE TABLE ZEMAR__ZEMAR_SESSION (
  NAME            VARCHAR2(60)   NOT NULL,
  C_VALUE         VARCHAR2(2000),
  N_VALUE         NUMBER,
  D_VALUE         DATE
);
CREATE INDEX ZEMAR__ZEMAR_SESSION_NAME ON ZEMAR__ZEMAR_SESSION (NAME);

-- Scratch table of key lists: one row per element, exactly one value column filled.
-- Key 0: loads of the manifest; key 1: invoices of the mirrors. (In Oracle a global temporary
-- table, private to the session; here the table's shape, of which each connection that has the
-- ERP's routines makes a private copy.)
CREATE TABLE ZEMAR__CLAUSULA_IN (
  CHAVE           INTEGER        NOT NULL,
  NUMERO          NUMBER,
  DATA            DATE,
  CARACTER        VARCHAR2(4000)
);
CREATE INDEX ZEMAR__CLAUSULA_IN_CHAVE ON ZEMAR__CLAUSULA_IN (CHAVE, NUMERO);

-- The ERP's configuration: one row (ID 1), one column per setting.
CREATE TABLE ZEMAR__CONFIG_ZEMAR (
  ID                        INTEGER PRIMARY KEY DEFAULT 1 CHECK (ID = 1),
  -- invoicing method: 'METODO_A', 'METODO_C', 'METODO_F'; the Velmora mirror takes its item
  -- statement by ORIGEM only under 'METODO_C' and 'METODO_F' (the Velmora layout)
  CALCULO_FATURAMENTO       VARCHAR2(20),
  -- country code of the companies (Brazilian Central Bank table: 1058 Brazil, 5860 Paraguay);
  -- 5860 prints the slaughter-lot summary of the manifest
  CODIGO_PAIS_EMPRESA       NUMBER(5),
  -- price table (ZEMAR_VEN.TABELA_PRECO) that holds the fiscal minimum prices ("pauta")
  TABELA_PAUTA              INTEGER,
  NOME_SISTEMA              VARCHAR2(60),
  VERSAO_BANCO              VARCHAR2(20),
  DIAS_VALIDADE_PEDIDO      NUMBER(4),
  CASAS_DECIMAIS_PESO       NUMBER(1)      DEFAULT 3,
  CASAS_DECIMAIS_PRECO      NUMBER(1)      DEFAULT 2,
  HABILITA_CONTABILIZACAO_ONLINE NUMBER(1) DEFAULT 0,
  SERIE_NOTA_PADRAO         VARCHAR2(3)
);

-- Settings of the database itself that no program may hard-code (the role password of
-- ZEMAR_USER under NOME 'SENHA_ROLE_ZEMAR_USER', ...). Read by the ERP's routines.
CREATE TABLE ZEMAR__PARAMETRO_BANCO (
  NOME            VARCHAR2(60)   NOT NULL PRIMARY KEY,
  VALOR           VARCHAR2(2000),
  DESCRICAO       VARCHAR2(200)
);

-- Database users of the ERP. ADMINISTRADOR 1 sees every company and holds every right.
CREATE TABLE ZEMAR__USUARIO (
  USUARIO         VARCHAR2(30)   NOT NULL PRIMARY KEY,
  NOME            VARCHAR2(60),
  ADMINISTRADOR   NUMBER(1)      DEFAULT 0 NOT NULL,
  ATIVO           NUMBER(1)      DEFAULT 1 NOT NULL,
  CODIGO_EMPRESA_PADRAO INTEGER,
  DATA_CADASTRO   DATE
);

-- Companies each database user may see (ZEMAR.PERMISSAO_EMPRESA).
CREATE TABLE ZEMAR__USUARIO_EMPRESA (
  USUARIO         VARCHAR2(30)   NOT NULL,
  CODIGO_EMPRESA  INTEGER        NOT NULL,
  PRIMARY KEY (USUARIO, CODIGO_EMPRESA)
);

-- Windows (forms) of the ERP and its modules, by component name ("F_Rel_Expedicao").
CREATE TABLE ZEMAR__FORMULARIO (
  FORMULARIO      VARCHAR2(60)   NOT NULL PRIMARY KEY,
  DESCRICAO       VARCHAR2(100),
  MODULO          VARCHAR2(30)
);

-- User rights per window and action ('print', 'insert', 'update', 'delete', 'open', ...),
-- read by the library's TemPermissao. A missing row means no right; PERMITIDO 0 revokes.
CREATE TABLE ZEMAR__PERMISSAO_USUARIO (
  USUARIO         VARCHAR2(30)   NOT NULL,
  FORMULARIO      VARCHAR2(60)   NOT NULL,
  ACAO            VARCHAR2(30)   NOT NULL,
  PERMITIDO       NUMBER(1)      DEFAULT 1 NOT NULL,
  PRIMARY KEY (USUARIO, FORMULARIO, ACAO)
);
