#include "rdprint/Accents.h"

#include "rdprint/Document.h"

#include <array>
#include <utility>

namespace rd {
namespace {

// Code page 850 for the letters and signs a Portuguese text uses: the accented letters, the
// diaeresis of older spellings, the ñ of Spanish names, the ordinal indicators of addresses and
// the degree sign of storage temperatures.
constexpr std::array<std::pair<char16_t, unsigned char>, 31> kCodePage850{{
    {u'á', 0xA0}, {u'à', 0x85}, {u'â', 0x83}, {u'ã', 0xC6}, {u'é', 0x82}, {u'ê', 0x88},
    {u'í', 0xA1}, {u'ó', 0xA2}, {u'ô', 0x93}, {u'õ', 0xE4}, {u'ú', 0xA3}, {u'ç', 0x87},
    {u'Á', 0xB5}, {u'À', 0xB7}, {u'Â', 0xB6}, {u'Ã', 0xC7}, {u'É', 0x90}, {u'Ê', 0xD2},
    {u'Í', 0xD6}, {u'Ó', 0xE0}, {u'Ô', 0xE2}, {u'Õ', 0xE5}, {u'Ú', 0xE9}, {u'Ç', 0x80},
    {u'ü', 0x81}, {u'Ü', 0x9A}, {u'ñ', 0xA4}, {u'Ñ', 0xA5}, {u'ª', 0xA6}, {u'º', 0xA7}, {u'°', 0xF8},
}};

bool isControl(char16_t c)
{
    return c < 0x20 || c == 0x7F;
}

char codePage850(char16_t c)
{
    for (const auto& [letter, byte] : kCodePage850)
        if (letter == c)
            return char(byte);
    return '?';
}

// The canonical decomposition of an accented letter starts with its plain letter, which covers
// every accented Latin letter without a table of our own. The few signs that have no such
// decomposition but read well as a letter are named here.
char folded(QChar c)
{
    if (c.decompositionTag() == QChar::Canonical) {
        const QChar base = c.decomposition().at(0);
        if (base.unicode() < 0x80 && base.isLetter())
            return char(base.unicode());
    }
    switch (c.unicode()) {
    case u'ª': return 'a';
    case u'º':
    case u'°': return 'o';
    default: return '?';
    }
}

char printerByte(QChar c, Accents accents)
{
    const char16_t u = c.unicode();
    if (isControl(u))
        return ' ';
    if (u < 0x80)
        return char(u);
    return accents == Accents::CodePage850 ? codePage850(u) : folded(c);
}

}  // namespace

char printerCharacter(QStringView character, Accents accents)
{
    if (character.size() == 1)
        return printerByte(character.at(0), accents);
    const QString composed = character.toString().normalized(QString::NormalizationForm_C);
    if (composed.size() == 1)
        return printerByte(composed.at(0), accents);
    // No single letter holds it (marks no letter composes with, a character beyond the 16-bit
    // range): folded, the letter under the marks still reads.
    const QChar base = composed.at(0);
    const bool plainLetter = base.unicode() < 0x80 && base.isLetter();
    return accents == Accents::Transliterate && plainLetter ? char(base.unicode()) : '?';
}

QByteArray printerText(const QString& text, Accents accents)
{
    const std::vector<QStringView> characters = paperCharacters(text);
    QByteArray bytes;
    bytes.reserve(qsizetype(characters.size()));
    for (const QStringView character : characters)
        bytes += printerCharacter(character, accents);
    return bytes;
}

}  // namespace rd
