#pragma once

#include "db/Connection.h"
#include "db/oracle/Catalog.h"
#include "db/sqlite/OracleFunctions.h"
#include "db/sqlite/RoutineContext.h"
#include "db/sqlite/RoutineProvider.h"
#include "db/sqlite/RoutineRegistry.h"
#include "rtl/StringList.h"

#include <QHash>
#include <QString>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace db::sqlite {

// The connection is the translator's catalog of this database.
using oracle::Catalog;
using oracle::ColumnType;

class SqliteCursor;
class StatementCache;
class Translator;

/// The embedded driver: one SQLite database, statements in the Oracle dialect translated on the
/// way in, errors turned into ORA texts on the way out. It is also the translator's Catalog,
/// answering from the schema (cached until schemaChanged()) and from its routine registry.
class SqliteConnection final : public db::Connection, public Catalog, private SessionValues {
public:
    /// Parameters, NAME=value lines, names without regard to case:
    ///  - "SERVER NAME": the database file, or ":memory:" (the default); "file:" URIs are accepted.
    ///  - "USER NAME": what `user` returns, raised to upper case.
    ///  - "ROLE <name> PASSWORD": the password that SET ROLE <name> IDENTIFIED BY must give.
    /// Every other line (what the host's adoption hands over) is kept and ignored.
    /// routines, when given, registers the database owner's routines as the connection opens
    /// (after the built-in functions). Throws EDatabaseError when the file cannot be opened or
    /// the routines fail to register.
    /// A file database is put in write-ahead-log mode, so that readers in other processes never
    /// wait for a writer; a writer waits up to kBusyTimeoutMs for another to finish, then fails
    /// with ORA-00054.
    /// The page cache holds kCacheKilobytes, enough for the order and item indexes that the
    /// manifest's statements walk on a large plant's database. Closing a file database it may
    /// write runs SQLite's PRAGMA optimize, which analyzes the tables this connection's
    /// statements searched when their statistics are missing or out of date, so that the
    /// planner keeps choosing the order index as the data grow.
    explicit SqliteConnection(const rtl::StringList& params, const RoutineProvider* routines = nullptr);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    /// How long a statement waits for another connection's write transaction, in milliseconds.
    static constexpr int kBusyTimeoutMs = 5000;
    /// The page cache of the connection, in kilobytes (SQLite's default is 2,000).
    static constexpr int kCacheKilobytes = 65536;

    /// Statements run on the handle directly bypass the rule that a pending cursor is read to
    /// its end before another statement runs.
    sqlite3* handle() const { return db_; }
    const rtl::StringList& params() const { return params_; }
    RoutineRegistry& routines() { return *routines_; }
    RoutineContext& context() { return *context_; }

    /// The server clock that sysdate reads is the machine's clock plus this many days (0 by
    /// default; 0.125 puts the server three hours ahead). Whole seconds, as Oracle's DATE.
    void setClockOffset(double days) { clockOffset_ = days; }
    /// The current value of sysdate, as a day count.
    double sysdate() const;

    /// Makes SET ROLE role IDENTIFIED BY password succeed (role without regard to case).
    void defineRole(const QString& role, const QString& password);
    /// The roles enabled by the last successful SET ROLE, upper case.
    QStringList enabledRoles() const { return enabledRoles_; }

    /// Runs SQLite text as is (DDL, fixtures; several statements allowed; a pending cursor is
    /// read to its end first), then forgets what it
    /// knew of the schema. Throws EDatabaseError with an ORA text.
    void executeRaw(const QString& sqliteText);
    /// Gives this connection its own empty copy of each table that the database has (columns,
    /// constraints and indexes), as Oracle keeps a global temporary table's rows private to the
    /// session: statements on this connection see only the rows it wrote, and writing them locks
    /// nothing that other connections use. Names as in Oracle ("ZEMAR.CLAUSULA_IN"); a table
    /// the database lacks is skipped, one already private is kept. Throws EDatabaseError.
    void makeSessionPrivate(const QStringList& tables);
    /// Forgets cached translations, prepared statements and table descriptions; call after changing the schema by
    /// other means than executeRaw or a DDL statement run through a query.
    void schemaChanged();

    // db::Connection
    void run(const QString& oracleText, const std::vector<const Param*>& params, ResultSet& result) override;
    std::unique_ptr<db::Cursor> open(const QString& oracleText, const std::vector<const Param*>& params,
                                     ResultSet& result, int rows) override;
    bool returnsRows(const QString& oracleText) override;
    QString userName() const override { return user_; }

    // Catalog
    bool hasTable(const QString& table) const override;
    ColumnType columnType(const QString& table, const QString& column) const override;
    RoutineInfo routine(const QString& qualifiedName) const override;

private:
    friend class SqliteCursor;
    // SessionValues: what sysdate and user read.
    double currentDate() const override;
    QString currentUser() const override;
    bool configureForSharing();  // false on failure, with SQLite's error on the handle
    void keepAnalyzed();
    void bindParameters(sqlite3_stmt* stmt, const std::vector<const Param*>& params) const;
    // A query reads at most rows rows; when some remain and rest is given, rest keeps them.
    void execute(const QString& oracleText, const std::vector<const Param*>& params, ResultSet& result, int rows,
                 SqliteCursor* rest);
    void runStatement(const QString& oracleText, const std::vector<const Param*>& params, ResultSet& result, int rows,
                      SqliteCursor* rest);
    bool fetch(SqliteCursor& cursor, int rows);  // see db::Cursor::fetch
    void release(SqliteCursor& cursor);          // gives its statement back
    // An unfinished read keeps its transaction open: a write of this connection would not
    // commit, nor would a read see what other connections committed since. Every statement
    // first reads the rest of the pending cursor; its failure waits for its next fetch.
    void finishPending();
    [[noreturn]] void fail() const;

    sqlite3* db_ = nullptr;
    rtl::StringList params_;
    QString user_;
    double clockOffset_ = 0.0;
    int nesting_ = 0;  // statements running, a routine's within its caller's
    // The cursor whose statement is unfinished. Every statement reads the pending one to its end
    // before it runs, opening another cursor included: there is never more than one.
    SqliteCursor* pending_ = nullptr;
    // sysdate is one value for a whole statement, read from the machine's clock the first time
    // the statement asks for it: the clock costs a look at the time zone, and most statements
    // never ask.
    struct StatementClock {
        bool running = false;
        std::optional<double> value;
    };
    mutable StatementClock statementClock_;
    QHash<QString, QString> rolePasswords_;
    QStringList enabledRoles_;
    std::unique_ptr<RoutineContext> context_;
    std::unique_ptr<RoutineRegistry> routines_;
    std::unique_ptr<Translator> translator_;
    std::unique_ptr<StatementCache> statements_;
    mutable QHash<QString, bool> tables_;
    mutable QHash<QString, QHash<QString, ColumnType>> columns_;
};

}  // namespace db::sqlite
