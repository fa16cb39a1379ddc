#pragma once

#include "rdprint/Accents.h"
#include "rdprint/Document.h"

#include <QString>

namespace rd {

/// Writes document into path in the form its ending asks for, ignoring case: ".txt" plain text
/// pages, ".prn" ESC/P bytes (accents as given), ".pdf" the drawn pages. The file appears only
/// once complete; an existing file is replaced then, and kept as it was on failure. Any other
/// ending, or a write that fails, throws rtl::Exception and leaves no file behind.
void writeOutputFile(const QString& path, const Document& document, Accents accents);

}  // namespace rd
