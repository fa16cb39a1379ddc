#pragma once

#include <QCommandLineOption>
#include <QString>

class QCommandLineParser;

namespace host {

/// The options of every command that opens a host session on a database file and loads the
/// plug-in: --db FILE or server, --user NAME (the demo user by default), --company N (1 by default) and
/// --plugin PATH (the plug-in beside the program by default).
class SessionOptions {
public:
    SessionOptions();

    /// Adds the four options to parser.
    void AddTo(QCommandLineParser& parser) const;

    /// Whether --db was given.
    bool HasDatabase(const QCommandLineParser& parser) const;
    QString Database(const QCommandLineParser& parser) const;
    QString User(const QCommandLineParser& parser) const;
    /// --company as written; the commands differ in how they read it.
    QString Company(const QCommandLineParser& parser) const;
    QString PluginPath(const QCommandLineParser& parser) const;

private:
    QCommandLineOption db_;
    QCommandLineOption user_;
    QCommandLineOption company_;
    QCommandLineOption plugin_;
};

/// Whether database names a database server (a "postgresql://" URI or a "host=... dbname=..."
/// connection string) rather than a database file.
bool IsServerName(const QString& database);

/// True when database names a server or an existing file; otherwise says "database file not
/// found: FILE" on standard error. SQLite would quietly create a missing file and the command
/// would find an empty database in it.
bool DatabaseFound(const QString& database);

}  // namespace host
