#pragma once

#include "db/Connection.h"
#include "db/sqlite/Catalog.h"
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

namespace db::sqlite {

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
    explicit SqliteConnection(const rtl::StringList& params, const RoutineProvider* routines = nullptr);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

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

    /// Runs SQLite text as is (DDL, fixtures; several statements allowed), then forgets what it
    /// knew of the schema. Throws EDatabaseError with an ORA text.
    void executeRaw(const QString& sqliteText);
    /// Forgets cached translations and table descriptions; call after changing the schema by
    /// other means than executeRaw or a DDL statement run through a query.
    void schemaChanged();

    // db::Connection
    void run(const QString& oracleText, const std::vector<const Param*>& params, ResultSet& result) override;
    bool returnsRows(const QString& oracleText) override;
    QString userName() const override { return user_; }

    // Catalog
    bool hasTable(const QString& table) const override;
    ColumnType columnType(const QString& table, const QString& column) const override;
    RoutineInfo routine(const QString& qualifiedName) const override;

private:
    // SessionValues: what sysdate and user read.
    double currentDate() const override;
    QString currentUser() const override;
    [[noreturn]] void fail() const;

    sqlite3* db_ = nullptr;
    rtl::StringList params_;
    QString user_;
    double clockOffset_ = 0.0;
    std::optional<double> statementClock_;  // sysdate is one value for a whole statement
    QHash<QString, QString> rolePasswords_;
    QStringList enabledRoles_;
    std::unique_ptr<RoutineContext> context_;
    std::unique_ptr<RoutineRegistry> routines_;
    std::unique_ptr<Translator> translator_;
    mutable QHash<QString, bool> tables_;
    mutable QHash<QString, QHash<QString, ColumnType>> columns_;
};

}  // namespace db::sqlite
