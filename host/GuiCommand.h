#pragma once

#include <QString>
#include <QStringList>

namespace host {

/// The command line of `gui`, the command that runs when none is given.
QString guiUsage();

/// `gui [--db FILE] [--user NAME] [--plugin PATH]`: the main window, where a clerk works until
/// closing it (see MainWindow); without --db it opens the database of the last run. Qt's own
/// dialogs speak Portuguese. Needs the QApplication to exist. Returns the exit status: 0 when
/// the window is closed, 2 for a bad command line.
int runGuiCommand(const QStringList& arguments);

}  // namespace host
