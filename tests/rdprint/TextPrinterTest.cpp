#include "RdprintFixture.h"

#include <ostream>

#include "rdprint/EscpOutput.h"
#include "rdprint/PlainTextOutput.h"
#include "rdprint/PreviewWindow.h"
#include "rdprint/TextPrinter.h"
#include "report/BuilderReport.h"
#include "report/PageList.h"
#include "report/StandardPreview.h"
#include "rtl/Exception.h"
#include "vcl/DialogProvider.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

using namespace rd;

namespace {

class TextPrinterFixture : public RdprintFixture {
protected:
    void SetUp() override
    {
        RdprintFixture::SetUp();
        // The component sits on a form of the module, as on the host's mirror window.
        carrier = app->CreateForm<vcl::Form>();
        printer.setParent(carrier);
    }
    void TearDown() override
    {
        printer.setParent(nullptr);
        RdprintFixture::TearDown();
    }

    // A three-page job on the component's current grid, closed into file.
    void printThreePages(const QString& file)
    {
        vcl::Printer().SetOutputFile(file);
        printer.Abrir();
        printer.Imp(1, 1, QStringLiteral("Romaneio"));
        printer.ImpF(2, 5, expandido | negrito, QStringLiteral("Carga 12"));
        printer.Novapagina();
        printer.ImpF(3, 10, comp17, QStringLiteral("Página 2 ção"));
        printer.Novapagina();
        printer.Imp(66, 75, QStringLiteral("fim"));
        printer.Fechar();
    }

    vcl::Form* carrier = nullptr;
    TextPrinter printer;
};

struct RefusedCase {
    const char* name;
    int line;
    int column;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.name;
}

// On a grid of 1200 x 1200, so that the 1000 limit is not hidden by the grid's own.
const RefusedCase kRefusedCases[] = {
    {"lineZero", 0, 5},
    {"columnZero", 5, 0},
    {"negativeLine", -3, 5},
    {"lineBeyondThePage", 1201, 5},
    {"columnBeyondTheLine", 5, 1201},
    {"lineOf1000", 1000, 5},
    {"columnOf1000", 5, 1000},
};

class RefusedPosition : public TextPrinterFixture, public ::testing::WithParamInterface<RefusedCase> {};

}  // namespace

TEST_P(RefusedPosition, isReportedThroughTheDialogProviderAndTheRestOfTheJobPrints)
{
    const RefusedCase& c = GetParam();
    printer.TamanhoQteLinhas = 1200;
    printer.TamanhoQteColunas = 1200;
    vcl::Printer().SetOutputFile(path(QStringLiteral("job.txt")));
    printer.Abrir();
    printer.Imp(1, 1, QStringLiteral("antes"));
    const QStringList messages = providerOutput([&] { printer.ImpF(c.line, c.column, negrito, QStringLiteral("fora")); });
    printer.Imp(999, 999, QStringLiteral("depois"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("[warning] Aviso: Impressão fora da página (linha %1, coluna %2): \"fora\" "
                                          "não foi impresso. -> OK")
                               .arg(c.line)
                               .arg(c.column));
    printer.Fechar();
    ASSERT_EQ(printer.Pages().pages.size(), 1u);
    const std::vector<TextItem>& items = printer.Pages().pages[0].items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, QStringLiteral("antes"));
    EXPECT_EQ(items[1].text, QStringLiteral("depois"));
}

INSTANTIATE_TEST_SUITE_P(TextPrinter, RefusedPosition, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextPrinterFixture, withoutAnOpenJobTextsAreRefusedAndCloseWritesNothing)
{
    const QString file = path(QStringLiteral("nada.txt"));
    vcl::Printer().SetOutputFile(file);
    EXPECT_EQ(providerOutput([&] { printer.Imp(1, 1, QStringLiteral("x")); }).size(), 1);
    printer.Novapagina();
    printer.Fechar();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(printer.Aberto());
}

TEST_F(TextPrinterFixture, settingsStayOnTheComponentAndTheGridIsTakenWhenTheJobOpens)
{
    printer.TamanhoQteLinhas = 100;
    printer.TamanhoQteColunas = 165;
    printer.TamanhoQteLPP = Lpp::Oito;
    printer.FonteTamanhoPadrao = Cpp::S20cpp;
    vcl::Printer().SetOutputFile(path(QStringLiteral("pelor.txt")));
    printer.Abrir();
    // Changed while the job is open: the job keeps the grid it was opened with.
    printer.TamanhoQteColunas = 10;
    printer.TamanhoQteLinhas = 10;
    EXPECT_TRUE(providerOutput([&] { printer.Imp(100, 160, QStringLiteral("ok")); }).isEmpty());
    printer.Fechar();

    EXPECT_EQ(printer.TamanhoQteLinhas, 10);
    EXPECT_EQ(printer.TamanhoQteColunas, 10);
    EXPECT_EQ(printer.TamanhoQteLPP, Lpp::Oito);
    EXPECT_EQ(printer.FonteTamanhoPadrao, Cpp::S20cpp);
    const PageGrid& grid = printer.Pages().grid;
    EXPECT_EQ(grid.lines, 100);
    EXPECT_EQ(grid.columns, 165);
    EXPECT_EQ(grid.linePitch, Lpp::Oito);
    EXPECT_EQ(grid.charPitch, Cpp::S20cpp);
    // The plain text page has the job's 100 lines, with the text on the last.
    const QByteArray text = readFile(path(QStringLiteral("pelor.txt")));
    EXPECT_EQ(text.count('\n'), 100);
    EXPECT_TRUE(text.endsWith(QByteArray(159, ' ') + "ok\n"));
}

TEST_F(TextPrinterFixture, closingTheFileTargetWritesTheFormItsEndingAsksFor)
{
    printer.Acentuacao = Accents::CodePage850;
    printThreePages(path(QStringLiteral("job.txt")));
    EXPECT_EQ(readFile(path(QStringLiteral("job.txt"))), plainTextFile(printer.Pages()));

    printThreePages(path(QStringLiteral("job.PRN")));
    const QByteArray prn = readFile(path(QStringLiteral("job.PRN")));
    EXPECT_EQ(prn, escpBytes(printer.Pages(), Accents::CodePage850));
    EXPECT_TRUE(prn.contains("P\xA0gina 2 \x87\xC6o"));  // the component's accents setting reached the bytes
    EXPECT_EQ(prn.count('\f'), 3);

    printThreePages(path(QStringLiteral("job.pdf")));
    const QByteArray pdf = readFile(path(QStringLiteral("job.pdf")));
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_EQ(pdfPageCount(pdf), 3);
    // 80 columns at 10 cpi and 66 lines at 6 lpi: 8 x 11 inches, with a quarter inch around,
    // 8.5 x 11.5 inches = 612 x 828 points, upright.
    EXPECT_EQ(pdfPageSize(pdf), QStringLiteral("612 828"));
}

TEST_F(TextPrinterFixture, aWidePdfPageStaysAsWideAsItsGrid)
{
    printer.TamanhoQteLinhas = 10;
    printer.TamanhoQteColunas = 170;
    printer.FonteTamanhoPadrao = Cpp::S10cpp;
    printThreePages(path(QStringLiteral("largo.pdf")));
    // 17 + 0.5 inches wide, 10/6 + 0.5 inches tall.
    EXPECT_EQ(pdfPageSize(readFile(path(QStringLiteral("largo.pdf")))), QStringLiteral("1260 156"));
}

TEST_F(TextPrinterFixture, anUnknownEndingIsRefusedAndNothingIsWritten)
{
    for (const QString& name : {QStringLiteral("job.doc"), QStringLiteral("job"), QStringLiteral("job.txt.bak")}) {
        SCOPED_TRACE(name.toStdString());
        try {
            printThreePages(path(name));
            ADD_FAILURE() << "no exception";
        } catch (const rtl::Exception& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Tipo de arquivo de impressão não suportado: \"")))
                << e.what();
            EXPECT_TRUE(e.message().contains(path(name))) << e.what();
        }
        EXPECT_FALSE(printer.Aberto());
        EXPECT_TRUE(QDir(folder.path()).isEmpty(QDir::Files | QDir::Hidden));
    }
}

TEST_F(TextPrinterFixture, aPathThatCannotBeWrittenRaisesAndLeavesAnyOldFileAsItWas)
{
    for (const char* name : {"/txt", "/prn", "/pdf"}) {
        const QString missing = path(QStringLiteral("sem-pasta")) + QLatin1String(name) + QStringLiteral("/job.")
                                + QLatin1String(name + 1);
        SCOPED_TRACE(missing.toStdString());
        EXPECT_THROW(printThreePages(missing), rtl::Exception);
        EXPECT_FALSE(QFile::exists(missing));
    }
    // A page too long for the printer fails before the file is touched.
    const QString old = path(QStringLiteral("old.prn"));
    {
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    printer.TamanhoQteLinhas = 200;
    EXPECT_THROW(printThreePages(old), rtl::Exception);
    EXPECT_EQ(readFile(old), QByteArray("old"));
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden) == QStringList{QStringLiteral("old.prn")});
}

// What a closed job produced comes from the output that produced it, not from looking at the
// target afterwards; a job that failed part way leaves a file target as it was.
TEST_F(TextPrinterFixture, closingReportsWhatTheJobProduced)
{
    const QString file = path(QStringLiteral("espelho.txt"));
    EXPECT_EQ(printer.LastOutcome().target, JobOutcome::Target::Nothing);

    printThreePages(file);
    EXPECT_EQ(printer.LastOutcome().target, JobOutcome::Target::File);
    EXPECT_EQ(printer.LastOutcome().where, file);
    EXPECT_EQ(printer.LastOutcome().pages, 3);
    const QByteArray whole = readFile(file);

    // The same job failing on its second page: the whole file of the run before stays, and
    // nothing is left beside it.
    printer.Abrir();
    printer.Imp(1, 1, QStringLiteral("outro"));
    printer.Novapagina();
    const JobOutcome failed = printer.FecharAposErro();
    EXPECT_EQ(failed.target, JobOutcome::Target::Nothing);
    EXPECT_EQ(printer.LastOutcome().target, JobOutcome::Target::Nothing);
    EXPECT_FALSE(printer.Aberto());
    EXPECT_EQ(readFile(file), whole);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("espelho.txt")});

    // Without a job there is nothing to close.
    EXPECT_EQ(printer.Fechar().target, JobOutcome::Target::Nothing);
}

namespace {

PreviewWindow* openPreview()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<PreviewWindow*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

}  // namespace

TEST_F(TextPrinterFixture, unattendedPreviewIsShownWithoutWaitingAndItsPrintButtonPrints)
{
    const QString file = path(QStringLiteral("previa.prn"));
    printer.OpcoesPreview.Preview = true;
    printThreePages(file);
    EXPECT_FALSE(QFile::exists(file));  // nothing printed by Fechar itself
    EXPECT_EQ(printer.LastOutcome().target, JobOutcome::Target::Preview);

    PreviewWindow* window = openPreview();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->PageCount(), 3);
    EXPECT_EQ(app->Forms(app->FormCount() - 1), window) << "listed in the module's forms like any form";
    EXPECT_EQ(window->ClassName(), QStringLiteral("PreviewWindow"));
    const Document printed = printer.Pages();

    // The print dialog's answer decides the target, as for a direct print.
    vcl::DialogProvider::UnattendedAnswers answers;
    answers.outputFile = file;
    vcl::DialogProvider::instance().SetUnattended(answers);
    QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("B_Imprimir")), Qt::LeftButton);
    EXPECT_EQ(readFile(file), escpBytes(printed, Accents::Transliterate));
    EXPECT_EQ(printer.LastOutcome().target, JobOutcome::Target::File);
    EXPECT_EQ(printer.LastOutcome().where, file);

    QPointer<PreviewWindow> closing(window);
    QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("B_Fechar")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull());  // it deletes itself once closed
    EXPECT_EQ(app->FormCount(), 1) << "only the form carrying the component is left";
}

TEST_F(TextPrinterFixture, aPreviewOfAComponentOnNoFormIsRefusedAndShowsNothing)
{
    printer.setParent(nullptr);
    printer.OpcoesPreview.Preview = true;
    printer.Abrir();
    printer.Imp(1, 1, QStringLiteral("Romaneio"));
    EXPECT_THROW(printer.Fechar(), rtl::Exception);
    EXPECT_FALSE(printer.Aberto());
    EXPECT_EQ(openPreview(), nullptr);
    EXPECT_EQ(printer.LastOutcome().target, JobOutcome::Target::Nothing);
}

TEST_F(TextPrinterFixture, previewCancelledPrintDialogPrintsNothingAndPrintErrorsAreShown)
{
    printer.OpcoesPreview.Preview = true;
    printThreePages(QString());
    PreviewWindow* window = openPreview();
    ASSERT_NE(window, nullptr);

    vcl::DialogProvider::UnattendedAnswers cancel;
    cancel.outputFile = path(QStringLiteral("cancelado.txt"));
    cancel.acceptPrintDialog = false;
    vcl::DialogProvider::instance().SetUnattended(cancel);
    window->Print();
    EXPECT_FALSE(QFile::exists(cancel.outputFile));

    // An error while printing from the window ends in a message box, not in Qt's event loop.
    vcl::DialogProvider::UnattendedAnswers bad;
    bad.outputFile = path(QStringLiteral("saida.xyz"));
    vcl::DialogProvider::instance().SetUnattended(bad);
    const QStringList messages = providerOutput(
        [&] { QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("B_Imprimir")), Qt::LeftButton); });
    EXPECT_TRUE(messages.filter(QStringLiteral("Tipo de arquivo de impressão não suportado")).size() == 1)
        << messages.join(u'\n').toStdString();
    delete window;
}

TEST_F(TextPrinterFixture, interactivePreviewIsModalAndCloseReturnsWhenTheUserClosesIt)
{
    vcl::DialogProvider::instance().SetInteractive();
    printer.OpcoesPreview.Preview = true;
    int pagesSeen = 0;
    bool wasModal = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (PreviewWindow* window = openPreview()) {
            poll.stop();
            wasModal = window->isModal();
            pagesSeen = window->PageCount();
            QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("B_Fechar")), Qt::LeftButton);
        }
    });
    poll.start();
    printThreePages(QString());
    EXPECT_TRUE(wasModal);
    EXPECT_EQ(pagesSeen, 3);
    EXPECT_EQ(openPreview(), nullptr);
}

// "Salvar" in a report's preview writes the report into the file its dialog chose; the text job
// after it, which asks no dialog (the manifest's "&Matricial"), goes to its printer and never
// into that file: a dialog's file is its own job's.
TEST_F(TextPrinterFixture, aTextJobAfterAReportSavedToAFileGoesToThePrinterNotTheFile)
{
    vcl::DialogProvider::UnattendedAnswers answers;
    answers.outputFile = path(QStringLiteral("Resumo por Produto.pdf"));
    answers.printerName = QStringLiteral("ImpressoraQueNaoExiste");
    vcl::DialogProvider::instance().SetUnattended(answers);
    const report::BuilderReport metrics;
    report::PageList pages({report::Page{}});
    vcl::Form* preview = report::createStandardPreview(*app, pages, metrics.Metrics(), QStringLiteral("Resumo por Produto"));
    preview->Show();
    QTest::mouseClick(preview->findChild<QToolButton*>(QStringLiteral("SaveReport")), Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(answers.outputFile));
    ASSERT_TRUE(QFile::remove(answers.outputFile));
    preview->Release();

    printer.Impressora = PrinterFamily::Graphic;
    printer.OpcoesPreview.Preview = false;
    printer.Abrir();
    printer.Imp(1, 1, QStringLiteral("Romaneio 5066"));
    try {
        printer.Fechar();
        ADD_FAILURE() << "the job went somewhere";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Impressora não encontrada: \"ImpressoraQueNaoExiste\""));
    }
    EXPECT_FALSE(QFile::exists(answers.outputFile));
}
