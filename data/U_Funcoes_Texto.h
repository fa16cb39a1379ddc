#pragma once

#include <QString>

// Text helpers of the text-mode printouts: fixed-column padding, blank removal and folding of
// accented characters for printers without them. A blank here is U+0020 only; tabs and other
// white space are ordinary characters.

/// Quantidade copies of Caractere; empty when Quantidade is 0 or negative.
QString RepeteCaractere(QChar Caractere, int Quantidade);

/// Removes the blanks at the end / at the start / at both ends.
QString TiraBrancosDireita(const QString& Texto);
QString TiraBrancosEsquerda(const QString& Texto);
QString TiraBrancos(const QString& Texto);

/// Right- / left-aligns Texto in Largura columns. The padding is Largura minus the length of
/// Texto as given, but the text placed is Texto without its surrounding blanks, so a value that
/// had blanks comes out shorter than Largura. A longer text is returned trimmed, never cut.
QString AlinhaDireita(const QString& Texto, int Largura);
QString AlinhaEsquerda(const QString& Texto, int Largura);

/// Folds accented and special characters to one plain character each (Ç to C, º to o, a
/// straight double quote or an apostrophe to a blank); every character outside the fold table
/// is copied unchanged (Ü and ü among them).
QString RemoveAcentos(const QString& Texto);
