// Which driver opens a database, and what the embedded driver gives each connection it opens.
#include "DbFixture.h"

#include "db/DriverRegistry.h"
#include "db/sqlite/SqliteDriver.h"

#include <memory>

namespace {

using db::Engine;

// The embedded driver registered in the process-wide Engine. A provider set on it affects
// connections opened later, in other tests too, until it is taken off.
db::sqlite::SqliteDriver& sqliteDriver()
{
    return Engine::instance().drivers().get<db::sqlite::SqliteDriver>();
}

TEST(SqliteDriver, servesFilesAndLeavesServerAddressesToOtherDrivers)
{
    // The form of the name decides, and an equals sign alone does not settle it: /tmp/a=b.db is a
    // path, while dbname = erp is a connection string. Likewise file: is served, but the postgres
    // schemes are not.
    struct Case {
        const char* name;
        const char* serverName;  // null: no SERVER NAME line at all
        bool served;
    } cases[] = {
        {"no SERVER NAME: a memory database", nullptr, true},
        {"memory database", ":memory:", true},
        {"absolute path", "/srv/zemar/erp.db", true},
        {"relative path", "dados/erp.db", true},
        {"a path may hold an equals sign", "/tmp/a=b.db", true},
        {"blanks around the name", "  /srv/zemar/erp.db  ", true},
        {"SQLite's own URI", "file:/srv/zemar/erp.db?mode=ro", true},
        // The server driver's forms: a file of that name would only hide the mistake.
        {"server URI", "postgresql://zemar@db.local/erp", false},
        {"short server URI", "postgres://db.local/erp", false},
        {"keyword=value connection string", "host=db.local dbname=erp", false},
        {"keyword=value with blanks", "dbname = erp", false},
    };
    const db::sqlite::SqliteDriver driver{};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The entry is added as "Server Name", not in capitals, so the refused cases also show
        // that the driver finds the parameter in other letters.
        rtl::StringList params{QStringLiteral("USER NAME=expedicao")};
        if (c.serverName)
            params.Add(QStringLiteral("Server Name=") + QString::fromUtf8(c.serverName));
        EXPECT_EQ(driver.serves(params), c.served);
    }
}

// A stand-in for a second driver: it serves what names its scheme and opens nothing.
class FakeServerDriver final : public db::Driver {
public:
    bool serves(const rtl::StringList& params) const override
    {
        return db::paramValue(params, QStringLiteral("SERVER NAME")).startsWith(QLatin1String("fake://"));
    }
    std::unique_ptr<db::Connection> connect(const rtl::StringList&) const override
    {
        throw db::EDatabaseError(QStringLiteral("fake server unreachable"));
    }
};

TEST(DriverRegistry, theFirstDriverThatServesTheDatabaseIsChosen)
{
    db::DriverRegistry registry;
    registry.add(std::make_unique<FakeServerDriver>());
    registry.add(std::make_unique<db::sqlite::SqliteDriver>());
    // The registry owns both drivers after add, so the test fetches references by type; comparing
    // addresses then proves that driverFor returned the registered object itself.
    const db::Driver& server = registry.get<FakeServerDriver>();
    const db::Driver& embedded = registry.get<db::sqlite::SqliteDriver>();

    EXPECT_EQ(&registry.driverFor({QStringLiteral("SERVER NAME=fake://db/erp")}), &server);
    EXPECT_EQ(&registry.driverFor({QStringLiteral("SERVER NAME=/srv/erp.db")}), &embedded);
    const QString secret = QStringLiteral("s3nh@");
    try {
        registry.driverFor({QStringLiteral("SERVER NAME=postgresql://zemar:") + secret + QStringLiteral("@db/erp")});
        // Reached only when driverFor returns, which it must not do for an address that neither
        // driver serves.
        ADD_FAILURE() << "a database no driver serves was accepted";
    } catch (const db::EDatabaseError& e) {
        EXPECT_TRUE(e.message().startsWith(QLatin1String("No database driver for the SERVER NAME given"))) << e.what();
        EXPECT_FALSE(e.message().contains(secret)) << "the server name may carry a password";
    }
    // Asking an empty registry for a driver type is a programming error and throws
    // std::logic_error, unlike the EDatabaseError for an address nobody serves.
    EXPECT_THROW(db::DriverRegistry().get<db::sqlite::SqliteDriver>(), std::logic_error);
}

class EngineDrivers : public DbFixture {
protected:
    // DbFixture keeps a handle of its own open in this session, so tests compare the count before
    // and after instead of expecting zero.
    int handles() const { return Engine::instance().defaultSession().HandleCount(); }
};

TEST_F(EngineDrivers, openingFailsClearlyAndLeavesNoHandleBehind)
{
    // In the server URI, %2F is an encoded slash, which makes the host a folder path. The last
    // case expects just "ORA-", leaving the number open.
    struct Case {
        const char* name;
        const char* driver;
        const char* serverName;
        const char* expected;  // the start of the message
    } cases[] = {
        {"a driver name of another dialect", "PARADOX", ":memory:", "Unknown database driver: PARADOX"},
        {"a URI of a server no driver is built for", "ORACLE", "mysql://db.local/erp",
         "No database driver for the SERVER NAME given"},
        // A server's socket folder that does not exist: the server driver fails without the network.
        {"a server URI with no server there", "ORACLE", "postgresql://%2Fnonexistent-zemar-folder/erp",
         "ORA-12541: TNS:no listener"},
        {"a server connection string with no server there", "ORACLE", "host=/nonexistent-zemar-folder dbname=erp",
         "ORA-12541: TNS:no listener"},
        {"a file in a folder that does not exist", "ORACLE", "/nonexistent-zemar-folder/erp.db", "ORA-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = handles();
        const QString message = failure([&] {
            Engine::instance().OpenDatabase(QString::fromUtf8(c.driver),
                                            {QStringLiteral("SERVER NAME=") + QString::fromUtf8(c.serverName)});
        });
        EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.expected))) << message.toStdString();
        EXPECT_EQ(handles(), before);
    }
}

// What the database's owner provides: one function, counting the connections it was given.
class CountingProvider final : public db::sqlite::RoutineProvider {
public:
    // Called for each connection opened while this provider is set. The method is const, hence the
    // mutable counter.
    void addRoutines(db::sqlite::SqliteConnection& connection) const override
    {
        ++connections;
        connection.routines().addFunction(QStringLiteral("ZEMAR.RESPOSTA"),
                                          [](auto&, const auto&) { return rtl::Variant(42); });
    }
    mutable int connections = 0;
};

class FailingProvider final : public db::sqlite::RoutineProvider {
public:
    void addRoutines(db::sqlite::SqliteConnection&) const override
    {
        throw db::EDatabaseError(QStringLiteral("ORA-20010: rotinas indisponíveis"));
    }
};

class RoutineProviders : public EngineDrivers {
protected:
    // The provider is removed before the base class closes its handle; left in place, it would add
    // its routines to the connections of later tests.
    void TearDown() override
    {
        sqliteDriver().setRoutineProvider(nullptr);
        EngineDrivers::TearDown();
    }

    // ZEMAR.RESPOSTA read on a connection a component opens by itself: the value, or the error.
    static QString answerOnANewConnection()
    {
        // Declared before q and therefore destroyed after it, so the query never outlives the
        // Database that it finds by the name Base_Propria.
        db::Database own;
        own.SetDatabaseName(QStringLiteral("Base_Propria"));
        own.SetDriverName(QStringLiteral("ORACLE"));
        own.SetParams({QStringLiteral("SERVER NAME=:memory:")});
        db::Query q(QStringLiteral("Base_Propria"));
        q.SQL().SetText(QStringLiteral("select ZEMAR.RESPOSTA R from dual"));
        // Nothing opens the Database explicitly: opening the query does, so a failure to connect
        // and a failure of the statement both arrive here as error.
        const QString error = failure([&] { q.Open(); });
        return q.Active() ? q.FieldByName(QStringLiteral("R")).AsString() : error;
    }
};

TEST_F(RoutineProviders, everyConnectionOpenedWhileAProviderIsSetGetsItsRoutines)
{
    EXPECT_TRUE(answerOnANewConnection().startsWith(QLatin1String("ORA-00904"))) << "no provider: no routine";

    // The test keeps its own share of the provider, so it can still read the counter after the
    // driver has let go of it.
    auto provider = std::make_shared<CountingProvider>();
    sqliteDriver().setRoutineProvider(provider);
    EXPECT_EQ(answerOnANewConnection(), "42");
    EXPECT_EQ(answerOnANewConnection(), "42");
    EXPECT_EQ(provider->connections, 2) << "asked once per connection";

    sqliteDriver().setRoutineProvider(nullptr);
    EXPECT_TRUE(answerOnANewConnection().startsWith(QLatin1String("ORA-00904")));
    // Still 2: the connection opened after the removal did not ask the old provider.
    EXPECT_EQ(provider->connections, 2);
}

TEST_F(RoutineProviders, aProviderThatFailsFailsTheOpeningAndLeavesNoHandle)
{
    sqliteDriver().setRoutineProvider(std::make_shared<FailingProvider>());
    const int before = handles();
    // The provider's own message comes through unchanged, which shows that the opening failed and
    // not the lookup of ZEMAR.RESPOSTA, which would give ORA-00904.
    EXPECT_EQ(answerOnANewConnection(), "ORA-20010: rotinas indisponíveis");
    EXPECT_EQ(handles(), before);
}

}  // namespace
