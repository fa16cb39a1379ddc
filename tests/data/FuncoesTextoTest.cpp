#include "data/U_Funcoes_Texto.h"
#include "rdprint/Accents.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    QString input;
    QString expected;
};

}  // namespace

TEST(FuncoesTexto, repeteCaractere)
{
    EXPECT_EQ(RepeteCaractere(u'-', 3), "---");
    EXPECT_EQ(RepeteCaractere(u'-', 0), "");
    EXPECT_EQ(RepeteCaractere(u'-', -3), "");
}

TEST(FuncoesTexto, tiraBrancosRemovesOnlyBlanks)
{
    EXPECT_EQ(TiraBrancosEsquerda("   abc"), "abc");
    EXPECT_EQ(TiraBrancosEsquerda("    "), "");
    EXPECT_EQ(TiraBrancosDireita("abc  "), "abc");
    EXPECT_EQ(TiraBrancosDireita(" a b "), " a b");
    EXPECT_EQ(TiraBrancos("  a b  "), "a b");
    // A tab is not a blank: it stops the scan and the blanks behind it stay.
    EXPECT_EQ(TiraBrancos("\t  abc  "), "\t  abc");
    EXPECT_EQ(TiraBrancos("  \tabc"), "\tabc");
    EXPECT_EQ(TiraBrancos(QString::fromUtf16(u"\u00A0x ")), QString::fromUtf16(u"\u00A0x"));
}

TEST(FuncoesTexto, alinhamentoCountsTheUntrimmedLength)
{
    struct Align {
        const char* name;
        QString text;
        int width;
        QString right;
        QString left;
    } cases[] = {
        {"fits", "12,50", 8, "   12,50", "12,50   "},
        {"longer than the width is not cut", "12,50", 3, "12,50", "12,50"},
        {"exact width", "abc", 3, "abc", "abc"},
        // n counts the two removed blanks: 10 - 7 = 3 blanks of padding around a 5-character text.
        {"surrounding blanks make it shorter", "12,50  ", 10, "   12,50", "12,50   "},
        {"empty", "", 2, "  ", "  "},
    };
    for (const Align& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AlinhaDireita(c.text, c.width), c.right);
        EXPECT_EQ(AlinhaEsquerda(c.text, c.width), c.left);
    }
}

TEST(FuncoesTexto, removeAcentosFoldsTheWholeTable)
{
    const Case cases[] = {
        {"words", QString::fromUtf16(u"Açúcar União"), "Acucar Uniao"},
        {"quote and apostrophe become blanks", "\"O'K\"", " O K "},
        {"upper vowels", QString::fromUtf16(u"ÀÁÂÃÄÅÆÈÉÊËÌÍÎÏÒÓÔÕÖØÙÚÛ"), "AAAAAAAEEEEIIIIOOOOOOUUU"},
        {"lower vowels", QString::fromUtf16(u"àáâãäåæèéêëìíîïòóôõöøùúû"), "aaaaaaaeeeeiiiioooooouuu"},
        {"letters", QString::fromUtf16(u"ÇçÐÑñÝŸýÿßŒœŠŽžƒ"), "CcDNnYYyybRSSZzf"},
        {"signs folded to letters", QString::fromUtf16(u"ª¦¢¡º°§µ¥²³"), "aacIooouy23"},
        {"signs folded to blanks", QString::fromUtf16(u"£¤©¬±¶¼½¾¿Þ÷þ”†‡"), QString(16, u' ')},
        // Outside the table: copied unchanged.
        {"kept", QString::fromUtf16(u"ÜüðםšŹ«»®\u00A0“‘’\tA1"), QString::fromUtf16(u"ÜüðםšŹ«»®\u00A0“‘’\tA1")},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RemoveAcentos(c.input), c.expected);
    }
}

// A mirror's text is folded by the library, then sent by the text printer. The library's fold
// keeps Ü for the pages (text, PDF); the printer's transliteration still gives a dot-matrix
// printer without a code page a plain U, and one with code page 850 its Ü, never a '?'.
TEST(FuncoesTexto, removeAcentosLeavesTheUmlautToThePrintersAccentSetting)
{
    const QString placed = RemoveAcentos(QString::fromUtf16(u"LINGÜIÇA MÜLLER ü"));
    EXPECT_EQ(placed, QString::fromUtf16(u"LINGÜICA MÜLLER ü"));
    EXPECT_EQ(rd::printerText(placed, rd::Accents::Transliterate), QByteArray("LINGUICA MULLER u"));
    EXPECT_EQ(rd::printerText(placed, rd::Accents::CodePage850), QByteArray("LING\x9A" "ICA M\x9A" "LLER \x81"));
}
