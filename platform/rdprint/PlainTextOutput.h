#pragma once

#include "rdprint/Document.h"

#include <QByteArray>
#include <QString>

namespace rd {

/// The pages as plain text, the page grid itself: every text written one character per column
/// from its position (styles ignored, a later text overwriting an earlier one where they
/// overlap, control characters as blanks) up to the last column, and past it as far as the text
/// fits on paper (fittingCharacters): a condensed text that paper holds whole is never cut here;
/// blanks at the end of a line cut, every page exactly as many lines as the grid, each line
/// ended by a line feed, a form feed between pages.
QString plainTextPages(const Document& document);

/// plainTextPages in UTF-8, as a ".txt" target receives it.
QByteArray plainTextFile(const Document& document);

}  // namespace rd
