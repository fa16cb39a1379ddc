// What the driver does when SQLite refuses a step. Savepoints: work is kept only when its
// release succeeds, and nothing is left half-done or holding a transaction open. The schema
// lookup: a refusal is the statement's error, never remembered as "no such table". SQLite's
// authorizer stands in for the refusal (a lock at commit, a file it cannot read), at a chosen step.
#include "DbFixture.h"

#include "db/sqlite/Savepoint.h"

#include <cstring>
#include <sqlite3.h>

namespace {

using db::sqlite::Savepoint;

class SqliteRefusals : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        sqlite().executeRaw(QStringLiteral("CREATE TABLE T (ID INTEGER); INSERT INTO T VALUES (1);"));
    }

    void TearDown() override
    {
        sqlite3_set_authorizer(db(), nullptr, nullptr);
        DbFixture::TearDown();
    }

    sqlite3* db() { return sqlite().handle(); }

    // Makes SQLite refuse one savepoint verb ("BEGIN", "RELEASE" or "ROLLBACK"); null allows all.
    void refuse(const char* verb)
    {
        refused_ = verb;
        sqlite3_set_authorizer(
            db(),
            [](void* self, int action, const char* verb, const char*, const char*, const char*) {
                const char* refused = static_cast<SqliteRefusals*>(self)->refused_;
                return action == SQLITE_SAVEPOINT && refused && std::strcmp(verb, refused) == 0 ? SQLITE_DENY : SQLITE_OK;
            },
            this);
    }

    // Makes SQLite refuse every statement that reads the schema tables.
    void refuseSchemaReads()
    {
        sqlite3_set_authorizer(
            db(),
            [](void*, int action, const char* table, const char*, const char*, const char*) {
                const bool schema = table && std::strncmp(table, "sqlite_", 7) == 0;
                return action == SQLITE_READ && schema ? SQLITE_DENY : SQLITE_OK;
            },
            nullptr);
    }

    void insert(int id) { sqlite().executeRaw(QStringLiteral("INSERT INTO T VALUES (%1)").arg(id)); }

    int rows()
    {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(QStringLiteral("select count(*) N from T"));
        q.Open();
        return q.FieldByName(QStringLiteral("N")).AsInteger();
    }

    bool transactionOpen() { return sqlite3_get_autocommit(db()) == 0; }

    const char* refused_ = nullptr;
};

TEST_F(SqliteRefusals, workIsKeptOnlyWhenReleasedAndNothingStaysOpen)
{
    struct Case {
        const char* name;
        const char* refused;  // the verb SQLite refuses, or null
        bool release;
        bool releaseFails;
        int rowsAfter;  // T holds 1 row before
    } cases[] = {
        {"released: kept", nullptr, true, false, 2},
        {"left without release: undone", nullptr, false, false, 1},
        // Ignoring this refusal once left the transaction open: the work looked done and was
        // lost when the connection closed.
        {"release refused: reported and undone", "RELEASE", true, true, 1},
        {"rollback to the savepoint refused: the whole transaction goes", "ROLLBACK", false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString error = failure([&] {
            Savepoint savepoint(db(), "TESTE");
            insert(2);
            refuse(c.refused);
            if (c.release)
                savepoint.release();
        });
        refuse(nullptr);
        EXPECT_EQ(error != QStringLiteral("no error"), c.releaseFails) << error.toStdString();
        if (c.releaseFails) {
            EXPECT_TRUE(error.startsWith(QLatin1String("ORA-"))) << error.toStdString();
        }
        EXPECT_FALSE(transactionOpen());
        EXPECT_EQ(rows(), c.rowsAfter);
        sqlite().executeRaw(QStringLiteral("DELETE FROM T WHERE ID <> 1"));
    }
}

TEST_F(SqliteRefusals, aSavepointSQLiteRefusesToBeginFailsAtOnce)
{
    refuse("BEGIN");
    EXPECT_TRUE(failure([&] { Savepoint savepoint(db(), "TESTE"); }).startsWith(QLatin1String("ORA-")));
    EXPECT_FALSE(transactionOpen());
}

TEST_F(SqliteRefusals, anInnerSavepointUndoesOnlyItsOwnWork)
{
    {
        Savepoint outer(db(), "FORA");
        insert(2);
        {
            Savepoint inner(db(), "DENTRO");
            insert(3);
        }
        EXPECT_TRUE(transactionOpen()) << "the outer savepoint's transaction goes on";
        outer.release();
    }
    EXPECT_FALSE(transactionOpen());
    EXPECT_EQ(rows(), 2);
}

// A block is one statement: when its commit is refused, the caller hears of it and none of the
// block's work stays.
TEST_F(SqliteRefusals, aBlockWhoseCommitIsRefusedFailsAndKeepsNothing)
{
    db::Query block(QStringLiteral("Data_Base"));
    block.SQL().SetText(QStringLiteral("BEGIN INSERT INTO T VALUES (2); INSERT INTO T VALUES (3); END;"));
    refuse("RELEASE");
    EXPECT_TRUE(failure([&] { block.ExecSQL(); }).startsWith(QLatin1String("ORA-")));
    refuse(nullptr);
    EXPECT_FALSE(transactionOpen());
    EXPECT_EQ(rows(), 1);
    block.ExecSQL();
    EXPECT_EQ(rows(), 3);
}

// The translator asks whether a table exists before the statement runs; SQLite refusing that
// question once must fail that statement only, not make the table missing for good.
TEST_F(SqliteRefusals, aRefusedSchemaLookupFailsTheStatementAndIsAskedAgainNextTime)
{
    sqlite().schemaChanged();
    refuseSchemaReads();
    const QString error = failure([&] { rows(); });
    EXPECT_TRUE(error.startsWith(QLatin1String("ORA-"))) << error.toStdString();
    sqlite3_set_authorizer(db(), nullptr, nullptr);
    EXPECT_EQ(rows(), 1);
}

}  // namespace
