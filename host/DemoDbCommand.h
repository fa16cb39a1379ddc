#pragma once

#include <QString>
#include <QStringList>

namespace host {

/// `demo-db FILE [--scale N] [--seed S] [--anchor YYYY-MM-DD] [--force]`: writes the demo
/// database to FILE (see erp::generateDemoDatabase; the anchor defaults to today). An existing
/// FILE is replaced only with --force. A server name in place of FILE ("postgresql://..." or
/// "host=... dbname=...") installs the ERP on that server database and fills it with the same
/// data (erp::generateServerDemoDatabase); a database that holds the ERP already is refused,
/// --force or not, and the password comes from libpq's sources, never from the command line. The role password
/// stored in it is the host's setting (rolePassword()). Returns the exit status: 0, 1 when the database cannot be
/// written (the reason on the standard error), 2 for bad usage (usage printed).
int runDemoDbCommand(const QStringList& arguments);

/// The one-line synopsis of the command.
QString demoDbUsage();

}  // namespace host
