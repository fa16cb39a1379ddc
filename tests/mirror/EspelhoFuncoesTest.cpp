#include "mirror/U_Espelho_Funcoes.h"

#include "rdprint/TextPrinter.h"

#include <QString>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

struct Caso {
    QString texto;
    int largura;
    QString esperado;
};

TEST(CompletaEsquerda, padsOnTheLeftWithoutTrimmingOrCutting)
{
    const Caso casos[] = {
        {QStringLiteral("12,50"), 10, QStringLiteral("     12,50")},
        {QStringLiteral(" a "), 5, QStringLiteral("   a ")},  // blanks of the text count and stay
        {QStringLiteral("1250,75"), 7, QStringLiteral("1250,75")},
        {QStringLiteral("23.138,88"), 7, QStringLiteral("23.138,88")},  // longer: unchanged
        {QString(), 3, QStringLiteral("   ")},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(CompletaEsquerda(caso.texto, caso.largura), caso.esperado) << caso.texto.toStdString();
}

TEST(CgcCliente, separatorsAlwaysPrintedMissingDigitsLeftOut)
{
    struct {
        const char* cgc;
        const char* tipo;
        const char* esperado;
    } const casos[] = {
        {"07123456000155", "J", "07.123.456/0001-55"},  // 14 digits give 18 characters
        {"12345678901", "F", "123.456.789-01"},      // 11 digits give 14 characters
        {"12345678901", "E", "123.456.789-01"},      // anyone but a company: personal form
        {"1234567", "J", "12.345.67/-"},
        {"123456", "F", "123.456.-"},
        {"", "J", "../-"},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(CgcCliente(QLatin1String(caso.cgc), QLatin1String(caso.tipo)), QLatin1String(caso.esperado))
            << caso.cgc << ' ' << caso.tipo;
}

// The body texts are cut at fixed character counts: the Tervina family's at 140, 280 and 420,
// Velmora's body at 150, 300 and 450 and its group observations at 139, 298 and 450.
TEST(Pedacos, cutsAtTheCountsAndLeavesOutEmptyPieces)
{
    struct {
        const char* nome;
        QString texto;
        int fins[3];
        QList<qsizetype> tamanhos;
    } const casos[] = {
        {"threePieces", QString(300, u'x'), {140, 280, 420}, {140, 140, 20}},
        {"exactlyOnePiece", QString(140, u'x'), {140, 280, 420}, {140}},
        {"oneMoreStartsTheSecond", QString(141, u'x'), {140, 280, 420}, {140, 1}},
        {"unequalPieces", QString(320, u'x'), {139, 298, 450}, {139, 159, 22}},
        {"beyondTheLastCountDropped", QString(500, u'x'), {150, 300, 450}, {150, 150, 150}},
        {"empty", QString(), {140, 280, 420}, {}},
    };
    for (const auto& caso : casos) {
        QList<qsizetype> tamanhos;
        for (const QString& pedaco : Pedacos(caso.texto, {caso.fins[0], caso.fins[1], caso.fins[2]}))
            tamanhos << pedaco.size();
        EXPECT_EQ(tamanhos, caso.tamanhos) << caso.nome;
    }
    EXPECT_EQ(Pedacos(QStringLiteral("ABCDE"), {2, 4, 6}), (QStringList{QStringLiteral("AB"), QStringLiteral("CD"), QStringLiteral("E")}));
}

struct Colocado {
    int linha;
    QString texto;
    bool operator==(const Colocado&) const = default;
};

void PrintTo(const Colocado& c, std::ostream* os)
{
    *os << c.linha << ":\"" << c.texto.toStdString() << '"';
}

struct CasoLinhas {
    const char* nome;
    QString texto;
    std::vector<Colocado> colocados;
    int linhaFinal;
    int linhasCorpo;
};

TEST(ImprimeTextoLinhas, onePiecePerLineEachBreakMovesTheLines)
{
    const CasoLinhas casos[] = {
        {"crlf", QStringLiteral("AB\r\nCD"), {{30, QStringLiteral("AB")}, {31, QStringLiteral("CD")}}, 31, 1},
        {"noBreak", QStringLiteral("ABCD"), {{30, QStringLiteral("ABCD")}}, 30, 0},
        {"crOnly", QStringLiteral("AB\rCD"), {{30, QStringLiteral("AB")}, {31, QStringLiteral("CD")}}, 31, 1},
        {"trailingBreak", QStringLiteral("AB\r\nCD\r\n"), {{30, QStringLiteral("AB")}, {31, QStringLiteral("CD")}}, 32, 2},
        {"accentsFolded", QStringLiteral("ÁGUA\r\nAÇÃO"), {{30, QStringLiteral("AGUA")}, {31, QStringLiteral("ACAO")}}, 31, 1},
        // A line feed ahead of the first carriage return must not shift the split.
        {"strayLineFeed", QStringLiteral("A\nB\r\nC"), {{30, QStringLiteral("AB")}, {31, QStringLiteral("C")}}, 31, 1},
    };
    for (const CasoLinhas& caso : casos) {
        rd::TextPrinter impressora;
        impressora.Abrir();
        int linha = 30;
        int linhasCorpo = 4;

        ImprimeTextoLinhas(impressora, caso.texto, 9, linha, linhasCorpo);

        std::vector<Colocado> colocados;
        for (const rd::TextItem& item : impressora.Pages().pages.at(0).items) {
            EXPECT_EQ(item.column, 9) << caso.nome;
            colocados.push_back({item.line, item.text});
        }
        EXPECT_EQ(colocados, caso.colocados) << caso.nome;
        EXPECT_EQ(linha, caso.linhaFinal) << caso.nome;
        EXPECT_EQ(linhasCorpo, 4 + caso.linhasCorpo) << caso.nome;
    }
}

}  // namespace
