// The Quintaro mirror printed through the host's real window over the rows of espelho.sql and
// quintaro.sql, compared page by page with the pages in quintaro/, whose every position was read
// off the layout's tables. The server's time on each invoice header is the one thing those pages
// cannot know: they hold "hh:mm:ss" where it goes, and the tests check it against the server's
// clock, set hours away from the machine's, before they compare.
#include "MirrorFixture.h"

#include "data/U_Funcoes_Banco.h"
#include "library/U_Espelho_Layouts.h"
#include "rtl/FormatDateTime.h"

#include <QSet>

#include <cmath>

namespace {

constexpr int kLinhaHora = 20;
constexpr int kColunaHora = 152;

class Quintaro : public MirrorFixture {
protected:
    void SetUp() override
    {
        MirrorFixture::SetUp();
        raw(arquivoDeTeste(QStringLiteral("quintaro.sql")));
        handle->sqlite()->setClockOffset(0.3);
        janela->NumeroControle = 2001;
    }

    // Prints, and returns the pages with the server's time, which must have been read while the
    // job ran, masked as "hh:mm:ss".
    QStringList imprime(std::initializer_list<int> sequenciais)
    {
        const rtl::TDateTime antes = DataHoraServidor();
        MirrorFixture::imprime(sequenciais, ImprimeEspelhoQuintaro);
        const rtl::TDateTime depois = DataHoraServidor();

        QSet<QString> horas;
        for (int segundo = 0; segundo <= std::lround((depois - antes) * 86400); ++segundo)
            horas << rtl::FormatDateTime(QStringLiteral("HH:MM:SS"), antes + segundo / 86400.0);
        QStringList paginas = this->paginas();
        for (QString& pagina : paginas) {
            QStringList linhas = pagina.split(u'\n');
            QString& linha = linhas[kLinhaHora - 1];
            const QString hora = linha.mid(kColunaHora - 1, 8);
            EXPECT_TRUE(horas.contains(hora)) << "time on the header: " << hora.toStdString();
            linha.replace(kColunaHora - 1, 8, QStringLiteral("hh:mm:ss"));
            pagina = linhas.join(u'\n');
        }
        return paginas;
    }

    static std::string esperada(const char* arquivo)
    {
        return arquivoDeTeste(QStringLiteral("quintaro/") + QLatin1String(arquivo)).toStdString();
    }

    static QString linha(const QString& pagina, int numero) { return pagina.section(u'\n', numero - 1, numero - 1); }
};

// One job of three invoices listed out of order, printed in invoice-number order, each from a
// new page:
// 2001: 20 rows make one page: no carried total, no asterisks, no page label; the client's
//   SUFRAMA registration runs out on the emission day itself, so no ICMS rate on the rows; a
//   rebate text row with its lines joined, the load's charge row of its first order (at column
//   11, with its total); freight paid by the issuer ("0,00" box); nine tax classifications of
//   which the first eight in code order are listed from line 77.
// 2002: 25 rows: rows 1 to 20 on lines 32 to 51 (row 7, the load's charge on a later order,
//   blank but counted in the carried total), "A TRANSPORTAR" on 52, the boxes voided, label
//   01 / 02 and the footer; page 2 with "XX", the header, "DE TRANSPORTE" on 32, rows 21 to 25
//   on 33 to 37 (row 23 a service without text, cut to 40 characters), the totals with the
//   freight charged to the client, label 02 / 02, the classifications from line 78. The expired
//   SUFRAMA registration shows the rates again.
// 2003: 40 rows, for a foreign client (placeholder tax number, "ISENTO", gross weight printed),
//   without carrier; its labels count from 01 again and it ends on its second page.
TEST_F(Quintaro, printsEachInvoiceOnItsOwnPagesInInvoiceNumberOrder)
{
    const QStringList paginas = imprime({13, 11, 12});

    ASSERT_EQ(paginas.size(), 5);
    EXPECT_EQ(paginas[0].toStdString(), esperada("2001_suframa_1.txt"));
    EXPECT_EQ(paginas[1].toStdString(), esperada("2002_duas_paginas_1.txt"));
    EXPECT_EQ(paginas[2].toStdString(), esperada("2002_duas_paginas_2.txt"));
    EXPECT_EQ(paginas[3].toStdString(), esperada("2003_quarenta_linhas_1.txt"));
    EXPECT_EQ(paginas[4].toStdString(), esperada("2003_quarenta_linhas_2.txt"));
}

// 40 rows fill two pages exactly: the second keeps its 20 rows and the totals, with no carried
// total under them and no third page of headers alone.
TEST_F(Quintaro, rowsFillingTheLastPageExactlyEndTheInvoiceThere)
{
    const QStringList paginas = imprime({13});

    ASSERT_EQ(paginas.size(), 2);
    EXPECT_EQ(paginas[0].toStdString(), esperada("2003_quarenta_linhas_1.txt"));
    EXPECT_EQ(paginas[1].toStdString(), esperada("2003_quarenta_linhas_2.txt"));
    EXPECT_FALSE(paginas[1].contains(QStringLiteral("A TRANSPORTAR")));
    EXPECT_FALSE(paginas[1].contains(QStringLiteral("*")));
    EXPECT_EQ(linha(paginas[1], 89).trimmed().toStdString(), "02 / 02");
}

// 2004: 21 free rows, then rows worth 10,00 and 5,00. Page 1 carries 0,00; page 2 has nothing
// to bring forward, so its rows start on line 32 and no brought-forward line turns up between
// them once the total grows.
TEST_F(Quintaro, nothingCarriedIsNotBroughtForward)
{
    const QStringList paginas = imprime({14});

    ASSERT_EQ(paginas.size(), 2);
    EXPECT_EQ(linha(paginas[0], 52).toStdString(),
              "       A TRANSPORTAR...........................................       0,00");
    EXPECT_FALSE(paginas[1].contains(QStringLiteral("DE TRANSPORTE")));
    EXPECT_TRUE(linha(paginas[1], 32).startsWith(QStringLiteral(" 2008 ")));
    EXPECT_TRUE(linha(paginas[1], 33).startsWith(QStringLiteral(" 2009 ")));
    EXPECT_TRUE(linha(paginas[1], 34).startsWith(QStringLiteral(" 2010 ")));
    EXPECT_TRUE(linha(paginas[1], 34).endsWith(QStringLiteral("5,00     12")));
}

// The plain pages do not show styles; these are the texts that have one, and a few that must
// print in the default pitch.
TEST_F(Quintaro, stylesOfThePlacedTexts)
{
    struct Estilo {
        size_t pagina;
        int linha;
        int coluna;
        rd::TFonte estilo;
    };
    const Estilo esperados[] = {
        {0, 4, 5, rd::expandido},    // company
        {0, 5, 148, rd::expandido},  // invoice number
        {0, 11, 2, 0},               // operation nature
        {0, 41, 2, rd::comp20},      // 2001's rebate text
        {0, 67, 105, 0},             // plate
        {1, 52, 8, rd::comp12},      // 2002's carried total
        {1, 52, 66, rd::comp12},
        {2, 32, 8, rd::comp12},      // and brought forward
        {2, 32, 65, rd::comp12},
    };

    imprime({12, 11});

    const auto& paginas = janela->RDprint->Pages().pages;
    ASSERT_EQ(paginas.size(), 3u);
    for (const Estilo& e : esperados) {
        int achados = 0;
        for (const rd::TextItem& item : paginas[e.pagina].items)
            if (item.line == e.linha && item.column == e.coluna) {
                ++achados;
                EXPECT_EQ(item.style, e.estilo) << "page " << e.pagina << " at " << e.linha << "," << e.coluna;
            }
        EXPECT_EQ(achados, 1) << "page " << e.pagina << " at " << e.linha << "," << e.coluna;
    }
}

// The layout's grid is written into the host's printer once the print dialog is accepted, and
// stays there; a cancelled dialog leaves the host's own grid.
TEST_F(Quintaro, writesItsPageGridIntoTheHostsPrinterOnlyWhenPrinting)
{
    struct Caso {
        bool aceita;
        int linhas;
        int colunas;
        rd::Lpp lpp;
    };
    for (const Caso& caso : {Caso{false, 72, 170, rd::Lpp::Seis}, Caso{true, 96, 175, rd::Lpp::Oito}}) {
        SCOPED_TRACE(caso.aceita ? "accepted" : "cancelled");
        imprimeNoArquivo(caso.aceita);

        MirrorFixture::imprime({11}, ImprimeEspelhoQuintaro);

        const rd::TextPrinter& impressora = *janela->RDprint;
        EXPECT_EQ(impressora.TamanhoQteLinhas, caso.linhas);
        EXPECT_EQ(impressora.TamanhoQteColunas, caso.colunas);
        EXPECT_EQ(impressora.TamanhoQteLPP, caso.lpp);
        EXPECT_EQ(impressora.FonteTamanhoPadrao, rd::Cpp::S20cpp);
        EXPECT_EQ(QFile::exists(saida), caso.aceita);
    }
    const rd::PageGrid grade = janela->RDprint->Pages().grid;
    EXPECT_EQ(grade.lines, 96);
    EXPECT_EQ(grade.columns, 175);
    EXPECT_EQ(grade.linePitch, rd::Lpp::Oito);
    EXPECT_EQ(grade.charPitch, rd::Cpp::S20cpp);
}

}  // namespace
