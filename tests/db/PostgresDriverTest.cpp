// The server driver against a private PostgreSQL cluster: connecting, bound values of each
// type read back, the ORA texts of the server's errors, reading in packets, passwords, and a
// server that is not there.
#include "../support/PrivatePostgres.h"
#include "DbFixture.h"

#include "db/SqlTrace.h"
#include "db/postgres/PostgresConnection.h"
#include "db/postgres/PostgresDriver.h"
#include "db/postgres/ServerLogin.h"
#include "rtl/DateTime.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using db::EDatabaseError;
using db::Param;
using db::ResultSet;
using db::postgres::PostgresConnection;

// Parameters by name, as a query hands them to its connection.
struct Params {
    std::vector<std::unique_ptr<Param>> owned;
    Param& add(const char* name)
    {
        owned.push_back(std::make_unique<Param>(QString::fromLatin1(name)));
        return *owned.back();
    }
    std::vector<const Param*> list() const
    {
        std::vector<const Param*> all;
        for (const auto& p : owned)
            all.push_back(p.get());
        return all;
    }
};

QString errorOf(const std::function<void()>& statement)
{
    try {
        statement();
    } catch (const EDatabaseError& e) {
        return e.message();
    }
    return QStringLiteral("(no error)");
}

class PostgresServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!server.Running())
            GTEST_SKIP() << "no private PostgreSQL server: " << server.Error().toStdString();
    }

    std::unique_ptr<PostgresConnection> connect(const QString& serverName, const QStringList& more = {})
    {
        rtl::StringList params{QStringLiteral("SERVER NAME=") + serverName};
        for (const QString& line : more)
            params.Add(line);
        return std::make_unique<PostgresConnection>(params);
    }
    std::unique_ptr<PostgresConnection> connect() { return connect(server.ConnectionString()); }

    static ResultSet run(db::Connection& connection, const QString& sql, const Params& params = {})
    {
        ResultSet result;
        connection.run(sql, params.list(), result);
        return result;
    }

    static QString text(const ResultSet& r, int row, int column) { return r.text(r.at(row, column)); }

    PrivatePostgres server;
};

}  // namespace

TEST_F(PostgresServer, connectsByConnectionStringOrUriAsTheUserTheHostNames)
{
    struct Case {
        const char* name;
        QString serverName;
        QStringList more;
        QString user;
    } cases[] = {
        // USER NAME is the Oracle-style upper-case name; the server's role is lower case.
        {"connection string, the user from USER NAME",
         QStringLiteral("host=%1 port=%2 dbname=postgres").arg(server.SocketFolder()).arg(server.Port()),
         {QStringLiteral("USER NAME=ZEMAR")}, QStringLiteral("ZEMAR")},
        {"URI naming its user, which wins over USER NAME",
         QStringLiteral("postgresql:///postgres?host=%1&port=%2&user=zemar").arg(server.SocketFolder()).arg(server.Port()),
         {QStringLiteral("USER NAME=OUTRO")}, QStringLiteral("ZEMAR")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto connection = connect(c.serverName, c.more);
        EXPECT_EQ(connection->userName(), c.user);
        const ResultSet r = run(*connection, QStringLiteral("select user from dual"));
        ASSERT_EQ(r.rowCount, 1);
        EXPECT_EQ(text(r, 0, 0), c.user);
    }
}

TEST_F(PostgresServer, boundValuesOfEachTypeAreStoredAndReadBackWithTheirFieldTypes)
{
    ASSERT_TRUE(server.Execute(QStringLiteral("create table item (codigo integer, peso numeric(12,3), nome varchar(40), "
                                              "embarque timestamp(0), dia date, foto bytea, ativo boolean default true)")))
        << server.Error().toStdString();
    auto connection = connect();
    // 01/05/2024 10:30:15.400: Oracle's DATE keeps whole seconds.
    const double embarque = rtl::EncodeDate(2024, 5, 1) + rtl::EncodeTime(10, 30, 15, 400);
    const double gravado = rtl::EncodeDate(2024, 5, 1) + rtl::EncodeTime(10, 30, 15, 0);
    Params insert;
    insert.add("codigo").SetAsInteger(7);
    insert.add("peso").SetAsFloat(1234.5);
    insert.add("nome").SetAsString(QStringLiteral("Alcatra – peça"));
    insert.add("embarque").SetAsDateTime(embarque);
    insert.add("dia").SetAsDateTime(rtl::EncodeDate(1899, 12, 29));  // before day 0: a negative count
    const ResultSet inserted = run(*connection,
                                   QStringLiteral("insert into item (codigo, peso, nome, embarque, dia, foto) "
                                                  "values (:codigo, :peso, :nome, :embarque, :dia, '\\x00ff')"),
                                   insert);
    EXPECT_FALSE(inserted.returnsRows);
    EXPECT_EQ(inserted.rowsAffected, 1);
    // A null of each kind, and an empty text, which Oracle stores as NULL.
    Params nulls;
    nulls.add("codigo").SetAsInteger(8);
    nulls.add("peso").Clear();
    nulls.add("nome").SetAsString(QString());
    Param& noDate = nulls.add("embarque");
    noDate.SetAsDateTime(0);
    noDate.Clear();
    run(*connection, QStringLiteral("insert into item (codigo, peso, nome, embarque) values (:codigo, :peso, :nome, :embarque)"),
        nulls);

    const ResultSet r = run(*connection, QStringLiteral("select codigo, peso, nome, embarque, dia, foto, ativo, "
                                                        "count(*) over () as linhas from item order by codigo"));
    ASSERT_TRUE(r.returnsRows);
    ASSERT_EQ(r.rowCount, 2);
    const db::FieldType expected[] = {db::FieldType::Integer, db::FieldType::Float, db::FieldType::String,
                                      db::FieldType::Date,    db::FieldType::Date,  db::FieldType::Blob,
                                      db::FieldType::Integer, db::FieldType::Integer};
    ASSERT_EQ(r.fields.size(), std::size(expected));
    for (size_t c = 0; c < r.fields.size(); ++c)
        EXPECT_EQ(r.fields[c].type, expected[c]) << r.fields[c].name.toStdString();
    EXPECT_EQ(r.fields[0].name, QStringLiteral("CODIGO"));
    EXPECT_EQ(r.at(0, 0).integer, 7);
    EXPECT_DOUBLE_EQ(r.at(0, 1).number, 1234.5);
    EXPECT_EQ(text(r, 0, 2), QStringLiteral("Alcatra – peça"));
    EXPECT_DOUBLE_EQ(r.at(0, 3).number, gravado);
    EXPECT_DOUBLE_EQ(r.at(0, 4).number, -1.0);
    EXPECT_EQ(r.view(r.at(0, 5)), QByteArrayView("\x00\xff", 2));
    EXPECT_EQ(r.at(0, 6).integer, 1);
    EXPECT_EQ(r.at(0, 7).integer, 2);
    for (int c = 1; c <= 4; ++c)
        EXPECT_EQ(r.at(1, c).kind, db::Cell::Kind::Null) << "column " << c;

    // Each type also finds its row as a condition; a number given as text is read as a number,
    // as Oracle converts it.
    Params where;
    where.add("codigo").SetAsInteger(7);
    where.add("peso").SetAsString(QStringLiteral("1234.5"));
    where.add("nome").SetAsString(QStringLiteral("Alcatra – peça"));
    where.add("embarque").SetAsDateTime(gravado);
    const ResultSet found = run(*connection,
                                QStringLiteral("select codigo from item where codigo = :codigo and peso = :peso "
                                               "and nome = :nome and embarque = :embarque and :codigo = codigo"),
                                where);
    EXPECT_EQ(found.rowCount, 1);
}

TEST_F(PostgresServer, errorsCarryTheOracleCodesTheErrorDialogReads)
{
    ASSERT_TRUE(server.Execute(QStringLiteral(
        "create table regiao (codigo integer primary key);"
        "create table cliente (codigo integer constraint cliente_pk primary key, nome text not null,"
        "  limite numeric constraint cliente_limite_ck check (limite >= 0),"
        "  regiao integer constraint cliente_regiao_fk references regiao);"
        "insert into regiao values (1); insert into cliente values (1, 'Frigorífico Sul', 10, 1);"
        "create function empresa_atual() returns integer language plpgsql as"
        "  $$ begin raise exception 'ORA-20001: Código da empresa não informado.'; end $$;")))
        << server.Error().toStdString();
    auto connection = connect();
    struct Case {
        const char* name;
        const char* sql;
        const char* text;  // bound as :texto when the statement names it
        const char* error;
    } cases[] = {
        {"unique key", "insert into cliente (codigo, nome) values (1, 'Outro')", nullptr,
         "ORA-00001: unique constraint (PUBLIC.CLIENTE_PK) violated"},
        {"division by zero", "select 1 / (codigo - 1) from cliente", nullptr, "ORA-01476: divisor is equal to zero"},
        {"a bound text that is no number", "select nome from cliente where codigo = :texto", "12a",
         "ORA-01722: invalid number"},
        {"missing table", "select * from clientes", nullptr, "ORA-00942: table or view does not exist"},
        {"missing column", "select nome_fantasia from cliente", nullptr,
         "ORA-00904: \"NOME_FANTASIA\": invalid identifier"},
        {"missing qualified column", "select c.fantasia from cliente c", nullptr,
         "ORA-00904: \"C\".\"FANTASIA\": invalid identifier"},
        {"missing function", "select limite_credito(codigo) from cliente", nullptr,
         "ORA-00904: \"LIMITE_CREDITO\": invalid identifier"},
        {"NOT NULL", "insert into cliente (codigo) values (2)", nullptr,
         "ORA-01400: cannot insert NULL into (\"PUBLIC\".\"CLIENTE\".\"NOME\")"},
        {"CHECK", "update cliente set limite = -1", nullptr,
         "ORA-02290: check constraint (PUBLIC.CLIENTE_LIMITE_CK) violated"},
        {"parent key missing", "insert into cliente (codigo, nome, regiao) values (3, 'X', 9)", nullptr,
         "ORA-02291: integrity constraint (PUBLIC.CLIENTE_REGIAO_FK) violated - parent key not found"},
        {"child record found", "delete from regiao", nullptr,
         "ORA-02292: integrity constraint (PUBLIC.CLIENTE_REGIAO_FK) violated - child record found"},
        {"a parameter with no value", "select nome from cliente where codigo = :codigo", nullptr,
         "ORA-01008: not all variables bound"},
        {"a text the lexer refuses", "select 'aberto from cliente", nullptr,
         "ORA-01756: quoted string not properly terminated"},
        // A server routine raises the ERP's own texts; they reach the dialog untouched.
        {"raised by a routine", "select empresa_atual() from dual", nullptr, "ORA-20001: Código da empresa não informado."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Params params;
        if (c.text)
            params.add("texto").SetAsString(QString::fromUtf8(c.text));
        const QString error = errorOf([&] { run(*connection, QString::fromUtf8(c.sql), params); });
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.error))) << error.toStdString();
        // The connection is ready for the next statement, and nothing of the failed one stayed.
        EXPECT_EQ(run(*connection, QStringLiteral("select count(*) from cliente")).at(0, 0).integer, 1);
    }
    // The translator refuses what Oracle would, before the server sees it.
    EXPECT_EQ(errorOf([&] { run(*connection, QStringLiteral("selec nome from cliente")); }),
              QStringLiteral("ORA-00900: invalid SQL statement at line 1, column 1"));
}

TEST_F(PostgresServer, aCursorReadsInPacketsAndIsReadToItsEndBeforeAnotherStatement)
{
    ASSERT_TRUE(server.Execute(QStringLiteral("create table numeros as select x from generate_series(1, 10) x")))
        << server.Error().toStdString();
    auto connection = connect();
    const QString ten = QStringLiteral("select x from numeros order by x");
    const auto values = [](const ResultSet& r) {
        QList<qint64> all;
        for (int row = 0; row < r.rowCount; ++row)
            all << r.at(row, 0).integer;
        return all;
    };

    ResultSet result;
    auto cursor = connection->open(ten, {}, result, 3);
    ASSERT_TRUE(cursor);
    EXPECT_EQ(result.rowCount, 3);
    EXPECT_TRUE(cursor->fetch(3));
    EXPECT_EQ(result.rowCount, 6);
    // Four remain: the packet that takes the last of them knows that none follow.
    EXPECT_FALSE(cursor->fetch(4));
    EXPECT_EQ(values(result), (QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_FALSE(cursor->fetch(4));

    // Every row in the first packet: no cursor.
    ResultSet small;
    EXPECT_FALSE(connection->open(ten, {}, small, 10));
    EXPECT_EQ(small.rowCount, 10);

    // Another statement first reads the pending cursor's rows, in their order.
    ResultSet pending;
    cursor = connection->open(ten, {}, pending, 4);
    ASSERT_TRUE(cursor);
    EXPECT_EQ(run(*connection, QStringLiteral("select 42 from dual")).at(0, 0).integer, 42);
    EXPECT_EQ(values(pending), (QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_FALSE(cursor->fetch(4));

    // A cursor given up with rows unread leaves the connection ready.
    ResultSet dropped;
    cursor = connection->open(ten, {}, dropped, 1);
    cursor.reset();
    EXPECT_EQ(run(*connection, QStringLiteral("select 7 from dual")).at(0, 0).integer, 7);
    EXPECT_EQ(dropped.rowCount, 1);
}

TEST_F(PostgresServer, aRowThatFailsEndsTheCursorAfterTheRowsBeforeIt)
{
    ASSERT_TRUE(server.Execute(QStringLiteral("create table numeros as select x from generate_series(1, 10) x")))
        << server.Error().toStdString();
    auto connection = connect();
    // The fifth row divides by zero.
    const QString failing = QStringLiteral("select 10 / (5 - x) from numeros");

    ResultSet result;
    auto cursor = connection->open(failing, {}, result, 2);
    ASSERT_TRUE(cursor);
    EXPECT_EQ(result.rowCount, 2);
    EXPECT_TRUE(cursor->fetch(5)) << "the failure remains after the good rows";
    EXPECT_EQ(result.rowCount, 4);
    EXPECT_EQ(errorOf([&] { cursor->fetch(5); }), QStringLiteral("ORA-01476: divisor is equal to zero"));
    EXPECT_EQ(result.rowCount, 4);
    EXPECT_FALSE(cursor->fetch(5));

    // Met while another statement reads it to its end, the failure waits for the cursor's read.
    ResultSet pending;
    cursor = connection->open(failing, {}, pending, 2);
    ASSERT_TRUE(cursor);
    EXPECT_EQ(run(*connection, QStringLiteral("select 1 from dual")).rowCount, 1);
    EXPECT_EQ(pending.rowCount, 4);
    EXPECT_EQ(errorOf([&] { cursor->fetch(5); }), QStringLiteral("ORA-01476: divisor is equal to zero"));

    // Failing on its first row, open itself fails.
    ResultSet none;
    EXPECT_EQ(errorOf([&] { connection->open(QStringLiteral("select 1 / 0 from dual"), {}, none, 2); }),
              QStringLiteral("ORA-01476: divisor is equal to zero"));
}

TEST_F(PostgresServer, passwordsComeFromTheUsualSourcesAndNeverFromTheServerName)
{
    ASSERT_TRUE(server.Execute(QStringLiteral("create role caixa login password 'Certa-123'"))) << server.Error().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString passFile = dir.filePath(QStringLiteral("pgpass"));
    const auto writePassFile = [&](const char* password) {
        QFile file(passFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("*:*:*:caixa:") + password + '\n');
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);  // libpq reads no other
    };
    const QByteArray previous = qgetenv("PGPASSFILE");
    qunsetenv("PGPASSWORD");
    qputenv("PGPASSFILE", passFile.toUtf8());
    const QString asCaixa = server.ConnectionString(QStringLiteral("caixa"));

    writePassFile("Certa-123");
    EXPECT_EQ(connect(asCaixa)->userName(), QStringLiteral("CAIXA")) << "from the password file";

    writePassFile("Errada-456");
    EXPECT_TRUE(errorOf([&] { connect(asCaixa); }).startsWith(QLatin1String("ORA-01017: invalid username/password")));

    // The components' PASSWORD parameter is no source; nor is the server name.
    QFile::remove(passFile);
    EXPECT_TRUE(errorOf([&] { connect(asCaixa, {QStringLiteral("PASSWORD=Certa-123")}); })
                    .startsWith(QLatin1String("ORA-01017: invalid username/password")));
    for (const QString& serverName :
         {asCaixa + QStringLiteral(" password=Certa-123"),
          QStringLiteral("postgresql://caixa:Certa-123@/postgres?host=%1&port=%2").arg(server.SocketFolder()).arg(server.Port())}) {
        const QString error = errorOf([&] { connect(serverName); });
        EXPECT_TRUE(error.startsWith(QLatin1String("ORA-01017: invalid username/password; logon denied (a password "
                                                   "written in the server name is refused")))
            << error.toStdString();
        EXPECT_FALSE(error.contains(QLatin1String("Certa-123")));
    }
    if (previous.isNull())
        qunsetenv("PGPASSFILE");
    else
        qputenv("PGPASSFILE", previous);
}

TEST_F(PostgresServer, theEngineOpensTheServerForTheLibrarysQueriesAndTracesThem)
{
    ASSERT_TRUE(server.Execute(QStringLiteral("create table numeros as select x from generate_series(1, 250) x")))
        << server.Error().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString traceFile = dir.filePath(QStringLiteral("sql.trace"));
    qputenv("ZEMAR_SQL_TRACE", traceFile.toUtf8());
    db::DatabaseHandle* handle = db::Engine::instance().OpenDatabase(
        QStringLiteral("ORACLE"), {QStringLiteral("SERVER NAME=") + server.ConnectionString(), QStringLiteral("USER NAME=ZEMAR")});
    {
        db::Database database;
        database.SetDatabaseName(QStringLiteral("Data_Base"));
        database.SetHandle(handle);
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(QStringLiteral("create table clausula_in (chave integer, numero numeric)"));
        q.ExecSQL();
        q.SQL().SetText(QStringLiteral("insert into clausula_in select 1, x from numeros"));
        q.ExecSQL();
        q.SQL().SetText(QStringLiteral("select numero from clausula_in where chave = :chave order by numero"));
        q.ParamByName(QStringLiteral("chave")).SetAsInteger(1);
        q.FetchOnDemand = true;
        q.Open();
        EXPECT_EQ(q.FieldByName(QStringLiteral("NUMERO")).AsInteger(), 1);
        EXPECT_EQ(q.RecordCount(), 250) << "the rest arrives when asked for";
        q.Close();
        database.SetHandle(nullptr);
    }
    db::Engine::instance().CloseDatabase(handle);
    qunsetenv("ZEMAR_SQL_TRACE");

    QFile file(traceFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString trace = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(trace.contains(QLatin1String(" CONNECT session=Default database= driver=ORACLE\nPARAM: SERVER NAME=host=")))
        << trace.toStdString();
    // The Oracle text, and what the server was sent for it.
    EXPECT_TRUE(trace.contains(QLatin1String("SQL: insert into clausula_in select 1, x from numeros\n"
                                             "SENT: INSERT INTO clausula_in SELECT 1 AS \"1\", x AS \"X\" FROM numeros AS numeros\n"
                                             "RESULT: affected=250 time=")))
        << trace.toStdString();
    EXPECT_TRUE(trace.contains(QLatin1String("SQL: select numero from clausula_in where chave = :chave order by numero\n"
                                             "SENT: SELECT numero AS \"NUMERO\" FROM clausula_in AS clausula_in "
                                             "WHERE chave = $1 ORDER BY numero NULLS LAST\n"
                                             "PARAM: chave Integer 1\nRESULT: rows=100 time=")))
        << trace.toStdString();
}

// The ERP's schema may be installed after the connection opened: a name not found reads the
// server's catalog again, once per statement, and a statement refused before is not remembered.
TEST_F(PostgresServer, objectsMadeAfterConnectingAreFound)
{
    auto connection = connect();
    const QString sql = QStringLiteral("select codigo, dobro(codigo) from tardia");
    EXPECT_TRUE(errorOf([&] { run(*connection, sql); }).startsWith(QLatin1String("ORA-00942: table or view does not exist")));
    ASSERT_TRUE(server.Execute(QStringLiteral("create table tardia (codigo numeric); insert into tardia values (21);")))
        << server.Error().toStdString();
    EXPECT_TRUE(errorOf([&] { run(*connection, sql); }).startsWith(QLatin1String("ORA-00904: \"DOBRO\": invalid identifier")));
    ASSERT_TRUE(server.Execute(QStringLiteral(
        "create function dobro(n numeric) returns numeric language sql as $$ select n * 2 $$;")))
        << server.Error().toStdString();
    const ResultSet r = run(*connection, sql);
    ASSERT_EQ(r.rowCount, 1);
    EXPECT_EQ(r.at(0, 1).number, 42);
}

// A server restarted under a connection: the statement that meets the broken connection fails
// with ORA-03113, one made while the server is away with ORA-03114, and the first one after
// the server is back connects again and runs, open() as run().
TEST_F(PostgresServer, aLostConnectionFailsItsStatementAndTheNextOneConnectsAgain)
{
    ASSERT_TRUE(server.Execute(QStringLiteral("create table numeros as select x from generate_series(1, 3) x")))
        << server.Error().toStdString();
    auto connection = connect();
    const QString count = QStringLiteral("select count(*) from numeros");
    EXPECT_EQ(run(*connection, count).at(0, 0).integer, 3);

    ASSERT_TRUE(server.Stop());
    const QString lost = errorOf([&] { run(*connection, count); });
    EXPECT_TRUE(lost.startsWith(QLatin1String("ORA-03113: end-of-file on communication channel"))) << lost.toStdString();
    const QString away = errorOf([&] { run(*connection, count); });
    EXPECT_TRUE(away.startsWith(QLatin1String("ORA-03114: not connected to ORACLE"))) << away.toStdString();

    ASSERT_TRUE(server.Start()) << server.Error().toStdString();
    EXPECT_EQ(run(*connection, count).at(0, 0).integer, 3);
    EXPECT_EQ(connection->userName(), QStringLiteral("ZEMAR"));

    // Lost again, and read through a cursor after the restart.
    ASSERT_TRUE(server.Stop());
    EXPECT_TRUE(errorOf([&] { run(*connection, count); }).startsWith(QLatin1String("ORA-03113")));
    ASSERT_TRUE(server.Start()) << server.Error().toStdString();
    ResultSet rows;
    auto cursor = connection->open(QStringLiteral("select x from numeros order by x"), {}, rows, 1);
    ASSERT_TRUE(cursor);
    EXPECT_FALSE(cursor->fetch(10));
    EXPECT_EQ(rows.rowCount, 3);
}

// SET ROLE runs the server's zemar.set_role with the role and its password as bound values:
// the password is in no text sent and in no trace, and the routine's own error reaches the caller.
TEST_F(PostgresServer, setRoleSendsThePasswordAsABoundValueOnly)
{
    ASSERT_TRUE(server.Execute(QStringLiteral(
        "create schema zemar;"
        "create function zemar.set_role(papel text, senha text) returns void language plpgsql as $$ begin"
        "  if upper(papel) <> 'ZEMAR_USER' or senha is distinct from 'Segredo42' then"
        "    raise exception 'ORA-01979: missing or invalid password for role ''%''', upper(papel);"
        "  end if;"
        "  perform set_config('zemar.papel', upper(papel), false);"
        "end $$;"
        "create function public.papel() returns text language sql as $$ select current_setting('zemar.papel', true) $$;"
        "create table zemar.parametro_banco (nome text, valor text);")))
        << server.Error().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString traceFile = dir.filePath(QStringLiteral("sql.trace"));
    auto connection = connect();
    EXPECT_EQ(errorOf([&] { run(*connection, QStringLiteral("SET ROLE ZEMAR_USER IDENTIFIED BY errada")); }),
              QStringLiteral("ORA-01979: missing or invalid password for role 'ZEMAR_USER'"));
    run(*connection, QStringLiteral("SET ROLE zemar_user IDENTIFIED BY Segredo42"));
    EXPECT_EQ(connection->sentTexts(), QStringList{QStringLiteral("SELECT zemar.set_role($1, $2)")});
    EXPECT_EQ(text(run(*connection, QStringLiteral("SELECT PAPEL() FROM DUAL")), 0, 0), QStringLiteral("ZEMAR_USER"));

    // Through a query, as the library sets it: traced masked, sent without the password.
    qputenv("ZEMAR_SQL_TRACE", traceFile.toUtf8());
    db::DatabaseHandle* handle =
        db::Engine::instance().OpenDatabase(QStringLiteral("ORACLE"), {QStringLiteral("SERVER NAME=") + server.ConnectionString()});
    {
        db::Database database;
        database.SetDatabaseName(QStringLiteral("Papel"));
        database.SetHandle(handle);
        db::Query q(QStringLiteral("Papel"));
        q.SQL().SetText(QStringLiteral("SET ROLE ZEMAR_USER IDENTIFIED BY Segredo42"));
        q.ExecSQL();
        // The values of the table that keeps the role's password are masked in what was sent too.
        q.SQL().SetText(QStringLiteral("UPDATE ZEMAR.PARAMETRO_BANCO SET VALOR = 'Segredo43' WHERE NOME = 'SENHA'"));
        q.ExecSQL();
        database.SetHandle(nullptr);
    }
    db::Engine::instance().CloseDatabase(handle);
    qunsetenv("ZEMAR_SQL_TRACE");
    QFile file(traceFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString trace = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(trace.contains(QLatin1String("SQL: SET ROLE ZEMAR_USER IDENTIFIED BY ******\nSENT: SELECT zemar.set_role($1, $2)\n")))
        << trace.toStdString();
    EXPECT_TRUE(trace.contains(QLatin1String("SENT: UPDATE zemar.parametro_banco AS parametro_banco SET valor = '******' "
                                             "WHERE nome = '******'\n")))
        << trace.toStdString();
    EXPECT_FALSE(trace.contains(QLatin1String("Segredo"))) << trace.toStdString();
}

namespace {

// A socket on 127.0.0.1 that listens but never accepts: the kernel completes the connection,
// and the server's answer never comes.
int silentListener(int* port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd, 4) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return -1;
    *port = ntohs(address.sin_port);
    return fd;
}

}  // namespace

TEST(PostgresUnreachable, aServerThatIsNotThereIsAClearErrorAndNeverAHang)
{
    qunsetenv("PGCONNECT_TIMEOUT");
    int port = 0;
    const int silent = silentListener(&port);
    ASSERT_GE(silent, 0);
    int closedPort = 0;
    const int closed = silentListener(&closedPort);
    ASSERT_GE(closed, 0);
    ::close(closed);  // nothing listens there now

    struct Case {
        const char* name;
        QString serverName;
        const char* error;
    } cases[] = {
        {"nothing listens on the port", QStringLiteral("host=127.0.0.1 port=%1 dbname=erp").arg(closedPort),
         "ORA-12541: TNS:no listener ("},
        {"no socket in the folder", QStringLiteral("host=/nonexistent/zemar port=5432 dbname=erp"),
         "ORA-12541: TNS:no listener ("},
        // Waits for the driver's own timeout, not for ever.
        {"the server never answers", QStringLiteral("postgresql://127.0.0.1:%1/erp").arg(port),
         "ORA-12170: TNS:Connect timeout occurred ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QElapsedTimer timer;
        timer.start();
        const QString error = errorOf([&] { PostgresConnection({QStringLiteral("SERVER NAME=") + c.serverName}); });
        EXPECT_TRUE(error.startsWith(QLatin1String(c.error))) << error.toStdString();
        // Generous: what matters is that the wait ends, at about the timeout.
        EXPECT_LT(timer.elapsed(), 4 * db::postgres::kConnectTimeoutSeconds * 1000);
    }
    ::close(silent);
}

TEST(PostgresDriver, servesServerAddressesAndLeavesFilesToTheEmbeddedDriver)
{
    struct Case {
        const char* serverName;
        bool served;
    } cases[] = {
        {"postgresql://zemar@db.local/erp", true},
        {"POSTGRES://db.local/erp", true},
        {"host=db.local dbname=erp", true},
        {"  dbname = erp", true},
        {"/srv/zemar/erp.db", false},
        {":memory:", false},
        {"file:/srv/zemar/erp.db", false},
        {"mysql://db.local/erp", false},
    };
    const db::postgres::PostgresDriver driver;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serverName);
        const rtl::StringList params{QStringLiteral("SERVER NAME=") + QString::fromUtf8(c.serverName)};
        EXPECT_EQ(driver.serves(params), c.served);
        // The engine asks its drivers in turn: a server address never falls to the embedded one.
        if (c.served) {
            EXPECT_NE(dynamic_cast<const db::postgres::PostgresDriver*>(&db::Engine::instance().drivers().driverFor(params)),
                      nullptr);
        }
    }
}

// Each statement is prepared once per connection, with its parameters' types, and run by name
// afterwards; the server's list of the connection's prepared statements shows it. Another value
// or another run reuses it; the cache keeps its bound; DDL and a table changed by another
// connection are met as Oracle meets them, with the statement prepared again.
TEST_F(PostgresServer, statementsArePreparedOnceAndPreparedAgainWhenTheSchemaChanges)
{
    // The server's list, under a name the translator knows: each connection sees its own.
    ASSERT_TRUE(server.Execute(QStringLiteral("create table produto (codigo integer, nome text);"
                                              "insert into produto values (1, 'Acém'), (2, 'Picanha');"
                                              "create view preparadas as select name from pg_prepared_statements")))
        << server.Error().toStdString();
    auto connection = connect();
    const QString prepared = QStringLiteral("select count(*) from preparadas");
    const QString byCode = QStringLiteral("select nome from produto where codigo = :codigo");
    const auto nameOf = [&](int code) {
        Params p;
        p.add("codigo").SetAsInteger(code);
        return text(run(*connection, byCode, p), 0, 0);
    };
    EXPECT_EQ(nameOf(1), QStringLiteral("Acém"));
    const qint64 afterFirst = run(*connection, prepared).at(0, 0).integer;
    EXPECT_EQ(nameOf(2), QStringLiteral("Picanha"));
    EXPECT_EQ(nameOf(1), QStringLiteral("Acém"));
    EXPECT_EQ(run(*connection, prepared).at(0, 0).integer, afterFirst) << "prepared again for another value";
    // The trace still shows the statement's text, not the prepared statement's name.
    EXPECT_EQ(connection->sentTexts(),
              QStringList{QStringLiteral("SELECT COUNT(*) AS \"COUNT(*)\" FROM preparadas AS preparadas")});

    // Never more than the bound, however many statements run.
    for (int i = 0; i < db::postgres::PreparedStatements::kLimit + 20; ++i)
        run(*connection, QStringLiteral("select %1 from dual").arg(i));
    EXPECT_LE(run(*connection, prepared).at(0, 0).integer, db::postgres::PreparedStatements::kLimit);

    // Another connection changes the table under the prepared statement: the next run reads the
    // table as it is now, as Oracle parses a statement again.
    run(*connection, QStringLiteral("select * from produto order by codigo"));
    ASSERT_TRUE(server.Execute(QStringLiteral("alter table produto add column peso numeric default 10")))
        << server.Error().toStdString();
    const ResultSet changed = run(*connection, QStringLiteral("select * from produto order by codigo"));
    ASSERT_EQ(changed.fields.size(), 3u);
    EXPECT_EQ(changed.fields[2].name, QStringLiteral("PESO"));

    // DDL through the connection forgets them all.
    run(*connection, QStringLiteral("create table outra (a integer)"));
    EXPECT_EQ(run(*connection, prepared).at(0, 0).integer, 1);
}
