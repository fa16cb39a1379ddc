-- Schema ZEMAR_RH: employees (drivers among them) and their database users.

-- USERNAME links an employee to a database user; VISUALIZAR_REGIOES 1 lets that user see the
-- loads of every sales region, 0 only those of ZEMAR_FIN.REGIAO_USUARIO.
CREATE TABLE ZEMAR_RH__FUNCIONARIO (
  CODIGO_FUNCIONARIO    INTEGER PRIMARY KEY,
  NOME                  VARCHAR2(60)   NOT NULL,
  USERNAME              VARCHAR2(30),
  VISUALIZAR_REGIOES    NUMBER(1)      DEFAULT 0 NOT NULL,
  CODIGO_EMPRESA        INTEGER,
  CARGO                 VARCHAR2(40),
  MOTORISTA             NUMBER(1)      DEFAULT 0 NOT NULL,
  NUMERO_CNH            VARCHAR2(15),
  CPF                   VARCHAR2(11),
  DATA_ADMISSAO         DATE,
  ATIVO                 NUMBER(1)      DEFAULT 1 NOT NULL
);
CREATE UNIQUE INDEX ZEMAR_RH__FUNCIONARIO_USERNAME ON ZEMAR_RH__FUNCIONARIO (USERNAME);
