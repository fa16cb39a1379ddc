#pragma once

#include "db/Connection.h"
#include "db/postgres/PostgresCatalog.h"
#include "db/postgres/PreparedStatements.h"
#include "rtl/StringList.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

struct pg_conn;
struct pg_result;

namespace db::oracle {
class Translator;
struct Translation;
}

namespace db::postgres {

class PostgresCursor;

/// A connection to a PostgreSQL server over libpq. Statements in the Oracle dialect are
/// translated for the server (see PostgresEmitter; the translations are kept per connection).
/// Each translated statement is prepared on the server the first time it runs with its
/// parameters' types and executed by name afterwards (see PreparedStatements: bounded, forgotten
/// when the catalog is read again, after DDL and after a reconnection); an anonymous block's
/// statements go to the server together, as one transaction. DDL (CREATE, ALTER, DROP) is sent
/// as written, unprepared, creating what it names without a schema in public. What the translator needs to know of tables and routines it reads from
/// the server's catalog (see PostgresCatalog), again when a statement names something not
/// found there, as the ERP's schema may be installed after connecting. Each statement commits on its
/// own; its ":name" parameters are sent as bound values, never written into the text, with a
/// type fixed by the parameter's kind (a floating-point one as numeric, or bigint when it holds
/// a whole number, so that an integer key keeps its index), so that a prepared statement and
/// the server's generic plan of it serve every run. Rows come
/// in their statement's order, a packet at a time through a cursor (see open()). Result names
/// are Oracle's: upper case unless the statement quoted them.
///
/// The session reads orafce's functions first (search_path oracle, pg_catalog, public). SET
/// ROLE name IDENTIFIED BY password runs the server's zemar.set_role with both as bound values.
/// A connection lost (a server restarted) fails the statement with ORA-03113; the next
/// statement connects again and runs, or fails with ORA-03114 while the server is away.
class PostgresConnection final : public db::Connection {
public:
    /// Parameters, NAME=value lines, names without regard to case:
    ///  - "SERVER NAME": a "postgresql://" URI or a keyword=value connection string.
    ///  - "USER NAME": the server role (lower case) when the server name names none.
    /// Every other line is kept and ignored, "PASSWORD" too: the password comes from libpq's own
    /// sources, as logIn() says. Throws EDatabaseError (ORA-01017 for a refused password,
    /// ORA-12170 for no answer in time, ORA-12541 for no server, ...).
    explicit PostgresConnection(const rtl::StringList& params);
    ~PostgresConnection() override;
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    // db::Connection
    void run(const QString& oracleText, const std::vector<const Param*>& params, ResultSet& result) override;
    std::unique_ptr<db::Cursor> open(const QString& oracleText, const std::vector<const Param*>& params,
                                     ResultSet& result, int rows) override;
    bool returnsRows(const QString& oracleText) override;
    QString userName() const override { return user_; }
    QStringList sentTexts() const override { return sent_; }

    /// How a column's values are read; public for the reading helpers.
    enum class ColumnKind { Integer, Float, Boolean, Date, Text, Blob };

private:
    friend class PostgresCursor;
    struct Statement;
    struct Plan;
    struct Bound;
    // What the server runs for an Oracle text; throws ORA texts for a bad text.
    Plan plan(const QString& oracleText);
    const oracle::Translation& translate(const QString& oracleText);
    // The values of s's parameters as the server takes them, with the types they are prepared with.
    Bound bind(const Statement& s, const std::vector<const Param*>& params) const;
    // The name of s prepared for these types, prepared now when it is not yet; throws the
    // server's refusal.
    QByteArray prepared(const Statement& s, const Bound& values);
    void forgetPrepared();  // deallocates every prepared statement
    // Sends s (prepared unless it changes the schema) without waiting for its results.
    void send(const Statement& s, const std::vector<const Param*>& params, bool prepare);
    // Runs one statement that returns no rows the caller wants (a procedure's SELECT, DML); adds
    // what it changed to result.
    void execute(const Statement& s, const std::vector<const Param*>& params, ResultSet& result, bool prepare);
    // The statements of a block in one pipeline: one round trip, one transaction.
    void runBlock(const Plan& p, const std::vector<const Param*>& params, ResultSet& result);
    void runStatement(const QString& oracleText, const std::vector<const Param*>& params, ResultSet& result);
    void setUpSession();      // throws EDatabaseError
    void reconnectIfLost();   // throws ORA-03114 while the server is away
    // Reads what the statement in flight returns into result: at most rows rows; true when more
    // remain. Throws the statement's error once the server has said all it had to.
    bool read(ResultSet& result, int rows);
    void describe(ResultSet& result, const pg_result* rows);
    bool fetch(PostgresCursor& cursor, int rows);  // see db::Cursor::fetch
    void drop(PostgresCursor& cursor);              // discards its unread rows
    // Only one statement can be in flight on a connection: every statement first reads the rest
    // of the pending cursor; its failure waits for its next fetch.
    void finishPending();
    void discardResults();
    void loadTypes();
    ColumnKind kindOf(unsigned int typeOid) const;

    pg_conn* conn_ = nullptr;
    QString user_;
    std::unique_ptr<PostgresCatalog> catalog_;
    std::unique_ptr<oracle::Translator> translator_;
    QStringList sent_;                // the texts of the last statement, for the trace
    QStringList named_;               // result names the statement in flight spelled out
    bool keepRows_ = true;            // false while a statement's rows are of no interest
    PostgresCursor* pending_ = nullptr;
    pg_result* lookahead_ = nullptr;  // the next row, read to learn that one remains
    std::vector<ColumnKind> kinds_;   // of the statement in flight
    QHash<unsigned int, ColumnKind> userTypes_;  // extensions' types and domains, by oid
    PreparedStatements prepared_;
    bool stalePlan_ = false;  // the last failure was a prepared statement gone stale
};

}  // namespace db::postgres
