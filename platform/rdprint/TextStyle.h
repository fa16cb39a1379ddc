#pragma once

namespace rd {

/// One print style of the text printer. The values are bits, so that a style set (TFonte) is
/// their sum.
enum TTipoFonte : unsigned {
    negrito = 1,     ///< bold
    italico = 2,     ///< italic
    sublinhado = 4,  ///< underlined
    expandido = 8,   ///< double width: each character takes twice its pitch's width
    normal = 16,     ///< 10 characters per inch, whatever the default pitch
    comp12 = 32,     ///< 12 characters per inch
    comp17 = 64,     ///< condensed, 17 characters per inch
    comp20 = 128,    ///< condensed, 20 characters per inch
    comp15 = 256,    ///< 15 characters per inch
};

/// A set of TTipoFonte values. 0 (or normal) prints in the component's default pitch.
using TFonte = unsigned;

/// Line pitch of a page: lines per inch.
enum class Lpp { Seis = 6, Oito = 8 };

/// Character pitch: characters per inch.
enum class Cpp { S10cpp = 10, S12cpp = 12, S15cpp = 15, S17cpp = 17, S20cpp = 20 };

/// Characters per inch that a text in style prints at, on a page whose default pitch is
/// defaultPitch: the first of comp20, comp17, comp15, comp12 in the set, else 10 for normal,
/// else the default. Double width (expandido) is not counted here.
int charactersPerInch(TFonte style, Cpp defaultPitch);

}  // namespace rd
