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
