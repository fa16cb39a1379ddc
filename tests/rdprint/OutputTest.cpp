#include "TestPaths.h"
#include "RdprintFixture.h"

#include <ostream>

#include "rdprint/Accents.h"
#include "rdprint/EscpOutput.h"
#include "rdprint/PlainTextOutput.h"
#include "rtl/Exception.h"
#include "support/EscpText.h"

using namespace rd;

namespace {

QByteArray golden(const char* name)
{
    QFile file(QStringLiteral(SRCDIR "/golden/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

Document documentOf(PageGrid grid, std::vector<Page> pages)
{
    return Document{grid, std::move(pages)};
}

}  // namespace

// Overlap, trailing blanks, a text cut at the grid's width, control characters, the last line
// and column of the grid used, an almost empty page, the form feed between pages: every page
// exactly as many lines as the grid.
TEST(PlainTextOutput, plainTextPagesOfASmallJob)
{
    const Document job = documentOf(
        PageGrid{5, 20, Lpp::Seis, Cpp::S10cpp},
        {Page{{at(1, 1, 0, QStringLiteral("ABCDEFGH")), at(1, 4, negrito, QStringLiteral("xy")),
               at(2, 15, expandido, QStringLiteral("cortado aqui")), at(3, 1, 0, QStringLiteral("tab\there")),
               at(3, 12, 0, QStringLiteral("a\x7F" "b")), at(4, 1, 0, QStringLiteral("fim   ")),
               at(5, 20, 0, QStringLiteral("Z"))}},
         Page{{at(1, 1, 0, QStringLiteral("Pagina 2"))}}});
    EXPECT_EQ(plainTextFile(job), golden("plain_job.txt"));
}

// A character outside the code page takes one column of the text file, as on paper: what is
// placed after it on the same line stays in its column.
TEST(PlainTextOutput, aCharacterOfSeveralUnitsTakesOneColumn)
{
    const Document job = documentOf(
        PageGrid{3, 10, Lpp::Seis, Cpp::S10cpp},
        {Page{{at(1, 1, 0, QStringLiteral("a😀b")), at(1, 4, 0, QStringLiteral("|")),
               at(2, 1, 0, QStringLiteral("Se\u0301")), at(2, 3, 0, QStringLiteral("|")),
               at(3, 9, 0, QStringLiteral("😀😀😀"))}}});
    // The third line's text is cut at the grid's last column, between characters.
    EXPECT_EQ(plainTextPages(job), QStringLiteral("a😀b|\nSe\u0301|\n        😀😀\n"));
}

// On a 10 cpi grid of 80 columns, column 74 leaves 0.7 inch: 11 characters at 17 cpi, 8 at
// 12 cpi, 7 at 10 cpi, 5 double-width ones at 17 cpi. A text that paper holds runs on past
// column 80 in the text file; one that paper cuts keeps, as before, what the grid's last columns
// hold.
TEST(PlainTextOutput, aTextThatFitsOnPaperRunsPastTheLastColumn)
{
    const Document job = documentOf(
        PageGrid{4, 80, Lpp::Seis, Cpp::S10cpp},
        {Page{{at(1, 74, comp17, QStringLiteral("   683,500")), at(2, 74, comp12, QStringLiteral("Pag: 100")),
               at(3, 74, normal, QStringLiteral("Pag: 100")), at(4, 74, comp17 | expandido, QStringLiteral("ABCDEFGH"))}}});
    const QString blanks(73, u' ');
    EXPECT_EQ(plainTextPages(job), blanks + QStringLiteral("   683,500\n") + blanks + QStringLiteral("Pag: 100\n") + blanks
                                       + QStringLiteral("Pag: 10\n") + blanks + QStringLiteral("ABCDEFG\n"));
}

// A page of 4 lines by 40 columns at 20 characters per inch (one column = 3/60 inch):
// - "NOTA" in normal at (1,1): ESC $ 0, ESC P, as normal is 10 cpi on any grid; nothing to turn
//   off after it, the next text sets its own pitch.
// - "X" expandido at (1,11): ESC $ 30 (10 columns x 3), the grid's own 20 cpi is 12 cpi
//   condensed (ESC M SI), double width ESC W 1 / ESC W 0, then DC2 ends the condensing.
// - "Total" comp17 + negrito at (2,5), placed before "A" at (2,1) but printed after it (texts of
//   a line by column): ESC $ 12, 17 cpi is 10 cpi condensed (ESC P SI), bold ESC E / ESC F.
// - "ABCDEFG" at (3,37): columns 37..40 hold four characters at 20 cpi, the rest is cut;
//   ESC $ 108 = 36 x 3.
// - "xyz" normal + sublinhado at (3,39): two columns of 1/20 inch hold one 10 cpi character;
//   ESC $ 114, underline ESC - 1 / ESC - 0.
// Job start: ESC @, 6 lines per inch ESC 2, page length ESC C 4. Lines end CR LF; the last,
// empty, ends CR FF so that four lines make exactly one form.
TEST(EscpOutput, mixedPitchesPageMatchesTheCommandTable)
{
    const Document job = documentOf(
        PageGrid{4, 40, Lpp::Seis, Cpp::S20cpp},
        {Page{{at(1, 1, normal, QStringLiteral("NOTA")), at(1, 11, expandido, QStringLiteral("X")),
               at(2, 5, comp17 | negrito, QStringLiteral("Total")), at(2, 1, 0, QStringLiteral("A")),
               at(3, 37, 0, QStringLiteral("ABCDEFG")), at(3, 39, normal | sublinhado, QStringLiteral("xyz"))}}});
    EXPECT_EQ(escpText(escpBytes(job, Accents::Transliterate)), QString::fromUtf8(golden("escp_mixed.txt")));
}

TEST(EscpOutput, everyPageEndsWithAFormFeedAndEveryStyleIsTurnedOffAfterItsText)
{
    const PageGrid grid{3, 80, Lpp::Oito, Cpp::S10cpp};
    const Document job = documentOf(
        grid, {Page{{at(2, 1, negrito | italico | sublinhado | expandido | comp20, QStringLiteral("a"))}}, Page{}});
    // 8 lines per inch (ESC 0) before the page length; styles off in the reverse order.
    EXPECT_EQ(escpText(escpBytes(job, Accents::Transliterate)),
              QStringLiteral("[ESC @][ESC 0][ESC C 3][CR][LF]\n"
                             "[ESC $ 0][ESC M][SI][ESC W 1][ESC E][ESC 4][ESC - 1]a[ESC - 0][ESC 5][ESC F][ESC W 0][DC2][CR][LF]\n"
                             "[CR][FF]\n"
                             "[CR][LF]\n[CR][LF]\n[CR][FF]\n"));
}

TEST(EscpOutput, codePage850IsAssignedAndSelectedAtTheStartOfTheJob)
{
    const Document job = documentOf(PageGrid{1, 80, Lpp::Seis, Cpp::S12cpp},
                                    {Page{{at(1, 2, 0, QStringLiteral("Ação"))}}});
    // Slot 1 gets PC850 (03 00), then slot 1 is selected; at 12 cpi a column is 5/60 inch.
    EXPECT_EQ(escpText(escpBytes(job, Accents::CodePage850)),
              QStringLiteral("[ESC @][ESC ( t 3 0 1 3 0][ESC t 1][ESC 2][ESC C 1][ESC $ 5][ESC M]A[87][C6]o[CR][FF]\n"));
}

// Four characters outside the code page at column 78 of 80: three fit, one byte each.
TEST(EscpOutput, aCharacterOfSeveralUnitsTakesOneColumn)
{
    const Document job = documentOf(PageGrid{1, 80, Lpp::Seis, Cpp::S10cpp},
                                    {Page{{at(1, 78, 0, QStringLiteral("😀😀😀😀"))}}});
    EXPECT_EQ(escpText(escpBytes(job, Accents::Transliterate)),
              QStringLiteral("[ESC @][ESC 2][ESC C 1][ESC $ 462][ESC P]???[CR][FF]\n"));
}

TEST(EscpOutput, aPageLongerThanThePrinterCanBeToldIsRefused)
{
    EXPECT_NO_THROW(escpJobStart(PageGrid{127, 80}, Accents::Transliterate));
    EXPECT_THROW(escpJobStart(PageGrid{128, 80}, Accents::Transliterate), rtl::Exception);
}

namespace {

struct FitCase {
    const char* name;
    PageGrid grid;
    TextItem item;
    qsizetype fit;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const FitCase& c, std::ostream* os)
{
    *os << c.name;
}

// Room from the column to the grid's right edge, in inches, times the text's pitch.
const FitCase kFitCases[] = {
    // 10 columns of 1/10 inch left hold 17 characters at 17 cpi.
    {"condensedHoldsMoreThanItsColumns", {66, 80, Lpp::Seis, Cpp::S10cpp}, at(1, 71, comp17, QString(30, u'x')), 17},
    // Half of that when double width.
    {"doubleWidthHoldsHalf", {66, 80, Lpp::Seis, Cpp::S10cpp}, at(1, 71, comp17 | expandido, QString(30, u'x')), 8},
    // One column of 1/10 inch holds no double-width 10 cpi character at all.
    {"lastColumnTooNarrowForDoubleWidth", {66, 80, Lpp::Seis, Cpp::S10cpp}, at(1, 80, expandido, QStringLiteral("x")), 0},
    // On a 20 cpi grid, 10 columns hold 5 characters of normal (10 cpi).
    {"normalOnAFineGrid", {72, 170, Lpp::Seis, Cpp::S20cpp}, at(1, 161, normal, QString(30, u'x')), 5},
    {"shortTextUncut", {72, 170, Lpp::Seis, Cpp::S20cpp}, at(1, 1, 0, QStringLiteral("abc")), 3},
    // A character beyond the 16-bit range is two UTF-16 units but one column: three columns
    // left hold three of them, and a letter with a combining accent is one as well.
    {"surrogatePairsCountOnce", {66, 80, Lpp::Seis, Cpp::S10cpp}, at(1, 78, 0, QStringLiteral("😀😀😀😀")), 3},
    {"combiningMarksCountWithTheirLetter", {66, 80, Lpp::Seis, Cpp::S10cpp},
     at(1, 78, 0, QStringLiteral("Se\u0301rgio")), 3},
    {"fewerCharactersThanUnits", {66, 80, Lpp::Seis, Cpp::S10cpp}, at(1, 1, 0, QStringLiteral("a😀e\u0301")), 3},
};

class FittingCharacters : public ::testing::TestWithParam<FitCase> {};

}  // namespace

TEST_P(FittingCharacters, countsTheCharactersThatFitAtTheirOwnPitch)
{
    EXPECT_EQ(fittingCharacters(GetParam().item, GetParam().grid), GetParam().fit);
}

INSTANTIATE_TEST_SUITE_P(Document, FittingCharacters, ::testing::ValuesIn(kFitCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

struct AccentCase {
    const char* name;
    Accents accents;
    QString text;
    QByteArray bytes;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const AccentCase& c, std::ostream* os)
{
    *os << c.name;
}

const AccentCase kAccentCases[] = {
    {"foldsPortugueseLetters", Accents::Transliterate, QStringLiteral("AÇÃO São José àâêíóõúÁÉÍÓÚÂÊÔÕ"),
     "ACAO Sao Jose aaeioouAEIOUAEOO"},
    {"foldsSignsThatReadAsLetters", Accents::Transliterate, QStringLiteral("1º 2ª -18°C lingüiça Muñoz"),
     "1o 2a -18oC linguica Munoz"},
    {"nothingToFoldTo", Accents::Transliterate, QStringLiteral("€ ½ ß Ж"), "? ? ? ?"},
    // The code page 850 column of the notes' table, upper case then lower case.
    {"codePage850Letters", Accents::CodePage850, QStringLiteral("ÁÀÂÃÉÊÍÓÔÕÚÇáàâãéêíóôõúç"),
     QByteArray("\xB5\xB7\xB6\xC7\x90\xD2\xD6\xE0\xE2\xE5\xE9\x80\xA0\x85\x83\xC6\x82\x88\xA1\xA2\x93\xE4\xA3\x87")},
    {"codePage850Signs", Accents::CodePage850, QStringLiteral("ºª°üÑ"), QByteArray("\xA7\xA6\xF8\x81\xA5")},
    {"notInCodePage850", Accents::CodePage850, QStringLiteral("€Ж"), "??"},
    // Controls would be commands to the printer: a blank each, so columns still line up. The C1
    // range is no letter either, and must not come out as a byte of that range.
    {"controlsBecomeBlanks", Accents::Transliterate, QStringLiteral("a\tb\x1B" "c\x7F" "d\r\n\x0C"), "a b c d   "},
    {"controlsBecomeBlanksInCodePage850", Accents::CodePage850, QStringLiteral("\x1B@\x0F\u0085x"), " @ ?x"},
    // One byte for each character on paper, however many UTF-16 units it takes: a character
    // the printer lacks is one '?', not one for each half of a surrogate pair, and a letter
    // written with a combining accent prints as the accented letter.
    {"surrogatePairIsOneCharacter", Accents::Transliterate, QStringLiteral("a😀b𝔸c"), "a?b?c"},
    {"surrogatePairIsOneCharacterInCodePage850", Accents::CodePage850, QStringLiteral("a😀b"), "a?b"},
    {"combiningAccentFolds", Accents::Transliterate, QStringLiteral("Jose\u0301 Ac\u0327a\u0303o"), "Jose Acao"},
    {"combiningAccentComposesInCodePage850", Accents::CodePage850, QStringLiteral("e\u0301c\u0327"),
     QByteArray("\x82\x87")},
    // No letter of the code page composes x with an acute: the plain letter when folding, a '?'
    // for the code page, one column either way.
    {"uncomposableMarks", Accents::Transliterate, QStringLiteral("x\u0301y"), "xy"},
    {"uncomposableMarksInCodePage850", Accents::CodePage850, QStringLiteral("x\u0301y"), "?y"},
};

class PrinterText : public ::testing::TestWithParam<AccentCase> {};

}  // namespace

TEST_P(PrinterText, oneByteForEachCharacter)
{
    const AccentCase& c = GetParam();
    EXPECT_EQ(printerText(c.text, c.accents), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Accents, PrinterText, ::testing::ValuesIn(kAccentCases),
                         [](const auto& info) { return std::string(info.param.name); });
