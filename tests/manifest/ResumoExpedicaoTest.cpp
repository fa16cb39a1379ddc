// The shipping summary page laid out into page-model dumps (golden/resumo_*.dump) over the
// fixture of the shipping statements' own test (ShippingSummaryRows.h), whose sums are worked
// out there by hand. Bands fall, from the 10 mm margin: page header 10..24.8, title 24.8..30.6,
// the detail strip to 31.4, then the sections; the footer sits at 278..287. Positions in the
// dumps are hundredths of a millimetre: margin plus the band's top plus the place in the band.
#include "../erp/ShippingSummaryRows.h"
#include "../frame/FrameFixture.h"
#include "GoldenDump.h"

#include "manifest/U_Relatorio_Resumo_Expedicao.h"

#include "report/Label.h"
#include "report/Layout.h"
#include "report/Line.h"
#include "report/Memo.h"
#include "report/PageDump.h"
#include "report/SubDetail.h"
#include "rtl/DateTime.h"


#include <algorithm>
#include <map>

namespace {

class ResumoExpedicaoTest : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        session->raw(QString::fromUtf8(kShippingSummaryRows));
    }

    // The summary of loads (prepared as the manifest window prepares it) laid out at
    // 15/12/2026 14:30.
    std::vector<report::Page> imprime(const QString& cargas, bool resumoLinha)
    {
        resumo = std::make_unique<TF_Relatorio_Resumo_Expedicao>(*app);
        resumo->Clock = [] { return rtl::EncodeDate(2026, 12, 15) + rtl::EncodeTime(14, 30, 0, 0); };
        resumo->Prepara(cargas, resumoLinha);
        return gera();
    }

    // One more run of the page as it stands, as printing from the preview makes one.
    std::vector<report::Page> gera()
    {
        report::Layout layout(*resumo, resumo->Metrics(), resumo->Clock());
        return layout.run();
    }

    std::unique_ptr<TF_Relatorio_Resumo_Expedicao> resumo;
};

// The texts printed on the line of the page where first prints, left to right: those whose tops
// lie within a millimetre of its top (a row's fields and labels sit a few tenths apart).
QStringList linha(const report::Page& page, const QString& first)
{
    const auto* start = [&]() -> const report::TextItem* {
        for (const report::PageItem& item : page.items)
            if (const auto* t = std::get_if<report::TextItem>(&item); t && t->text == first)
                return t;
        return nullptr;
    }();
    if (!start)
        return {};
    std::map<double, QString> byLeft;
    for (const report::PageItem& item : page.items)
        if (const auto* t = std::get_if<report::TextItem>(&item); t && std::abs(t->box.top - start->box.top) < 1.0)
            byLeft[t->box.left] = t->text;
    QStringList texts;
    for (const auto& [left, text] : byLeft)
        texts << text;
    return texts;
}

// Load 10 alone, line summary on. Title 24.8; boxes header from 31.4 (20.9 tall), three rows of
// 3.2 from 52.3 (by description: ACEM, FIGADO, PICANHA), footer at 61.9; pieces header at 66.9,
// rows COSTELA and LOMBO from 87.8, footer at 94.2, the products' total at 100.0; the lines
// sections (boxes header 22.5 from 112.2, two rows, footer; pieces header 14.6, two rows,
// footer) and the lines' total last. A second run (printing after the preview) gives the same
// pages: the title keeps its one line of loads.
TEST_F(ResumoExpedicaoTest, boxesPiecesAndLinesWithTheGrandTotalsAfterTheLastSectionOfEachKind)
{
    const auto pages = imprime(QStringLiteral("10"), true);
    confereDump(pages, QStringLiteral("resumo_caixas_pecas_linhas"));
    EXPECT_EQ(resumo->QRChildBand2->ParentBand, resumo->QRBand3);
    EXPECT_EQ(resumo->QRChildBand1->ParentBand, resumo->QRBand9);
    EXPECT_EQ(report::dumpPages(gera()).toStdString(), report::dumpPages(pages).toStdString());
    EXPECT_EQ(resumo->QRMemo1->Text, QStringLiteral("10"));
}

// The page shows what the statements return (their numbers are worked out in
// ShippingSummaryTest): quantities in the field's own text, weights with three decimals, the
// grand totals with two and three. Boxes 5 + 7.17 + 5 = 17.17 and pieces 2 + 3.6 = 5.6 make
// 22.77; 234.025 + 42.2 = 276.225 kg; under restriction 12 + 2 = 14 units and 149.48 + 33.2 =
// 182.68 kg. Lines: 17.17 + 5.6 = 22.77 units, 232.725 + 42.2 = 274.925 kg.
TEST_F(ResumoExpedicaoTest, restrictionColumnsAndTotalsShowWhatTheStatementsReturn)
{
    const auto pages = imprime(QStringLiteral("10"), true);
    ASSERT_EQ(pages.size(), 1u);
    const report::Page& page = pages.front();
    const struct {
        const char* first;  // the text whose line it is, its first on the page
        QStringList texts;
    } rows[] = {
        {"1001", {"1001", "ACEM BOVINO", "5", "102,800", "2", "40,500"}},
        {"1003", {"1003", "FIGADO BOVINO", "7,17", "80,600", "7", "78,600"}},
        {"1002", {"1002", "PICANHA BOVINA", "5", "50,625", "3", "30,380"}},
        {"Total Caixas:", {"Total Caixas:", "17,17", "234,025", "12", "149,480"}},
        {"2001", {"2001", "COSTELA BOVINA PECA", "2", "33,200", "2", "33,200"}},
        {"2002", {"2002", "LOMBO SUINO PECA", "3,6", "9,000", "0", "0,000"}},
        {"Total Peças:", {"Total Peças:", "5,6", "42,200", "2", "33,200"}},
        // The boxes' lines come first.
        {"BOVINOS CONGELADOS", {"10", "BOVINOS CONGELADOS", "10", "152,125"}},
        {"MIUDOS", {"20", "MIUDOS", "7,17", "80,600"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.first);
        EXPECT_EQ(linha(page, QString::fromUtf8(row.first)), row.texts);
    }
    EXPECT_EQ(resumo->QR_QuantidadeGeral->Caption, QStringLiteral("22,77"));
    EXPECT_EQ(resumo->QR_PesoGeral->Caption, QStringLiteral("276,225"));
    EXPECT_EQ(resumo->QR_QuantidadeGeralRestricao->Caption, QStringLiteral("14,00"));
    EXPECT_EQ(resumo->QR_PesoGeralRestricao->Caption, QStringLiteral("182,680"));
    EXPECT_EQ(resumo->QR_QuantidadeGeral2->Caption, QStringLiteral("22,77"));
    EXPECT_EQ(resumo->QR_PesoGeral2->Caption, QStringLiteral("274,925"));
}

// Loads 11 and 10 in the window's order, boxes only (the pieces' items taken out), line summary
// off: the title lists "11, 10"; load 11 adds Acém 17 boxes not shipped, 17 x 20 = 340 kg and
// nothing under restriction, so Acém is 22 boxes, 442.8 kg. The products' total follows "Total
// Caixas:" (footer at 61.9, total at 66.9) and ends the page: no line sections.
TEST_F(ResumoExpedicaoTest, boxesOnlyWithoutLineSummaryEndWithTheProductsTotal)
{
    session->raw(QStringLiteral("DELETE FROM ZEMAR_VEN__ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO IN (6, 7);"));
    const auto pages = imprime(QStringLiteral("11,10"), false);
    confereDump(pages, QStringLiteral("resumo_caixas"));
    EXPECT_EQ(resumo->QRChildBand2->ParentBand, resumo->QRBand1);
    EXPECT_FALSE(resumo->Q_LinhaCaixa.Active());
    EXPECT_FALSE(resumo->Q_LinhaPeca.Active());
    EXPECT_EQ(linha(pages.front(), QStringLiteral("Romaneio (s)")), (QStringList{"Romaneio (s)", "11, 10"}));
}

// No box rows (only the pieces' items left): the boxes section prints nothing, and its header is
// left a strip of 5 screen pixels (1.32 mm) without its column titles, as the detail's handler
// makes it; the pieces section follows the detail at 31.4, the products' total after "Total
// Peças:", the lines' pieces section and its total.
TEST_F(ResumoExpedicaoTest, noBoxRowsShrinkTheBoxHeaderAndThePiecesFollowTheTitle)
{
    session->raw(QStringLiteral("DELETE FROM ZEMAR_VEN__ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO NOT IN (6, 7);"));
    const auto pages = imprime(QStringLiteral("10"), true);
    confereDump(pages, QStringLiteral("resumo_sem_caixas"));
    EXPECT_NEAR(resumo->GroupHeaderBand1->Height, 1.32, 0.005);
    for (const report::Component* titulo :
         std::initializer_list<const report::Component*>{resumo->QRLabel13, resumo->QRLabel14, resumo->QRLabel16,
                                                         resumo->QRLabel30, resumo->QRShape6})
        EXPECT_FALSE(titulo->Enabled) << titulo->Name.toStdString();
    EXPECT_EQ(resumo->QRChildBand2->ParentBand, resumo->QRBand3);
    EXPECT_EQ(resumo->QRChildBand1->ParentBand, resumo->QRBand9);
}

// Ninety boxes products run over two pages: the page header and footer (with its page number)
// on each, the boxes' rows continuing under the header of page 2, the footer and total there.
TEST_F(ResumoExpedicaoTest, severalPagesCarryHeaderAndFooterOnEach)
{
    session->raw(QStringLiteral(
        "DELETE FROM ZEMAR_VEN__ITEM_PEDIDO;"
        "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 90)"
        " INSERT INTO ZEMAR_VEN__PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO_PRODUTO, SEQUENCIAL_LINHA,"
        "  PESO_LIQUIDO, ESPECIE_VOLUME) SELECT 5000 + I, 5000 + I, 'PRODUTO ' || printf('%03d', I), 1, 10, 'CX' FROM N;"
        "INSERT INTO ZEMAR_VEN__ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,"
        "  TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, EXPEDIDO)"
        " SELECT 100 + SEQUENCIAL_PRODUTO, 1000, SEQUENCIAL_PRODUTO, 1, 'U', 'L', 0 FROM ZEMAR_VEN__PRODUTO"
        "  WHERE SEQUENCIAL_PRODUTO > 5000;"));
    const auto pages = imprime(QStringLiteral("10"), false);
    confereDump(pages, QStringLiteral("resumo_varias_paginas"));
    ASSERT_EQ(pages.size(), 2u);
    for (size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(linha(pages[i], QStringLiteral("Resumo por Produto")).size(), 1);
        EXPECT_EQ(linha(pages[i], QStringLiteral("Brevanto - Sistemas Corporativos")),
                  (QStringList{"Brevanto - Sistemas Corporativos", "Emissão:", "15/12/2026 14:30:00", "Página:",
                               QString::number(i + 1)}));
    }
}

// The loads are written into the statements' text: anything but numbers joined by "," is refused
// before a statement runs.
TEST_F(ResumoExpedicaoTest, aLoadListThatIsNotJustNumbersIsRefusedBeforeAnyStatementRuns)
{
    const char* const listas[] = {"", "10,", ",10", "10,,11", "10, 11", "10) OR (1=1", "10;DELETE ZEMAR.CLAUSULA_IN",
                                  "-10", "1e3"};
    TF_Relatorio_Resumo_Expedicao pagina(*app);
    for (const char* lista : listas) {
        SCOPED_TRACE(lista);
        const QString falha = failure([&] { pagina.Prepara(QString::fromUtf8(lista), true); });
        EXPECT_TRUE(falha.startsWith(QStringLiteral("A lista de romaneios do resumo não é válida"))) << falha.toStdString();
        for (const db::Query* query : {&pagina.Q_ProdutoCaixa, &pagina.Q_ProdutoPeca, &pagina.Q_LinhaCaixa, &pagina.Q_LinhaPeca})
            EXPECT_FALSE(query->Active()) << query->Name.toStdString();
    }
}

}  // namespace
