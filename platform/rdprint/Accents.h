#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace rd {

/// What happens to accented letters on an Epson-family printer.
enum class Accents {
    Transliterate,  ///< folded to their plain letters (the printer needs no code page)
    CodePage850,    ///< sent in code page 850, selected at the start of the job
};

/// One character on paper (see paperCharacters) as a dot-matrix printer receives it: one byte.
/// ASCII passes unchanged; a control character (below 0x20, and 0x7F) becomes a blank, since the
/// printer would take it as a command; a letter written with combining marks counts as the
/// letter composed; other characters are folded to their plain letter (Transliterate) or mapped
/// to code page 850 (CodePage850), and '?' stands for what neither can represent.
char printerCharacter(QStringView character, Accents accents);

/// text as a dot-matrix printer receives it, one printerCharacter for each character on paper,
/// so that columns stay where they were placed.
QByteArray printerText(const QString& text, Accents accents);

}  // namespace rd
