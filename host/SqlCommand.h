#pragma once

#include "host/CommandLine.h"

namespace host {

/// `sql --db FILE [--user NAME] ("STATEMENT" | --file PATH)`: runs one statement of the ERP's
/// dialect on the database, with the ERP routines registered, as database user NAME (the demo
/// user by default); --file reads it from PATH ("-" for the standard input). A query prints a
/// header line of column names, then one line per row, fields separated by tabs: dates in the
/// short date format, numbers as the engine gives them, null as an empty field, a tab, line
/// break or backslash inside a value as \t, \n, \r or \\, a blob as "<BLOB n bytes>". A block or
/// DML prints the rows affected. Exit status: 0, 1 when the database refuses (its error text on
/// the standard error), 2 for bad usage.
const Command& sqlCommand();

}  // namespace host
