#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

struct pg_conn;

namespace erp {

/// A plain libpq connection for installing the ERP on a PostgreSQL database: scripts of many
/// statements, COPY, and queries whose values are bound, never pasted into the text. The
/// library's statements go through the database components instead (db::postgres).
class ServerLink {
public:
    /// serverName: a "postgresql://" URI or a keyword=value connection string. The password
    /// comes from libpq's own sources (the password file, PGPASSWORD, the service file); a server
    /// name that carries one is refused. Throws db::EDatabaseError with the ORA-style text of a
    /// connection that failed (ORA-12541 no server, ORA-01017 refused password, ...).
    explicit ServerLink(const QString& serverName);
    ~ServerLink();
    ServerLink(const ServerLink&) = delete;
    ServerLink& operator=(const ServerLink&) = delete;

    /// Runs a script of one or more statements. Throws db::EDatabaseError (ORA-style text).
    void execute(const QString& script);
    /// The rows of a query, values as text (a null is a null QString), params bound as $1, $2...
    std::vector<QStringList> rows(const QString& query, const QStringList& params = {});
    /// Loads rows in COPY's text format (tab between values, a line per row, \N for null).
    void copy(const QString& table, const QStringList& columns, const QByteArray& data);

private:
    pg_conn* conn_ = nullptr;
};

}  // namespace erp
