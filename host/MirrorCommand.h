#pragma once

#include <QString>
#include <QStringList>

namespace host {

/// `mirror --db FILE [--user NAME] [--company N] [--plugin PATH] --layout NAME
/// --invoices N[,M...] (--output FILE | --printer NAME) [--preview] [--copies N]`: prints the
/// invoices (internal numbers SEQUENCIAL_NOTA_SAIDA of company N, 1 by default, listed under
/// key 1 in the order given) in the plug-in's layout NAME (tervina, zandorfeld, pelor, velmora,
/// quintaro; any case) through the host's mirror window, without showing it. The print dialog
/// answers with FILE, whose ending chooses plain text (.txt), ESC/P (.prn) or PDF (.pdf), or
/// with the printer queue NAME, and the copies. --preview opens the text printer's preview
/// window instead (a display is needed); printing from it goes to the same target. Writes the
/// output file's path (or the queue's name) on success. Needs the QApplication to exist.
/// Returns the exit status: 0; 1 when the database, the plug-in or the printing fails (the
/// reason on the standard error); 2 for bad usage, including invoices that the company does not
/// have (named on the standard error).
int runMirrorCommand(const QStringList& arguments);

/// The one-line synopsis of the command.
QString mirrorUsage();

}  // namespace host
