#pragma once

#include "host/CommandLine.h"

namespace host {

/// `manifest --db FILE [--user NAME] [--company N] [--plugin PATH] [--from D --to D]
/// [--loads N,M...] [--unshipped] [--shipped] [--per-order-remarks] [--line-preferences]
/// [--order-by-code] [--line-summary] (--output FILE.pdf|FILE.raf [--summary FILE.pdf] | --printer QUEUE)
/// [--preview]`, or with `--matricial FILE.prn|FILE.txt|FILE.pdf` (or `--printer QUEUE --matricial`) in
/// place of the target:
/// prints the loading manifest through the plug-in's own manifest window, as the shipping clerk
/// does, on a session lent through LentSession's checks (the user's company, the right to print
/// the manifest window): it opens the window through ex_rel_expedicao, chooses the company,
/// types the dates, ticks the boxes, selects the rows of the loads (every row without --loads)
/// and clicks "&Visualiza" (with --output) or "&Imprime" (with --printer), then prints from the
/// preview window to the file (PDF, or an archive for .raf) or the queue. Dates are dd/mm/yyyy
/// or yyyy-mm-dd; without them the range spans the days of the loads given (today without
/// loads); without --unshipped and --shipped the window's defaults hold. --preview leaves the
/// preview to its user (a display is needed). With two or more loads the window follows the
/// manifest with the shipping summary: --summary saves it from its preview into that PDF; with
/// --printer it prints on the same queue. --matricial clicks "&Matricial" instead: the
/// dot-matrix manifest, without preview, into the file named after it (.prn printer bytes,
/// .txt, .pdf) or to the queue of --printer. Writes the file's path (then the summary's), or the
/// queue, on success. Every window the plug-in raises is answered at once (UnattendedWatch).
/// Exit status: 0; 1 when a check fails, a load is not in the window's list, the window refuses
/// or reports an error (its text on the standard error), the printing or the database fails or
/// no summary was made for --summary; 2 for bad usage, an output that is an input among them.
const Command& manifestCommand();

}  // namespace host
