/*
 * Exercises the ties between database components, sessions, connection handles and queries. A
 * component either attaches a handle that the host opened, and then only lets it go, or opens a
 * connection of its own and closes it itself. Queries find their component by name within a
 * session and are closed when it loses its handle. Several tests detach the fixture's handle and
 * attach it again before they end, because names and parameters can change only while no handle is
 * held.
 */
#include "DbFixture.h"

using db::Database;
using db::Engine;
using db::Query;

namespace {

// Counts rows of T through a query of its own on the named database.
int countRows(const QString& databaseName)
{
    // An unknown name leaves this helper as an exception, which the name lookup test relies on.
    Query q(databaseName);
    q.SQL().Add(QStringLiteral("select count(*) N from T"));
    q.Open();
    return q.FieldByName(QStringLiteral("N")).AsInteger();
}

}  // namespace

TEST(Engine, defaultSessionAlwaysExistsAndSessionsAreFoundWithoutRegardToCase)
{
    Engine& engine = Engine::instance();
    ASSERT_NE(engine.findSession(QStringLiteral("default")), nullptr);
    EXPECT_EQ(&engine.defaultSession(), engine.findSession(QStringLiteral("DEFAULT")));
    // findSession only looks and answers null for an unknown name, whereas session below returns a
    // reference and yields the same object for any spelling of the name.
    EXPECT_EQ(engine.findSession(QStringLiteral("NeverMade")), nullptr);
    db::Session& made = engine.session(QStringLiteral("Relatorios"));
    EXPECT_EQ(&engine.session(QStringLiteral("RELATORIOS")), &made);
    EXPECT_NE(&made, &engine.defaultSession());
}

// Table T starts with two rows. The counts of 3 and 4 in the detach test come from one insert
// after each release of the handle.
class EngineFixture : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        sqlite().executeRaw(QStringLiteral("CREATE TABLE T (ID INTEGER); INSERT INTO T VALUES (1), (2);"));
    }
};

TEST_F(EngineFixture, handleOfAnotherSessionIsRefusedAndNothingIsAttached)
{
    // The last argument names the session that will own the handle. The component below keeps its
    // initial session, so the two differ and the attachment is refused.
    db::DatabaseHandle* foreign = Engine::instance().OpenDatabase(QStringLiteral("ORACLE"), {},
                                                                  QStringLiteral("HostSession"));
    Database other;
    other.SetDatabaseName(QStringLiteral("Other_Base"));
    EXPECT_EQ(failure([&] { other.SetHandle(foreign); }), "Database handle owned by a different session");
    EXPECT_FALSE(other.Connected());
    // A component bound to the handle's own session takes it.
    other.SetSessionName(QStringLiteral("HostSession"));
    other.SetHandle(foreign);
    EXPECT_TRUE(other.Connected());
    // The component lets go before the handle is closed. Detaching does not close it, so whoever
    // opened it still has to call CloseDatabase.
    other.SetHandle(nullptr);
    Engine::instance().CloseDatabase(foreign);
}

TEST_F(EngineFixture, detachingOrClosingKeepsTheHostConnectionOpenAndUsable)
{
    Query q(QStringLiteral("Data_Base"));
    q.SQL().Add(QStringLiteral("select ID from T"));
    q.Open();
    // Taken while the handle is attached. The same number after SetHandle(nullptr) and after Close
    // shows that neither released the host's connection.
    const int handles = database.session().HandleCount();

    database.SetHandle(nullptr);
    EXPECT_FALSE(database.Connected());
    EXPECT_FALSE(q.Active()) << "letting the handle go closes the data sets";
    EXPECT_EQ(database.session().HandleCount(), handles) << "the host's handle is not closed";
    sqlite().executeRaw(QStringLiteral("INSERT INTO T VALUES (3)"));  // the host keeps working

    // The same handle can be attached again after it was let go, and the row inserted in between
    // is visible through it.
    database.SetHandle(handle);
    EXPECT_EQ(countRows(QStringLiteral("Data_Base")), 3);
    database.Close();  // on an attached handle, Close only lets it go
    EXPECT_FALSE(database.Connected());
    EXPECT_EQ(database.session().HandleCount(), handles);
    sqlite().executeRaw(QStringLiteral("INSERT INTO T VALUES (4)"));
    database.SetHandle(handle);
    EXPECT_EQ(countRows(QStringLiteral("Data_Base")), 4);
}

TEST_F(EngineFixture, paramsChangeOnlyWhileNoHandleIsHeld)
{
    const QString refused = QStringLiteral("Cannot perform this operation on an open database");
    // The fixture has already attached its handle, so both changes are refused here. They raise an
    // error rather than being stored for the next connection.
    EXPECT_EQ(failure([&] { database.SetParams({QStringLiteral("LANGUAGE=2")}); }), refused);
    EXPECT_EQ(failure([&] { database.SetDatabaseName(QStringLiteral("Outra")); }), refused);
    database.SetHandle(nullptr);
    database.SetParams({QStringLiteral("LANGUAGE=2"), QStringLiteral("Default Company=7")});
    // Parameter names are matched without regard to case, and a name that is not in the list gives
    // an empty text rather than an error.
    EXPECT_EQ(database.ParamValue(QStringLiteral("DEFAULT COMPANY")), "7");
    EXPECT_EQ(database.ParamValue(QStringLiteral("SERVER NAME")), "");
}

TEST_F(EngineFixture, afterConnectRunsWhenTheComponentConnectsByItselfNeverOnAttach)
{
    int runs = 0;
    QString seen;
    // The handler's query looks up the same database by name while its connection is still being
    // set up. It must use that connection: if it started another one, the handler would call
    // itself again, and the count of 1 below guards against that.
    database.AfterConnect = [&](Database& db) {
        ++runs;
        // As the data module's handler does: a query on the database that is connecting.
        Query q(db.DatabaseName());
        q.SQL().Add(QStringLiteral("select 'x' X from dual"));
        q.Open();
        seen = q.FieldByName(QStringLiteral("X")).AsString();
    };
    // Detaching and attaching again gives the component a live connection, yet the handler stays
    // silent because the host did the connecting.
    database.SetHandle(nullptr);
    database.SetHandle(handle);
    EXPECT_EQ(runs, 0);

    database.SetHandle(nullptr);
    // These are accepted because no handle is held at this point. The in-memory database starts
    // empty, without table T, so the queries here select from dual.
    database.SetParams({QStringLiteral("SERVER NAME=:memory:"), QStringLiteral("USER NAME=proprio")});
    Query q(QStringLiteral("data_base"));
    q.SQL().Add(QStringLiteral("select 1 N from dual"));
    q.Open();  // no handle attached: the component opens a connection of its own
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(seen, "x") << "the handler queried the database it was connecting";
    EXPECT_TRUE(database.OwnsHandle());
    EXPECT_NE(database.Handle(), handle);

    // The component owns this connection, so Close ends it and also closes the query that caused
    // it to open.
    database.Close();
    EXPECT_FALSE(q.Active());
    database.SetHandle(handle);
}

TEST_F(EngineFixture, failingAfterConnectFailsTheConnectionAndLeavesItClosed)
{
    database.SetHandle(nullptr);
    // Counted after detaching, while the host's handle is still open in the session. An equal
    // count after the failure shows that only the component's own connection came and went.
    const int handles = database.session().HandleCount();
    database.AfterConnect = [](Database&) { throw db::EDatabaseError(QStringLiteral("ORA-01979: missing or invalid password for role 'ZEMAR_USER'")); };
    EXPECT_EQ(failure([&] { database.Open(); }), "ORA-01979: missing or invalid password for role 'ZEMAR_USER'");
    EXPECT_FALSE(database.Connected());
    EXPECT_EQ(database.session().HandleCount(), handles) << "its own connection is closed again";
    // Removes the throwing handler before the host's handle goes back, so that it cannot fail a
    // later connection of this component.
    database.AfterConnect = nullptr;
    database.SetHandle(handle);
}

TEST_F(EngineFixture, queriesFindTheirDatabaseByNameWithoutRegardToCase)
{
    struct Case {
        const char* name;
        const char* databaseName;
    } cases[] = {
        {"as the data module names it", "Data_Base"},
        {"as some library queries write it", "data_base"},
        {"upper case", "DATA_BASE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(countRows(QString::fromLatin1(c.databaseName)), 2);
    }
    // The error repeats the name as the query gave it.
    EXPECT_EQ(failure([] { countRows(QStringLiteral("Dados")); }), "Unknown database: Dados");
}

TEST_F(EngineFixture, aSecondComponentCannotTakeANameInUseInItsSession)
{
    Database second;
    // The clash is found although the case differs, and the message quotes the name as requested,
    // not as first registered.
    EXPECT_EQ(failure([&] { second.SetDatabaseName(QStringLiteral("DATA_BASE")); }), "Duplicate database name 'DATA_BASE'");
    // The same name in another session is another database.
    second.SetSessionName(QStringLiteral("Outra"));
    // The session has to be changed first: set while still in the first session, this name would
    // clash with the fixture's component.
    second.SetDatabaseName(QStringLiteral("Data_Base"));
    EXPECT_EQ(Engine::instance().session(QStringLiteral("Outra")).FindDatabase(QStringLiteral("data_base")), &second);
}

TEST_F(EngineFixture, closeDataSetsAndClosingTheHostHandleCloseTheQueries)
{
    Query a(QStringLiteral("Data_Base")), b(QStringLiteral("Data_Base"));
    a.SQL().Add(QStringLiteral("select ID from T"));
    b.SQL().Add(QStringLiteral("select ID from T"));
    a.Open();
    b.Open();
    // Counts open queries: 2 here, and 0 once CloseDataSets has closed them.
    EXPECT_EQ(database.DataSetCount(), 2);
    database.CloseDataSets();
    EXPECT_FALSE(a.Active());
    EXPECT_FALSE(b.Active());
    EXPECT_EQ(database.DataSetCount(), 0);

    // The host ends its session: the component lets the handle go rather than keep a dangling one.
    a.Open();
    // The fixture's pointer is cleared before the close, so nothing can use or close the handle a
    // second time through it.
    db::DatabaseHandle* closing = handle;
    handle = nullptr;
    Engine::instance().CloseDatabase(closing);
    EXPECT_FALSE(database.Connected());
    EXPECT_FALSE(a.Active());
}
