// The multi-select search of the report filters: active and inactive rows, ticks kept on the
// fetched rows, what Open returns, and the parameters reset after every use.
#include "LookupFixture.h"

#include "lookup/C_PesquisaGlobal5Report.h"

#include "cx/GridTableView.h"
#include "db/Query.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/MenuItem.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"

#include <QImage>
#include <QStyleOptionViewItem>

namespace {

const QString kLinhas = QStringLiteral("select CODIGO_LINHA, DESCRICAO, ATIVO from zemar_ven.linha");
const QString kMarcaveis = QStringLiteral("select 0 SEL, CODIGO_LINHA, DESCRICAO from zemar_ven.linha");

class PesquisaGlobal5ReportTest : public LookupFixture {
protected:
    void SetUp() override
    {
        LookupFixture::SetUp();
        // Product lines, two of them inactive.
        session->raw(QStringLiteral(
            "INSERT INTO ZEMAR_VEN__LINHA (SEQUENCIAL_LINHA, CODIGO_LINHA, DESCRICAO, ATIVO) VALUES"
            " (1, 10, 'BOVINOS', 1), (2, 20, 'SUINOS', 1), (3, 30, 'BOVINOS EXPORTACAO', 0),"
            " (4, 40, 'AVES', 1), (5, 50, 'OVINOS', 0);"));
        f = app->CreateForm<TF_PesquisaGlobal5Report>();
        f->Word_Search->clear();
    }

    // Opens the dialog on sql (multi-selection when multipla); action runs while it is shown.
    std::optional<QStringList> abre(const QString& sql, bool multipla, const std::function<void()>& action)
    {
        f->parametrosPesquisa.Sql = sql;
        f->parametrosPesquisa.utilizaMultiplasSelecao = multipla;
        QuandoAberta quando(f, action);
        return f->Open();
    }

    cx::GridTableView* grade() const { return f->cxGrid1DBTableView1; }
    // The second column: the code in both modes (after SEL, or after the hidden check box).
    QStringList codigos() const
    {
        QStringList texts;
        for (int row = 0; row < grade()->model()->rowCount(); ++row)
            texts << grade()->CellText(row, 1);
        return texts;
    }
    QStringList marcas() const
    {
        QStringList texts;
        for (int row = 0; row < grade()->model()->rowCount(); ++row)
            texts << grade()->CellText(row, 0);
        return texts;
    }

    // A click on the check box of row, where the user ticks it.
    void clicaMarca(int row) const
    {
        QStyleOptionViewItem option;
        option.initFrom(grade());
        option.rect = grade()->visualRect(grade()->model()->index(row, 0));
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        option.widget = grade();
        const QRect box = grade()->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, grade());
        QTest::mouseClick(grade()->viewport(), Qt::LeftButton, {}, box.center());
    }

    TF_PesquisaGlobal5Report* f = nullptr;
};

bool temCor(const QImage& image, const QRect& rect, const std::function<bool(QColor)>& wanted)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (wanted(image.pixelColor(x, y)))
                return true;
    return false;
}

}  // namespace

TEST_F(PesquisaGlobal5ReportTest, windowHasItsPanelsButtonsAndElevenColumns)
{
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Pesquisa "));
    EXPECT_EQ(f->size(), QSize(526, 380));
    EXPECT_EQ(f->B_OK->width(), 65);
    EXPECT_FALSE(f->B_Localiza->isEnabled());
    EXPECT_EQ(f->B_Localiza->toolTip(), QStringLiteral("Localiza um registro"));
    EXPECT_EQ(f->ComboBox2->Items(), (QStringList{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"}));
    EXPECT_EQ(f->b_SelecionarTodos->toolTip(), QStringLiteral("Selecionar Todos"));
    EXPECT_EQ(f->b_DesmarcarTodos->toolTip(), QStringLiteral("Desmarcar Todos"));
    EXPECT_EQ(f->b_InverterSelecao->toolTip(), QStringLiteral("Inverter Seleção"));
    EXPECT_EQ(f->b_InverterSelecao->size(), QSize(28, 27));
    EXPECT_TRUE(f->chkAtivos->isChecked());
    EXPECT_FALSE(f->chkInativos->isChecked());
    EXPECT_EQ(f->Pesquisar1->ShortCut(), QKeySequence(Qt::Key_F3));
    EXPECT_EQ(f->Localizar1->ShortCut(), QKeySequence(Qt::Key_Return));
    ASSERT_EQ(grade()->ColumnCount(), 11);
    EXPECT_TRUE(grade()->Columns(0).checkBox);
    EXPECT_EQ(grade()->columnWidth(0), 41);
    EXPECT_FALSE(grade()->ColumnVisible(10));
    // Reset at creation.
    EXPECT_EQ(f->parametrosPesquisa.ResultField.toInt(), 1);
    EXPECT_EQ(f->parametrosPesquisa.DefaultField.toInt(), 2);
    EXPECT_EQ(f->parametrosPesquisa.DefaultOperator.toInt(), 3);
    EXPECT_EQ(f->parametrosPesquisa.Style, pgWordSearch);
}

TEST_F(PesquisaGlobal5ReportTest, theActiveFlagIsFoundWithoutBeingNamedAndFiltersTheRows)
{
    QStringList first;
    QString lastLine;
    bool panel = false;
    QStringList afterUncheck;
    QStringList messages;
    QStringList inactive;
    QStringList both;
    QStringList fields;
    abre(kLinhas, false, [&] {
        panel = f->pnlAtivo->isVisible();
        first = codigos();
        lastLine = f->Query->SQL().lines().last();
        fields = f->ComboBox1->Items();
        messages = mensagens([&] { QTest::mouseClick(f->chkAtivos, Qt::LeftButton); });
        afterUncheck = codigos();
        QTest::mouseClick(f->chkInativos, Qt::LeftButton);
        inactive = codigos();
        QTest::mouseClick(f->chkAtivos, Qt::LeftButton);
        both = codigos();
    });
    EXPECT_TRUE(panel);
    EXPECT_EQ(fields, (QStringList{"CODIGO_LINHA", "DESCRICAO"})) << "the active flag is no field to search in";
    EXPECT_EQ(first, (QStringList{"10", "20", "40"}));
    EXPECT_EQ(lastLine, QStringLiteral(" AND \"ATIVO\" = 1 "));
    EXPECT_EQ(messages, (QStringList{QStringLiteral("[information] Informação: Informe uma das situações, \"Ativo\" ou \"Inativo\" ! -> OK")}));
    EXPECT_EQ(afterUncheck, first) << "the rows stay as they were";
    EXPECT_EQ(inactive, (QStringList{"30", "50"}));
    EXPECT_EQ(both, (QStringList{"10", "20", "30", "40", "50"}));
}

TEST_F(PesquisaGlobal5ReportTest, inactiveRowsAreRedAndTheCurrentRowWhiteOnDarkBlue)
{
    QImage image;
    QRect current;
    QRect activeRow;
    QRect inactiveRow;
    abre(kLinhas, false, [&] {
        QTest::mouseClick(f->chkInativos, Qt::LeftButton);
        grade()->resize(400, 200);
        current = grade()->visualRect(grade()->model()->index(0, 2));
        activeRow = grade()->visualRect(grade()->model()->index(1, 2));
        inactiveRow = grade()->visualRect(grade()->model()->index(2, 2));
        image = grade()->viewport()->grab().toImage();
    });
    ASSERT_FALSE(image.isNull());
    const auto red = [](QColor c) { return c.red() > 180 && c.green() < 90 && c.blue() < 90; };
    const auto darkBlue = [](QColor c) { return c == QColor(10, 36, 106); };
    const auto white = [](QColor c) { return c == QColor(Qt::white); };
    const auto dark = [](QColor c) { return c.lightness() < 90 && !(c.red() > 180); };
    EXPECT_TRUE(temCor(image, current, darkBlue));
    EXPECT_TRUE(temCor(image, current, white)) << "white text";
    EXPECT_TRUE(temCor(image, inactiveRow, red)) << "BOVINOS EXPORTACAO is inactive";
    EXPECT_FALSE(temCor(image, activeRow, red)) << "SUINOS is active";
    EXPECT_TRUE(temCor(image, activeRow, dark)) << "black text";
}

TEST_F(PesquisaGlobal5ReportTest, multiSelectionReturnsTheTickedRowsInRowOrder)
{
    QString header;
    QStringList fields;
    const auto chosen = abre(kMarcaveis + QStringLiteral(" where CODIGO_LINHA <= 30"), true, [&] {
        header = grade()->model()->headerData(0, Qt::Horizontal).toString();
        fields = f->ComboBox1->Items();
        clicaMarca(2);
        clicaMarca(0);
        QTest::mouseClick(f->B_OK, Qt::LeftButton);
    });
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, (QStringList{"10", "30"}));
    EXPECT_EQ(header, QString()) << "the check-box column has no heading";
    EXPECT_EQ(fields, (QStringList{"CODIGO_LINHA", "DESCRICAO"})) << "SEL is no field to search in";
    EXPECT_EQ(f->parametrosPesquisa.Sql, QString()) << "reset after use";
    EXPECT_FALSE(f->parametrosPesquisa.utilizaMultiplasSelecao);
}

TEST_F(PesquisaGlobal5ReportTest, aResultOfOneRowIsReturnedUnticked)
{
    bool open = false;
    const auto chosen = abre(kMarcaveis + QStringLiteral(" where CODIGO_LINHA = 20"), true, [&] {
        open = f->isVisible() && f->ModalResult() == vcl::mrNone;
        QTest::keyClick(grade(), Qt::Key_Return);
    });
    EXPECT_TRUE(open) << "a single hit of the first search does not close the dialog";
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, (QStringList{"20"}));
}

TEST_F(PesquisaGlobal5ReportTest, aDoubleClickTicksTheRowAndConfirms)
{
    const auto chosen = abre(kMarcaveis, true, [&] {
        clicaMarca(0);
        const QRect cell = grade()->visualRect(grade()->model()->index(3, 2));
        QTest::mouseClick(grade()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grade()->viewport(), Qt::LeftButton, {}, cell.center());
    });
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, (QStringList{"10", "40"}));
}

TEST_F(PesquisaGlobal5ReportTest, allNoneAndInvertTickTheFetchedRowsOnly)
{
    QStringList inverted;
    QStringList all;
    QStringList none;
    int recNo = 0;
    const auto chosen = abre(kMarcaveis + QStringLiteral(" where CODIGO_LINHA <= 40"), true, [&] {
        QTest::keyClick(grade(), Qt::Key_Down);
        clicaMarca(1);
        QTest::mouseClick(f->b_InverterSelecao, Qt::LeftButton);
        inverted = marcas();
        recNo = f->Query->RecNo();
        QTest::mouseClick(f->b_SelecionarTodos, Qt::LeftButton);
        all = marcas();
        QTest::mouseClick(f->b_DesmarcarTodos, Qt::LeftButton);
        none = marcas();
        QTest::mouseClick(f->b_InverterSelecao, Qt::LeftButton);
        clicaMarca(1);
        QTest::mouseClick(f->B_OK, Qt::LeftButton);
    });
    EXPECT_EQ(inverted, (QStringList{"1", "0", "1", "1"}));
    EXPECT_EQ(recNo, 2) << "the cursor stays where it was";
    EXPECT_EQ(all, (QStringList{"1", "1", "1", "1"}));
    EXPECT_EQ(none, (QStringList{"0", "0", "0", "0"}));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, (QStringList{"10", "30", "40"}));
}

TEST_F(PesquisaGlobal5ReportTest, aNewSearchClearsTheTicks)
{
    QStringList ticked;
    QStringList after;
    abre(kMarcaveis, true, [&] {
        QTest::mouseClick(f->b_SelecionarTodos, Qt::LeftButton);
        ticked = marcas();
        f->ComboBox2->SetItemIndex(2);
        digita(f->Word_Search, QStringLiteral("inos"));
        QTest::keyClick(f->Word_Search, Qt::Key_Return);
        after = marcas();
    });
    EXPECT_EQ(ticked, (QStringList{"1", "1", "1", "1", "1"}));
    EXPECT_EQ(after, (QStringList{"0", "0", "0", "0"})) << "all but AVES found again, unticked";
}

TEST_F(PesquisaGlobal5ReportTest, singleModeReturnsTheRowUnderTheCursor)
{
    const auto chosen = abre(kLinhas, false, [&] {
        QTest::keyClick(grade(), Qt::Key_Down);
        QTest::keyClick(grade(), Qt::Key_Down);
        QTest::keyClick(grade(), Qt::Key_Return);
    });
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, (QStringList{"40"}));
}

TEST_F(PesquisaGlobal5ReportTest, cancellingOrFailingReturnsNoneAndResetsTheParameters)
{
    // Cancelled with Esc.
    f->parametrosPesquisa.ResultField = 2;
    EXPECT_FALSE(abre(kLinhas, false, [&] { QTest::keyClick(grade(), Qt::Key_Escape); }));
    EXPECT_EQ(f->parametrosPesquisa.ResultField.toInt(), 1);
    EXPECT_EQ(f->parametrosPesquisa.nomeCampoAtivo, QString());

    // After any Open, a second one without parameters runs without a statement: none, no message.
    bool shown = false;
    QStringList messages = mensagens([&] {
        QuandoAberta quando(f, [&] { shown = true; });
        EXPECT_FALSE(f->Open());
    });
    EXPECT_FALSE(shown);
    EXPECT_EQ(messages, QStringList());

    // More fields than the grid has columns, and an invalid statement: swallowed alike.
    const QString onze = QStringLiteral(
        "select 1 A, 2 B, 3 C, 4 D, 5 E, 6 F, 7 G, 8 H, 9 I, 10 J, 11 K from dual");
    for (const QString& sql : {onze, QStringLiteral("select nothing from nowhere")}) {
        messages = mensagens([&] { EXPECT_FALSE(abre(sql, false, [&] { shown = true; })); });
        EXPECT_FALSE(shown);
        EXPECT_EQ(messages, QStringList());
        EXPECT_EQ(f->parametrosPesquisa.Sql, QString());
    }
}

TEST_F(PesquisaGlobal5ReportTest, columnsAreBoundByPositionAndTheUnusedOnesHidden)
{
    std::vector<bool> visible;
    QStringList titles;
    bool stretched = false;
    abre(kLinhas, false, [&] {
        for (int column = 0; column < 11; ++column) {
            visible.push_back(grade()->ColumnVisible(column));
            titles << grade()->model()->headerData(column, Qt::Horizontal).toString();
        }
        stretched = grade()->ColumnAutoWidth();
    });
    EXPECT_EQ(visible, (std::vector<bool>{false, true, true, false, false, false, false, false, false, false, false}));
    EXPECT_EQ(titles.mid(1, 3), (QStringList{"CODIGO_LINHA", "DESCRICAO", "ATIVO"}));
    EXPECT_TRUE(stretched) << "two fields to search in: the columns fill the grid";

    // Four fields to search in: each column as wide as its contents, the first at least 50.
    abre(QStringLiteral("select 0 SEL, CODIGO_LINHA, DESCRICAO, LOCAL_EMBARQUE, HABILITA_PEPS from zemar_ven.linha"), true,
         [&] {
             stretched = grade()->ColumnAutoWidth();
             visible.clear();
             for (int column = 0; column < 11; ++column)
                 visible.push_back(grade()->ColumnVisible(column));
         });
    EXPECT_FALSE(stretched);
    EXPECT_GE(grade()->columnWidth(1), 50);
    EXPECT_EQ(visible, (std::vector<bool>{true, true, true, true, true, false, false, false, false, false, false}));
}

TEST_F(PesquisaGlobal5ReportTest, ticksAndReturnsReachTheRowsTheGridHasNotShownYet)
{
    // More product lines than the dialog reads when it opens.
    const int linhas = 2 * db::Query::kPacketRows + 5;
    session->raw(QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 6 UNION ALL SELECT I + 1 FROM N WHERE I < %1)"
                                " INSERT INTO ZEMAR_VEN__LINHA (SEQUENCIAL_LINHA, CODIGO_LINHA, DESCRICAO, ATIVO)"
                                " SELECT I, I * 10, 'LINHA ' || I, 1 FROM N;")
                     .arg(linhas));
    int shownAtOpen = 0;
    const auto chosen = abre(kMarcaveis, true, [&] {
        shownAtOpen = grade()->model()->rowCount();
        QTest::mouseClick(f->b_SelecionarTodos, Qt::LeftButton);
        clicaMarca(0);
        QTest::mouseClick(f->B_OK, Qt::LeftButton);
    });
    EXPECT_EQ(shownAtOpen, db::Query::kPacketRows) << "the first rows only, until they are needed";
    QStringList expected;
    for (int linha = 2; linha <= linhas; ++linha)
        expected << QString::number(linha * 10);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, expected) << "every row ticked but the first, in row order";
}

// A click on a column title sorts the rows by it, shows the arrow there, and keeps the ticks on
// the rows that had them; the next use starts again in the statement's own order.
TEST_F(PesquisaGlobal5ReportTest, aTitleClickSortsByTheColumnAndKeepsTheTicks)
{
    QStringList codes;
    QStringList ticks;
    int arrow = -1;
    const auto chosen = abre(kMarcaveis, true, [&] {
        clicaMarca(0);
        clicaMarca(3);
        QTest::mouseClick(grade()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(grade()->horizontalHeader()->sectionViewportPosition(2) + 5, 5));
        codes = codigos();
        ticks = marcas();
        arrow = grade()->horizontalHeader()->isSortIndicatorShown() ? grade()->horizontalHeader()->sortIndicatorSection() : -1;
        QTest::mouseClick(f->B_OK, Qt::LeftButton);
    });
    EXPECT_EQ(codes, (QStringList{"40", "10", "30", "50", "20"})) << "by description";
    EXPECT_EQ(ticks, (QStringList{"1", "1", "0", "0", "0"}));
    EXPECT_EQ(arrow, 2);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, (QStringList{"40", "10"}));

    QStringList again;
    bool arrowAgain = true;
    QString value = QStringLiteral("?");
    abre(kMarcaveis, true, [&] {
        again = codigos();
        arrowAgain = grade()->horizontalHeader()->isSortIndicatorShown();
        value = f->Word_Search->text();
    });
    EXPECT_EQ(again, (QStringList{"10", "20", "30", "40", "50"}));
    EXPECT_FALSE(arrowAgain);
    EXPECT_EQ(value, QString());
}

// Opened again from another window, the dialog does not search the new statement for the value
// typed in the last use.
TEST_F(PesquisaGlobal5ReportTest, aDialogOpenedAgainDoesNotSearchForTheLastValue)
{
    abre(kLinhas, false, [&] { digita(f->Word_Search, QStringLiteral("ATACADO L")); });
    QStringList codes;
    abre(kLinhas, false, [&] { codes = codigos(); });
    EXPECT_EQ(codes, (QStringList{"10", "20", "40"})) << "every active line";
}
