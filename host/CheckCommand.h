#pragma once

#include "host/CommandLine.h"

namespace host {

/// `check --db FILE [--user NAME] [--company N] [--language N] [--plugin PATH]`: the support
/// engineer's smoke test. Lends the plug-in (beside this program unless --plugin is given) this
/// host's session on FILE as database user NAME (the demo user by default) with company N
/// current (1 by default), through the checks of LentSession, then prints what the plug-in's
/// adopted database sees: the current company, the database user, the server time, and how
/// many "*BDE*" session rows are left (0 once adopted). LibExit and unloading end it. Exit
/// status: 0; 1 when a check, loading, adopting or a query fails (the reason on the standard
/// error); 2 for bad usage.
const Command& checkCommand();

}  // namespace host
