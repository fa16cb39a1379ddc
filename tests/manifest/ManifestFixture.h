#pragma once

// The manifest window over an in-memory ERP session, driven with real keys and clicks on the
// offscreen platform.
#include "../erp/RoutineFixture.h"

#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "vcl/Application.h"
#include "vcl/DialogProvider.h"

#include <QApplication>
#include <QStringList>
#include <QTest>

#include <memory>

// The day of the fixture's loads: 10/03/2026.
constexpr rtl::TDateTime kDia = 46091;

// Two companies the user may see and one he may not; loads of 10/03/2026 of company 1:
//   501 unsealed, nothing shipped, two orders of agent 7 (the second with a weight item of a
//       product whose net weight is 0, loaded last);
//   502 sealed ("L-77"), everything shipped;
//   503 unsealed, partly shipped (one order shipped, one not);
//   504 unsealed, its order has no representative;
//   505 unsealed, its only item is a weight item of the product with net weight 0;
// 506 of company 1 five days later, 507 of company 2 on the same day.
inline const char* const kManifestRows = R"(
INSERT INTO ZEMAR__USUARIO (USUARIO, ADMINISTRADOR, ATIVO) VALUES ('VENDAS01', 0, 1);
INSERT INTO ZEMAR__USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('VENDAS01', 1), ('VENDAS01', 2);
INSERT INTO ZEMAR__PERMISSAO_USUARIO (USUARIO, FORMULARIO, ACAO, PERMITIDO) VALUES ('VENDAS01', 'F_REL_EXPEDICAO', 'print', 1);
INSERT INTO ZEMAR__CONFIG_ZEMAR (ID, CODIGO_PAIS_EMPRESA) VALUES (1, 1058);
INSERT INTO ZEMAR_FIS__EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES
  (1, 'Frigorífico Serra Azul Ltda'), (2, 'Distribuidora Campo Verde S/A'), (3, 'Abatedouro Vizinho Ltda');
INSERT INTO ZEMAR_RH__FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, VISUALIZAR_REGIOES) VALUES (1, 'Expedição', 'VENDAS01', 1);
INSERT INTO ZEMAR_FIN__REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, DESCRICAO) VALUES (1, 'Oeste Catarinense'), (2, 'Litoral');
INSERT INTO ZEMAR_FIN__REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, NOME_FANTAZIA, CIDADE, UF) VALUES
  (7, 'Agente Sul Representações', 'AGENTE SUL', 'Chapecó', 'SC');
INSERT INTO ZEMAR_FIN__CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, CIDADE) VALUES
  (100, 'Mercado Bom Preço Ltda', 'BOM PRECO', 'Lages'), (101, 'Açougue Central ME', 'ACOUGUE CENTRAL', 'Joaçaba');
INSERT INTO ZEMAR_VEN__LINHA (SEQUENCIAL_LINHA, CODIGO_LINHA, DESCRICAO) VALUES (1, 1, 'Bovinos');
INSERT INTO ZEMAR_VEN__PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO_PRODUTO, SEQUENCIAL_LINHA, PESO_LIQUIDO, ESPECIE_VOLUME) VALUES
  (10, 1001, 'COSTELA BOVINA CONGELADA', 1, 20, 'CX'), (11, 1002, 'PICANHA RESFRIADA', 1, 0, 'PC');
INSERT INTO ZEMAR_VEN__ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, NUMERO_LACRE, OBSERVACOES, SEQUENCIAL_REGIAO_VENDA) VALUES
  (501, 1, 46091.25, NULL, 'Entregar pela manhã', 1), (502, 1, 46091, 'L-77', NULL, 2), (503, 1, 46091, NULL, NULL, 1),
  (504, 1, 46091, NULL, NULL, 1), (505, 1, 46091, NULL, NULL, 2), (506, 1, 46096, NULL, NULL, 1),
  (507, 2, 46091, NULL, NULL, 1);
INSERT INTO ZEMAR_VEN__PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_ROMANEIO, SITUACAO, ORDEM_CARREGAMENTO) VALUES
  (9001, 1, 100, 7, 501, 'A', 1), (9002, 1, 101, 7, 501, 'A', 2), (9003, 1, 100, 7, 502, 'F', 1),
  (9004, 1, 100, 7, 503, 'A', 1), (9005, 1, 101, 7, 503, 'A', 2), (9006, 1, 100, NULL, 504, 'A', 1),
  (9007, 1, 100, 7, 505, 'A', 1), (9008, 1, 100, 7, 506, 'A', 1), (9009, 2, 100, 7, 507, 'A', 1);
INSERT INTO ZEMAR_VEN__ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, TIPO_UNIDADE_MEDIDA, EXPEDIDO, QUANTIDADE_EXPEDIDO) VALUES
  (1, 9001, 10, 30, 'U', 0, NULL), (2, 9002, 11, 12.5, 'P', 0, NULL), (3, 9003, 10, 8, 'U', 1, 8),
  (4, 9004, 10, 5, 'U', 1, 5), (5, 9005, 10, 6, 'U', 0, NULL), (6, 9006, 10, 4, 'U', 0, NULL),
  (7, 9007, 11, 40, 'P', 0, NULL), (8, 9008, 10, 2, 'U', 0, NULL), (9, 9009, 10, 3, 'U', 0, NULL);
)";

// A module's application that records the errors reaching its handler, the dialog provider
// unattended, and the fixture's ERP session of user VENDAS01.
class ManifestFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = std::make_unique<vcl::Application>(QStringLiteral("ZemarLib"));
        vcl::DialogProvider::instance().SetUnattended({});
        app->OnException = [this](QObject*, const rtl::Exception& e) { errors << e.message(); };
        session = std::make_unique<ErpSession>(QStringLiteral("vendas01"));
        session->raw(QString::fromUtf8(kManifestRows));
        session->exec(QStringLiteral("BEGIN ZEMAR.PKG_ZEMAR.SET_EMPRESA(1); END;"));
    }
    void TearDown() override
    {
        app.reset();
        session.reset();
    }

    std::unique_ptr<vcl::Application> app;
    std::unique_ptr<ErpSession> session;
    QStringList errors;
};
