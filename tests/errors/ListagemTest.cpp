// The listing of the accounting inconsistencies, alone and as the error dialog opens it.
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "errors/U_Erro.h"
#include "QuandoListagemAberta.h"

#include "../erp/RoutineFixture.h"

#include "cx/GridTableView.h"
#include "../support/StatementFile.h"
#include "db/Query.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/FormatDateTime.h"
#include "vcl/Application.h"
#include "vcl/DialogProvider.h"
#include "vcl/Panel.h"
#include "vcl/GlobalPrinter.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"
#include "report/BuilderReport.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace {

const QString kSetEmpresa = QStringLiteral("BEGIN ZEMAR.PKG_ZEMAR.SET_EMPRESA(:empresa); END;");

// What the listing showed while it was open.
struct Listed {
    bool modal = false;
    int rows = 0;
    QStringList keys;
    QString footer;
};

class ListagemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = std::make_unique<vcl::Application>(QStringLiteral("ZemarLib"));
        vcl::DialogProvider::instance().SetUnattended({});
        session = std::make_unique<ErpSession>(QStringLiteral("vendas01"));
        session->raw(QStringLiteral(
            "INSERT INTO ZEMAR_FIS__EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES"
            " (1, 'Frigorífico Serra Azul Ltda'), (2, 'Distribuidora Campo Verde S/A');"));
    }
    void TearDown() override
    {
        session.reset();
        app.reset();
    }

    void empresa(int code) { session->exec(kSetEmpresa, {{QStringLiteral("empresa"), rtl::Variant(code)}}); }

    // Three rows out of order: two on the same day with different kinds, one long description.
    void inconsistencias(const QString& longa)
    {
        session->raw(QStringLiteral(
                         "INSERT INTO ZEMAR_FIS__INCONSISTENCIA_CONTABILIZACAO"
                         " (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) VALUES"
                         " (1, 45367, 501, 'NOTA SAIDA', 'NF 1201', 'Conta do cliente não cadastrada'),"
                         " (1, 45367, 502, 'DUPLICATA', 'DP 77/1', '%1'),"
                         " (2, 45366, 503, 'NOTA ENTRADA', 'NF 88', 'Histórico padrão ausente');")
                         .arg(longa));
    }

    int forms() const { return app->FormCount(); }
    static void freeReleased() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    TF_ProcessarContabilizacaoInconsistencia* create()
    {
        return app->CreateForm<TF_ProcessarContabilizacaoInconsistencia>();
    }

    // Runs the listing entry; while a listing is open records it and closes it through B_Sair.
    std::optional<Listed> abre()
    {
        std::optional<Listed> listed;
        QuandoListagemAberta fecha([&](TF_ProcessarContabilizacaoInconsistencia* f) {
            Listed l{f->isModal(), f->cxGrid1DBTableView1->model()->rowCount(), {}, f->cxGrid1DBTableView1->FooterText(0)};
            for (int row = 0; row < l.rows; ++row)
                l.keys << f->cxGrid1DBTableView1->CellText(row, 2);
            listed = l;
            QTest::mouseClick(f->B_Sair, Qt::LeftButton);
        });
        AbreListagemInconsistencias(*app);
        QApplication::processEvents();
        return listed;
    }

    std::unique_ptr<vcl::Application> app;
    std::unique_ptr<ErpSession> session;
};

}  // namespace

TEST_F(ListagemTest, windowHasItsCaptionSizeStatementAndColumns)
{
    TF_ProcessarContabilizacaoInconsistencia* f = create();
    EXPECT_EQ(f->Name(), QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Inconsistências Contábeis"));
    EXPECT_EQ(f->size(), QSize(885, 560));
    EXPECT_TRUE(f->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(f->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_EQ(f->Q_Inconsistencia->DatabaseName(), QStringLiteral("Data_Base"));
    EXPECT_EQ(f->Q_Inconsistencia->SQL().Text(),
              statementFile(QStringLiteral("errors/sql/Q_Inconsistencia.sql")).replace(u'\n', QStringLiteral("\r\n"))
                  + QStringLiteral("\r\n"));
    EXPECT_TRUE(f->Q_Inconsistencia->Active()) << "opened at creation";
    EXPECT_EQ(f->cxGrid1DBTableView1->DataSource(), f->DS_Inconsistencia.get());

    cx::GridTableView* grid = f->cxGrid1DBTableView1;
    struct Column {
        QString field;
        QString title;
        int width;
    };
    const Column expected[] = {
        {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 76},
        {QStringLiteral("DATA"), QStringLiteral("Data"), 74},
        {QStringLiteral("CHAVE"), QStringLiteral("Chave"), 69},
        {QStringLiteral("ESPECIE"), QStringLiteral("Espécie"), 126},
        {QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), 146},
        {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), -1},
    };
    ASSERT_EQ(grid->ColumnCount(), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(expected[i].title.toStdString());
        EXPECT_EQ(grid->Columns(i).fieldName, expected[i].field);
        EXPECT_EQ(grid->model()->headerData(i, Qt::Horizontal).toString(), expected[i].title);
        if (expected[i].width >= 0) {
            EXPECT_EQ(grid->columnWidth(i), expected[i].width);
        }
    }
    EXPECT_EQ(grid->horizontalHeader()->defaultAlignment(), Qt::AlignCenter);
    EXPECT_TRUE(grid->horizontalHeader()->stretchLastSection()) << "the description takes the rest";
    EXPECT_TRUE(grid->FooterVisible());

    // The grid fills the window below the tool bar.
    EXPECT_EQ(grid->geometry().top(), f->Panel_ToolBar->geometry().bottom() + 1);
    EXPECT_EQ(grid->geometry().bottom(), f->height() - 1);
    EXPECT_EQ(grid->width(), f->width());
}

TEST_F(ListagemTest, listsTheRecordedRowsOrderedWithTheCountInTheFooter)
{
    const QString longa = QString(240, QLatin1Char('a')) + QStringLiteral("0123456789ABCDEFGHIJ");
    inconsistencias(longa);
    TF_ProcessarContabilizacaoInconsistencia* f = create();
    cx::GridTableView* grid = f->cxGrid1DBTableView1;
    ASSERT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->FooterCount(), 3);
    EXPECT_EQ(grid->FooterText(0), QStringLiteral("Total:3"));
    EXPECT_EQ(grid->FooterText(5), QString()) << "the count is under the company column only";
    // By date, then by kind within the day.
    EXPECT_EQ(grid->CellText(0, 2), QStringLiteral("503"));
    EXPECT_EQ(grid->CellText(1, 2), QStringLiteral("502"));
    EXPECT_EQ(grid->CellText(2, 2), QStringLiteral("501"));
    EXPECT_EQ(grid->CellText(0, 0), QStringLiteral("2"));
    EXPECT_EQ(grid->CellText(1, 3), QStringLiteral("DUPLICATA"));
    EXPECT_EQ(grid->CellText(1, 4), QStringLiteral("DP 77/1"));
    EXPECT_EQ(grid->CellText(1, 5), longa.left(250)) << "cut to 250 characters in the grid";
    EXPECT_EQ(grid->CellText(2, 5), QStringLiteral("Conta do cliente não cadastrada"));
    f->Q_Inconsistencia->First();
    f->Q_Inconsistencia->Next();
    EXPECT_EQ(f->Q_Inconsistencia->FieldByName(QStringLiteral("DESCRICAO_ERRO")).AsString(), longa)
        << "the full text stays in the query for the printed list";
}

TEST_F(ListagemTest, companyAndPeriodLinesAreReadAtCreation)
{
    struct Case {
        const char* name;
        int company;
        double clockOffset;
        QString line;
    };
    const Case cases[] = {
        {"no company set: all", 0, 3.0, QStringLiteral("<Todas>")},
        {"first company, same clock", 1, 0.0, QStringLiteral("FRIGORíFICO SERRA AZUL LTDA")},
        {"second company, server a day behind", 2, -1.0, QStringLiteral("DISTRIBUIDORA CAMPO VERDE S/A")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.company != 0)
            empresa(c.company);
        session->sqlite().setClockOffset(c.clockOffset);
        const auto periodo = [&] {
            const QString dia = rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), rtl::Now() + c.clockOffset);
            return dia + QStringLiteral(" a ") + dia;
        };
        // The form reads the server's clock while it is created; midnight may pass meanwhile,
        // so the day read before and the one read after are both right.
        const QString antes = periodo();
        TF_ProcessarContabilizacaoInconsistencia* f = create();
        const QString depois = periodo();
        EXPECT_EQ(f->sEmpresaContabil, c.line);
        EXPECT_TRUE(f->sPeriodoContabil == antes || f->sPeriodoContabil == depois)
            << f->sPeriodoContabil.toStdString() << " is neither " << antes.toStdString() << " nor "
            << depois.toStdString();
        delete f;
    }
}

namespace {

std::optional<QString> pdfText(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString semEspacos(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

}  // namespace

TEST_F(ListagemTest, thePrintButtonFollowsTheExitButton)
{
    TF_ProcessarContabilizacaoInconsistencia* f = create();
    ASSERT_NE(f->B_Imprime, nullptr);
    EXPECT_EQ(f->B_Imprime->text(), QStringLiteral("&Imprime"));
    EXPECT_EQ(f->B_Imprime->toolTip(), QStringLiteral("Imprimir o relatório"));
    EXPECT_EQ(f->B_Imprime->size(), QSize(65, 26));
    ASSERT_EQ(f->ToolBar1->ButtonCount(), 2);
    EXPECT_EQ(f->ToolBar1->Buttons(0), f->B_Sair);
    EXPECT_EQ(f->ToolBar1->Buttons(1), f->B_Imprime);
    delete f;
}

// Company 0 heads the list with "<Todas>"; a description of 300 characters, which the grid
// cuts to 250, prints whole in the memo, over as many lines as it needs.
TEST_F(ListagemTest, thePrintButtonPrintsTheListToTheFileTheDialogChose)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed (scripts/setup installs poppler-utils)";
    QString longa;
    for (int i = 1; longa.size() < 290; ++i)
        longa += QStringLiteral("conta%1 ").arg(i, 3, 10, QLatin1Char('0'));
    longa += QStringLiteral("FIMDOTEXTO");
    ASSERT_GT(longa.size(), 250);
    inconsistencias(longa);
    QTemporaryDir folder;
    const vcl::GlobalPrinter saved = vcl::Printer();
    const auto restaura = qScopeGuard([&] { vcl::Printer() = saved; });

    QStringList erros;
    app->OnException = [&](QObject*, const rtl::Exception& e) { erros << e.message(); };
    TF_ProcessarContabilizacaoInconsistencia* f = create();
    f->Show();
    vcl::DialogProvider::UnattendedAnswers cancela;
    cancela.outputFile = folder.filePath(QStringLiteral("cancelado.pdf"));
    cancela.acceptPrintDialog = false;
    vcl::DialogProvider::instance().SetUnattended(cancela);
    QTest::mouseClick(f->B_Imprime, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(cancela.outputFile)) << "a cancelled dialog prints nothing";

    vcl::DialogProvider::UnattendedAnswers answers;
    answers.outputFile = folder.filePath(QStringLiteral("inconsistencias.pdf"));
    vcl::DialogProvider::instance().SetUnattended(answers);
    QTest::mouseClick(f->B_Imprime, Qt::LeftButton);
    EXPECT_EQ(f->Relatorio->DeviceType, QStringLiteral("Printer"));
    const std::optional<QString> text = pdfText(answers.outputFile);
    ASSERT_TRUE(text.has_value()) << "the file is a PDF";
    EXPECT_TRUE(text->contains(QStringLiteral("Relação Inconsistências Contabilização"))) << text->toStdString();
    const QRegularExpression empresa(QStringLiteral("Empresa: +<Todas>"));
    EXPECT_TRUE(text->contains(empresa)) << text->toStdString();
    EXPECT_TRUE(text->contains(QStringLiteral("Período:") + QStringLiteral(" ")) && text->contains(f->sPeriodoContabil))
        << text->toStdString();
    for (const QString& heading : {QStringLiteral("Empresa"), QStringLiteral("Data"), QStringLiteral("Chave"),
                                   QStringLiteral("Espécie"), QStringLiteral("Documento"), QStringLiteral("Descrição")})
        EXPECT_TRUE(text->contains(heading)) << heading.toStdString();
    EXPECT_TRUE(text->contains(QStringLiteral("Histórico padrão ausente")));
    EXPECT_TRUE(semEspacos(*text).contains(semEspacos(longa))) << "printed in full: " << text->toStdString();
    EXPECT_TRUE(text->contains(QStringLiteral("Zemar - Sistemas Corporativos - RB")));
    EXPECT_TRUE(text->contains(QRegularExpression(QStringLiteral("Pag\\.: +1"))));
    // By date, then kind: the rows' keys in the printed order.
    EXPECT_LT(text->indexOf(QStringLiteral("503")), text->indexOf(QStringLiteral("502")));
    EXPECT_LT(text->indexOf(QStringLiteral("502")), text->indexOf(QStringLiteral("501")));
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    f->Close();
    delete f;
}

TEST_F(ListagemTest, entryShowsTheRowsModallyAndReleasesTheWindow)
{
    inconsistencias(QStringLiteral("curta"));
    const int antes = forms();
    const std::optional<Listed> listed = abre();
    ASSERT_TRUE(listed.has_value());
    EXPECT_TRUE(listed->modal);
    EXPECT_EQ(listed->rows, 3);
    EXPECT_EQ(listed->keys, (QStringList{QStringLiteral("503"), QStringLiteral("502"), QStringLiteral("501")}));
    EXPECT_EQ(listed->footer, QStringLiteral("Total:3"));
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
    freeReleased();
    EXPECT_EQ(forms(), antes);
}

TEST_F(ListagemTest, entryWithNoRowsShowsNothingAndReleasesTheWindow)
{
    const int antes = forms();
    EXPECT_FALSE(abre().has_value());
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
    freeReleased();
    EXPECT_EQ(forms(), antes);
}

TEST_F(ListagemTest, entryFailureLeavesNoWindowBehind)
{
    session->raw(QStringLiteral("DROP TABLE ZEMAR_FIS__INCONSISTENCIA_CONTABILIZACAO;"));
    const int antes = forms();
    EXPECT_NE(failure([&] { AbreListagemInconsistencias(*app); }), QStringLiteral("no error"));
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
    freeReleased();
    EXPECT_EQ(forms(), antes);
}

TEST_F(ListagemTest, theErrorDialogsAccountingPathOpensTheListingThenClears)
{
    TF_Erro* erro = app->CreateForm<TF_Erro>();
    session->raw(QStringLiteral(
        "INSERT INTO ZEMAR_FIS__CONTABILIZACAO_PENDENTE"
        " (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO, RESOLVIDA) VALUES"
        " (1, 45367, 501, 'NOTA SAIDA', 'NF 1201', 'Conta contábil do cliente não cadastrada', 0),"
        " (1, 45366, 503, 'DUPLICATA', 'DP 77/1', 'Histórico padrão ausente', 0);"));
    const int antes = forms();
    std::optional<Listed> listed;
    bool erroVisivel = true;
    QuandoListagemAberta fecha([&](TF_ProcessarContabilizacaoInconsistencia* f) {
        erroVisivel = erro->isVisible();
        Listed l{f->isModal(), f->cxGrid1DBTableView1->model()->rowCount(), {}, f->cxGrid1DBTableView1->FooterText(0)};
        for (int row = 0; row < l.rows; ++row)
            l.keys << f->cxGrid1DBTableView1->CellText(row, 2);
        listed = l;
        QTest::keyClick(f, Qt::Key_Escape);
    });
    erro->Translate(nullptr, rtl::Exception(QStringLiteral("CTB_ONLINE: lançamento recusado")));
    ASSERT_TRUE(listed.has_value()) << "the listing was shown";
    EXPECT_TRUE(listed->modal);
    EXPECT_EQ(listed->keys, (QStringList{QStringLiteral("503"), QStringLiteral("501")}));
    EXPECT_EQ(listed->footer, QStringLiteral("Total:2"));
    EXPECT_FALSE(erroVisivel) << "the error dialog itself stays hidden";
    EXPECT_EQ(session->open(QStringLiteral("SELECT COUNT(*) N FROM ZEMAR_FIS.INCONSISTENCIA_CONTABILIZACAO"))
                  ->FieldByName(QStringLiteral("N"))
                  .AsInteger(),
              0)
        << "cleared after the listing closed";
    freeReleased();
    EXPECT_EQ(forms(), antes);
}
