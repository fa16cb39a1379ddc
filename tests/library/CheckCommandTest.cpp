// `zemar-host check` as a support engineer runs it: the real program loading the real plug-in.
#include "db/sqlite/SqliteConnection.h"
#include "erp/ErpSchema.h"

#include <QDateTime>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Outcome {
    int exitCode;
    QString out;
    QString err;
};

class CheckCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        file = dir.filePath(QStringLiteral("erp.db"));
        db::sqlite::SqliteConnection connection({QStringLiteral("SERVER NAME=") + file});
        erp::installSchema(connection);
        connection.executeRaw(QStringLiteral(
            "INSERT INTO ZEMAR_FIS__EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorifico Um');"
            "INSERT INTO ZEMAR_FIS__EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (4, 'Frigorifico Quatro');"
            "INSERT INTO ZEMAR__ZEMAR_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('PREFERENCIA', 'x', 1);"
            // The support engineer and the demo user see every company.
            "INSERT INTO ZEMAR__USUARIO (USUARIO, NOME, ADMINISTRADOR, ATIVO) VALUES ('SUPORTE', 'Suporte', 1, 1);"
            "INSERT INTO ZEMAR__USUARIO (USUARIO, NOME, ADMINISTRADOR, ATIVO) VALUES ('ZEMAR_DEMO', 'Demo', 1, 1);"));
    }

    Outcome run(const QStringList& arguments)
    {
        QProcess process;
        process.start(QStringLiteral(ZEMAR_HOST), arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    QTemporaryDir dir;
    QString file;
};

TEST_F(CheckCommand, printsWhatThePluginSeesAfterAdoptingTheHostsSession)
{
    const Outcome result = run({QStringLiteral("check"), QStringLiteral("--db"), file, QStringLiteral("--user"),
                                QStringLiteral("suporte"), QStringLiteral("--company"), QStringLiteral("4"),
                                QStringLiteral("--language"), QStringLiteral("2")});

    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QStringList lines = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5) << result.out.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("plug-in: /"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("/libzemarlib.so"))) << lines[0].toStdString();
    // The company's name as the database holds it; the user is the database's, in upper case.
    EXPECT_EQ(lines[1], QStringLiteral("company: 4 Frigorifico Quatro"));
    EXPECT_EQ(lines[2], QStringLiteral("user: SUPORTE"));
    const QRegularExpressionMatch time =
        QRegularExpression(QStringLiteral("^server time: (\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d)$")).match(lines[3]);
    ASSERT_TRUE(time.hasMatch()) << lines[3].toStdString();
    const QDateTime server = QDateTime::fromString(time.captured(1), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    EXPECT_LT(qAbs(server.secsTo(QDateTime::currentDateTime())), 120) << lines[3].toStdString();
    // The host wrote its rows and the plug-in took them all; the other row is not the plug-in's.
    EXPECT_EQ(lines[4], QStringLiteral("session rows left: 0"));
}

TEST_F(CheckCommand, failuresAreReportedWithTheirExitStatus)
{
    struct Case {
        const char* name;
        QStringList arguments;
        int exitCode;
        QString error;
    };
    const Case cases[] = {
        {"no database", {QStringLiteral("check")}, 2, QStringLiteral("usage: zemar-host check")},
        {"language not a number", {QStringLiteral("check"), QStringLiteral("--db"), file, QStringLiteral("--language"),
                                   QStringLiteral("x")}, 2, QStringLiteral("usage: zemar-host check")},
        {"missing file", {QStringLiteral("check"), QStringLiteral("--db"), dir.filePath(QStringLiteral("nada.db"))}, 1,
         QStringLiteral("database file not found")},
        {"plug-in without LibExit", {QStringLiteral("check"), QStringLiteral("--db"), file, QStringLiteral("--plugin"),
                                     QStringLiteral(INCOMPLETE_PLUGIN_PATH)}, 1,
         QStringLiteral("has no entry point LibExit")},
        {"unknown company", {QStringLiteral("check"), QStringLiteral("--db"), file, QStringLiteral("--company"),
                             QStringLiteral("9")}, 1, QStringLiteral("ORA-20002")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome result = run(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_TRUE(result.err.contains(c.error)) << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
    }
}

TEST(HostHelp, listsEveryCommand)
{
    QProcess process;
    process.start(QStringLiteral(ZEMAR_HOST), {QStringLiteral("--help")});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_EQ(process.exitCode(), 0);
    for (const char* command : {"demo-db FILE", "sql --db FILE", "check --db FILE"})
        EXPECT_TRUE(out.contains(QLatin1String(command))) << command << "\n" << out.toStdString();
}

}  // namespace
