// Two connections on one database file, as two programs on one machine hold it: what one of
// them does while the other writes, and the texts of files that are no good.
#include "../support/Failure.h"
#include "DbFixture.h"

#include "db/Param.h"
#include "db/sqlite/SqliteConnection.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>
#include <sqlite3.h>

using db::sqlite::SqliteConnection;

namespace {

class SharedFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        file = dir.filePath(QStringLiteral("erp.db"));
        open()->executeRaw(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, N NUMBER);"
                                          "INSERT INTO T (ID, N) VALUES (1, 0), (2, 0);"));
    }

    std::unique_ptr<SqliteConnection> open(const QString& name = {}) const
    {
        return std::make_unique<SqliteConnection>(rtl::StringList{QStringLiteral("SERVER NAME=") + (name.isEmpty() ? file : name)});
    }

    static db::ResultSet run(SqliteConnection& connection, const QString& statement)
    {
        db::ResultSet result;
        connection.run(statement, {}, result);
        return result;
    }

    static QString n(SqliteConnection& connection, int id)
    {
        const db::ResultSet rows = run(connection, QStringLiteral("select N from T where ID = %1").arg(id));
        return rows.variant(rows.at(0, 0), rows.fields[0].type).toString();
    }

    QTemporaryDir dir;
    QString file;
};

}  // namespace

TEST_F(SharedFile, aReaderGoesOnWhileAnotherConnectionHoldsTheWholeFile)
{
    auto reader = open();
    auto writer = open();
    // In a rollback journal an exclusive transaction shuts every reader out until it ends.
    writer->executeRaw(QStringLiteral("BEGIN EXCLUSIVE; UPDATE T SET N = 99 WHERE ID = 1;"));
    EXPECT_EQ(n(*reader, 1), QStringLiteral("0")) << "the last committed value, without waiting";
    writer->executeRaw(QStringLiteral("COMMIT"));
    EXPECT_EQ(n(*reader, 1), QStringLiteral("99"));
}

TEST_F(SharedFile, aBlockThatReadBeforeWritingIsServedWhenAnotherCommittedMeanwhile)
{
    auto first = open();
    auto second = open();
    first->executeRaw(QStringLiteral("CREATE TEMP TABLE LIDOS (N NUMBER)"));
    // The other program commits between the block's read and its write, once.
    int calls = 0;
    first->routines().addProcedure(QStringLiteral("ZEMAR.OUTRO_GRAVA"), [&](auto&, const auto&) {
        if (calls++ == 0)
            run(*second, QStringLiteral("UPDATE T SET N = N + 1 WHERE ID = 2"));
        return rtl::Variant();
    });

    EXPECT_EQ(failure([&] {
                  run(*first, QStringLiteral("BEGIN INSERT INTO LIDOS (N) SELECT N FROM T WHERE ID = 1;"
                                             " ZEMAR.OUTRO_GRAVA; UPDATE T SET N = N + 1 WHERE ID = 1; END;"));
              }),
              QStringLiteral("no error"));
    EXPECT_EQ(n(*first, 1), QStringLiteral("1"));
    EXPECT_EQ(n(*first, 2), QStringLiteral("1"));
    // The refused attempt left nothing behind: one read, one row.
    const db::ResultSet read = run(*first, QStringLiteral("select count(*) C from LIDOS"));
    EXPECT_EQ(read.variant(read.at(0, 0), read.fields[0].type).toInt(), 1);
}

TEST_F(SharedFile, aSchemaThatCouldNotBeReadIsAskedForAgain)
{
    auto connection = open();
    // A rollback journal, where a writer's exclusive lock keeps readers out: the way to make a
    // schema read fail once.
    connection->executeRaw(QStringLiteral("PRAGMA journal_mode=DELETE"));
    sqlite3_busy_timeout(connection->handle(), 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    EXPECT_TRUE(failure([&] { n(*connection, 1); }).startsWith(QLatin1String("ORA-00054: resource busy")));

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(n(*connection, 1), QStringLiteral("0")) << "the table is there once the lock is gone";
}

TEST_F(SharedFile, sessionPrivateTablesKeepEachConnectionsRowsToItself)
{
    open()->executeRaw(QStringLiteral("CREATE TABLE ZEMAR__CLAUSULA_IN (CHAVE INTEGER NOT NULL, NUMERO NUMBER);"
                                      "CREATE INDEX ZEMAR__CLAUSULA_IN_CHAVE ON ZEMAR__CLAUSULA_IN (CHAVE, NUMERO);"));
    auto mine = open();
    auto theirs = open();
    for (auto* connection : {mine.get(), theirs.get()}) {
        connection->makeSessionPrivate({QStringLiteral("ZEMAR.CLAUSULA_IN"), QStringLiteral("ZEMAR.NAO_EXISTE")});
        connection->makeSessionPrivate({QStringLiteral("ZEMAR.CLAUSULA_IN")});  // a second time keeps the rows
    }
    run(*mine, QStringLiteral("INSERT INTO ZEMAR.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 10)"));
    // Writing a private table takes no lock from a program that holds the file for writing.
    theirs->executeRaw(QStringLiteral("BEGIN IMMEDIATE"));
    run(*theirs, QStringLiteral("INSERT INTO ZEMAR.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 20)"));
    run(*mine, QStringLiteral("INSERT INTO ZEMAR.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 11)"));
    theirs->executeRaw(QStringLiteral("COMMIT"));

    const db::ResultSet rows = run(*mine, QStringLiteral("select NUMERO from ZEMAR.CLAUSULA_IN where CHAVE = 1 order by NUMERO"));
    ASSERT_EQ(rows.rowCount, 2);
    EXPECT_EQ(rows.variant(rows.at(1, 0), rows.fields[0].type).toInt(), 11);
    EXPECT_EQ(failure([&] { run(*mine, QStringLiteral("INSERT INTO ZEMAR.CLAUSULA_IN (NUMERO) VALUES (1)")); })
                  .left(9),
              QStringLiteral("ORA-01400")) << "the copy keeps the table's constraints";
    // The shared table itself was never written.
    sqlite3* raw = nullptr;
    sqlite3_open(file.toUtf8().constData(), &raw);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw, "SELECT count(*) FROM main.ZEMAR__CLAUSULA_IN", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 0);
    sqlite3_finalize(st);
    sqlite3_close(raw);
}

TEST_F(SharedFile, badFilesAndRefusedWritesSayWhatIsWrong)
{
    // Rows enough for a copy cut in half to miss pages that its schema names.
    open()->executeRaw(QStringLiteral("WITH RECURSIVE I(K) AS (SELECT 3 UNION ALL SELECT K + 1 FROM I WHERE K < 5000)"
                                      " INSERT INTO T (ID, N) SELECT K, K FROM I"));
    QFile original(file);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray database = original.readAll();
    QByteArray random(4096, '\0');
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(random.data()), random.size() / 4);
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile out(dir.filePath(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return out.fileName();
    };

    struct Case {
        const char* why;
        QString file;
        QString statement;
        QString expected;
    };
    const Case cases[] = {
        {"random bytes are no database", write(QStringLiteral("random.db"), random), QStringLiteral("select N from T"),
         QStringLiteral("ORA-01122: database file failed verification check (file is not a database")},
        {"100 random bytes", write(QStringLiteral("short.db"), random.left(100)), QStringLiteral("select N from T"),
         QStringLiteral("ORA-01122: database file failed verification check (file is not a database")},
        {"the first 100 bytes of a database", write(QStringLiteral("header.db"), database.left(100)),
         QStringLiteral("select N from T"), QStringLiteral("ORA-01578: data block corrupted (database disk image is malformed")},
        {"a truncated copy", write(QStringLiteral("truncated.db"), database.left(database.size() / 2)),
         QStringLiteral("select N from T"), QStringLiteral("ORA-01578: data block corrupted (database disk image is malformed")},
        {"an ambiguous column is Oracle's error, not an internal one", file,
         QStringLiteral("select N from T a, T b where a.ID = b.ID"), QStringLiteral("ORA-00918: \"N\": column ambiguously defined")},
        {"a database opened for reading refuses writes with a permission error",
         QStringLiteral("file:") + file + QStringLiteral("?mode=ro"), QStringLiteral("UPDATE T SET N = 1"),
         QStringLiteral("ORA-16000: database open for read-only access (attempt to write a readonly database")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const QString message = failure([&] {
            auto connection = open(c.file);
            run(*connection, c.statement);
        });
        EXPECT_TRUE(message.startsWith(c.expected)) << message.toStdString();
    }
}

// Statistics follow the data: a connection whose statements searched a table that was never
// analyzed leaves its statistics behind when it closes, so the next program's planner knows how
// many rows a key selects. A connection that only reads the file leaves it as it was.
TEST_F(SharedFile, closingAConnectionAnalyzesTheTablesItsStatementsSearched)
{
    const auto statistics = [this] {
        sqlite3* handle = nullptr;
        sqlite3_open_v2(QFile::encodeName(file).constData(), &handle, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* stmt = nullptr;
        QString stat;
        if (sqlite3_prepare_v2(handle, "SELECT stat FROM sqlite_stat1 WHERE idx = 'ITEM_PEDIDO'", -1, &stmt, nullptr) == SQLITE_OK
            && sqlite3_step(stmt) == SQLITE_ROW)
            stat = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        sqlite3_close(handle);
        return stat;
    };
    open()->executeRaw(QStringLiteral(
        "CREATE TABLE ITEM (ID INTEGER PRIMARY KEY, PEDIDO INTEGER);"
        "CREATE INDEX ITEM_PEDIDO ON ITEM (PEDIDO);"
        "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 1000)"
        " INSERT INTO ITEM SELECT I, I / 10 FROM N;"));
    EXPECT_EQ(statistics(), QString()) << "nothing searched yet";

    QFile::setPermissions(file, QFileDevice::ReadOwner);
    {
        auto reader = std::make_unique<SqliteConnection>(
            rtl::StringList{QStringLiteral("SERVER NAME=file:") + file + QStringLiteral("?mode=ro")});
        EXPECT_EQ(run(*reader, QStringLiteral("select count(*) from ITEM where PEDIDO = 7")).rowCount, 1);
    }
    EXPECT_EQ(statistics(), QString()) << "a reader changes nothing";
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    {
        auto clerk = open();
        EXPECT_EQ(run(*clerk, QStringLiteral("select count(*) from ITEM where PEDIDO = 7")).rowCount, 1);
    }
    // 10 rows for each order; the table's size is estimated from a sample, as the analysis is
    // limited so that closing stays quick on a large database.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[1-9][0-9]* 10$")).match(statistics()).hasMatch()) << statistics().toStdString();
}
