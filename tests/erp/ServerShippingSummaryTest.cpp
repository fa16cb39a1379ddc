// The shipping summary's four queries (schema_cases/shipping_summary.cases) on the fixture of
// ShippingSummaryRows.h and on its variants that ShippingSummaryTest works out by hand: the
// server, given the same rows, gives the rows the embedded database gives.
#include "BackendSession.h"
#include "ShippingSummaryRows.h"

#include "erp/server/ServerLink.h"
#include "erp/server/ServerSchema.h"

namespace {

// The selected loads written into the text in place of the marker, as the summary page does:
// the company's loads of the fixture's day.
QString summaryText(const QString& name, BackendSession& session)
{
    const QStringList loads = session.rows(QStringLiteral(
        "SELECT SEQUENCIAL_ROMANEIO FROM ZEMAR_VEN.ROMANEIO"
        " WHERE CODIGO_EMPRESA = 1 AND TRUNC(DATA) = TO_DATE('25/03/2024', 'DD/MM/YYYY')"
        " ORDER BY SEQUENCIAL_ROMANEIO"));
    QString sql = schemaCase(QStringLiteral("shipping_summary.cases"), name);
    return sql.replace(QStringLiteral("/*FILTRO*/"),
                       QStringLiteral("AND P.SEQUENCIAL_ROMANEIO IN (") + loads.join(u',') + u')');
}

TEST(ServerShippingSummary, sameRowsAsTheEmbeddedDatabaseOnEveryVariantOfTheFixture)
{
    if (!PrivateServer::instance().Running())
        GTEST_SKIP() << "no private PostgreSQL server: " << PrivateServer::instance().Error().toStdString();
    struct Variant {
        const char* name;
        const char* change;  // SQLite text on the fixture
    };
    // The fixture's user, whose sales team decides which orders the summaries show.
    PrivateServer::addUser(QStringLiteral("vendas01"));
    const Variant variants[] = {
        {"as it is", ""},
        {"another SIF refused", "UPDATE ZEMAR_FIN__CLIENTE_SIF_BLOQUEADO SET CODIGO_SIF = '300' WHERE ID_LINHA_CLIENTE = 1"},
        {"two SIFs refused", "INSERT INTO ZEMAR_FIN__CLIENTE_SIF_BLOQUEADO (ID_LINHA_CLIENTE, CODIGO_SIF) VALUES (1, '300')"},
        {"limit 0", "UPDATE ZEMAR_VEN__LINHA_CLIENTE SET LIMITE_DATA_PRODUCAO = 0 WHERE ID_LINHA_CLIENTE = 1"},
        {"no preference", "DELETE FROM ZEMAR_VEN__LINHA_CLIENTE WHERE ID_LINHA_CLIENTE = 1"},
        {"limit 11 days", "UPDATE ZEMAR_VEN__LINHA_CLIENTE SET LIMITE_DATA_PRODUCAO = 11 WHERE ID_LINHA_CLIENTE = 1"},
        {"product twice",
         "INSERT INTO ZEMAR_VEN__ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,"
         "  TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, EXPEDIDO) VALUES (12, 1000, 101, 2, 'U', 'L', 0)"},
        {"weight not entered", "UPDATE ZEMAR_VEN__ITEM_PEDIDO SET QUANTIDADE_PESO = NULL WHERE SEQUENCIAL_ITEM_PEDIDO = 5"},
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.name);
        BackendSession embedded(QStringLiteral("vendas01"));
        embedded.sqlite()->executeRaw(QStringLiteral(
            "INSERT INTO ZEMAR_FIS__EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES"
            " (1, 'Frigorífico Serra Azul Ltda'), (2, 'Distribuidora Campo Verde S/A');"));
        embedded.sqlite()->executeRaw(QString::fromUtf8(kShippingSummaryRows));
        if (*v.change)
            embedded.sqlite()->executeRaw(QString::fromUtf8(v.change));
        const QString serverName = PrivateServer::newDatabase(QStringLiteral("vendas01"));
        erp::ServerLink link(serverName);
        erp::installServerSchema(link);
        BackendSession server(serverName, QStringLiteral("vendas01"));
        embedded.copyRowsTo(server);
        for (const char* summary : {"Q_ProdutoCaixa", "Q_ProdutoPeca", "Q_LinhaCaixa", "Q_LinhaPeca"}) {
            SCOPED_TRACE(summary);
            const QString text = summaryText(QString::fromUtf8(summary), embedded);
            const QStringList rows = embedded.rows(text);
            ASSERT_FALSE(rows.isEmpty());
            EXPECT_EQ(server.rows(text), rows);
        }
    }
}

}  // namespace
