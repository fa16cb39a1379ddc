#pragma once

#include "host/CommandLine.h"

#include <QString>

#include <optional>
#include <vector>

namespace host {

/// What a command asks of the session it prints on: the database (a file or a server's
/// address), the database user, the company made current, the plug-in, the language the host
/// passes, and the window whose right to print the user must hold (empty: none is checked).
struct SessionRequest {
    QString database;
    QString user;
    int company = 1;
    QString pluginPath;
    std::optional<int> language;
    QString printForm;
};

/// The options of every command that opens a host session and loads the plug-in: --db FILE or
/// server, --user NAME (the demo user by default), --company N (1 by default) and --plugin PATH
/// (the plug-in beside the program by default).
std::vector<Option> SessionOptions();

/// The request those options make. Throws UsageError when --db is missing.
SessionRequest SessionRequestOf(const Arguments& arguments);

/// Whether database names a database server (a "postgresql://" URI or a "host=... dbname=..."
/// connection string) rather than a database file.
bool IsServerName(const QString& database);

/// Throws rtl::Exception naming file and the reason when it cannot be the database of a
/// session: missing (SQLite would quietly make an empty one), a folder, not a regular file,
/// empty or not a database file; when writable, also a file or folder the host cannot write in
/// (its session rows and the database's log go there). A server's address passes.
void CheckDatabaseFile(const QString& file, bool writable);

/// Throws rtl::Exception when ZEMAR_SQL_TRACE is set and names a file that cannot be written
/// (made when missing): support asked for a trace and would otherwise get none, unwarned.
void CheckSqlTrace();

}  // namespace host
