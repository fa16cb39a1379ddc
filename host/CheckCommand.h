#pragma once

#include <QString>
#include <QStringList>

namespace host {

/// `check --db FILE [--user NAME] [--company N] [--language N] [--plugin PATH]`: the support
/// engineer's smoke test. Loads the plug-in (beside this program unless --plugin is given), lends
/// it this host's session on FILE as database user NAME (the demo user by default) with company
/// N current (1 by default), then prints what the
/// plug-in's adopted database sees: the current company, the database user, the server time,
/// and how many "*BDE*" session rows are left (0 once adopted). LibExit and unloading end it.
/// Needs the QApplication to exist. Returns the exit status: 0, 1 when loading, adopting or a
/// query fails (the reason on the standard error), 2 for bad usage (usage printed).
int runCheckCommand(const QStringList& arguments);

/// The one-line synopsis of the command.
QString checkUsage();

}  // namespace host
