// `zemar-host demo-db` onto a PostgreSQL server: the same rows as the embedded demo database of
// the same options, value for value, and the same results of the ERP's routines on them.
#include "../erp/BackendSession.h"

#include "db/oracle/OracleDate.h"
#include "erp/demo/DemoDatabase.h"
#include "erp/server/ServerDemo.h"
#include "erp/server/ServerLink.h"
#include "rtl/DateTime.h"

#include <QProcess>
#include <QTemporaryDir>

namespace {

using rtl::Variant;

const QStringList kOptions{QStringLiteral("--anchor"), QStringLiteral("2026-03-02"), QStringLiteral("--seed"),
                           QStringLiteral("5")};
const QString kRolePassword = QStringLiteral("Salmoura#31");

struct Outcome {
    int exitCode;
    QString errors;
};

// `zemar-host demo-db TARGET OPTIONS...`, the role's password in the host's setting.
Outcome demoDb(const QString& target, const QStringList& options = kOptions)
{
    QProcess host;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ZEMAR_ROLE_PASSWORD"), kRolePassword);
    host.setProcessEnvironment(environment);
    host.start(QStringLiteral(ZEMAR_HOST), QStringList{QStringLiteral("demo-db"), target} + options);
    if (!host.waitForFinished(120000))
        return {-1, host.errorString()};
    return {host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1, QString::fromUtf8(host.readAllStandardError())};
}

class ServerDemo : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!PrivateServer::instance().Running())
            GTEST_SKIP() << "no private PostgreSQL server: " << PrivateServer::instance().Error().toStdString();
        serverName = PrivateServer::newDatabase();
        const Outcome onServer = demoDb(serverName);
        ASSERT_EQ(onServer.exitCode, 0) << onServer.errors.toStdString();
        ASSERT_TRUE(folder.isValid());
        file = folder.filePath(QStringLiteral("demo.db"));
        const Outcome inFile = demoDb(file);
        ASSERT_EQ(inFile.exitCode, 0) << inFile.errors.toStdString();
        embedded = std::make_unique<BackendSession>(file, QStringLiteral("zemar_demo"));
        server = std::make_unique<BackendSession>(serverName, QStringLiteral("zemar"));
    }

    // The same statement on both, each row as text; the embedded result must not be empty, so
    // that an agreement on nothing proves nothing.
    void expectSameRows(const QString& text)
    {
        const QStringList rows = embedded->rows(text);
        EXPECT_FALSE(rows.isEmpty()) << text.toStdString();
        EXPECT_EQ(server->rows(text), rows) << text.toStdString();
    }

    QString serverName;
    QTemporaryDir folder;
    QString file;
    std::unique_ptr<BackendSession> embedded;
    std::unique_ptr<BackendSession> server;
};

// A field's value as both backends must agree on it: dates at whole seconds (the server keeps
// no more); numbers to 15 significant digits, since the embedded file keeps a sum such as
// 160742.47999999998 in binary where the server's NUMBER(14,2) holds 160742.48; text and bytes
// as they are; an empty text is null, as Oracle has it (the embedded file keeps the generator's
// empty texts).
QString valueOf(const db::Field& field)
{
    if (field.IsNull() || (field.DataType() == db::FieldType::String && field.AsString().isEmpty()))
        return QStringLiteral("<null>");
    switch (field.DataType()) {
    case db::FieldType::Date:
        return QString::number(db::oracle::wholeSeconds(field.AsFloat()), 'g', 17);
    case db::FieldType::Integer:
    case db::FieldType::Float:
        return QString::number(field.AsFloat(), 'g', 15);
    case db::FieldType::Blob:
        return QString::fromLatin1(field.AsBytes().toHex());
    default:
        return field.AsString();
    }
}

QStringList tableRows(BackendSession& session, const QString& table, const QString& order)
{
    auto q = session.query(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, order));
    q->Open();
    QStringList rows;
    for (; !q->Eof(); q->Next()) {
        QStringList values;
        for (int f = 0; f < q->FieldCount(); ++f)
            values << q->Fields(f).FieldName().toUpper() + u'=' + valueOf(q->Fields(f));
        rows << values.join(u'|');
    }
    return rows;
}

TEST_F(ServerDemo, everyTableHasTheEmbeddedRowCountAndSampledTablesTheSameRows)
{
    // The server's list is the embedded one (the schema's own test).
    QStringList tables;
    for (const QStringList& row : erp::ServerLink(serverName).rows(QStringLiteral(
             "SELECT upper(table_schema || '.' || table_name) FROM information_schema.tables"
             " WHERE table_schema IN ('zemar', 'zemar_fis', 'zemar_fin', 'zemar_rh', 'zemar_pcp', 'zemar_ven', 'zemar_mat')")))
        tables << row.front();
    ASSERT_GT(tables.size(), 40);
    for (const QString& table : tables) {
        SCOPED_TRACE(table.toStdString());
        const QString count = QStringLiteral("SELECT COUNT(*) FROM %1").arg(table);
        EXPECT_EQ(server->rows(count), embedded->rows(count));
    }
    struct Sample {
        const char* table;
        const char* order;
    };
    const Sample samples[] = {
        {"ZEMAR.CONFIG_ZEMAR", "ID"},
        {"ZEMAR.USUARIO_EMPRESA", "CODIGO_EMPRESA"},
        {"ZEMAR_FIS.EMPRESA", "CODIGO_EMPRESA"},
        {"ZEMAR_FIN.CLIENTE", "CODIGO_CLIENTE"},
        {"ZEMAR_VEN.PRODUTO", "SEQUENCIAL_PRODUTO"},
        {"ZEMAR_VEN.ROMANEIO", "SEQUENCIAL_ROMANEIO"},
        {"ZEMAR_VEN.V_ROMANEIO", "SEQUENCIAL_ROMANEIO"},
        {"ZEMAR_VEN.PEDIDO", "SEQUENCIAL_PEDIDO"},
        {"ZEMAR_VEN.ITEM_PEDIDO", "SEQUENCIAL_ITEM_PEDIDO"},
        {"ZEMAR_PCP.LOTE_ENTRADA", "ID_LOTE_ENTRADA"},
        {"ZEMAR_VEN.V_LOTE_ABATE_ROMANEIO", "ID_LOTE_ENTRADA"},
        {"ZEMAR_MAT.NOTA_SAIDA", "SEQUENCIAL_NOTA_SAIDA"},
        {"ZEMAR_VEN.ITEM_SAIDA_PRODUTO", "SEQUENCIAL_ITEM_SAIDA"},
    };
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.table);
        const QStringList rows = tableRows(*embedded, QString::fromLatin1(sample.table), QString::fromLatin1(sample.order));
        const QStringList onServer = tableRows(*server, QString::fromLatin1(sample.table), QString::fromLatin1(sample.order));
        EXPECT_FALSE(rows.isEmpty());
        ASSERT_EQ(onServer.size(), rows.size());
        for (qsizetype r = 0; r < rows.size(); ++r)
            ASSERT_EQ(onServer[r], rows[r]) << "row " << r;
    }
    // The role's password is the host's setting on both.
    EXPECT_EQ(server->rows(QStringLiteral("SELECT VALOR FROM ZEMAR.PARAMETRO_BANCO WHERE NOME = 'SENHA_ROLE_ZEMAR_USER'")),
              QStringList{kRolePassword});
}

TEST_F(ServerDemo, routinesGiveTheSameResultsOnTheDemoData)
{
    const QStringList companies = embedded->rows(QStringLiteral("SELECT CODIGO_EMPRESA FROM ZEMAR_FIS.EMPRESA ORDER BY 1"));
    ASSERT_FALSE(companies.isEmpty());
    const double anchor = rtl::EncodeDate(2026, 3, 2);
    for (const QString& company : companies) {
        SCOPED_TRACE(company.toStdString());
        const Binds period{{QStringLiteral("E"), Variant(company.toDouble())},
                           {QStringLiteral("I"), Variant::fromDate(anchor - 42)},
                           {QStringLiteral("F"), Variant::fromDate(anchor + 3)}};
        for (BackendSession* session : {embedded.get(), server.get()})
            session->exec(QStringLiteral("BEGIN ZEMAR_VEN.CALCULA_ESTOQUE_EMBARQUE(:E, :I, :F, 0, 0); END;"), period);
    }
    // The work tables' rows, without the numbers the tables give them.
    expectSameRows(QStringLiteral(
        "SELECT CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, DATA_ROMANEIO, SEQUENCIAL_PEDIDO, SEQUENCIAL_ITEM_PEDIDO,"
        "       SEQUENCIAL_PRODUTO, CODIGO_CLIENTE, ID_LINHA_CLIENTE, LIMITE_DATA_PRODUCAO, SIF_BLOQUEADO, QUANTIDADE_PEDIDA"
        "  FROM ZEMAR_VEN.EMBARQUE_PEDIDOS_RESTRICAO_TMP ORDER BY SEQUENCIAL_ITEM_PEDIDO"));
    expectSameRows(QStringLiteral(
        "SELECT CODIGO_EMPRESA, SEQUENCIAL_PRODUTO, DATA_PRODUCAO, DATA_VALIDADE, CODIGO_SIF, QUANTIDADE_ESTOQUE,"
        "       PESO_ESTOQUE, QUANTIDADE_SALDO"
        "  FROM ZEMAR_VEN.ESTOQUE_PRODUTO_PEDIDO_TMP"
        " ORDER BY CODIGO_EMPRESA, SEQUENCIAL_PRODUTO, DATA_PRODUCAO, DATA_VALIDADE, CODIGO_SIF"));
    expectSameRows(QStringLiteral(
        "SELECT E.SEQUENCIAL_ITEM_PEDIDO, S.SEQUENCIAL_PRODUTO, S.DATA_PRODUCAO, S.DATA_VALIDADE, S.CODIGO_SIF,"
        "       A.QUANTIDADE_ALOCADA, A.PESO_ALOCADO, A.RESTRICAO"
        "  FROM ZEMAR_VEN.ESTOQUE_ALOCADO_EMBARQUE_TMP A, ZEMAR_VEN.EMBARQUE_PEDIDOS_RESTRICAO_TMP E,"
        "       ZEMAR_VEN.ESTOQUE_PRODUTO_PEDIDO_TMP S"
        " WHERE E.ID_EMBARQUE_PEDIDOS_REST = A.ID_EMBARQUE_PEDIDOS_REST"
        "   AND S.ID_ESTOQUE_PRODUTO_PEDIDO = A.ID_ESTOQUE_PRODUTO_PEDIDO"
        " ORDER BY E.SEQUENCIAL_ITEM_PEDIDO, S.DATA_PRODUCAO, S.DATA_VALIDADE, S.CODIGO_SIF"));

    // Per load: representatives, remarks, the boxes of the load.
    const QStringList loads = embedded->rows(QStringLiteral("SELECT SEQUENCIAL_ROMANEIO FROM ZEMAR_VEN.ROMANEIO ORDER BY 1"));
    ASSERT_FALSE(loads.isEmpty());
    int withBoxes = 0;
    for (const QString& load : loads) {
        SCOPED_TRACE(load.toStdString());
        const Binds r{{QStringLiteral("R"), Variant(load.toDouble())}};
        const QString texts = QStringLiteral("SELECT ZEMAR_VEN.PKG_ROMANEIO.CONCATENA_AGENTE(:R) A,"
                                             " ZEMAR_VEN.PKG_ROMANEIO.CONCATENA_OBSERVACAO_TODAS(:R) O FROM DUAL");
        EXPECT_EQ(server->rows(texts, r), embedded->rows(texts, r));
        const QString caixas = QStringLiteral("SELECT T.* FROM TABLE(ZEMAR_PCP.PKG_LOTE_ENTRADA.PPL_CAIXA_EXPEDIDA(:R)) T");
        const QStringList boxes = embedded->rows(caixas, r);
        withBoxes += boxes.isEmpty() ? 0 : 1;
        EXPECT_EQ(server->rows(caixas, r), boxes);
    }
    EXPECT_GT(withBoxes, 0);

    // Client-line preferences, and the accounting problems of every company.
    expectSameRows(QStringLiteral("SELECT ID_LINHA_CLIENTE, ZEMAR_FIN.PKG_CLIENTE.SIF_BLOQUEADO(ID_LINHA_CLIENTE) S"
                                  "  FROM ZEMAR_VEN.LINHA_CLIENTE ORDER BY 1"));
    for (BackendSession* session : {embedded.get(), server.get()})
        session->exec(QStringLiteral("BEGIN ZEMAR_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA; END;"));
    expectSameRows(QStringLiteral("SELECT * FROM ZEMAR_FIS.INCONSISTENCIA_CONTABILIZACAO ORDER BY CODIGO_EMPRESA, DATA, CHAVE"));
}

TEST_F(ServerDemo, aDatabaseThatHoldsTheErpIsReplacedOnlyWhenForcedAndAServerOutOfReachIsRefused)
{
    const QString count = QStringLiteral("SELECT COUNT(*), MAX(DATA) FROM ZEMAR_VEN.ROMANEIO");
    const QStringList before = server->rows(count);
    erp::DemoOptions options;
    options.anchor = QDate(2026, 3, 2);
    options.rolePassword = kRolePassword;
    EXPECT_EQ(failure([&] { erp::generateServerDemoDatabase(serverName, options); }),
              QStringLiteral("ORA-00955: name is already used by an existing object (ZEMAR__CONFIG_ZEMAR)"));
    const Outcome again = demoDb(serverName, kOptions);
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(again.errors, QStringLiteral("ORA-00955: name is already used by an existing object (ZEMAR__CONFIG_ZEMAR)\n"));
    EXPECT_EQ(server->rows(count), before);

    // Forced, as on a file: the demo of another week in its place, as a file gets it.
    const QStringList otherWeek{QStringLiteral("--anchor"), QStringLiteral("2026-04-06"), QStringLiteral("--seed"),
                                QStringLiteral("5"), QStringLiteral("--force")};
    const Outcome forced = demoDb(serverName, otherWeek);
    ASSERT_EQ(forced.exitCode, 0) << forced.errors.toStdString();
    ASSERT_EQ(demoDb(file, otherWeek).exitCode, 0);
    BackendSession replaced(serverName, QStringLiteral("zemar"));
    BackendSession replacedFile(file, QStringLiteral("zemar_demo"));
    EXPECT_NE(replaced.rows(count), before);
    EXPECT_EQ(replaced.rows(count), replacedFile.rows(count));

    const Outcome away = demoDb(QStringLiteral("host=%1/nada port=1 dbname=erp").arg(folder.path()));
    EXPECT_EQ(away.exitCode, 1);
    EXPECT_TRUE(away.errors.startsWith(QLatin1String("ORA-12541: TNS:no listener"))) << away.errors.toStdString();
    const Outcome password = demoDb(QStringLiteral("postgresql://zemar:segredo@localhost/erp"));
    EXPECT_EQ(password.exitCode, 1);
    EXPECT_TRUE(password.errors.startsWith(QLatin1String("ORA-01017:"))) << password.errors.toStdString();
    EXPECT_FALSE(password.errors.contains(QLatin1String("segredo")));
}

}  // namespace
