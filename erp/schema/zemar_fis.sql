-- Schema ZEMAR_FIS: fiscal data (companies, tax classifications, operation natures, ICMS
-- summaries of invoices) and the online accounting's inconsistencies.

-- The companies (issuers) with their fiscal data. RAMO_ATIVIDADE: activity branch ('FRIGORIFICO',
-- 'DISTRIBUIDORA', 'SOAP' for the soap works that retain ICMS, ...). LOGOTIPO: a picture
-- (BMP or PNG bytes), null when the company has none.
CREATE TABLE ZEMAR_FIS__EMPRESA (
  CODIGO_EMPRESA        INTEGER PRIMARY KEY,
  RAZAO_SOCIAL          VARCHAR2(60)   NOT NULL,
  NOME_FANTASIA         VARCHAR2(60),
  CNPJ                  VARCHAR2(14),
  INSCRICAO_ESTADUAL    VARCHAR2(20),
  INSCRICAO_MUNICIPAL   VARCHAR2(20),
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
  CODIGO_SIF            VARCHAR2(10),
  RAMO_ATIVIDADE        VARCHAR2(20),
  LOGOTIPO              BLOB,
  ATIVA                 NUMBER(1)      DEFAULT 1 NOT NULL
);

-- Tax classifications of products: the ERP's short code and the NCM (Mercosur) code.
CREATE TABLE ZEMAR_FIS__CLASSIFICACAO_FISCAL (
  ID_CLASSIFICACAO_FISCAL INTEGER PRIMARY KEY,
  CODIGO_CLASSIFICACAO  VARCHAR2(10)   NOT NULL,
  CODIGO_NCM            VARCHAR2(10)   NOT NULL,
  DESCRICAO             VARCHAR2(100),
  ALIQUOTA_IPI          NUMBER(5,2)    DEFAULT 0
);

-- Operation natures (CFOP): 5101 sale of own production inside the state, 6101 to another
-- state, 7101 export, ... DESTACA_ICMS 1: the invoice shows its ICMS; CALCULA_ICMS_SOBRE_FRETE
-- 1: the freight is part of the ICMS base.
CREATE TABLE ZEMAR_FIS__NATUREZA_OPERACAO (
  CODIGO_NATUREZA_OPERACAO INTEGER PRIMARY KEY,
  DESCRICAO_NATUREZA_OPERACAO VARCHAR2(80) NOT NULL,
  TIPO                  VARCHAR2(1)    DEFAULT 'S' NOT NULL,
  DESTACA_ICMS          NUMBER(1)      DEFAULT 1 NOT NULL,
  CALCULA_ICMS_SOBRE_FRETE NUMBER(1)   DEFAULT 0 NOT NULL,
  CALCULA_IPI           NUMBER(1)      DEFAULT 0 NOT NULL,
  OBSERVACAO_FISCAL     VARCHAR2(200)
);

-- ICMS summary of an outgoing invoice: one row per operation nature and rate (what the
-- fiscal book of outgoing documents records).
CREATE TABLE ZEMAR_FIS__RESUMO_ICMS_NOTA_SAIDA (
  ID_RESUMO_ICMS        INTEGER PRIMARY KEY,
  SEQUENCIAL_NOTA_SAIDA INTEGER        NOT NULL,
  CODIGO_NATUREZA_OPERACAO INTEGER     NOT NULL,
  ALIQUOTA              NUMBER(5,2)    DEFAULT 0 NOT NULL,
  BASE_CALCULO          NUMBER(14,2)   DEFAULT 0 NOT NULL,
  IMPOSTO_DEBITADO      NUMBER(14,2)   DEFAULT 0 NOT NULL,
  ISENTAS               NUMBER(14,2)   DEFAULT 0,
  OUTRAS                NUMBER(14,2)   DEFAULT 0,
  OBSERVACAO            VARCHAR2(60),
  UNIQUE (SEQUENCIAL_NOTA_SAIDA, CODIGO_NATUREZA_OPERACAO, ALIQUOTA)
);

-- Accounting entries that the online accounting could not post, kept until someone fixes
-- them: the source that ZEMAR_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia copies.
CREATE TABLE ZEMAR_FIS__CONTABILIZACAO_PENDENTE (
  ID_CONTABILIZACAO_PENDENTE INTEGER PRIMARY KEY,
  CODIGO_EMPRESA        INTEGER        NOT NULL,
  DATA                  DATE           NOT NULL,
  CHAVE                 NUMBER,
  ESPECIE               VARCHAR2(30)   NOT NULL,
  DOCUMENTO             VARCHAR2(30),
  DESCRICAO_ERRO        VARCHAR2(4000) NOT NULL,
  USUARIO               VARCHAR2(30),
  DATA_REGISTRO         DATE,
  RESOLVIDA             NUMBER(1)      DEFAULT 0 NOT NULL
);
CREATE INDEX ZEMAR_FIS__CONTABILIZACAO_PENDENTE_EMP ON ZEMAR_FIS__CONTABILIZACAO_PENDENTE (CODIGO_EMPRESA, DATA);

-- The inconsistencies recorded for the user after a refused posting.
CREATE TABLE ZEMAR_FIS__INCONSISTENCIA_CONTABILIZACAO (
  CODIGO_EMPRESA        INTEGER,
  DATA                  DATE,
  CHAVE                 NUMBER,
  ESPECIE               VARCHAR2(30),
  DOCUMENTO             VARCHAR2(30),
  DESCRICAO_ERRO        VARCHAR2(4000)
);
CREATE INDEX ZEMAR_FIS__INCONSISTENCIA_CONTABILIZACAO_DATA ON ZEMAR_FIS__INCONSISTENCIA_CONTABILIZACAO (DATA, ESPECIE);
