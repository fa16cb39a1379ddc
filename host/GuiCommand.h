#pragma once

#include "host/CommandLine.h"

namespace host {

/// `[gui] [--db FILE] [--user NAME] [--plugin PATH]`: the main window, where a clerk works until
/// closing it (see MainWindow); without --db it opens the database of the last run. Qt's own
/// dialogs speak Portuguese. Needs a display. Exit status: 0 when the window is closed, 2 for a
/// bad command line.
const Command& guiCommand();

}  // namespace host
