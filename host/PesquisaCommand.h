#pragma once

#include <QString>
#include <QStringList>

namespace host {

/// The command line of `pesquisa`.
QString pesquisaUsage();

/// Opens one of the plug-in's search dialogs on the demo statements (see pesquisaDemo) for a
/// person to try, and writes the chosen value(s) on standard output, one a line. Exits 0 when
/// chosen, 3 when the person cancels, 1 when the database or the plug-in fails, 2 for a bad
/// command line.
int runPesquisaCommand(const QStringList& arguments);

}  // namespace host
