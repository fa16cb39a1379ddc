#pragma once

#include <QString>
#include <memory>

// A PostgreSQL cluster of the test's own: made by initdb in a temporary folder, listening only
// on a Unix socket in that folder, started with pg_ctl, stopped and removed at the end. The
// superuser ("zemar" unless named) connects without a password; every other role needs its password
// (scram-sha-256). Run as root, the server runs as the unprivileged account the server package
// made ("postgres"), since initdb refuses root.
//
// Usage:
//   PrivatePostgres server;
//   if (!server.Running()) GTEST_SKIP() << server.Error();
//   ... connect with server.ConnectionString() ...
class PrivatePostgres {
public:
    /// Makes and starts the cluster, waiting until it accepts connections. Never throws: on
    /// failure Running() is false and Error() says why.
    explicit PrivatePostgres(const QString& superuser = QStringLiteral("zemar"));
    /// Stops the server (fast shutdown, then a kill) and removes the folder.
    ~PrivatePostgres();
    PrivatePostgres(const PrivatePostgres&) = delete;
    PrivatePostgres& operator=(const PrivatePostgres&) = delete;

    bool Running() const;
    /// Why the server is not running (with the end of its log when it has one), or why the last
    /// Execute failed.
    const QString& Error() const;
    /// The folder that holds the socket (libpq's "host").
    QString SocketFolder() const;
    /// The socket's port number (part of its file name).
    int Port() const;
    /// A keyword=value connection string to database "postgres" over the socket, as user
    /// (a role name, lower case; empty: the superuser).
    QString ConnectionString(const QString& user = QString()) const;
    /// The folder of the server's programs (psql, createdb, ...).
    QString ProgramFolder() const;

    /// Stops the running server (fast shutdown: the connections are ended) and keeps the
    /// cluster; false when it was not running or would not stop.
    bool Stop();
    /// Starts the stopped server again on the same socket; false on failure, with Error().
    bool Start();

    /// Runs sql (several statements allowed) as the superuser with psql; false on failure,
    /// with psql's message in Error().
    bool Execute(const QString& sql);

private:
    struct State;
    std::unique_ptr<State> state_;
};
