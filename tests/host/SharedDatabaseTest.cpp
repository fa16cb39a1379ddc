// Several programs on one database at once, each a real process: the ERP writing (erp_writer)
// while billing clerks print mirrors, check their session and run statements with zemar-host.
// Nothing here measures time: a reader that waited for the writer would fail or hang, which
// the outcomes show; speed is the benchmarks' business.
#include "erp/demo/DemoDatabase.h"
#include "host/HostSettings.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <sqlite3.h>
#include <vector>

namespace {

const QString kBusy = QStringLiteral("ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired"
                                     " (another session is writing to the database; the wait for it expired)\n");

struct Outcome {
    int exitCode;
    QString out;
    QString err;
};

class SharedDatabase : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        erp::DemoOptions options;
        options.anchor = QDate(2026, 12, 15);
        options.rolePassword = host::rolePassword();
        erp::generateDemoDatabase(database(), options);
        EXPECT_EQ(raw(QStringLiteral("CREATE TABLE TESTE_CONTADOR (ID INTEGER PRIMARY KEY, N NUMBER);"
                                     "INSERT INTO TESTE_CONTADOR VALUES (0, 0), (1, 0), (2, 0);")),
                  QStringList{});
        invoices = raw(QStringLiteral("SELECT group_concat(SEQUENCIAL_NOTA_SAIDA) FROM (SELECT SEQUENCIAL_NOTA_SAIDA"
                                      " FROM ZEMAR_MAT__NOTA_SAIDA WHERE CODIGO_EMPRESA = 1 AND SITUACAO = 'N'"
                                      " ORDER BY NOTA_SAIDA LIMIT 3)"))
                       .value(0);
        // The pages printed with nobody else on the database, to compare with.
        const Outcome alone = host(mirror(QStringLiteral("alone.txt")));
        EXPECT_EQ(alone.exitCode, 0) << alone.err.toStdString();
        expectedPages = contents(QStringLiteral("alone.txt"));
    }
    static void TearDownTestSuite()
    {
        delete dir;
        dir = nullptr;
    }

    static QString database() { return dir->filePath(QStringLiteral("demo.db")); }

    static QByteArray contents(const QString& name)
    {
        QFile file(dir->filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(not written)");
    }

    // The first column of every row, straight through SQLite (tables as SCHEMA__TABLE).
    static QStringList raw(const QString& sql)
    {
        sqlite3* db = nullptr;
        sqlite3_open(database().toUtf8().constData(), &db);
        sqlite3_busy_timeout(db, 60000);
        QStringList values;
        sqlite3_stmt* st = nullptr;
        const QByteArray text = sql.toUtf8();
        const char* rest = text.constData();
        while (*rest && sqlite3_prepare_v2(db, rest, -1, &st, &rest) == SQLITE_OK && st) {
            while (sqlite3_step(st) == SQLITE_ROW)
                values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            sqlite3_finalize(st);
        }
        EXPECT_EQ(sqlite3_errcode(db), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
        return values;
    }

    static QStringList mirror(const QString& output)
    {
        return {QStringLiteral("mirror"), QStringLiteral("--db"), database(), QStringLiteral("--layout"),
                QStringLiteral("tervina"), QStringLiteral("--invoices"), invoices, QStringLiteral("--output"),
                dir->filePath(output)};
    }
    static QStringList sql(const QString& statement)
    {
        return {QStringLiteral("sql"), QStringLiteral("--db"), database(), statement};
    }
    static QStringList check()
    {
        return {QStringLiteral("check"), QStringLiteral("--db"), database()};
    }

    static std::unique_ptr<QProcess> start(const QString& program, const QStringList& arguments)
    {
        auto process = std::make_unique<QProcess>();
        process->start(program, arguments);
        EXPECT_TRUE(process->waitForStarted(60000)) << program.toStdString();
        return process;
    }
    static Outcome finish(QProcess& process)
    {
        EXPECT_TRUE(process.waitForFinished(120000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
    static Outcome host(const QStringList& arguments) { return finish(*start(QStringLiteral(ZEMAR_HOST), arguments)); }
    // Starts the writer and waits until it says it holds the database or has committed once.
    static std::unique_ptr<QProcess> writer(const QStringList& arguments, const QByteArray& ready)
    {
        auto process = start(QStringLiteral(ERP_WRITER), arguments);
        while (process->state() == QProcess::Running && !process->canReadLine())
            process->waitForReadyRead(1000);
        EXPECT_EQ(process->readLine().trimmed(), ready) << process->readAllStandardError().toStdString();
        return process;
    }

    static QTemporaryDir* dir;
    static QString invoices;
    static QByteArray expectedPages;
};

QTemporaryDir* SharedDatabase::dir = nullptr;
QString SharedDatabase::invoices;
QByteArray SharedDatabase::expectedPages;

}  // namespace

TEST_F(SharedDatabase, readersGoOnWhileTheErpHoldsAWriteTransactionAndWritersHearItIsBusy)
{
    raw(QStringLiteral("UPDATE TESTE_CONTADOR SET N = 0"));
    auto erp = writer({QStringLiteral("hold"), database()}, "holding");

    const Outcome printed = host(mirror(QStringLiteral("held.txt")));
    EXPECT_EQ(printed.exitCode, 0) << printed.err.toStdString();
    EXPECT_EQ(contents(QStringLiteral("held.txt")), expectedPages);
    const Outcome checked = host(check());
    EXPECT_EQ(checked.exitCode, 0) << checked.err.toStdString();
    EXPECT_TRUE(checked.out.contains(QLatin1String("company: 1 "))) << checked.out.toStdString();
    const Outcome read = host(sql(QStringLiteral("select N from TESTE_CONTADOR where ID = 0")));
    EXPECT_EQ(read.exitCode, 0) << read.err.toStdString();
    EXPECT_EQ(read.out, QStringLiteral("N\n0\n")) << "the last committed value";

    // A writer waits its bounded time for the ERP, then is told why it gave up.
    const Outcome refused = host(sql(QStringLiteral("update TESTE_CONTADOR set N = N + 1 where ID = 1")));
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, kBusy);

    erp->write("\n");
    const Outcome released = finish(*erp);
    EXPECT_EQ(released.exitCode, 0) << released.err.toStdString();
    EXPECT_EQ(raw(QStringLiteral("SELECT N FROM TESTE_CONTADOR ORDER BY ID")),
              (QStringList{QStringLiteral("99"), QStringLiteral("0"), QStringLiteral("0")}));
    EXPECT_EQ(raw(QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
}

TEST_F(SharedDatabase, everyoneIsServedWhileTheErpCommitsInALoop)
{
    raw(QStringLiteral("UPDATE TESTE_CONTADOR SET N = 0"));
    const QString stop = dir->filePath(QStringLiteral("stop"));
    auto erp = writer({QStringLiteral("loop"), database(), stop}, "started");

    // Two clerks printing, one checking, and three programs writing other rows, five times over,
    // all at once. A writer is served, or told after its bounded wait that the database is busy:
    // SQLite queues no writers, so which of them gets the lock is chance.
    std::vector<std::unique_ptr<QProcess>> clerks;
    clerks.push_back(start(QStringLiteral(ZEMAR_HOST), mirror(QStringLiteral("loop1.txt"))));
    clerks.push_back(start(QStringLiteral(ZEMAR_HOST), mirror(QStringLiteral("loop2.txt"))));
    clerks.push_back(start(QStringLiteral(ZEMAR_HOST), check()));
    constexpr int kRounds = 5;
    int served[3] = {0, 0, 0};  // by row
    for (int round = 0; round < kRounds; ++round) {
        std::vector<std::pair<int, std::unique_ptr<QProcess>>> updates;
        for (const int row : {1, 2, 1})
            updates.emplace_back(row, start(QStringLiteral(ZEMAR_HOST),
                                            sql(QStringLiteral("update TESTE_CONTADOR set N = N + 1 where ID = %1").arg(row))));
        for (auto& [row, update] : updates) {
            const Outcome done = finish(*update);
            if (done.exitCode == 0) {
                EXPECT_EQ(done.out, QStringLiteral("1 row affected\n"));
                ++served[row];
            } else {
                EXPECT_EQ(done.err, kBusy) << "the only failure allowed";
            }
        }
    }
    EXPECT_GT(served[1] + served[2], 0);
    for (auto& clerk : clerks) {
        const Outcome done = finish(*clerk);
        EXPECT_EQ(done.exitCode, 0) << done.err.toStdString();
    }
    EXPECT_EQ(contents(QStringLiteral("loop1.txt")), expectedPages);
    EXPECT_EQ(contents(QStringLiteral("loop2.txt")), expectedPages);

    QFile(stop).open(QIODevice::WriteOnly);
    const Outcome stopped = finish(*erp);
    ASSERT_EQ(stopped.exitCode, 0) << stopped.err.toStdString();
    // Nothing lost on either side: every commit of the ERP and every update of the clerks.
    EXPECT_EQ(raw(QStringLiteral("SELECT N FROM TESTE_CONTADOR WHERE ID = 0")), QStringList{stopped.out.trimmed()});
    EXPECT_EQ(raw(QStringLiteral("SELECT N FROM TESTE_CONTADOR WHERE ID IN (1, 2) ORDER BY ID")),
              (QStringList{QString::number(served[1]), QString::number(served[2])}));
    EXPECT_EQ(raw(QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
}
