#pragma once

#include "rdprint/Document.h"

#include <QByteArray>
#include <QString>

namespace rd {

/// The pages as plain text, the page grid itself: every text written one character per column
/// from its position (styles ignored, a later text overwriting an earlier one where they
/// overlap, characters past the last column cut, control characters as blanks), blanks at the
/// end of a line cut, every page exactly as many lines as the grid, each line ended by a line
/// feed, a form feed between pages.
QString plainTextPages(const Document& document);

/// plainTextPages in UTF-8, as a ".txt" target receives it.
QByteArray plainTextFile(const Document& document);

}  // namespace rd
