// The host's invoice-mirror window as the billing clerk uses it, on the offscreen platform, with
// the real plug-in loaded into the test and the host's session lent to it: filter the invoice
// list, select invoices, print. What the plug-in receives is read back from the key-list table
// and the printed text file.
#include "HostDemo.h"
#include "db/Database.h"
#include "db/Query.h"
#include "erp/demo/DemoDatabase.h"
#include "host/HostSession.h"
#include "host/MirrorWindow.h"
#include "host/PluginLoader.h"
#include "host/U_Espelho_Nota_Saida_Host.h"
#include "rdprint/TextPrinter.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/DBGrid.h"
#include "vcl/DialogProvider.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/MenuItem.h"
#include "vcl/SpeedButton.h"

#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using hostdemo::kAnchor;

class MirrorWindowTest : public ::testing::Test {
protected:
    // The plug-in is loaded once, as the host loads it once per run.
    static void SetUpTestSuite()
    {
        hostdemo::ensureApplication();
        dir = new QTemporaryDir;
        hostdemo::generate(dir->filePath(QStringLiteral("demo.db")));
        session = new host::HostSession(dir->filePath(QStringLiteral("demo.db")), erp::demoUserName(), 1);
        plugin = new host::PluginLoader;
        plugin->Load(QStringLiteral(ZEMARLIB));
        session->Lend(*plugin, std::nullopt);
    }
    static void TearDownTestSuite()
    {
        plugin->Unload();
        delete plugin;
        delete session;
        delete dir;
    }

    void SetUp() override
    {
        vcl::DialogProvider::UnattendedAnswers answers;
        answers.outputFile = output();
        vcl::DialogProvider::instance().SetUnattended(answers);
        QFile::remove(output());
        mirror = std::make_unique<host::MirrorWindow>(*session, *plugin);
        w = mirror->window();
        w->Show();
    }
    void TearDown() override { mirror.reset(); }

    static QString output() { return dir->filePath(QStringLiteral("mirror.txt")); }

    // One column of a statement run on the host's session, on a component of the test's own.
    static QStringList column(const QString& text) { return hostdemo::column(*session, text); }
    static void exec(const QString& text)
    {
        db::Database database;
        database.SetDatabaseName(QStringLiteral("TEST_CHECK"));
        database.SetHandle(session->Handle());
        db::Query query(database.DatabaseName());
        query.SQL().SetText(text);
        query.ExecSQL();
    }
    static QStringList keyList()
    {
        return column(QStringLiteral("SELECT NUMERO FROM ZEMAR.CLAUSULA_IN WHERE CHAVE = 1 ORDER BY NUMERO"));
    }

    void filter(const QDate& from, const QDate& to, const QString& client)
    {
        w->E_DataInicial->setDate(from);
        w->E_DataFinal->setDate(to);
        w->E_Cliente->clear();
        QTest::keyClicks(w->E_Cliente, client);
        QTest::mouseClick(w->B_Pesquisa, Qt::LeftButton);
    }
    void clickRow(int row, Qt::KeyboardModifiers modifiers = {})
    {
        const QRect cell = w->DBGrid1->visualRect(w->DBGrid1->model()->index(row, 0));
        QTest::mouseClick(w->DBGrid1->viewport(), Qt::LeftButton, modifiers, cell.center());
    }
    QString printOutput(bool& printed)
    {
        QFile file(output());
        printed = file.open(QIODevice::ReadOnly);
        return printed ? QString::fromUtf8(file.readAll()) : QString();
    }
    // What the dialog provider wrote while body ran: messages and print-dialog answers.
    template <class F>
    static QString providerOutput(F&& body)
    {
        ::testing::internal::CaptureStderr();
        body();
        return QString::fromStdString(::testing::internal::GetCapturedStderr());
    }

    static QTemporaryDir* dir;
    static host::HostSession* session;
    static host::PluginLoader* plugin;
    std::unique_ptr<host::MirrorWindow> mirror;
    TF_Espelho_Nota_Saida_Host* w = nullptr;
};

QTemporaryDir* MirrorWindowTest::dir = nullptr;
host::HostSession* MirrorWindowTest::session = nullptr;
host::PluginLoader* MirrorWindowTest::plugin = nullptr;

// The expected list, written independently of the host's statement: company 1's issued
// invoices of the first half of December whose client's names hold "mercearia", in any case.
const char* const kMerceariasOfDecember =
    "SELECT NS.SEQUENCIAL_NOTA_SAIDA FROM ZEMAR_MAT.NOTA_SAIDA NS, ZEMAR_FIN.CLIENTE C"
    " WHERE C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE AND NS.CODIGO_EMPRESA = 1 AND NS.SITUACAO = 'N'"
    "   AND NS.DATA_EMISSAO >= TO_DATE('01/12/2026', 'DD/MM/YYYY') AND NS.DATA_EMISSAO < TO_DATE('14/12/2026', 'DD/MM/YYYY')"
    "   AND (UPPER(C.NOME_FANTAZIA) LIKE '%MERCEARIA%' OR UPPER(C.RAZAO_SOCIAL) LIKE '%MERCEARIA%')"
    " ORDER BY NS.NOTA_SAIDA";

TEST_F(MirrorWindowTest, filterListsTheCompanysInvoicesOfTheDatesAndClient)
{
    filter(QDate(2026, 12, 1), QDate(2026, 12, 13), QStringLiteral("mercearia"));
    const QStringList expected = column(QString::fromLatin1(kMerceariasOfDecember));
    ASSERT_GE(expected.size(), 3) << "the demo data should hold a few such invoices";
    ASSERT_EQ(w->Q_ListaNotas->RecordCount(), expected.size());
    QStringList listed;
    for (w->Q_ListaNotas->First(); !w->Q_ListaNotas->Eof(); w->Q_ListaNotas->Next())
        listed << w->Q_ListaNotas->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).AsString();
    EXPECT_EQ(listed, expected);

    // An empty client filter lists every client again.
    filter(QDate(2026, 12, 1), QDate(2026, 12, 13), QString());
    EXPECT_GT(w->Q_ListaNotas->RecordCount(), expected.size());
}

// The first and third invoices of the list, chosen with a click and a Ctrl click, reach the
// plug-in under key 1 and nothing else does; the Tervina layout prints exactly those two into
// the file the print dialog answered with.
TEST_F(MirrorWindowTest, printWritesTheSelectedInvoicesUnderKeyOneAndPrintsThem)
{
    filter(QDate(2026, 12, 1), QDate(2026, 12, 13), QStringLiteral("MERCEARIA"));
    const QStringList listed = column(QString::fromLatin1(kMerceariasOfDecember));
    ASSERT_GE(listed.size(), 3);
    clickRow(0);
    clickRow(2, Qt::ControlModifier);
    ASSERT_EQ(w->CB_Layout->currentText(), QStringLiteral("Tervina"));
    ASSERT_FALSE(w->CB_Visualiza->isChecked());
    ASSERT_TRUE(w->B_Imprime->isEnabled()) << "the demo user may print on this window";

    QTest::mouseClick(w->B_Imprime, Qt::LeftButton);

    QStringList chosen = {listed[0], listed[2]};
    std::sort(chosen.begin(), chosen.end(), [](const QString& a, const QString& b) { return a.toLongLong() < b.toLongLong(); });
    EXPECT_EQ(keyList(), chosen);
    EXPECT_FALSE(w->RDprint->OpcoesPreview.Preview);
    EXPECT_EQ(w->DBGrid1->SelectedRows().size(), 2u) << "the clerk's selection outlives the print";
    EXPECT_EQ(w->NumeroControle, column(QStringLiteral("SELECT MIN(NOTA_SAIDA) FROM ZEMAR_MAT.NOTA_SAIDA"
                                                       " WHERE SEQUENCIAL_NOTA_SAIDA IN (%1, %2)")
                                            .arg(listed[0], listed[2]))
                                     .value(0)
                                     .toDouble());
    // The layouts read these as the host leaves them: open, on the new key list.
    EXPECT_TRUE(w->Q_VerificaMarchant->Active());
    EXPECT_TRUE(w->Q_VerificaDistribuicao->Active());
    EXPECT_EQ(w->DadosTipoFrete->RecordCount(), 2);
    EXPECT_TRUE(w->Q_Parametros->Active());

    bool printed = false;
    const QString text = printOutput(printed);
    ASSERT_TRUE(printed) << "no output file";
    for (const QString& id : {listed[0], listed[2]}) {
        const QString number = column(QStringLiteral("SELECT NOTA_SAIDA FROM ZEMAR_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = %1").arg(id)).value(0);
        EXPECT_TRUE(text.contains(number.rightJustified(6, u'0'))) << number.toStdString();
    }
    const QString unselected = column(QStringLiteral("SELECT NOTA_SAIDA FROM ZEMAR_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = %1").arg(listed[1])).value(0);
    EXPECT_FALSE(text.contains(unselected.rightJustified(6, u'0')));
}

// Without a selection the clerk is told so; key 1 keeps what it held and no layout prints.
TEST_F(MirrorWindowTest, printWithNothingSelectedShowsAMessageAndCallsNoLayout)
{
    filter(QDate(2026, 12, 1), QDate(2026, 12, 13), QString());
    ASSERT_GT(w->Q_ListaNotas->RecordCount(), 0);
    exec(QStringLiteral("DELETE ZEMAR.CLAUSULA_IN WHERE CHAVE = 1"));
    exec(QStringLiteral("INSERT INTO ZEMAR.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 424242)"));
    w->DBGrid1->clearSelection();

    const QString said = providerOutput([&] { QTest::mouseClick(w->B_Imprime, Qt::LeftButton); });

    EXPECT_TRUE(said.contains(QStringLiteral("[warning] Aviso: Selecione as notas a imprimir. -> OK"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("[print dialog]"))) << said.toStdString();
    EXPECT_EQ(keyList(), QStringList{QStringLiteral("424242")});
    EXPECT_FALSE(QFile::exists(output()));
}

// The window asks the database whether its user may print on it each time it is shown: an
// inactive user may look at the invoices but not print them, by button or by key.
TEST_F(MirrorWindowTest, printFollowsTheUsersRightToPrint)
{
    ASSERT_TRUE(w->B_Imprime->isEnabled()) << "the demo user may print on this window";
    ASSERT_TRUE(w->Imprime1->isEnabled());
    w->hide();
    exec(QStringLiteral("UPDATE ZEMAR.USUARIO SET ATIVO = 0 WHERE UPPER(USUARIO) = USER"));
    w->Show();
    const bool buttonAfter = w->B_Imprime->isEnabled();
    const bool keyAfter = w->Imprime1->isEnabled();
    w->hide();
    exec(QStringLiteral("UPDATE ZEMAR.USUARIO SET ATIVO = 1 WHERE UPPER(USUARIO) = USER"));
    EXPECT_FALSE(buttonAfter);
    EXPECT_FALSE(keyAfter);
}

// The window's commands on the keyboard: Ctrl+P prints the selection, Esc closes the window.
TEST_F(MirrorWindowTest, ctrlPPrintsAndEscapeCloses)
{
    filter(QDate(2026, 12, 1), QDate(2026, 12, 13), QString());
    clickRow(0);
    QTest::keyClick(w->DBGrid1, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(QFile::exists(output()));
    ASSERT_TRUE(w->isVisible());
    QTest::keyClick(w->DBGrid1, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

// A layout that fails (here its printing: the output folder is missing) leaves the call; the
// host's handler shows the error, and the window stays usable: the next print goes through.
TEST_F(MirrorWindowTest, aFailingLayoutIsShownAsAnErrorAndTheWindowPrintsAgain)
{
    filter(QDate(2026, 12, 1), QDate(2026, 12, 13), QString());
    clickRow(0);
    const QString missing = dir->filePath(QStringLiteral("no/such/folder/mirror.txt"));
    vcl::DialogProvider::UnattendedAnswers answers;
    answers.outputFile = missing;
    vcl::DialogProvider::instance().SetUnattended(answers);

    const QString said = providerOutput([&] { QTest::mouseClick(w->B_Imprime, Qt::LeftButton); });
    EXPECT_TRUE(said.contains(QStringLiteral("[error] Erro: "))) << said.toStdString();
    EXPECT_TRUE(said.contains(missing)) << said.toStdString();

    answers.outputFile = output();
    vcl::DialogProvider::instance().SetUnattended(answers);
    QTest::mouseClick(w->B_Imprime, Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(output()));
}

}  // namespace

TEST_F(MirrorWindowTest, f3InTheClientFilterPicksTheClientInThePluginsSearchDialog)
{
    // A client whose trade name no other one contains, so that searching it finds one row,
    // which confirms the plug-in's dialog by itself.
    const QString nome = column(QStringLiteral(
        "SELECT MAX(C.NOME_FANTAZIA) FROM ZEMAR_FIN.CLIENTE C WHERE (SELECT COUNT(*) FROM ZEMAR_FIN.CLIENTE D"
        " WHERE UPPER(D.NOME_FANTAZIA) LIKE '%' || UPPER(C.NOME_FANTAZIA) || '%') = 1")).value(0);
    ASSERT_FALSE(nome.isEmpty());
    w->E_DataInicial->setDate(kAnchor.addDays(-60));
    w->E_DataFinal->setDate(kAnchor.addDays(5));

    // The dialog is the plug-in's singleton, a window of the process like the host's.
    QString found;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<vcl::Form*>(top);
            if (!dialog || dialog->objectName() != QLatin1String("F_PesquisaGlobal5") || !dialog->isVisible()
                || !dialog->isModal())
                continue;
            timer.stop();
            found = dialog->objectName();
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("Word_Search"));
            edit->setText(nome);
            QTest::keyClick(edit, Qt::Key_Return);
            if (dialog->ModalResult() == vcl::mrNone)
                dialog->SetModalResult(vcl::mrCancel);
        }
    });
    timer.start();
    w->E_Cliente->setFocus();
    QTest::keyClick(w->E_Cliente, Qt::Key_F3);

    EXPECT_EQ(found, QStringLiteral("F_PesquisaGlobal5"));
    EXPECT_EQ(w->E_Cliente->text(), nome);
    const int rows = w->DBGrid1->model()->rowCount();
    for (int row = 0; row < rows; ++row)
        EXPECT_EQ(w->DBGrid1->CellText(row, 3), nome) << "the list is filtered by the chosen client";
}
