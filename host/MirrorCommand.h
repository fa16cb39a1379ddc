#pragma once

#include "host/CommandLine.h"

namespace host {

/// `mirror --db FILE [--user NAME] [--company N] [--plugin PATH] --layout NAME
/// --invoices N[,M...] (--output FILE | --printer NAME) [--preview] [--copies N]`: prints the
/// invoices (internal numbers SEQUENCIAL_NOTA_SAIDA of company N, 1 by default, listed under
/// key 1 in the order given) in the plug-in's layout NAME (tervina, zandorfeld, pelor, velmora,
/// quintaro; any case) through the host's mirror window, without showing it, on a session lent
/// through LentSession's checks (the user's company, the right to print the mirror window).
/// The print dialog answers with FILE, whose ending chooses plain text (.txt), ESC/P (.prn) or
/// PDF (.pdf), or with the printer queue NAME, and the copies (1 to 999). --preview opens the
/// text printer's preview window instead (a display is needed); printing from it goes to the
/// same target. Writes the output file's path (or the queue's name) on success. Exit status:
/// 0; 1 when a check, the database, the plug-in or the printing fails, when an invoice is not
/// the company's, or when the plug-in raised a message (each on the standard error); 2 for bad
/// usage, an output that is an input among them.
const Command& mirrorCommand();

}  // namespace host
