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
