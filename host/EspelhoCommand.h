#pragma once

#include <QString>
#include <QStringList>

namespace host {

/// `espelho --db FILE [--user NAME] [--company N] [--plugin PATH]`: the billing clerk's
/// invoice-mirror window. Loads the plug-in, lends it this host's session on FILE as database
/// user NAME (the demo user by default) with company N current (1 by default), and shows the
/// host's mirror window modally until the clerk closes it; print dialogs and messages are real
/// ones. LibExit and unloading end it. Needs a display and the QApplication. Returns the exit
/// status: 0; 1 when there is no display or loading or adopting fails (the reason on the
/// standard error); 2 for bad usage (usage printed).
int runEspelhoCommand(const QStringList& arguments);

/// The one-line synopsis of the command.
QString espelhoUsage();

}  // namespace host
