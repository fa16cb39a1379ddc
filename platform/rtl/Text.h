#pragma once

#include <QString>

namespace rtl {

/// Removes blanks and control characters (everything up to U+0020) at both ends / the start /
/// the end. Other white space, such as the no-break space, stays.
QString Trim(const QString& text);
QString TrimLeft(const QString& text);
QString TrimRight(const QString& text);

/// Raises only the letters a to z; accented letters and everything else stay as they are.
QString UpperCase(const QString& text);
/// Raises every letter by the Unicode rules (ç becomes Ç).
QString AnsiUpperCase(const QString& text);

}  // namespace rtl
