// The Zandorfeld and Pelor mirrors printed through the host's real window, compared page by page
// with the pages in zandorfeld/ and pelor/, whose every position was read off the layouts'
// tables. Both print the same simple body: every item row as a product row with its net weight
// as billed quantity, the body text at column 22 and the group observations at 9, no freight
// sentence.
#include "MirrorFixture.h"

#include "library/U_Espelho_Layouts.h"

#include <ostream>

namespace {

class ZandorfeldPelor : public MirrorFixture {
protected:
    void SetUp() override
    {
        MirrorFixture::SetUp();
        raw(arquivoDeTeste(QStringLiteral("zandorfeld_pelor.sql")));
    }

    static std::string esperada(const QString& arquivo) { return arquivoDeTeste(arquivo).toStdString(); }

    void esperaGrade(const rd::PageGrid& grade, int linhas, int colunas, rd::Lpp lpp, rd::Cpp cpp)
    {
        EXPECT_EQ(grade.lines, linhas);
        EXPECT_EQ(grade.columns, colunas);
        EXPECT_EQ(grade.linePitch, lpp);
        EXPECT_EQ(grade.charPitch, cpp);
    }

    // The style of the text placed at (linha, coluna) of the first page; the text pages do not
    // show styles.
    rd::TFonte estilo(int linha, int coluna) const
    {
        for (const rd::TextItem& item : janela->RDprint->Pages().pages.at(0).items)
            if (item.line == linha && item.column == coluna)
                return item.style;
        ADD_FAILURE() << "nothing at " << linha << ", " << coluna;
        return 0;
    }
};

class Zandorfeld : public ZandorfeldPelor, public ::testing::WithParamInterface<CasoPagina> {};

TEST_P(Zandorfeld, printsThePageOfTheTervinaFormWithTheSimpleBody)
{
    esperaPaginaDourada(GetParam(), ImprimeEspelhoZandorfeld, QStringLiteral("zandorfeld"));
}

INSTANTIATE_TEST_SUITE_P(
    Zandorfeld, Zandorfeld,
    ::testing::Values(
        // 1001, billed from an order: the net weight at 97 whatever the billing unit (".00" for
        // a weight of 0); a freight of 150 and no freight sentence; ICMS summary and price list
        // on the Tervina lines, order notes with the driver.
        CasoPagina{"weightColumnSummaryAndPriceList", 1, "1001_pedido.txt"},
        // 1003: its rebate text row prints as a product row of blanks and zeros, neither its
        // text nor its rebate; the body text of 300 characters in pieces of 140, 140 and 20 from
        // column 22; thirteen products above their fiscal price, twelve printed.
        CasoPagina{"textRowAsProductRowAndLongBody", 3, "1003_corpo_cheio.txt"},
        // 1004: both discounts, a body text with a line break, each piece at 22, and the group
        // observation below it at 9; no summary or price list for a client without state.
        CasoPagina{"discountsBodyTextAndGroupObservations", 4, "1004_observacoes.txt"},
        // 1005, typed by hand: a row without product code keeps an empty code column and prints
        // its description, quantity, unit, weight and prices.
        CasoPagina{"rowWithoutProductCode", 5, "1005_sem_produto.txt"}),
    NomeDoCaso());

class Pelor : public ZandorfeldPelor {
protected:
    void imprime(std::initializer_list<int> sequenciais) { MirrorFixture::imprime(sequenciais, ImprimeEspelhoPelor); }
};

// The host listed 1004 before 1001; each prints on its own page of 100 lines, in invoice number
// order. 1001: the invoice number at (1, 127) and no company header, client from line 15,
// product rows from 31, totals on 58 and 61, carrier on 65, 67 and 70, "Pauta Fiscal:" on 74,
// the summary's and the price list's headings on 75, order notes 80 to 84 with "Romaneio" and
// "Vencimento" on lines of their own. 1004: discounts after a blank line, the body text with a
// line break at 22, the group observation at 9.
TEST_F(Pelor, printsEachInvoiceOnItsOwnPageOfItsGrid)
{
    imprime({4, 1});

    const QStringList paginas = this->paginas();
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_EQ(paginas[0].toStdString(), esperada(QStringLiteral("pelor/1001_pedido.txt")));
    EXPECT_EQ(paginas[1].toStdString(), esperada(QStringLiteral("pelor/1004_observacoes.txt")));
    EXPECT_EQ(arquivoImpresso().toStdString(), paginas.join(u'\f').toStdString());
    esperaGrade(janela->RDprint->Pages().grid, 100, 165, rd::Lpp::Oito, rd::Cpp::S20cpp);
    EXPECT_EQ(estilo(1, 127), rd::expandido);
    EXPECT_EQ(estilo(11, 12), rd::comp17);
    EXPECT_EQ(estilo(65, 106), rd::comp12);
}

// 1006: 28 product rows run from line 31 to 58, where the first totals line prints over the
// last row: nothing moves the fixed blocks. Its twelve printed fiscal prices fill lines 76 to 79.
TEST_F(Pelor, twentyEightRowsReachTheFirstTotalsLine)
{
    imprime({6});

    const QStringList paginas = this->paginas();
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_EQ(paginas[0].toStdString(), esperada(QStringLiteral("pelor/1006_28_itens.txt")));
}

// A host whose printer was left at 10 characters per inch: Pelor writes its whole grid, leaves
// it there, and the host's next Tervina print takes it: a page of 100 lines on which every
// Tervina position still lands where it did on 72 lines of 170 columns.
TEST_F(Pelor, leavesItsGridOnTheHostsPrinterForLaterPrints)
{
    janela->RDprint->FonteTamanhoPadrao = rd::Cpp::S10cpp;

    imprime({1});

    EXPECT_EQ(janela->RDprint->TamanhoQteLinhas, 100);
    EXPECT_EQ(janela->RDprint->TamanhoQteColunas, 165);
    EXPECT_EQ(janela->RDprint->TamanhoQteLPP, rd::Lpp::Oito);
    EXPECT_EQ(janela->RDprint->FonteTamanhoPadrao, rd::Cpp::S20cpp);

    MirrorFixture::imprime({1}, ImprimeEspelhoTervina);

    esperaGrade(janela->RDprint->Pages().grid, 100, 165, rd::Lpp::Oito, rd::Cpp::S20cpp);
    const QStringList paginas = this->paginas();
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_EQ(paginas[0].toStdString(),
              esperada(QStringLiteral("tervina/1001_pedido.txt")) + std::string(100 - 72, '\n'));
}

// The grid is the job's: a cancelled print dialog leaves the host's printer as it was.
TEST_F(Pelor, cancelledPrintDialogLeavesTheHostsGrid)
{
    imprimeNoArquivo(false);
    janela->RDprint->FonteTamanhoPadrao = rd::Cpp::S10cpp;

    imprime({1});

    EXPECT_TRUE(janela->RDprint->Pages().pages.empty());
    EXPECT_EQ(janela->RDprint->TamanhoQteLinhas, 72);
    EXPECT_EQ(janela->RDprint->TamanhoQteColunas, 170);
    EXPECT_EQ(janela->RDprint->TamanhoQteLPP, rd::Lpp::Seis);
    EXPECT_EQ(janela->RDprint->FonteTamanhoPadrao, rd::Cpp::S10cpp);
}

}  // namespace
