#pragma once

#include "rdprint/Accents.h"
#include "rdprint/Document.h"

#include <QByteArray>

namespace rd {

// The bytes for an Epson dot-matrix printer (ESC/P). Every page ends with a form feed, the last
// one too: the user tears the form off after the job, so the last page must leave the printer.
// Each text starts from an absolute position on the default pitch's column grid and switches
// its own pitch and styles on and off, so that texts of mixed pitches keep their columns and no
// style leaks into the next text.

/// The start of a job: initialise, code page 850 when accents asks for it, line spacing and
/// page length in lines. Throws rtl::Exception when the page has more lines than the printer
/// can be told (127).
QByteArray escpJobStart(const PageGrid& grid, Accents accents);

/// One page: its lines top to bottom, texts of a line by column (placing order among equal
/// columns), each line ended by CR LF except the last, ended by CR and a form feed. Texts are
/// cut to fittingCharacters.
QByteArray escpPage(const Page& page, const PageGrid& grid, Accents accents);

/// The whole job: escpJobStart and every page. This is what a ".prn" file and a raw printer
/// job receive.
QByteArray escpBytes(const Document& document, Accents accents);

}  // namespace rd
