#pragma once

#include <QString>
#include <QStringList>

namespace host {

/// `demo-db FILE [--scale N] [--seed S] [--anchor YYYY-MM-DD] [--force]`: writes the demo
/// database to FILE (see erp::generateDemoDatabase; the anchor defaults to today). An existing
/// FILE is replaced only with --force. The role password
/// stored in it is the host's setting (rolePassword()). Returns the exit status: 0, 1 when the database cannot be
/// written (the reason on the standard error), 2 for bad usage (usage printed).
int runDemoDbCommand(const QStringList& arguments);

/// The one-line synopsis of the command.
QString demoDbUsage();

}  // namespace host
