#pragma once

#include "host/CommandLine.h"

namespace host {

/// `pesquisa --db FILE --dialog 1|2|5|5r [--user NAME] [--company N] [--plugin PATH]`: opens one
/// of the plug-in's search dialogs on the demo statements (see pesquisaDemo) for a person to
/// try, on a session lent through LentSession's checks, and writes the chosen value(s) on
/// standard output, one a line. Exit status: 0 when chosen, 3 when the person cancels, 1 when a
/// check, the database or the plug-in fails, 2 for a bad command line.
const Command& pesquisaCommand();

}  // namespace host
