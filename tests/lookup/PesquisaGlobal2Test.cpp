// The two field-search dialogs: the condition they write between the markers, title sorts, and
// what variant 5 adds (initial order, ROWID hidden, one hit confirming).
#include "LookupFixture.h"

#include "lookup/C_PesquisaGlobal2.h"
#include "lookup/C_PesquisaGlobal5.h"

#include "db/Query.h"
#include "vcl/ComboBox.h"
#include "vcl/DBGrid.h"
#include "vcl/Edit.h"
#include "vcl/MenuItem.h"
#include "vcl/Panel.h"
#include "vcl/RadioButton.h"
#include "vcl/SpeedButton.h"

namespace {

const QString kClientes = QStringLiteral("select CODIGO_CLIENTE, NOME_FANTAZIA NOME, CIDADE from zemar_fin.cliente");

class PesquisaGlobal2Test : public LookupFixture {
protected:
    void SetUp() override
    {
        LookupFixture::SetUp();
        f2 = app->CreateForm<TF_PesquisaGlobal2>();
        f5 = app->CreateForm<TF_PesquisaGlobal5>();
    }

    // Types value in the value edit and presses Enter there.
    static void pesquisa(TF_PesquisaPorCampo* f, const QString& value)
    {
        f->Word_Search->clear();
        digita(f->Word_Search, value);
        QTest::keyClick(f->Word_Search, Qt::Key_Return);
    }

    // The lines between the statement's closing parenthesis and its end.
    static QStringList depoisDoParentese(const TF_PesquisaPorCampo* f)
    {
        return f->Query->SQL().lines().mid(3);
    }

    TF_PesquisaGlobal2* f2 = nullptr;
    TF_PesquisaGlobal5* f5 = nullptr;
};

}  // namespace

TEST_F(PesquisaGlobal2Test, windowsHaveTheirSizesComparisonsAndSearchButtons)
{
    EXPECT_EQ(f2->windowTitle(), QStringLiteral("Pesquisa "));
    EXPECT_EQ(f2->size(), QSize(705, 440));
    EXPECT_EQ(f2->ComboBox2->Items(), (QStringList{"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}));
    EXPECT_EQ(f2->B_Pesquisa->text(), QStringLiteral("&Pesquisar"));
    EXPECT_EQ(f2->Pesquisar1->Caption(), QStringLiteral("&Pesquisar"));
    EXPECT_TRUE(f2->RadioMaiuscula->isChecked());

    EXPECT_EQ(f5->windowTitle(), QStringLiteral("Pesquisa "));
    EXPECT_EQ(f5->size(), QSize(540, 438));
    EXPECT_EQ(f5->ComboBox2->Items(), (QStringList{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"}));
    EXPECT_EQ(f5->B_Localiza->text(), QStringLiteral("&Localizar"));
    EXPECT_EQ(f5->B_Localiza->toolTip(), QStringLiteral("Localiza um registro"));
    EXPECT_FALSE(f5->B_Localiza->isEnabled());
    EXPECT_EQ(f5->Pesquisar1->Caption(), QStringLiteral("&Localizar"));
    EXPECT_EQ(f5->RadioIdentico->text(), QStringLiteral("&Idêntico"));
}

TEST_F(PesquisaGlobal2Test, predicateQuotesTheTrimmedValueForEachComparison)
{
    struct Case {
        QString operador;
        QString valor;
        QString predicado;
    };
    const Case cases[] = {
        {"Contendo", " SILVA ", "LIKE '%SILVA%' "},
        {"Iniciado", "SILVA", "LIKE 'SILVA%' "},
        {"Finalizado", "SILVA", "LIKE '%SILVA' "},
        {"=", "10", "= '10' "},
        {"<", "10", "< '10' "},
        {"<=", "10", "<= '10' "},
        {">", "10", "> '10' "},
        {">=", "10", ">= '10' "},
        {"<>", "10", "<> '10' "},
        // A quote is doubled inside the literal, so it cannot end it.
        {"=", "D'AVILA", "= 'D''AVILA' "},
        {"Contendo", "' OR '1'='1", "LIKE '%'' OR ''1''=''1%' "},
        // In a LIKE, the value's own % and _ stand for themselves; a backslash then too.
        {"Contendo", "50%", "LIKE '%50\\%%' ESCAPE '\\' "},
        {"Iniciado", "A_B\\C", "LIKE 'A\\_B\\\\C%' ESCAPE '\\' "},
        {"=", "50%", "= '50%' "},
        {"Contendo", "", "LIKE '%%' "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lookup::Predicado(c.operador, c.valor), c.predicado) << c.operador.toStdString() << " " << c.valor.toStdString();
    EXPECT_EQ(lookup::CampoEntreAspas(QStringLiteral("NOME\"X")), QStringLiteral("\"NOME\"\"X\""));
}

TEST_F(PesquisaGlobal2Test, defaultFieldAndOperatorAreSelectedAndTheSearchWritesOneConditionLine)
{
    QString campo;
    QString operador;
    QStringList linhas;
    QStringList codigos;
    const rtl::Variant chosen = [&] {
        QuandoAberta quando(f2, [&] {
            campo = f2->ComboBox1->Text();
            operador = f2->ComboBox2->Text();
            EXPECT_EQ(f2->ActiveControl(), f2->Word_Search);
            pesquisa(f2, QStringLiteral("silva"));
            linhas = depoisDoParentese(f2);
            codigos = coluna(f2->DBGrid1, 0);
            EXPECT_EQ(f2->ActiveControl(), f2->DBGrid1) << "Enter in the search panel moves on to the grid";
            QTest::keyClick(f2->DBGrid1, Qt::Key_Down);
            QTest::keyClick(f2->DBGrid1, Qt::Key_Return);
        });
        return f2->Open(kClientes, 2, 2, 1, pgWordSearch);
    }();
    EXPECT_EQ(campo, QStringLiteral("NOME"));
    EXPECT_EQ(operador, QStringLiteral("Contendo"));
    EXPECT_EQ(linhas, (QStringList{"/* Clausula WHERE */", "WHERE Upper(\"NOME\") LIKE '%SILVA%' ", "/* Clausula ORDER BY */"}));
    EXPECT_EQ(codigos, (QStringList{"1", "2", "4"}));
    EXPECT_EQ(rtl::VarToStr(chosen), QStringLiteral("Açougue Silva"));
    EXPECT_FALSE(f2->Query->Active());
    EXPECT_EQ(f2->Query->SQL().lines().mid(0, 3), (QStringList{"SELECT * FROM (", kClientes, ")"}));
}

TEST_F(PesquisaGlobal2Test, caseModesAndComparisonsGiveTheirLinesAndRows)
{
    struct Case {
        const char* name;
        vcl::RadioButton* TF_PesquisaPorCampo::*mode;
        QString operador;
        QString value;
        QString line;
        QStringList codes;
    };
    const Case cases[] = {
        {"upper case starts with", &TF_PesquisaPorCampo::RadioMaiuscula, "Iniciado", "silva",
         "WHERE Upper(\"NOME\") LIKE 'SILVA%' ", {"1"}},
        {"lower case contains", &TF_PesquisaPorCampo::RadioMinuscula, "Contendo", "SILVA",
         "WHERE Lower(\"NOME\") LIKE '%silva%' ", {"1", "2", "4"}},
        {"as typed contains", &TF_PesquisaPorCampo::RadioIdentico, "Contendo", "Silva",
         "WHERE \"NOME\" LIKE '%Silva%' ", {"2"}},
        {"ends with, blanks dropped", &TF_PesquisaPorCampo::RadioMaiuscula, "Finalizado", " carnes ",
         "WHERE Upper(\"NOME\") LIKE '%CARNES' ", {"1", "5", "7"}},
        {"equal as typed", &TF_PesquisaPorCampo::RadioIdentico, "=", "CASA_DE_CARNES",
         "WHERE \"NOME\" = 'CASA_DE_CARNES' ", {"7"}},
        // Texts compare by their characters' codes: the digit and "AÇOUGUE" come before "B".
        {"less than", &TF_PesquisaPorCampo::RadioMaiuscula, "<", "b", "WHERE Upper(\"NOME\") < 'B' ", {"2", "6"}},
        {"different", &TF_PesquisaPorCampo::RadioMaiuscula, "<>", "silva carnes", "WHERE Upper(\"NOME\") <> 'SILVA CARNES' ",
         {"2", "3", "4", "5", "6", "7", "8", "10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString line;
        QStringList codes;
        QuandoAberta quando(f2, [&] {
            QTest::mouseClick(f2->*c.mode, Qt::LeftButton);
            f2->ComboBox2->SetItemIndex(f2->ComboBox2->findText(c.operador));
            pesquisa(f2, c.value);
            line = f2->Query->SQL()[4];
            codes = coluna(f2->DBGrid1, 0);
        });
        f2->Open(kClientes, 1, 2, 1, pgWordSearch);
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(codes, c.codes);
    }
}

TEST_F(PesquisaGlobal2Test, searchesReplaceTheirConditionAndKeepTheOrderAndTheOrderKeepsTheCondition)
{
    for (TF_PesquisaPorCampo* f : {static_cast<TF_PesquisaPorCampo*>(f2), static_cast<TF_PesquisaPorCampo*>(f5)}) {
        SCOPED_TRACE(f->Name().toStdString());
        QStringList twoSearches;
        QStringList sorted;
        QStringList sortedCodes;
        QStringList searchAfterSort;
        QStringList resorted;
        QuandoAberta quando(f, [&] {
            f->ComboBox2->SetItemIndex(f->ComboBox2->findText(QStringLiteral("Contendo")));
            pesquisa(f, QStringLiteral("silva"));
            pesquisa(f, QStringLiteral("carnes"));
            twoSearches = depoisDoParentese(f);
            clicaTitulo(f->DBGrid1, 1);
            sorted = depoisDoParentese(f);
            sortedCodes = coluna(f->DBGrid1, 0);
            pesquisa(f, QStringLiteral("silva"));
            searchAfterSort = depoisDoParentese(f);
            clicaTitulo(f->DBGrid1, 0);
            resorted = depoisDoParentese(f);
        });
        if (f == f2)
            f2->Open(kClientes, 1, 2, 1, pgWordSearch);
        else
            f5->Open(kClientes, 1, 2, 3, pgWordSearch, QString());
        const QString carnes = QStringLiteral("WHERE Upper(\"NOME\") LIKE '%CARNES%' ");
        const QString silva = QStringLiteral("WHERE Upper(\"NOME\") LIKE '%SILVA%' ");
        EXPECT_EQ(twoSearches, (QStringList{"/* Clausula WHERE */", carnes, "/* Clausula ORDER BY */"}));
        EXPECT_EQ(sorted, (QStringList{"/* Clausula WHERE */", carnes, "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
        EXPECT_EQ(sortedCodes, (QStringList{"7", "5", "1"}));
        EXPECT_EQ(searchAfterSort, (QStringList{"/* Clausula WHERE */", silva, "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
        EXPECT_EQ(resorted,
                  (QStringList{"/* Clausula WHERE */", silva, "/* Clausula ORDER BY */", "ORDER BY \"CODIGO_CLIENTE\""}));
    }
}

TEST_F(PesquisaGlobal2Test, pgSingleShowsNoSearchPanelAndF3DoesNothing)
{
    for (TF_PesquisaPorCampo* f : {static_cast<TF_PesquisaPorCampo*>(f2), static_cast<TF_PesquisaPorCampo*>(f5)}) {
        SCOPED_TRACE(f->Name().toStdString());
        bool panel = true;
        QStringList after;
        int rows = 0;
        QuandoAberta quando(f, [&] {
            panel = f->Panel1->isVisible();
            f->SetActiveControl(f->DBGrid1);
            QTest::keyClick(f->DBGrid1, Qt::Key_F3);
            after = depoisDoParentese(f);
            rows = f->DBGrid1->model()->rowCount();
            QTest::keyClick(f->DBGrid1, Qt::Key_Return);
        });
        const rtl::Variant chosen = f == f2 ? f2->Open(kClientes, 1, 2, 1, pgSingle)
                                            : f5->Open(kClientes, 1, 2, 1, pgSingle, QString());
        EXPECT_FALSE(panel);
        EXPECT_FALSE(f->Pesquisar1->isEnabled());
        EXPECT_EQ(after, (QStringList{"/* Clausula WHERE */", "/* Clausula ORDER BY */"}));
        EXPECT_EQ(rows, 10);
        EXPECT_EQ(rtl::VarToStr(chosen), QStringLiteral("1"));
    }
    EXPECT_EQ(f5->Tag, 0);
}

TEST_F(PesquisaGlobal2Test, enterInTheListsSearchesInVariant2AndConfirmsInVariant5)
{
    QStringList afterEnter;
    bool stillOpen = false;
    QuandoAberta quando2(f2, [&] {
        f2->Word_Search->setText(QStringLiteral("silva"));
        f2->SetActiveControl(f2->ComboBox1);
        QTest::keyClick(f2->ComboBox1, Qt::Key_Return);
        afterEnter = coluna(f2->DBGrid1, 0);
        stillOpen = f2->ModalResult() == vcl::mrNone;
    });
    f2->Open(kClientes, 1, 2, 1, pgWordSearch);
    EXPECT_EQ(afterEnter, (QStringList{"1", "2", "4"}));
    EXPECT_TRUE(stillOpen);

    QuandoAberta quando5(f5, [&] {
        f5->Word_Search->setText(QStringLiteral("silva"));
        f5->SetActiveControl(f5->ComboBox1);
        QTest::keyClick(f5->ComboBox1, Qt::Key_Return);
    });
    const rtl::Variant chosen = f5->Open(kClientes, 1, 2, 3, pgWordSearch, QString());
    EXPECT_EQ(rtl::VarToStr(chosen), QStringLiteral("1")) << "Enter outside the value confirms the first row";
}

TEST_F(PesquisaGlobal2Test, variant5StartsWithIniciadoAndEnablesLocalizarOnlyWithAValue)
{
    QString operador;
    bool enabledEmpty = true;
    bool enabledTyped = false;
    bool selectedAll = false;
    QuandoAberta quando(f5, [&] {
        operador = f5->ComboBox2->Text();
        selectedAll = f5->Word_Search->selectedText() == f5->Word_Search->text() && f5->ActiveControl() == f5->Word_Search;
        f5->Word_Search->clear();
        enabledEmpty = f5->B_Localiza->isEnabled();
        digita(f5->Word_Search, QStringLiteral("x"));
        enabledTyped = f5->B_Localiza->isEnabled();
    });
    f5->Open(kClientes, 1, 2, 1, pgWordSearch, QString());
    EXPECT_EQ(operador, QStringLiteral("Iniciado"));
    EXPECT_TRUE(selectedAll) << "the value has the focus, its text wholly selected";
    EXPECT_FALSE(enabledEmpty);
    EXPECT_TRUE(enabledTyped);
    EXPECT_EQ(f5->Tag, 1);
}

TEST_F(PesquisaGlobal2Test, variant5ConfirmsASingleHitAndStaysOnTheFirstOfSeveral)
{
    // One row: the dialog closes confirmed with it, as if OK had been pressed.
    QuandoAberta one(f5, [&] { pesquisa(f5, QStringLiteral("silvano")); });
    const rtl::Variant chosen = f5->Open(kClientes, 2, 2, 3, pgWordSearch, QString());
    EXPECT_EQ(rtl::VarToStr(chosen), QStringLiteral("FRIGORIFICO SILVANO"));

    // Several: it stays open on the first row, and the focus stays in the value (the abort ends
    // the Enter before it moves on to the grid).
    int recNo = 0;
    int rows = 0;
    bool open = false;
    bool focusInValue = false;
    QuandoAberta several(f5, [&] {
        pesquisa(f5, QStringLiteral("silva"));
        recNo = f5->Query->RecNo();
        rows = f5->Query->RecordCount();
        open = f5->isVisible() && f5->ModalResult() == vcl::mrNone;
        focusInValue = f5->ActiveControl() == f5->Word_Search;
    });
    EXPECT_TRUE(f5->Open(kClientes, 1, 2, 3, pgWordSearch, QString()).isNull());
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(recNo, 1);
    EXPECT_TRUE(open);
    EXPECT_TRUE(focusInValue);

    // None: the dialog stays open with an empty grid.
    int none = -1;
    QuandoAberta empty(f5, [&] {
        pesquisa(f5, QStringLiteral("nobody"));
        none = f5->DBGrid1->model()->rowCount();
        open = f5->ModalResult() == vcl::mrNone;
    });
    f5->Open(kClientes, 1, 2, 3, pgWordSearch, QString());
    EXPECT_EQ(none, 0);
    EXPECT_TRUE(open);
}

TEST_F(PesquisaGlobal2Test, variant5HidesRowidButReturnsItWhenAsked)
{
    // The rowid of the client table is its integer key.
    const QString statement = QStringLiteral("select rowid, NOME_FANTAZIA NOME, CODIGO_CLIENTE from zemar_fin.cliente");
    QStringList fields;
    QString selected;
    bool rowidHidden = false;
    bool nameShown = false;
    QuandoAberta quando(f5, [&] {
        fields = f5->ComboBox1->Items();
        selected = f5->ComboBox1->Text();
        rowidHidden = f5->DBGrid1->isColumnHidden(0);
        nameShown = !f5->DBGrid1->isColumnHidden(1);
        pesquisa(f5, QStringLiteral("d'avila"));
        // Reopened by the search: still hidden.
        rowidHidden = rowidHidden && f5->DBGrid1->isColumnHidden(0);
    });
    const rtl::Variant chosen = f5->Open(statement, 1, 2, 1, pgWordSearch, QString());
    EXPECT_EQ(fields, (QStringList{"NOME", "CODIGO_CLIENTE"}));
    EXPECT_EQ(selected, QStringLiteral("NOME")) << "DefaultField counts ROWID among the fields";
    EXPECT_TRUE(rowidHidden);
    EXPECT_TRUE(nameShown);
    EXPECT_EQ(rtl::VarToStr(chosen), QStringLiteral("5"));
}

TEST_F(PesquisaGlobal2Test, variant5OrderFieldSortsTheFirstRowsAndATitleClickReplacesIt)
{
    QStringList first;
    QStringList lines;
    QStringList clicked;
    QuandoAberta quando(f5, [&] {
        first = coluna(f5->DBGrid1, 0);
        lines = depoisDoParentese(f5);
        clicaTitulo(f5->DBGrid1, 2);
        clicked = depoisDoParentese(f5);
    });
    f5->Open(kClientes, 1, 2, 1, pgWordSearch, QStringLiteral(" NOME "));
    EXPECT_EQ(first, (QStringList{"6", "2", "8", "7", "5", "4", "10", "3", "1", "9"}))
        << "by the names' character codes, the client without a name last";
    EXPECT_EQ(lines, (QStringList{"/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
    EXPECT_EQ(clicked, (QStringList{"/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"CIDADE\""}));
}

// A dialog opened again, from another window, starts clean: no value of the last use (which
// would search this statement's field for it), the caller's default field, no sort arrow.
TEST_F(PesquisaGlobal2Test, aDialogOpenedAgainStartsWithoutTheLastUsesValueAndSort)
{
    for (TF_PesquisaPorCampo* f : {static_cast<TF_PesquisaPorCampo*>(f2), static_cast<TF_PesquisaPorCampo*>(f5)}) {
        SCOPED_TRACE(f->Name().toStdString());
        const auto open = [&](const QString& sql) {
            if (f == f2)
                f2->Open(sql, 1, 2, 1, pgWordSearch);
            else
                f5->Open(sql, 1, 2, 1, pgWordSearch, QString());
        };
        QuandoAberta primeira(f, [&] {
            f->ComboBox1->SetItemIndex(2);
            digita(f->Word_Search, QStringLiteral("ATACADO L"));
            clicaTitulo(f->DBGrid1, 1);
        });
        open(kClientes);
        QString value = QStringLiteral("?");
        QString field;
        bool arrow = true;
        QuandoAberta segunda(f, [&] {
            value = f->Word_Search->text();
            field = f->ComboBox1->Text();
            arrow = f->DBGrid1->horizontalHeader()->isSortIndicatorShown();
        });
        open(QStringLiteral("select SEQUENCIAL_ROMANEIO, DATA from zemar_ven.romaneio"));
        EXPECT_EQ(value, QString());
        EXPECT_EQ(field, QStringLiteral("DATA"));
        EXPECT_FALSE(arrow);
    }
}

// The grid says what it shows: numbers against the right edge, texts against the left, and the
// arrow on the column the rows are sorted by.
TEST_F(PesquisaGlobal2Test, numbersStandRightAndTheSortedColumnCarriesTheArrow)
{
    Qt::Alignment codigo;
    Qt::Alignment nome;
    int arrowAtOpen = -1;
    int arrowAfterClick = -1;
    QuandoAberta quando(f5, [&] {
        const QAbstractItemModel* model = f5->DBGrid1->model();
        codigo = model->index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        nome = model->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        const QHeaderView* header = f5->DBGrid1->horizontalHeader();
        arrowAtOpen = header->isSortIndicatorShown() ? header->sortIndicatorSection() : -1;
        clicaTitulo(f5->DBGrid1, 2);
        arrowAfterClick = header->isSortIndicatorShown() ? header->sortIndicatorSection() : -1;
    });
    f5->Open(kClientes, 1, 2, 1, pgWordSearch, QStringLiteral("NOME"));
    EXPECT_TRUE(codigo & Qt::AlignRight);
    EXPECT_FALSE(nome & Qt::AlignRight);
    EXPECT_EQ(arrowAtOpen, 1) << "the caller's order field";
    EXPECT_EQ(arrowAfterClick, 2);
}

// The load dialog returns a ROWID it does not show: its current cell is on a column the clerk
// sees, at opening and after a search of several rows, so she sees which row Enter returns.
TEST_F(PesquisaGlobal2Test, variant5ShowsItsCurrentRowBesideAHiddenRowid)
{
    const QString statement = QStringLiteral("select rowid, NOME_FANTAZIA NOME, CODIGO_CLIENTE from zemar_fin.cliente");
    QModelIndex atOpen;
    QModelIndex afterSearch;
    QuandoAberta quando(f5, [&] {
        atOpen = f5->DBGrid1->currentIndex();
        pesquisa(f5, QStringLiteral("silva"));
        afterSearch = f5->DBGrid1->currentIndex();
    });
    f5->Open(statement, 1, 2, 3, pgWordSearch, QString());
    for (const QModelIndex& current : {atOpen, afterSearch}) {
        ASSERT_TRUE(current.isValid());
        EXPECT_EQ(current.row(), 0);
        EXPECT_EQ(current.column(), 1) << "the first column shown";
    }
}

// "&Localizar" disabled looks disabled: the navy of the bar's captions is for buttons that act.
TEST_F(PesquisaGlobal2Test, aDisabledSearchButtonDoesNotLookEnabled)
{
    const QPalette palette = f5->B_Localiza->palette();
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::ButtonText), QColor(0, 0, 128));
    EXPECT_NE(palette.color(QPalette::Disabled, QPalette::ButtonText), QColor(0, 0, 128));
}
