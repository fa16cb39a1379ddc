#include "DbFixture.h"

#include "db/SqlTrace.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using db::Query;

namespace {

class TraceFixture : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        traceFile = dir.filePath(QStringLiteral("sql.trace"));
        sqlite().executeRaw(QStringLiteral(
            "CREATE TABLE ZEMAR__ZEMAR_SESSION (NAME VARCHAR2(100), C_VALUE VARCHAR2(200), N_VALUE NUMBER);"
            "CREATE TABLE ZEMAR__CLAUSULA_IN (CHAVE INTEGER NOT NULL, NUMERO NUMBER, DATA DATE, CARACTER VARCHAR2(100));"
            "INSERT INTO ZEMAR__CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 10), (1, 11);"));
    }

    void TearDown() override
    {
        qunsetenv("ZEMAR_SQL_TRACE");
        DbFixture::TearDown();
    }

    void traceOn() { qputenv("ZEMAR_SQL_TRACE", traceFile.toUtf8()); }

    QString trace() const
    {
        QFile file(traceFile);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir dir;
    QString traceFile;
};

}  // namespace

TEST_F(TraceFixture, offUnlessTheVariableNamesAFile)
{
    Query q(QStringLiteral("Data_Base"));
    q.SQL().Add(QStringLiteral("SELECT NUMERO FROM ZEMAR.CLAUSULA_IN"));
    q.Open();
    EXPECT_FALSE(QFile::exists(traceFile));
}

// Timestamps and durations vary from run to run; everything else of a record is fixed.
static QString normalized(QString trace)
{
    trace.replace(QRegularExpression(QStringLiteral("^-- \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} "),
                                     QRegularExpression::MultilineOption),
                  QStringLiteral("-- TS "));
    return trace.replace(QRegularExpression(QStringLiteral("time=\\d+\\.\\d{3}ms")), QStringLiteral("time=T"));
}

TEST_F(TraceFixture, oneRecordPerStatementWithTextParametersCountAndTimeButNoRows)
{
    sqlite().executeRaw(QStringLiteral("INSERT INTO ZEMAR__CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, 4242), (2, 4343)"));
    traceOn();
    Query q(QStringLiteral("Data_Base"));
    q.SQL().Add(QStringLiteral("SELECT NUMERO FROM ZEMAR.CLAUSULA_IN"));
    q.SQL().Add(QStringLiteral(" WHERE CHAVE = :CHAVE AND :DIA > 0 AND :NOME IS NOT NULL AND :NADA IS NULL"));
    q.ParamByName(QStringLiteral("CHAVE")).SetAsInteger(2);
    q.ParamByName(QStringLiteral("DIA")).SetAsDateTime(rtl::EncodeDate(2024, 1, 5) + rtl::EncodeTime(8, 0, 0, 0));
    q.ParamByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("O'Brien"));
    q.ParamByName(QStringLiteral("NADA")).Clear();
    q.Open();
    ASSERT_EQ(q.RecordCount(), 2);
    Query del(QStringLiteral("Data_Base"));
    del.SQL().Add(QStringLiteral("DELETE ZEMAR.CLAUSULA_IN WHERE CHAVE = 2"));
    del.ExecSQL();
    del.SQL().SetText(QStringLiteral("INSERT INTO ZEMAR.CLAUSULA_IN (NUMERO) VALUES (1)"));
    EXPECT_THROW(del.ExecSQL(), db::EDatabaseError);

    const QString expected = QStringLiteral(
        "-- TS STATEMENT session=Default database=Data_Base\n"
        "SQL: SELECT NUMERO FROM ZEMAR.CLAUSULA_IN\n"
        "SQL:  WHERE CHAVE = :CHAVE AND :DIA > 0 AND :NOME IS NOT NULL AND :NADA IS NULL\n"
        "PARAM: CHAVE Integer 2\n"
        "PARAM: DIA Date 2024-01-05 08:00:00\n"
        "PARAM: NOME String 'O''Brien'\n"
        "PARAM: NADA Null\n"
        "RESULT: rows=2 time=T\n"
        "\n"
        "-- TS STATEMENT session=Default database=Data_Base\n"
        "SQL: DELETE ZEMAR.CLAUSULA_IN WHERE CHAVE = 2\n"
        "RESULT: affected=2 time=T\n"
        "\n"
        "-- TS STATEMENT session=Default database=Data_Base\n"
        "SQL: INSERT INTO ZEMAR.CLAUSULA_IN (NUMERO) VALUES (1)\n"
        "ERROR: ORA-01400: cannot insert NULL into (\"ZEMAR\".\"CLAUSULA_IN\".\"CHAVE\") time=T\n"
        "\n");
    const QString written = trace();
    EXPECT_EQ(normalized(written), expected);
    EXPECT_FALSE(written.contains(QLatin1String("4242"))) << "row contents never reach the trace";
}

TEST_F(TraceFixture, secretsOfTheHostNeverReachTheTrace)
{
    const QString hostPassword = QStringLiteral("HostPw7731");
    const QString rolePassword = QStringLiteral("RolePw9924");
    const QString connectionPassword = QStringLiteral("ConnPw5517");
    sqlite().defineRole(QStringLiteral("ZEMAR_USER"), rolePassword);
    traceOn();

    // The host leaves its connection parameters in the session table...
    Query host(QStringLiteral("Data_Base"));
    host.SQL().Add(QStringLiteral("insert into zemar.zemar_session (name, c_value, n_value) values (:name, :value, :pos)"));
    host.ParamByName(QStringLiteral("name")).SetAsString(QStringLiteral("*BDE*PASSWORD"));
    host.ParamByName(QStringLiteral("value")).SetAsString(hostPassword);
    host.ParamByName(QStringLiteral("pos")).SetAsInteger(1);
    host.ExecSQL();
    // ...the library reads them back and enables its role...
    Query lib(QStringLiteral("Data_Base"));
    lib.SQL().Add(QStringLiteral("select * from zemar.zemar_session where name like '*BDE*%' order by n_value"));
    lib.Open();
    ASSERT_EQ(lib.FieldByName(QStringLiteral("C_VALUE")).AsString(), hostPassword) << "the value was really written";
    lib.SQL().SetText(QStringLiteral("SET ROLE ZEMAR_USER IDENTIFIED BY ") + rolePassword);
    lib.ExecSQL();
    // ...and a component that connects by itself passes its own password to the driver.
    db::Database own;
    own.SetDatabaseName(QStringLiteral("Proprio"));
    own.SetDriverName(QStringLiteral("ORACLE"));
    own.SetParams({QStringLiteral("SERVER NAME=:memory:"), QStringLiteral("PASSWORD=") + connectionPassword});
    own.Open();
    own.Close();

    const QString written = trace();
    ASSERT_EQ(written.count(QLatin1String("-- ")), 4) << qPrintable(written);
    for (const QString& secret : {hostPassword, rolePassword, connectionPassword})
        EXPECT_FALSE(written.contains(secret)) << qPrintable(secret);
    EXPECT_TRUE(written.contains(QLatin1String("PARAM: value String ******")));
    EXPECT_TRUE(written.contains(QLatin1String("SQL: SET ROLE ZEMAR_USER IDENTIFIED BY ******")));
    EXPECT_TRUE(written.contains(QLatin1String("PARAM: PASSWORD=******")));
    EXPECT_TRUE(written.contains(QLatin1String("PARAM: SERVER NAME=:memory:"))) << "other parameters stay readable";
}

namespace {

struct MaskCase {
    const char* name;
    const char* statement;
    const char* traced;  // the text as the trace writes it
};

void PrintTo(const MaskCase& c, std::ostream* os)
{
    *os << c.statement;
}

// The mask reads the statement's tokens as the translator does: what Oracle would take as the
// password is hidden however it is spelled or surrounded.
const MaskCase maskCases[] = {
    // Oracle needs no blank between BY and a quoted password.
    {"quotedRightAfterBy", "SET ROLE ZEMAR_USER IDENTIFIED BY\"s3gr3do\"", "SET ROLE ZEMAR_USER IDENTIFIED BY******"},
    // A comment is a blank to Oracle, so it may stand between the two words.
    {"commentBetweenTheWords", "SET ROLE ZEMAR_USER IDENTIFIED/**/BY s3gr3do",
     "SET ROLE ZEMAR_USER IDENTIFIED/**/BY ******"},
    {"commentBeforeThePassword", "SET ROLE ZEMAR_USER IDENTIFIED BY /*c*/ s3gr3do",
     "SET ROLE ZEMAR_USER IDENTIFIED BY /*c*/ ******"},
    {"lineCommentBeforeTheStatement", "-- habilita a role\nset role zemar_user identified by s3gr3do",
     "-- habilita a role\nset role zemar_user identified by ******"},
    {"lineCommentBeforeThePassword", "SET ROLE ZEMAR_USER IDENTIFIED BY -- a senha\ns3gr3do",
     "SET ROLE ZEMAR_USER IDENTIFIED BY -- a senha\n******"},
    // A quoted identifier holds blanks, semicolons and doubled quotes.
    {"quotedWithBlanksQuotesAndSemicolons", "SET ROLE ZEMAR_USER IDENTIFIED BY \"s3 gr;e\"\"do\"",
     "SET ROLE ZEMAR_USER IDENTIFIED BY ******"},
    // Written unquoted, a blank or semicolon would split it: everything after BY goes.
    {"unquotedWithABlank", "SET ROLE ZEMAR_USER IDENTIFIED BY s3 gr;edo", "SET ROLE ZEMAR_USER IDENTIFIED BY ******"},
    {"unterminatedQuote", "SET ROLE ZEMAR_USER IDENTIFIED BY \"s3gr3do", "SET ROLE ZEMAR_USER IDENTIFIED BY ******"},
    // The role's password is a row of the database settings; its new value is a literal.
    {"updateOfTheSettings",
     "UPDATE ZEMAR.PARAMETRO_BANCO SET VALOR = 's3gr3do' WHERE NOME = 'SENHA_ROLE_ZEMAR_USER'",
     "UPDATE ZEMAR.PARAMETRO_BANCO SET VALOR = '******' WHERE NOME = '******'"},
    {"insertIntoTheSettings", "insert into zemar.parametro_banco (nome, valor)\nvalues ('SENHA_ROLE_ZEMAR_USER', 's3 gr;e''do')",
     "insert into zemar.parametro_banco (nome, valor)\nvalues ('******', '******')"},
    {"numericPasswordInTheSettings", "UPDATE ZEMAR.\"PARAMETRO_BANCO\" SET VALOR = 123456",
     "UPDATE ZEMAR.\"PARAMETRO_BANCO\" SET VALOR = ******"},
    // Words inside literals or comments are no statement: nothing to hide there.
    {"wordsInALiteral", "SELECT 'IDENTIFIED BY x' FROM DUAL", "SELECT 'IDENTIFIED BY x' FROM DUAL"},
    {"tableNamedInACommentOnly", "SELECT 'a' FROM DUAL -- zemar_session", "SELECT 'a' FROM DUAL -- zemar_session"},
};

class TraceMask : public ::testing::TestWithParam<MaskCase> {};

TEST_P(TraceMask, hidesWhatOracleReadsAsTheSecret)
{
    EXPECT_EQ(db::SqlTrace::maskedText(QString::fromUtf8(GetParam().statement)), QString::fromUtf8(GetParam().traced));
}

INSTANTIATE_TEST_SUITE_P(Statements, TraceMask, ::testing::ValuesIn(maskCases),
                         [](const ::testing::TestParamInfo<MaskCase>& info) { return info.param.name; });

}  // namespace

TEST_F(TraceFixture, newPasswordBoundIntoTheSettingsIsMasked)
{
    sqlite().executeRaw(QStringLiteral("CREATE TABLE ZEMAR__PARAMETRO_BANCO (NOME VARCHAR2(60), VALOR VARCHAR2(2000));"
                                       "INSERT INTO ZEMAR__PARAMETRO_BANCO VALUES ('SENHA_ROLE_ZEMAR_USER', 'velha');"));
    traceOn();
    Query q(QStringLiteral("Data_Base"));
    q.SQL().Add(QStringLiteral("UPDATE ZEMAR.PARAMETRO_BANCO SET VALOR = :NOVO WHERE NOME = :NOME"));
    q.ParamByName(QStringLiteral("NOVO")).SetAsString(QStringLiteral("Nova Senha;42"));
    q.ParamByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("SENHA_ROLE_ZEMAR_USER"));
    q.ExecSQL();
    const QString written = trace();
    EXPECT_TRUE(written.contains(QLatin1String("RESULT: affected=1"))) << qPrintable(written);
    EXPECT_FALSE(written.contains(QLatin1String("Nova Senha"))) << qPrintable(written);
    EXPECT_TRUE(written.contains(QLatin1String("PARAM: NOVO String ******")));
}

TEST_F(TraceFixture, fileIsReadableByItsOwnerOnly)
{
    traceOn();
    Query q(QStringLiteral("Data_Base"));
    q.SQL().Add(QStringLiteral("SELECT NUMERO FROM ZEMAR.CLAUSULA_IN"));
    q.Open();
    ASSERT_TRUE(QFile::exists(traceFile));
    EXPECT_EQ(QFile::permissions(traceFile), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

    // A trace left readable by others (by an older version, or by hand) is narrowed when written.
    QFile::setPermissions(traceFile, QFile::permissions(traceFile) | QFile::ReadGroup | QFile::ReadOther);
    q.Close();
    q.Open();
    EXPECT_EQ(QFile::permissions(traceFile), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    EXPECT_EQ(trace().count(QLatin1String("-- ")), 2) << "both records written";
}

TEST_F(TraceFixture, aPasswordWrittenIntoAServersAddressNeverReachesTheTrace)
{
    traceOn();
    struct Case {
        const char* serverName;
        const char* traced;  // the SERVER NAME line of the record
    } cases[] = {
        {"postgresql://expedicao:s3gr3do@db.local:5432/erp", "postgresql://expedicao:******@db.local:5432/erp"},
        {"postgresql://db.local/erp?user=expedicao&password=s3gr3do&sslmode=require",
         "postgresql://db.local/erp?user=expedicao&password=******&sslmode=require"},
        {"host=db.local PASSWORD = s3gr3do dbname=erp", "host=db.local PASSWORD = ****** dbname=erp"},
        {"host=db.local password='s3 gr\\'3do' dbname=erp", "host=db.local password=****** dbname=erp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serverName);
        QFile::remove(traceFile);
        // The server driver refuses such a name before it reaches for the network.
        EXPECT_THROW(db::Engine::instance().OpenDatabase(
                         QStringLiteral("ORACLE"), {QStringLiteral("SERVER NAME=") + QString::fromUtf8(c.serverName)}),
                     db::EDatabaseError);
        const QString written = trace();
        EXPECT_FALSE(written.contains(QLatin1String("s3"))) << qPrintable(written);
        EXPECT_TRUE(written.contains(QStringLiteral("PARAM: SERVER NAME=") + QString::fromUtf8(c.traced) + u'\n'))
            << qPrintable(written);
    }
}
