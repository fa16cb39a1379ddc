#pragma once

#include "db/Connection.h"
#include "rtl/StringList.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

struct pg_conn;
struct pg_result;

namespace db::postgres {

class PostgresCursor;

/// A connection to a PostgreSQL server over libpq. Each statement runs on its own and commits
/// on its own; its ":name" parameters are sent as bound values, never written into the text.
/// Rows come in their statement's order, a packet at a time through a cursor (see open()).
class PostgresConnection final : public db::Connection {
public:
    /// Parameters, NAME=value lines, names without regard to case:
    ///  - "SERVER NAME": a "postgresql://" URI or a keyword=value connection string.
    ///  - "USER NAME": the server role (lower case) when the server name names none.
    /// Every other line is kept and ignored, "PASSWORD" too: the password comes from libpq's own
    /// sources (the password file, PGPASSWORD, the service file). A server name that carries a
    /// password is refused, since the name travels through settings, session rows and traces.
    /// An unanswered connection gives up after kConnectTimeoutSeconds unless the server name or
    /// PGCONNECT_TIMEOUT says otherwise. Throws EDatabaseError (ORA-01017 for a refused
    /// password, ORA-12170 for no answer in time, ORA-12541 for no server, ...).
    explicit PostgresConnection(const rtl::StringList& params);
    ~PostgresConnection() override;
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    /// How long connecting waits for the server by default, in seconds.
    static constexpr int kConnectTimeoutSeconds = 5;

    // db::Connection
    void run(const QString& oracleText, const std::vector<const Param*>& params, ResultSet& result) override;
    std::unique_ptr<db::Cursor> open(const QString& oracleText, const std::vector<const Param*>& params,
                                     ResultSet& result, int rows) override;
    bool returnsRows(const QString& oracleText) override;
    QString userName() const override { return user_; }

    /// How a column's values are read; public for the reading helpers.
    enum class ColumnKind { Integer, Float, Boolean, Date, Text, Blob };

private:
    friend class PostgresCursor;
    struct Statement;
    static Statement statement(const QString& oracleText);  // throws ORA texts for a bad text
    Statement send(const QString& oracleText, const std::vector<const Param*>& params);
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
    PostgresCursor* pending_ = nullptr;
    pg_result* lookahead_ = nullptr;  // the next row, read to learn that one remains
    std::vector<ColumnKind> kinds_;   // of the statement in flight
    QHash<unsigned int, ColumnKind> userTypes_;  // extensions' types and domains, by oid
};

}  // namespace db::postgres
