// The ERP installed on a PostgreSQL server (erp/server): the same tables, views and columns as
// the embedded schema, the refusal of a second install, and the tables whose rows belong to the
// connection that wrote them, with two connections at once.
#include "BackendSession.h"

#include "erp/server/ServerLink.h"
#include "erp/server/ServerSchema.h"
#include "rtl/DateTime.h"

#include <QElapsedTimer>
#include <QMap>
#include <QThread>

#include <sqlite3.h>

namespace {

using rtl::Variant;

class ServerSchemaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!PrivateServer::instance().Running())
            GTEST_SKIP() << "no private PostgreSQL server: " << PrivateServer::instance().Error().toStdString();
        serverName = PrivateServer::newDatabase();
        link = std::make_unique<erp::ServerLink>(serverName);
        erp::installServerSchema(*link);
    }

    // One value of a query of the superuser's own connection, which belongs to no ERP session.
    QString value(const QString& query, const QStringList& params = {}) { return link->rows(query, params).front().front(); }

    QString serverName;
    std::unique_ptr<erp::ServerLink> link;
};

// Columns per table or view, "S__T" -> ["COLUMN" or "COLUMN DATE", ...] in the table's order.
using Columns = QMap<QString, QStringList>;

Columns embeddedColumns()
{
    db::sqlite::SqliteConnection sqlite({QStringLiteral("SERVER NAME=:memory:")});
    erp::installSchema(sqlite);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(sqlite.handle(),
                       "SELECT m.name, p.name, p.type FROM sqlite_master m, pragma_table_info(m.name) p"
                       " WHERE m.type IN ('table', 'view') AND m.name LIKE 'ZEMAR%' ORDER BY m.name, p.cid",
                       -1, &statement, nullptr);
    Columns columns;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const auto text = [&](int c) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c))); };
        columns[text(0)] << text(1) + (text(2) == QLatin1String("DATE") ? QStringLiteral(" DATE") : QString());
    }
    sqlite3_finalize(statement);
    return columns;
}

TEST_F(ServerSchemaTest, everyTableAndViewHasTheEmbeddedColumnsWithTheirDates)
{
    Columns server;
    for (const QStringList& row : link->rows(QStringLiteral(
             "SELECT upper(table_schema || '__' || table_name), upper(column_name), data_type"
             "  FROM information_schema.columns"
             " WHERE table_schema IN ('zemar', 'zemar_fis', 'zemar_fin', 'zemar_rh', 'zemar_pcp', 'zemar_ven', 'zemar_mat')"
             " ORDER BY table_schema, table_name, ordinal_position")))
        server[row[0]] << row[1] + (row[2] == QLatin1String("timestamp without time zone") ? QStringLiteral(" DATE") : QString());
    const Columns embedded = embeddedColumns();
    ASSERT_GT(embedded.size(), 40);
    EXPECT_EQ(server.keys(), embedded.keys());
    for (auto it = embedded.cbegin(); it != embedded.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        EXPECT_EQ(server.value(it.key()), it.value());
    }
}

TEST_F(ServerSchemaTest, secondInstallIsRefusedWithTheEmbeddedTextAndChangesNothing)
{
    db::sqlite::SqliteConnection sqlite({QStringLiteral("SERVER NAME=:memory:")});
    erp::installSchema(sqlite);
    const QString embedded = failure([&] { erp::installSchema(sqlite); });
    EXPECT_EQ(embedded, QStringLiteral("ORA-00955: name is already used by an existing object (ZEMAR__CONFIG_ZEMAR)"));
    link->execute(QStringLiteral("INSERT INTO zemar_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorífico')"));
    EXPECT_EQ(failure([&] { erp::installServerSchema(*link); }), embedded);
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM zemar_fis.empresa")), QStringLiteral("1"));
}

// Rows written through the ERP's names of the per-connection tables, one statement per table.
struct SessionTable {
    const char* table;
    const char* insert;
    const char* update;
};
const SessionTable kSessionTables[] = {
    {"ZEMAR.ZEMAR_SESSION", "INSERT INTO ZEMAR.ZEMAR_SESSION (NAME, C_VALUE) VALUES ('*BDE*USER NAME', :v)",
     "UPDATE ZEMAR.ZEMAR_SESSION SET N_VALUE = 1"},
    {"ZEMAR.CLAUSULA_IN", "INSERT INTO ZEMAR.CLAUSULA_IN (CHAVE, CARACTER) VALUES (1, :v)", "UPDATE ZEMAR.CLAUSULA_IN SET NUMERO = 7"},
    {"ZEMAR_VEN.ESTOQUE_PRODUTO_PEDIDO_TMP",
     "INSERT INTO ZEMAR_VEN.ESTOQUE_PRODUTO_PEDIDO_TMP (SEQUENCIAL_PRODUTO, CODIGO_SIF) VALUES (1, :v)",
     "UPDATE ZEMAR_VEN.ESTOQUE_PRODUTO_PEDIDO_TMP SET QUANTIDADE_SALDO = 3"},
    {"ZEMAR_VEN.EMBARQUE_PEDIDOS_RESTRICAO_TMP",
     "INSERT INTO ZEMAR_VEN.EMBARQUE_PEDIDOS_RESTRICAO_TMP (SEQUENCIAL_PEDIDO, SIF_BLOQUEADO) VALUES (1, :v)",
     "UPDATE ZEMAR_VEN.EMBARQUE_PEDIDOS_RESTRICAO_TMP SET QUANTIDADE_PEDIDA = 3"},
    {"ZEMAR_VEN.ESTOQUE_ALOCADO_EMBARQUE_TMP",
     "INSERT INTO ZEMAR_VEN.ESTOQUE_ALOCADO_EMBARQUE_TMP (QUANTIDADE_ALOCADA, RESTRICAO) VALUES (length(:v), 1)",
     "UPDATE ZEMAR_VEN.ESTOQUE_ALOCADO_EMBARQUE_TMP SET PESO_ALOCADO = 3"},
};

QString countOf(BackendSession& session, const QString& table)
{
    return session.rows(QStringLiteral("SELECT count(*) FROM %1").arg(table)).front();
}

TEST_F(ServerSchemaTest, twoConnectionsNeverSeeNorChangeEachOthersSessionRows)
{
    BackendSession a(serverName, QStringLiteral("zemar"));
    BackendSession b(serverName, QStringLiteral("zemar"));
    for (const SessionTable& t : kSessionTables) {
        SCOPED_TRACE(t.table);
        const QString table = QString::fromLatin1(t.table);
        const QString insert = QString::fromLatin1(t.insert);
        a.exec(insert, {{QStringLiteral("v"), Variant(QStringLiteral("a1"))}});
        a.exec(insert, {{QStringLiteral("v"), Variant(QStringLiteral("a2"))}});
        b.exec(insert, {{QStringLiteral("v"), Variant(QStringLiteral("b1"))}});
        EXPECT_EQ(countOf(a, table), QStringLiteral("2"));
        EXPECT_EQ(countOf(b, table), QStringLiteral("1"));
        auto update = b.query(QString::fromLatin1(t.update));
        update->ExecSQL();
        EXPECT_EQ(update->RowsAffected(), 1);
        b.exec(QStringLiteral("DELETE FROM %1").arg(table));
        EXPECT_EQ(countOf(b, table), QStringLiteral("0"));
        EXPECT_EQ(countOf(a, table), QStringLiteral("2"));
    }
    // Both sets of rows are in the one table behind the name.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM zemar_sessao.zemar__clausula_in")), QStringLiteral("2"));
}

TEST_F(ServerSchemaTest, aConnectionNeverWaitsForSessionRowsAnotherHoldsLocked)
{
    erp::ServerLink a(serverName);
    erp::ServerLink b(serverName);
    a.execute(QStringLiteral("INSERT INTO zemar.clausula_in (chave, numero) VALUES (0, 10)"));
    b.execute(QStringLiteral("INSERT INTO zemar.clausula_in (chave, numero) VALUES (0, 20)"));
    // Connection a's rows stay locked until its transaction ends; b gives up after a second
    // instead of waiting, should it ever meet them.
    a.execute(QStringLiteral("BEGIN; SELECT numero FROM zemar.clausula_in FOR UPDATE"));
    b.execute(QStringLiteral("SET lock_timeout = '1s'"));
    EXPECT_EQ(failure([&] { b.execute(QStringLiteral("UPDATE zemar.clausula_in SET numero = 21 WHERE chave = 0")); }),
              QStringLiteral("no error"));
    EXPECT_EQ(failure([&] { b.execute(QStringLiteral("DELETE FROM zemar.clausula_in WHERE chave = 0")); }),
              QStringLiteral("no error"));
    a.execute(QStringLiteral("COMMIT"));
    EXPECT_EQ(a.rows(QStringLiteral("SELECT numero FROM zemar.clausula_in")), std::vector<QStringList>{{QStringLiteral("10")}});
}

TEST_F(ServerSchemaTest, rowsOfAnEndedConnectionAreNeverSeenAndAreSweptAway)
{
    {
        BackendSession ended(serverName, QStringLiteral("zemar"));
        for (const SessionTable& t : kSessionTables)
            ended.exec(QString::fromLatin1(t.insert), {{QStringLiteral("v"), Variant(QStringLiteral("x"))}});
    }
    BackendSession next(serverName, QStringLiteral("zemar"));
    for (const SessionTable& t : kSessionTables) {
        SCOPED_TRACE(t.table);
        EXPECT_EQ(countOf(next, QString::fromLatin1(t.table)), QStringLiteral("0"));
    }
    // The server lets go of an ended connection a moment after it closed: a connection that
    // starts after that sweeps its rows.
    QString left;
    QElapsedTimer waited;
    waited.start();
    do {
        BackendSession later(serverName, QStringLiteral("zemar"));
        countOf(later, QStringLiteral("ZEMAR.CLAUSULA_IN"));
        left = value(QStringLiteral("SELECT count(*) FROM zemar_sessao.zemar__clausula_in"));
        if (left == QLatin1String("0"))
            break;
        QThread::msleep(50);
    } while (waited.elapsed() < 10000);
    EXPECT_EQ(left, QStringLiteral("0"));
}

// The shipping computation of one connection fills that connection's work tables only, and the
// routines that read them read the caller's.
TEST_F(ServerSchemaTest, shippingWorkOfAConnectionIsWhatItsRoutinesRead)
{
    link->execute(QStringLiteral(
        "INSERT INTO zemar_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'A');"
        "INSERT INTO zemar_ven.linha (sequencial_linha, codigo_linha, descricao) VALUES (1, 10, 'Bovinos');"
        "INSERT INTO zemar_ven.produto (sequencial_produto, codigo_produto, descricao_produto, sequencial_linha,"
        "  peso_liquido, especie_volume) VALUES (1, 1001, 'Acém', 1, 10, 'CX');"
        "INSERT INTO zemar_ven.romaneio (sequencial_romaneio, codigo_empresa, data) VALUES (7, 1, '2024-03-25 08:00');"
        "INSERT INTO zemar_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio, situacao)"
        "  VALUES (70, 1, 1, 7, 'A');"
        "INSERT INTO zemar_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade)"
        "  VALUES (700, 70, 1, 2);"
        "INSERT INTO zemar_pcp.lote_entrada (codigo_empresa, sequencial_produto, peso, codigo_sif, data_producao)"
        "  VALUES (1, 1, 10, '100', '2024-03-01'), (1, 1, 10, '100', '2024-03-01'), (1, 1, 10, '100', '2024-03-01');"));
    BackendSession a(serverName, QStringLiteral("zemar"));
    BackendSession b(serverName, QStringLiteral("zemar"));
    const QString calcula = QStringLiteral("BEGIN ZEMAR_VEN.CALCULA_ESTOQUE_EMBARQUE(1, :D, :D, 0, 0); END;");
    const QString caixas = QStringLiteral("SELECT T.* FROM TABLE(ZEMAR_PCP.PKG_LOTE_ENTRADA.PPL_CAIXA_EXPEDIDA(7)) T");
    a.exec(calcula, {{QStringLiteral("D"), Variant::fromDate(rtl::EncodeDate(2024, 3, 25))}});
    EXPECT_EQ(a.rows(caixas), QStringList{QStringLiteral("1001|01/03/2024||2|20")});
    EXPECT_EQ(countOf(a, QStringLiteral("ZEMAR_VEN.ESTOQUE_ALOCADO_EMBARQUE_TMP")), QStringLiteral("1"));
    EXPECT_TRUE(b.rows(caixas).isEmpty());
    for (const SessionTable& t : kSessionTables)
        EXPECT_EQ(countOf(b, QString::fromLatin1(t.table)), QStringLiteral("0")) << t.table;
    // B's own run of another period leaves A's result as it was.
    b.exec(calcula, {{QStringLiteral("D"), Variant::fromDate(rtl::EncodeDate(2024, 3, 26))}});
    EXPECT_EQ(a.rows(caixas), QStringList{QStringLiteral("1001|01/03/2024||2|20")});
}

TEST_F(ServerSchemaTest, currentCompanyBelongsToItsConnection)
{
    link->execute(QStringLiteral("INSERT INTO zemar_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'A'), (2, 'B')"));
    BackendSession a(serverName, QStringLiteral("zemar"));
    BackendSession b(serverName, QStringLiteral("zemar"));
    const QString getEmpresa = QStringLiteral("select ZEMAR.PKG_ZEMAR.Get_Empresa EMPRESA from dual");
    const QString setEmpresa = QStringLiteral("BEGIN ZEMAR.PKG_ZEMAR.SET_EMPRESA(:empresa); END;");
    EXPECT_EQ(a.rows(getEmpresa), QStringList{QString()});
    a.exec(setEmpresa, {{QStringLiteral("empresa"), Variant(1.0)}});
    b.exec(setEmpresa, {{QStringLiteral("empresa"), Variant(2.0)}});
    EXPECT_EQ(a.rows(getEmpresa), QStringList{QStringLiteral("1")});
    EXPECT_EQ(b.rows(getEmpresa), QStringList{QStringLiteral("2")});
    BackendSession c(serverName, QStringLiteral("zemar"));
    EXPECT_EQ(c.rows(getEmpresa), QStringList{QString()});
}

}  // namespace

namespace {

// Texts sort byte by byte on the server whatever locale its database was made with, as on the
// embedded database: the same names in the same order on a C database, on an ICU pt-BR one
// (where the server's own order puts "abacaxi" before "Zebu") and on the embedded file.
TEST(ServerCollation, listsComeInTheEmbeddedOrderOnACAndOnAnIcuPortugueseDatabase)
{
    if (!PrivateServer::instance().Running())
        GTEST_SKIP() << "no private PostgreSQL server: " << PrivateServer::instance().Error().toStdString();
    const QString names[] = {QStringLiteral("boi"), QStringLiteral("Zebu"), QStringLiteral("Ágata"),
                             QStringLiteral("abacaxi"), QStringLiteral("Ema")};
    const QString list = QStringLiteral(
        "SELECT RAZAO_SOCIAL, UPPER(RAZAO_SOCIAL), NVL(RAZAO_SOCIAL, 'x') FROM ZEMAR_FIS.EMPRESA ORDER BY %1");
    const auto fill = [&](BackendSession& session) {
        for (int i = 0; i < int(std::size(names)); ++i)
            session.exec(QStringLiteral("INSERT INTO ZEMAR_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (:C, :N)"),
                         {{QStringLiteral("C"), Variant(i + 1)}, {QStringLiteral("N"), Variant(names[i])}});
    };
    BackendSession embedded(QStringLiteral("zemar"));
    fill(embedded);
    QStringList orders;
    for (const char* order : {"1", "2", "3", "RAZAO_SOCIAL DESC"})
        orders << embedded.rows(list.arg(QLatin1String(order))).join(u'/');
    ASSERT_TRUE(orders.front().startsWith(QLatin1String("Ema|EMA")));

    const QString c = PrivateServer::newDatabase();
    ASSERT_TRUE(PrivateServer::instance().Execute(QStringLiteral(
        "CREATE DATABASE erp_icu_ptbr TEMPLATE template0 LOCALE_PROVIDER icu ICU_LOCALE 'pt-BR' LOCALE 'C'")))
        << PrivateServer::instance().Error().toStdString();
    const QString icu = PrivateServer::instance().ConnectionString() + QStringLiteral(" dbname=erp_icu_ptbr");
    for (const QString& serverName : {c, icu}) {
        SCOPED_TRACE(serverName.toStdString());
        erp::ServerLink link(serverName);
        erp::installServerSchema(link);
        BackendSession server(serverName, QStringLiteral("zemar"));
        fill(server);
        QStringList serverOrders;
        for (const char* order : {"1", "2", "3", "RAZAO_SOCIAL DESC"})
            serverOrders << server.rows(list.arg(QLatin1String(order))).join(u'/');
        EXPECT_EQ(serverOrders, orders);
    }
    erp::ServerLink link(icu);
    EXPECT_EQ(link.rows(QStringLiteral("SELECT v FROM unnest(ARRAY['Zebu', 'abacaxi']) v ORDER BY v")).front().front(),
              QStringLiteral("abacaxi"))
        << "the database does not sort as Portuguese: the test proves nothing";
}

}  // namespace
