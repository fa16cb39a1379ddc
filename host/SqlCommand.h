#pragma once

#include <QString>
#include <QStringList>

namespace host {

/// `sql --db FILE [--user NAME] "STATEMENT"`: runs one statement of the ERP's dialect on the
/// database file, with the ERP routines registered, as database user NAME (the demo user by
/// default). A query prints a header line of column names, then one line per row, fields
/// separated by tabs: dates in the short date format, numbers as the engine gives them, null as
/// an empty field, a tab, line break or backslash inside a value as \t, \n, \r or \\, a blob as
/// "<BLOB n bytes>". A block or DML prints the rows affected. Returns the exit status: 0, 1 when
/// the database refuses (its error text on the standard error), 2 for bad usage (usage printed).
int runSqlCommand(const QStringList& arguments);

/// The one-line synopsis of the command.
QString sqlUsage();

}  // namespace host
