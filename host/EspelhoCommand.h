#pragma once

#include "host/CommandLine.h"

namespace host {

/// `espelho --db FILE [--user NAME] [--company N] [--plugin PATH]`: the billing clerk's
/// invoice-mirror window, on a session lent through LentSession's checks, shown modally until
/// the clerk closes it; print dialogs and messages are real ones. Needs a display. Exit status:
/// 0; 1 when a check, loading or adopting fails (the reason on the standard error); 2 for bad
/// usage.
const Command& espelhoCommand();

}  // namespace host
