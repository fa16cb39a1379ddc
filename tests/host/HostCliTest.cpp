// The zemar-host commands as a user runs them: exit status, standard output, standard error.
#include "db/sqlite/SqliteConnection.h"
#include "rtl/DateTime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Outcome {
    int exitCode;
    QString out;
    QString err;
};

class HostCli : public ::testing::Test {
protected:
    Outcome run(const QStringList& arguments, const QByteArray& input = {})
    {
        QProcess process;
        process.start(QStringLiteral(ZEMAR_HOST), arguments);
        process.write(input);
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    // A database of one small table whose values cover what the console must render: a date,
    // a fraction, a null, and a text holding a tab and a line break.
    QString tinyDatabase()
    {
        const QString file = path("tiny.db");
        db::sqlite::SqliteConnection connection({QStringLiteral("SERVER NAME=") + file});
        connection.executeRaw(QStringLiteral(
            "CREATE TABLE ZEMAR__T (N INTEGER, NOME VARCHAR2(40), D DATE, V NUMBER);"
            "INSERT INTO ZEMAR__T VALUES (1, 'PICANHA', %1, 2.5);"
            "INSERT INTO ZEMAR__T VALUES (2, 'LINHA 1' || char(9) || 'A' || char(13) || char(10) || 'B', NULL, NULL);"
            "INSERT INTO ZEMAR__T VALUES (3, NULL, %2, -10);")
                                  .arg(rtl::fromQDate(QDate(2026, 12, 15)))
                                  .arg(rtl::fromQDate(QDate(2026, 1, 2)) + 0.5));
        return file;
    }

    QTemporaryDir dir;
};

TEST_F(HostCli, demoDbRefusesToReplaceAnExistingFileUnlessForced)
{
    const QString file = path("demo.db");
    {
        QFile existing(file);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("keep me");
    }

    const Outcome refused = run({QStringLiteral("demo-db"), file, QStringLiteral("--anchor"), QStringLiteral("2026-12-15")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("already exists"))) << refused.err.toStdString();
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep me"));
    kept.close();

    const Outcome forced = run({QStringLiteral("demo-db"), file, QStringLiteral("--anchor"), QStringLiteral("2026-12-15"),
                            QStringLiteral("--force")});
    EXPECT_EQ(forced.exitCode, 0) << forced.err.toStdString();
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.read(15), QByteArray("SQLite format 3"));
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".part")));
    // It holds the role's password: nobody but its owner reads it.
    EXPECT_EQ(kept.permissions() & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                     | QFileDevice::WriteUser),
              QFileDevice::Permissions());
}

// A demo database that cannot be written leaves nothing behind, and a former one stays.
TEST_F(HostCli, demoDbThatFailsLeavesNoPartialFile)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    struct Case {
        const char* name;
        QString target;
        QString error;
    };
    const Case cases[] = {
        // Built whole beside it, then refused at the last step: the partial file must go.
        {"target is a folder", path("folder"), QStringLiteral("cannot write %1").arg(path("folder"))},
        {"folder missing", path("none/demo.db"), QStringLiteral("cannot write %1").arg(path("none/demo.db"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome result = run({QStringLiteral("demo-db"), c.target, QStringLiteral("--force"), QStringLiteral("--anchor"),
                                    QStringLiteral("2026-12-15")});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.contains(c.error)) << result.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(c.target + QStringLiteral(".part")));
    }
    EXPECT_TRUE(QFileInfo(path("folder")).isDir());
}

TEST_F(HostCli, badUsagePrintsUsageAndExitsWithTwo)
{
    const QString db = tinyDatabase();
    struct Case {
        const char* name;
        QStringList arguments;
    };
    const Case cases[] = {
        {"gui with an unknown option", {QStringLiteral("gui"), QStringLiteral("--all")}},
        {"gui with an argument", {QStringLiteral("gui"), db}},
        {"options only, one unknown", {QStringLiteral("--db"), db, QStringLiteral("--company"), QStringLiteral("2")}},
        {"unknown command", {QStringLiteral("print")}},
        {"sql without --db", {QStringLiteral("sql"), QStringLiteral("select 1 from dual")}},
        {"sql without statement", {QStringLiteral("sql"), QStringLiteral("--db"), db}},
        {"sql with two statements", {QStringLiteral("sql"), QStringLiteral("--db"), db, QStringLiteral("a"), QStringLiteral("b")}},
        {"sql with unknown option", {QStringLiteral("sql"), QStringLiteral("--db"), db, QStringLiteral("--all"), QStringLiteral("x")}},
        {"sql with a statement and a file",
         {QStringLiteral("sql"), QStringLiteral("--db"), db, QStringLiteral("--file"), path("x.sql"), QStringLiteral("a")}},
        {"demo-db without file", {QStringLiteral("demo-db")}},
        {"demo-db scale zero", {QStringLiteral("demo-db"), path("x.db"), QStringLiteral("--scale"), QStringLiteral("0")}},
        {"demo-db scale not a number", {QStringLiteral("demo-db"), path("x.db"), QStringLiteral("--scale"), QStringLiteral("ten")}},
        {"demo-db negative seed", {QStringLiteral("demo-db"), path("x.db"), QStringLiteral("--seed"), QStringLiteral("-1")}},
        {"demo-db bad anchor", {QStringLiteral("demo-db"), path("x.db"), QStringLiteral("--anchor"), QStringLiteral("15/12/2026")}},
        {"espelho without --db", {QStringLiteral("espelho")}},
        {"espelho with company zero", {QStringLiteral("espelho"), QStringLiteral("--db"), db, QStringLiteral("--company"), QStringLiteral("0")}},
        {"pesquisa without --dialog", {QStringLiteral("pesquisa"), QStringLiteral("--db"), db}},
        {"pesquisa with an unknown dialog", {QStringLiteral("pesquisa"), QStringLiteral("--db"), db, QStringLiteral("--dialog"), QStringLiteral("3")}},
        {"pesquisa without --db", {QStringLiteral("pesquisa"), QStringLiteral("--dialog"), QStringLiteral("5")}},
        {"view without file", {QStringLiteral("view")}},
        {"view with two files", {QStringLiteral("view"), path("a.raf"), path("b.raf")}},
        {"view with an option", {QStringLiteral("view"), QStringLiteral("--db")}},
    };
    for (const Case& c : cases) {
        const Outcome result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.name;
        EXPECT_TRUE(result.err.contains(QStringLiteral("usage: zemar-host"))) << c.name;
        EXPECT_TRUE(result.out.isEmpty()) << c.name;
    }
    EXPECT_FALSE(QFile::exists(path("x.db")));
}

TEST_F(HostCli, sqlQueryPrintsHeaderAndOneTabSeparatedLinePerRow)
{
    const Outcome result = run({QStringLiteral("sql"), QStringLiteral("--db"), tinyDatabase(),
                            QStringLiteral("SELECT N, NOME, D, V FROM ZEMAR.T ORDER BY N")});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    // Dates in the short date format (with the time when there is one), numbers with the
    // decimal comma of the settings, nulls empty, tabs and line breaks escaped so that a row
    // stays on one line.
    EXPECT_EQ(result.out, QStringLiteral("N\tNOME\tD\tV\n"
                                         "1\tPICANHA\t15/12/2026\t2,5\n"
                                         "2\tLINHA 1\\tA\\r\\nB\t\t\n"
                                         "3\t\t02/01/2026 12:00:00\t-10\n"));
    EXPECT_TRUE(result.err.isEmpty());
}

TEST_F(HostCli, sqlRunsAsTheGivenUserOrTheDemoUser)
{
    const QString db = tinyDatabase();
    const Outcome named = run({QStringLiteral("sql"), QStringLiteral("--db"), db, QStringLiteral("--user"),
                           QStringLiteral("fulano"), QStringLiteral("select user quem from dual")});
    EXPECT_EQ(named.out, QStringLiteral("QUEM\nFULANO\n")) << named.err.toStdString();
    const Outcome byDefault = run({QStringLiteral("sql"), QStringLiteral("--db"), db, QStringLiteral("select user quem from dual")});
    EXPECT_EQ(byDefault.out, QStringLiteral("QUEM\nZEMAR_DEMO\n")) << byDefault.err.toStdString();
}

TEST_F(HostCli, sqlDmlAndBlocksPrintTheRowsAffected)
{
    const QString db = tinyDatabase();
    const Outcome update = run({QStringLiteral("sql"), QStringLiteral("--db"), db,
                            QStringLiteral("UPDATE ZEMAR.T SET V = 0 WHERE N > 1")});
    EXPECT_EQ(update.exitCode, 0) << update.err.toStdString();
    EXPECT_EQ(update.out, QStringLiteral("2 rows affected\n"));

    const Outcome block = run({QStringLiteral("sql"), QStringLiteral("--db"), db,
                           QStringLiteral("BEGIN\n  DELETE ZEMAR.T WHERE N = 1;\nEND;")});
    EXPECT_EQ(block.exitCode, 0) << block.err.toStdString();
    EXPECT_EQ(block.out, QStringLiteral("1 row affected\n"));

    // The changes were committed: a new run sees them.
    const Outcome after = run({QStringLiteral("sql"), QStringLiteral("--db"), db,
                           QStringLiteral("SELECT COUNT(*) N, SUM(V) S FROM ZEMAR.T")});
    EXPECT_EQ(after.out, QStringLiteral("N\tS\n2\t0\n"));
}

// A statement longer than a command line may be reads from a file, or from standard input.
TEST_F(HostCli, sqlReadsTheStatementFromAFileOrStandardInput)
{
    const QString db = tinyDatabase();
    // A long statement with line breaks: a list of several thousand names.
    QStringList names;
    for (int i = 0; i < 5000; ++i)
        names << QStringLiteral("'NOME%1'").arg(i);
    const QByteArray statement = QStringLiteral("SELECT N\n  FROM ZEMAR.T\n WHERE NOME IN ('PICANHA', %1)\n")
                                     .arg(names.join(QStringLiteral(",\n")))
                                     .toUtf8();
    QFile file(path("long.sql"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(statement);
    file.close();

    const Outcome fromFile = run({QStringLiteral("sql"), QStringLiteral("--db"), db, QStringLiteral("--file"), path("long.sql")});
    EXPECT_EQ(fromFile.exitCode, 0) << fromFile.err.toStdString();
    EXPECT_EQ(fromFile.out, QStringLiteral("N\n1\n"));
    const Outcome fromInput = run({QStringLiteral("sql"), QStringLiteral("--db"), db, QStringLiteral("--file"), QStringLiteral("-")},
                                  statement);
    EXPECT_EQ(fromInput.exitCode, 0) << fromInput.err.toStdString();
    EXPECT_EQ(fromInput.out, QStringLiteral("N\n1\n"));
}

TEST_F(HostCli, sqlFailuresGoToStandardErrorWithStatusOne)
{
    const QString db = tinyDatabase();
    struct Case {
        const char* name;
        QStringList arguments;
        const char* error;
    };
    const Case cases[] = {
        {"unknown table", {QStringLiteral("sql"), QStringLiteral("--db"), db, QStringLiteral("SELECT * FROM ZEMAR.NADA")},
         "ORA-00942"},
        {"division by zero", {QStringLiteral("sql"), QStringLiteral("--db"), db, QStringLiteral("SELECT 1/0 X FROM DUAL")},
         "ORA-01476"},
        {"missing file", {QStringLiteral("sql"), QStringLiteral("--db"), path("nada.db"), QStringLiteral("SELECT 1 X FROM DUAL")},
         "database file not found"},
        {"missing statement file", {QStringLiteral("sql"), QStringLiteral("--db"), db, QStringLiteral("--file"), path("nada.sql")},
         "cannot read"},
        {"empty standard input", {QStringLiteral("sql"), QStringLiteral("--db"), db, QStringLiteral("--file"), QStringLiteral("-")},
         "no statement in standard input"},
    };
    for (const Case& c : cases) {
        const Outcome result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 1) << c.name;
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.error))) << c.name << ": " << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty()) << c.name;
    }
    EXPECT_FALSE(QFile::exists(path("nada.db")));
}

// A saved report that cannot be read is named with the reason, and no window waits for a user.
TEST_F(HostCli, viewRefusesAFileThatIsNotAWholeReportArchive)
{
    const auto write = [this](const char* name, const QByteArray& bytes) {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path(name);
    };
    struct Case {
        const char* name;
        QString file;
        QString reason;
    };
    const Case cases[] = {
        {"missing", path("nada.raf"), QStringLiteral("No such file")},
        {"foreign", write("foreign.raf", "%PDF-1.4\n"), QStringLiteral("não é um arquivo de relatório.")},
        {"cut after its magic", write("cut.raf", "ZEMARRAF"), QStringLiteral("o arquivo está incompleto.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome result = run({QStringLiteral("view"), c.file});
        EXPECT_EQ(result.exitCode, 1);
        // Qt may warn on the same stream before it.
        EXPECT_TRUE(result.err.contains(QStringLiteral("Não foi possível abrir o arquivo \"%1\": ").arg(c.file) + c.reason))
            << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty());
    }
}

// The mirror window and the main window wait for their user: without a screen nobody could
// close them. The main window opens without a command, or with options only.
TEST_F(HostCli, windowsWithoutADisplayRefuseToStart)
{
    const QString db = tinyDatabase();
    struct Case {
        QStringList arguments;
        QString message;
    };
    const Case cases[] = {
        {{QStringLiteral("espelho"), QStringLiteral("--db"), db}, QStringLiteral("espelho needs a display")},
        {{}, QStringLiteral("the main window needs a display")},
        {{QStringLiteral("gui")}, QStringLiteral("the main window needs a display")},
        {{QStringLiteral("--db"), db}, QStringLiteral("the main window needs a display")},
    };
    for (const Case& c : cases) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(QString::fromLatin1(name));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(ZEMAR_HOST), c.arguments);
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 1) << c.arguments.join(u' ').toStdString();
        EXPECT_TRUE(QString::fromUtf8(process.readAllStandardError()).contains(c.message)) << c.arguments.join(u' ').toStdString();
    }
}

}  // namespace
