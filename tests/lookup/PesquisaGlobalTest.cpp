// The search dialog over the caller's whole statement: patterns, confirmation, title sorts.
#include "LookupFixture.h"

#include "lookup/C_PesquisaGlobal.h"

#include "db/Query.h"
#include "vcl/DBGrid.h"
#include "vcl/Edit.h"
#include "vcl/MenuItem.h"
#include "vcl/Panel.h"
#include "vcl/RadioButton.h"
#include "vcl/SpeedButton.h"

namespace {

const QString kClientes = QStringLiteral(
    "select CODIGO_CLIENTE, NOME_FANTAZIA NOME\n"
    "from zemar_fin.cliente\n"
    "where upper(NOME_FANTAZIA) like :WordSearch");

class PesquisaGlobalTest : public LookupFixture {
protected:
    void SetUp() override
    {
        LookupFixture::SetUp();
        f = app->CreateForm<TF_PesquisaGlobal>();
    }

    // Opens the dialog on statement; action runs while it is shown.
    rtl::Variant abre(const QString& statement, const std::function<void()>& action, int resultField = 1,
                      bool wordSearch = true)
    {
        f->Query->SQL().SetText(statement);
        f->ResultField = resultField;
        f->WordSearch = wordSearch;
        QuandoAberta quando(f, action);
        return f->Open();
    }

    // Types text in the search edit and presses Enter there, as a clerk searches.
    void pesquisa(const QString& text)
    {
        digita(f->Word_Search, text);
        QTest::keyClick(f->Word_Search, Qt::Key_Return);
    }

    QStringList codigos() const { return coluna(f->DBGrid1, 0); }

    TF_PesquisaGlobal* f = nullptr;
};

}  // namespace

TEST_F(PesquisaGlobalTest, windowHasItsCaptionSizeModesAndKeys)
{
    EXPECT_EQ(f->Name(), QStringLiteral("F_PesquisaGlobal"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Pesquisa "));
    EXPECT_EQ(f->size(), QSize(426, 336));
    EXPECT_EQ(f->Word_Search->text(), QStringLiteral("%")) << "design text, emptied on show";
    EXPECT_TRUE(f->RadioButton1->isChecked());
    EXPECT_EQ(f->RadioButton1->text(), QStringLiteral("Conteúdo"));
    EXPECT_EQ(f->RadioButton2->toolTip(), QStringLiteral("Considera o início do campo para executar a pesquisa"));
    EXPECT_EQ(f->RadioButton3->text(), QStringLiteral("Finalizado por"));
    EXPECT_EQ(f->Pesquisar1->ShortCut(), QKeySequence(Qt::Key_F3));
    EXPECT_EQ(f->OK1->ShortCut(), QKeySequence(Qt::Key_Return));
    EXPECT_EQ(f->Cancela1->ShortCut(), QKeySequence(Qt::Key_Escape));
    EXPECT_EQ(f->Pesquisar2->ShortCut(), QKeySequence(Qt::Key_Return));
    EXPECT_EQ(f->Query->DatabaseName(), QStringLiteral("Data_Base"));
}

TEST_F(PesquisaGlobalTest, eachModeSearchesItsPatternOfTheTrimmedUpperCaseWord)
{
    struct Case {
        const char* name;
        int mode;  // 1, 2, 3: the radio button
        QString typed;
        QString pattern;
        QStringList codes;
    };
    const QStringList comNome = {"1", "2", "3", "4", "5", "6", "7", "8", "10"};
    const Case cases[] = {
        // An empty word lists every row whose compared value is not null (9 has none).
        {"contains nothing", 1, QString(), QStringLiteral("%%"), comNome},
        {"starts with nothing", 2, QString(), QStringLiteral("%"), comNome},
        {"ends with nothing", 3, QString(), QStringLiteral("%"), comNome},
        {"blanks around the word are dropped", 2, QStringLiteral("  silva  "), QStringLiteral("SILVA%"), {"1"}},
        {"contains", 1, QStringLiteral("silva"), QStringLiteral("%SILVA%"), {"1", "2", "4"}},
        {"ends with", 3, QStringLiteral("silva"), QStringLiteral("%SILVA"), {"2"}},
        // The column is raised by the database with its accents; the word must be too.
        {"accented letters are raised", 1, QStringLiteral("çougue"), QStringLiteral("%ÇOUGUE%"), {"2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString pattern;
        QStringList codes;
        const rtl::Variant chosen = abre(kClientes + QStringLiteral("\norder by CODIGO_CLIENTE"), [&] {
            vcl::RadioButton* radios[] = {f->RadioButton1, f->RadioButton2, f->RadioButton3};
            QTest::mouseClick(radios[c.mode - 1], Qt::LeftButton);
            pesquisa(c.typed);
            pattern = f->Query->ParamByName(QStringLiteral("WordSearch")).AsString();
            codes = codigos();
            EXPECT_EQ(f->ActiveControl(), f->DBGrid1) << "Enter in the search panel moves on to the grid";
            QTest::keyClick(f->DBGrid1, Qt::Key_Return);
        });
        EXPECT_EQ(pattern, c.pattern);
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(rtl::VarToStr(chosen), c.codes.value(0)) << "Enter in the grid confirms the first row";
    }
}

TEST_F(PesquisaGlobalTest, showingEmptiesTheWordAndListsEveryRowWithAName)
{
    QStringList codes;
    QString typed = QStringLiteral("not yet shown");
    abre(kClientes + QStringLiteral("\norder by CODIGO_CLIENTE"), [&] {
        typed = f->Word_Search->text();
        codes = codigos();
        EXPECT_EQ(f->ActiveControl(), f->Word_Search);
        EXPECT_TRUE(f->Panel1->isVisible());
    });
    EXPECT_EQ(typed, QString());
    EXPECT_EQ(codes.size(), 9);
    EXPECT_FALSE(f->Query->Active()) << "Open closes the query";
}

TEST_F(PesquisaGlobalTest, confirmingFillsResultsAndCancellingKeepsThem)
{
    const QString statement = kClientes + QStringLiteral("\norder by CODIGO_CLIENTE");
    // Two rows down, then Enter in the grid: the third row, whose field 2 is returned.
    const rtl::Variant chosen = abre(statement, [&] {
        QTest::keyClick(f->Word_Search, Qt::Key_Return);
        QTest::keyClick(f->DBGrid1, Qt::Key_Down);
        QTest::keyClick(f->DBGrid1, Qt::Key_Down);
        QTest::keyClick(f->DBGrid1, Qt::Key_Return);
    }, 2);
    EXPECT_EQ(rtl::VarToStr(chosen), QStringLiteral("MERCADO BOM PRECO"));
    ASSERT_EQ(f->Results.size(), 2u);
    EXPECT_EQ(rtl::VarToStr(f->GetResults(1)), QStringLiteral("3"));

    // Esc in the grid cancels: Null, and the earlier row still answers.
    const rtl::Variant cancelled = abre(statement, [&] {
        f->SetActiveControl(f->DBGrid1);
        QTest::keyClick(f->DBGrid1, Qt::Key_Escape);
    });
    EXPECT_TRUE(cancelled.isNull());
    EXPECT_EQ(rtl::VarToStr(f->GetResults(1)), QStringLiteral("3"));
    EXPECT_EQ(rtl::VarToStr(f->GetResults(2)), QStringLiteral("MERCADO BOM PRECO"));

    // A double click on a row confirms it; the Cancela button cancels.
    const rtl::Variant clicked = abre(statement, [&] {
        const QRect cell = f->DBGrid1->visualRect(f->DBGrid1->model()->index(1, 0));
        // A double click arrives after the press and release of its first click.
        QTest::mouseClick(f->DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(f->DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
    });
    EXPECT_EQ(rtl::VarToStr(clicked), QStringLiteral("2"));
    EXPECT_TRUE(abre(statement, [&] { QTest::mouseClick(f->B_Cancela, Qt::LeftButton); }).isNull());
}

TEST_F(PesquisaGlobalTest, f3InTheGridSearchesAgainOnlyWhenTheWordSearchIsOn)
{
    QStringList codes;
    abre(kClientes + QStringLiteral("\norder by CODIGO_CLIENTE"), [&] {
        digita(f->Word_Search, QStringLiteral("carnes"));
        f->SetActiveControl(f->DBGrid1);
        QTest::keyClick(f->DBGrid1, Qt::Key_F3);
        codes = codigos();
    });
    EXPECT_EQ(codes, (QStringList{"1", "5", "7"}));

    // Without the word search the panel is hidden and the statement needs no parameter.
    bool panel = true;
    int rows = 0;
    abre(QStringLiteral("select CODIGO_CLIENTE from zemar_fin.cliente"), [&] {
        panel = f->Panel1->isVisible();
        QTest::keyClick(f->DBGrid1, Qt::Key_F3);
        rows = f->DBGrid1->model()->rowCount();
    }, 1, false);
    EXPECT_FALSE(panel);
    EXPECT_FALSE(f->Pesquisar1->isEnabled());
    EXPECT_EQ(rows, 10);
}

TEST_F(PesquisaGlobalTest, titleClicksSortAscendingThenDescendingAndKeepTheCallersCondition)
{
    struct Step {
        const char* name;
        int column;
        QString order;  // what the statement ends with
        QStringList codes;
    };
    // Names sort by their characters' codes: the digit first, "Açougue" before "BAR" on its first
    // letter; 9, without a name, is not listed.
    const Step steps[] = {
        {"first click on NOME sorts ascending", 1, QStringLiteral(" order by \"NOME\" ASC /* ORDER ASC */"),
         {"6", "2", "8", "7", "5", "4", "10", "3", "1"}},
        {"second click on NOME sorts descending", 1, QStringLiteral(" order by \"NOME\" DESC /* ORDER DESC */"),
         {"1", "3", "10", "4", "5", "7", "8", "2", "6"}},
        {"third click ascending again", 1, QStringLiteral(" order by \"NOME\" ASC /* ORDER ASC */"),
         {"6", "2", "8", "7", "5", "4", "10", "3", "1"}},
        {"another column starts ascending", 0, QStringLiteral(" order by \"CODIGO_CLIENTE\" ASC /* ORDER ASC */"),
         {"1", "2", "3", "4", "5", "6", "7", "8", "10"}},
    };
    abre(kClientes, [&] {
        int clicks = 0;
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            clicaTitulo(f->DBGrid1, step.column);
            const QString sql = f->Query->SQL().Text();
            // The caller's condition stays, without the line end that closed the statement; the
            // text before "where" keeps the blank written before it last time, so each click
            // adds one.
            EXPECT_EQ(sql, QStringLiteral("select CODIGO_CLIENTE, NOME_FANTAZIA NOME\r\nfrom zemar_fin.cliente\r\n")
                               + QString(++clicks, u' ')
                               + QStringLiteral("where upper(NOME_FANTAZIA) like :WordSearch") + step.order
                               + QStringLiteral("\r\n"));
            EXPECT_EQ(codigos(), step.codes);
        }
        // A search after a sort keeps it.
        clicaTitulo(f->DBGrid1, 1);
        pesquisa(QStringLiteral("silva"));
        EXPECT_EQ(codigos(), (QStringList{"2", "4", "1"}));
    });
}

TEST_F(PesquisaGlobalTest, aFailingResortShowsErroNoFiltroAndRestoresTheRows)
{
    // "where" is found inside the alias first: the cut statement cannot run.
    const QString statement = QStringLiteral(
        "select CODIGO_CLIENTE, CIDADE somewhere\nfrom zemar_fin.cliente\nwhere upper(NOME_FANTAZIA) like :WordSearch\n"
        "order by CODIGO_CLIENTE");
    QStringList before;
    QStringList after;
    QString sql;
    bool open = false;
    const QStringList messages = mensagens([&] {
        abre(statement, [&] {
            before = codigos();
            clicaTitulo(f->DBGrid1, 1);
            after = codigos();
            sql = f->Query->SQL().Text();
            open = f->isVisible() && f->ModalResult() == vcl::mrNone;
        });
    });
    EXPECT_EQ(messages, (QStringList{QStringLiteral("[error] Erro: Erro no filtro! -> OK")}));
    EXPECT_EQ(after, before);
    EXPECT_EQ(after.size(), 9);
    EXPECT_EQ(sql, QString(statement).replace(u'\n', QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    EXPECT_TRUE(open) << "the dialog stays open after the silent abort";
}

TEST_F(PesquisaGlobalTest, anOrderClauseOfTheCallerIsReplacedAndAnExactlyQuotedOneIsDropped)
{
    QString replaced;
    abre(kClientes + QStringLiteral("\norder by CODIGO_CLIENTE"), [&] {
        clicaTitulo(f->DBGrid1, 1);
        replaced = f->Query->SQL().Text();
    });
    EXPECT_TRUE(replaced.endsWith(QStringLiteral(" where upper(NOME_FANTAZIA) like :WordSearch order by \"NOME\" ASC /* ORDER ASC */\r\n")))
        << replaced.toStdString();

    QString dropped;
    abre(kClientes + QStringLiteral("\norder by \"NOME\""), [&] {
        clicaTitulo(f->DBGrid1, 1);
        dropped = f->Query->SQL().Text();
    });
    EXPECT_TRUE(dropped.endsWith(QStringLiteral(" where upper(NOME_FANTAZIA) like :WordSearch\r\n"))) << dropped.toStdString();
}
