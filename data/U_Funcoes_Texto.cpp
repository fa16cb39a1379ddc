#include "data/U_Funcoes_Texto.h"

#include <array>

QString RepeteCaractere(QChar Caractere, int Quantidade)
{
    return Quantidade > 0 ? QString(Quantidade, Caractere) : QString();
}

QString TiraBrancosDireita(const QString& Texto)
{
    qsizetype end = Texto.size();
    while (end > 0 && Texto[end - 1] == u' ')
        --end;
    return Texto.left(end);
}

QString TiraBrancosEsquerda(const QString& Texto)
{
    qsizetype start = 0;
    while (start < Texto.size() && Texto[start] == u' ')
        ++start;
    return Texto.mid(start);
}

QString TiraBrancos(const QString& Texto)
{
    return TiraBrancosEsquerda(TiraBrancosDireita(Texto));
}

QString AlinhaDireita(const QString& Texto, int Largura)
{
    return RepeteCaractere(u' ', Largura - static_cast<int>(Texto.size())) + TiraBrancos(Texto);
}

QString AlinhaEsquerda(const QString& Texto, int Largura)
{
    return TiraBrancos(Texto) + RepeteCaractere(u' ', Largura - static_cast<int>(Texto.size()));
}

namespace {

// Two folds, on purpose. This one is the library's: it decides what a printout's text is, on
// every output (text pages, PDF, the dot-matrix printer), with the table the printouts were
// written with, which leaves Ü and ü and every other character it does not list as they are,
// and the pages show them so. The text printer's transliteration (rd::printerText) only
// decides the bytes sent to a dot-matrix printer without a code page: every character must
// become one plain byte there, so Ü goes out as U like any accented letter. A mirror's text
// passes through both; the printer's fold never changes what a page holds.
//
// One entry per folded character. Outside the table a character is copied as it stands.
struct Fold {
    char16_t from;
    char16_t to;
};

constexpr Fold FoldTable[] = {
    {0x00C0, 'A'}, {0x00C1, 'A'}, {0x00C2, 'A'}, {0x00C3, 'A'}, {0x00C4, 'A'}, {0x00C5, 'A'}, {0x00C6, 'A'},
    {0x00E0, 'a'}, {0x00E1, 'a'}, {0x00E2, 'a'}, {0x00E3, 'a'}, {0x00E4, 'a'}, {0x00E5, 'a'}, {0x00E6, 'a'},
    {0x00AA, 'a'}, {0x00A6, 'a'},
    {0x00C7, 'C'},
    {0x00E7, 'c'}, {0x00A2, 'c'},
    {0x00C8, 'E'}, {0x00C9, 'E'}, {0x00CA, 'E'}, {0x00CB, 'E'},
    {0x00E8, 'e'}, {0x00E9, 'e'}, {0x00EA, 'e'}, {0x00EB, 'e'},
    {0x00CC, 'I'}, {0x00CD, 'I'}, {0x00CE, 'I'}, {0x00CF, 'I'}, {0x00A1, 'I'},
    {0x00EC, 'i'}, {0x00ED, 'i'}, {0x00EE, 'i'}, {0x00EF, 'i'},
    {0x00D0, 'D'},
    {0x00D1, 'N'},
    {0x00F1, 'n'},
    {0x00D2, 'O'}, {0x00D3, 'O'}, {0x00D4, 'O'}, {0x00D5, 'O'}, {0x00D6, 'O'}, {0x00D8, 'O'},
    {0x00F2, 'o'}, {0x00F3, 'o'}, {0x00F4, 'o'}, {0x00F5, 'o'}, {0x00F6, 'o'}, {0x00F8, 'o'},
    {0x00BA, 'o'}, {0x00B0, 'o'}, {0x00A7, 'o'},
    {0x00D9, 'U'}, {0x00DA, 'U'}, {0x00DB, 'U'},
    {0x00F9, 'u'}, {0x00FA, 'u'}, {0x00FB, 'u'}, {0x00B5, 'u'},
    {0x00DD, 'Y'}, {0x0178, 'Y'},
    {0x00FD, 'y'}, {0x00FF, 'y'}, {0x00A5, 'y'},
    {0x00DF, 'b'},
    {0x00B2, '2'},
    {0x00B3, '3'},
    {0x0152, 'R'},
    {0x0153, 'S'}, {0x0160, 'S'},
    {0x017D, 'Z'},
    {0x017E, 'z'},
    {0x0192, 'f'},
    {0x0022, ' '}, {0x0027, ' '}, {0x00A3, ' '}, {0x00A4, ' '}, {0x00A9, ' '}, {0x00AC, ' '},
    {0x00B1, ' '}, {0x00B6, ' '}, {0x00BC, ' '}, {0x00BD, ' '}, {0x00BE, ' '}, {0x00BF, ' '},
    {0x00DE, ' '}, {0x00F7, ' '}, {0x00FE, ' '}, {0x201D, ' '}, {0x2020, ' '}, {0x2021, ' '},
};

// Every folded character lies below U+0200 except four punctuation marks, so a direct table
// over that range answers the common case without a search.
struct FoldLookup {
    std::array<char16_t, 0x200> low{};
    FoldLookup()
    {
        for (const Fold& f : FoldTable) {
            if (f.from < low.size())
                low[f.from] = f.to;
        }
    }
    char16_t operator()(char16_t c) const
    {
        if (c < low.size())
            return low[c] ? low[c] : c;
        for (const Fold& f : FoldTable) {
            if (f.from == c)
                return f.to;
        }
        return c;
    }
};

}  // namespace

QString RemoveAcentos(const QString& Texto)
{
    static const FoldLookup fold;
    QString result = Texto;
    for (QChar& c : result)
        c = QChar(fold(c.unicode()));
    return result;
}
