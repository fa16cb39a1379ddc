#pragma once

#include <QByteArray>
#include <QString>

namespace rd {

/// What happens to accented letters on an Epson-family printer.
enum class Accents {
    Transliterate,  ///< folded to their plain letters (the printer needs no code page)
    CodePage850,    ///< sent in code page 850, selected at the start of the job
};

/// text as a dot-matrix printer receives it, one byte per UTF-16 unit so that columns stay
/// where they were placed. ASCII passes unchanged; control characters (below 0x20, and 0x7F)
/// become blanks, since the printer would take them as commands; other characters are folded
/// to their plain letter (Transliterate) or mapped to code page 850 (CodePage850), and '?'
/// stands for what neither can represent.
QByteArray printerText(const QString& text, Accents accents);

}  // namespace rd
