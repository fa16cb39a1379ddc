// The viewer widget and the engine's print dialog: pages on demand (page 1 at once, the rest
// while the event loop is idle, the status saying how far), errors of a later page, and the
// report printed through the dialog's answers.
#include "../vcl/VclFixture.h"

#include "report/Archive.h"
#include "report/BuilderReport.h"
#include "report/DBText.h"
#include "report/DeviceOutput.h"
#include "report/MemoryPipeline.h"
#include "report/PageList.h"
#include "report/PrintDialog.h"
#include "report/ReportError.h"
#include "report/Viewer.h"

#include "vcl/Form.h"
#include "vcl/GlobalPrinter.h"

#include <QDir>
#include <QScopeGuard>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace report;

namespace {

// Rows numbered 1..count, 5 mm each: 56 fill the 284.3 mm between an A4 page's 6.35 mm margins.
class ViewerTest : public VclFixture {
protected:
    void SetUp() override
    {
        VclFixture::SetUp();
        saved = vcl::Printer();
        app->OnException = [this](QObject*, const rtl::Exception& e) { errors << e.message(); };
    }
    void TearDown() override { vcl::Printer() = saved; }

    void rowsOf(int count)
    {
        for (int n = 1; n <= count; ++n)
            rows.addRow({n});
        relatorio.DataPipeline = &rows;
        auto& n = relatorio.addDetail(QStringLiteral("Detail"), 5).add<DBText>(QStringLiteral("N"), RectMm{0, 0, 20, 4});
        n.DataPipeline = &rows;
        n.DataField = QStringLiteral("N");
    }

    MemoryPipeline rows{{"N"}};
    BuilderReport relatorio;
    vcl::GlobalPrinter saved;
    QStringList errors;
};

}  // namespace

TEST_F(ViewerTest, pageOneShowsAtOnceAndTheRestIsLaidOutWhileIdleWithTheStatusSayingHowFar)
{
    rowsOf(56 * 30);
    Viewer viewer;
    viewer.resize(800, 600);
    QStringList statuses;
    int pageChanges = 0;
    viewer.OnStatusChange = [&](QObject*) { statuses << viewer.Status(); };
    viewer.OnPageChange = [&](QObject*) { ++pageChanges; };
    viewer.SetReport(&relatorio);
    relatorio.PrintToDevices();

    EXPECT_EQ(viewer.AbsolutePageNo(), 1);
    EXPECT_EQ(pageChanges, 1);
    EXPECT_LT(viewer.PageCount(), 30) << "only as far as page 1 before the loop runs";
    EXPECT_FALSE(viewer.AllPagesReady());
    EXPECT_EQ(viewer.Status(), QStringLiteral("Página 1 - gerando o relatório: %1 páginas prontas").arg(viewer.PageCount()));

    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer.AllPagesReady(); }, 20000));
    EXPECT_EQ(viewer.PageCount(), 30);
    EXPECT_EQ(viewer.Status(), QStringLiteral("Página 1 de 30"));
    EXPECT_GT(statuses.size(), 2) << "the count went up as pages were made";
    viewer.LastPage();
    EXPECT_EQ(viewer.AbsolutePageNo(), 30);
    EXPECT_EQ(viewer.Status(), QStringLiteral("Página 30 de 30"));
    viewer.GotoPage(99);
    EXPECT_EQ(viewer.AbsolutePageNo(), 30);
    viewer.GotoPage(-5);
    EXPECT_EQ(viewer.AbsolutePageNo(), 1);
    EXPECT_EQ(pageChanges, 3);

    // A new screen run replaces the pages shown.
    relatorio.PrintToDevices();
    EXPECT_EQ(viewer.AbsolutePageNo(), 1);
    EXPECT_FALSE(viewer.AllPagesReady());
    EXPECT_TRUE(errors.isEmpty());
}

// The window that owns a viewer goes first: the viewer's end must not call its handlers.
TEST_F(ViewerTest, aViewerGoingAwayTellsItsHandlersNothing)
{
    rowsOf(10);
    int events = 0;
    auto viewer = std::make_unique<Viewer>();
    viewer->OnStatusChange = [&](QObject*) { ++events; };
    viewer->OnPageChange = [&](QObject*) { ++events; };
    viewer->SetReport(&relatorio);
    relatorio.PrintToDevices();
    const int before = events;
    ASSERT_GT(before, 0);

    viewer.reset();
    EXPECT_EQ(events, before);
}

TEST_F(ViewerTest, anErrorOfALaterPageReachesTheHandlerAndStopsTheLayingOut)
{
    rowsOf(200);
    relatorio.Detail()->BeforePrint = [this](Band&) {
        if (rows.value(QStringLiteral("N")).toInt() == 120)
            throw rtl::Exception(QStringLiteral("ORA-01476: divisor is equal to zero"));
    };
    vcl::Form carrier(*app);  // the module's form, whose handler gets the error
    auto* viewer = new Viewer(&carrier);
    viewer->SetReport(&relatorio);
    relatorio.PrintToDevices();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !errors.isEmpty(); }));
    EXPECT_EQ(errors, QStringList{QStringLiteral("ORA-01476: divisor is equal to zero")});
    EXPECT_EQ(viewer->PageCount(), 2) << "the pages made before it stay";
    EXPECT_EQ(viewer->Status(), QStringLiteral("Página 1 de 2 - erro ao gerar as páginas seguintes"));
    QTest::qWait(20);
    EXPECT_EQ(errors.size(), 1) << "tried once";
}

TEST_F(ViewerTest, printGoesThroughThePrintDialogToTheFileAndRangeItChose)
{
    rowsOf(56 * 4);
    QTemporaryDir folder;
    const struct {
        const char* name;
        QString file;
        bool accept;
    } cases[] = {
        {"cancelled", folder.filePath(QStringLiteral("cancelado.pdf")), false},
        {"archive", folder.filePath(QStringLiteral("ReportArchive.raf")), true},
        {"pdf", folder.filePath(QStringLiteral("Report.pdf")), true},
    };
    relatorio.DeviceType = QStringLiteral("Printer");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vcl::DialogProvider::UnattendedAnswers answers;
        answers.outputFile = c.file;
        answers.acceptPrintDialog = c.accept;
        vcl::DialogProvider::instance().SetUnattended(answers);
        const DeviceOutcome outcome = relatorio.Print();
        if (!c.accept) {
            EXPECT_EQ(outcome.target, DeviceOutcome::Target::Nothing);
            EXPECT_FALSE(QFile::exists(c.file));
            continue;
        }
        EXPECT_EQ(outcome.where, c.file);
        EXPECT_EQ(outcome.sheets, 4);
    }
    EXPECT_EQ(loadArchive(folder.filePath(QStringLiteral("ReportArchive.raf"))).size(), 4u);

    // A page range of pages laid out elsewhere: an archive of pages 2..3 of the four.
    PageList four(loadArchive(folder.filePath(QStringLiteral("ReportArchive.raf"))));
    vcl::Printer().SetOutputFile(folder.filePath(QStringLiteral("meio.raf")));
    printToPrinter(four, relatorio.Metrics(), QStringLiteral("Meio"), 1, 2, 3);
    const std::vector<Page> middle = loadArchive(folder.filePath(QStringLiteral("meio.raf")));
    ASSERT_EQ(middle.size(), 2u);
    EXPECT_EQ(middle[0], four.page(1));
    EXPECT_EQ(middle[1], four.page(2));
}

// The preview window's print button: the report shown runs to the screen, yet it prints to the
// file chosen, and stays a screen report afterwards.
TEST_F(ViewerTest, printingAReportShownOnTheScreenWritesTheChosenFile)
{
    rowsOf(56 * 2);
    QTemporaryDir folder;
    vcl::DialogProvider::UnattendedAnswers answers;
    answers.outputFile = folder.filePath(QStringLiteral("previa.pdf"));
    vcl::DialogProvider::instance().SetUnattended(answers);
    vcl::Form carrier(*app);
    auto* viewer = new Viewer(&carrier);
    viewer->SetReport(&relatorio);
    relatorio.DeviceType = QStringLiteral("Screen");
    relatorio.PrintToDevices();

    viewer->Print();

    EXPECT_TRUE(QFile::exists(answers.outputFile));
    EXPECT_EQ(relatorio.DeviceType, QStringLiteral("Screen"));
}

// The proposed name follows the job, in Portuguese, in a folder that exists: a fresh account has
// no documents folder, and a name there would fail only after the clerk pressed OK.
TEST_F(ViewerTest, theDialogProposesTheJobsNameInAFolderThatExists)
{
    QTemporaryDir home;
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    const auto restore = qScopeGuard([&] { qputenv("HOME", savedHome); });
    QDir documents(home.filePath(QStringLiteral("Documents")));
    struct Case {
        const char* name;
        bool documentsExist;
        QString title;
        PrintDialog::FileType type;
        QString expected;
    };
    const Case cases[] = {
        {"no documents folder: the home folder", false, QStringLiteral("Resumo por Produto"), PrintDialog::FileType::Pdf,
         QDir(home.path()).filePath(QStringLiteral("Resumo por Produto.pdf"))},
        {"documents folder", true, QStringLiteral("Resumo por Produto"), PrintDialog::FileType::Pdf,
         documents.filePath(QStringLiteral("Resumo por Produto.pdf"))},
        {"archive", true, QStringLiteral("Romaneio"), PrintDialog::FileType::Archive, documents.filePath(QStringLiteral("Romaneio.raf"))},
        {"no title", true, QString(), PrintDialog::FileType::Pdf, documents.filePath(QStringLiteral("Relatório.pdf"))},
        // A title is no path: its separators cannot lead the file elsewhere.
        {"title with separators", true, QStringLiteral("Notas ../1/2"), PrintDialog::FileType::Pdf,
         documents.filePath(QStringLiteral("Notas ..-1-2.pdf"))},
        {"title of a hidden file", true, QStringLiteral(".config"), PrintDialog::FileType::Pdf,
         documents.filePath(QStringLiteral("Relatório.pdf"))},
    };
    for (const Case& c : cases) {
        if (c.documentsExist)
            QDir().mkpath(documents.path());
        else
            documents.removeRecursively();
        EXPECT_EQ(PrintDialog::DefaultFileName(c.type, c.title), c.expected) << c.name;
    }
}

// A file chosen in one print dialog is that job's: the next job without a dialog of its own goes
// to the printer, and never writes over the file.
TEST_F(ViewerTest, aFileChosenInAPrintDialogIsNotTheTargetOfTheNextJob)
{
    rowsOf(56 * 2);
    QTemporaryDir folder;
    vcl::DialogProvider::UnattendedAnswers answers;
    answers.outputFile = folder.filePath(QStringLiteral("escolhido.pdf"));
    answers.printerName = QStringLiteral("ImpressoraQueNaoExiste");
    vcl::DialogProvider::instance().SetUnattended(answers);
    relatorio.DeviceType = QStringLiteral("Printer");

    EXPECT_EQ(relatorio.Print().where, answers.outputFile);
    ASSERT_TRUE(QFile::remove(answers.outputFile));
    EXPECT_EQ(vcl::Printer().Target(), QString()) << "the dialog's file went with its job";

    // The next job has no dialog: it goes to the printer the dialog chose, which is not there.
    try {
        relatorio.PrintToDevices();
        ADD_FAILURE() << "printed somewhere";
    } catch (const ReportError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Impressora não encontrada: \"ImpressoraQueNaoExiste\""));
    }
    EXPECT_FALSE(QFile::exists(answers.outputFile));

    // A dialog whose job never ran leaves nothing behind once its action forgets it.
    PrintDialog dialog;
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(vcl::Printer().Target(), answers.outputFile);
    vcl::Printer().ForgetJobFile();
    EXPECT_EQ(vcl::Printer().Target(), QString());
}

namespace {

// The width in pixels of the ink in image: from its leftmost to its rightmost dark column.
int inkWidth(const QImage& image)
{
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return right < left ? 0 : right - left + 1;
}

}  // namespace

// Places and fonts follow the zoom alike: at 50 % a text is drawn at half its width at 100 %,
// so a label does not run into its value when the page is shown small.
TEST_F(ViewerTest, aTextAtHalfZoomIsDrawnAtHalfItsWidth)
{
    Page page;
    TextItem text;
    text.box = RectMm{10, 10, 180, 8};
    text.text = QStringLiteral("Romaneio 5066 - RESUMO POR PRODUTO");
    text.font.size = 14;
    page.items.push_back(text);
    PageList pages({page});
    const BuilderReport metricsOwner;
    Viewer viewer;
    viewer.resize(1000, 800);
    viewer.SetPages(&pages, &metricsOwner.Metrics());

    const auto paintedWidth = [&](int percentage) {
        viewer.SetZoomPercentage(percentage);
        return inkWidth(viewer.ScrollBox()->widget()->grab().toImage());
    };
    const int full = paintedWidth(100);
    const int half = paintedWidth(50);
    const int quarter = paintedWidth(25);
    // The text's own width at 96 dots per inch, from the layout's metrics.
    const double expected = metricsOwner.Metrics().width(text.text, text.font) * 96 / 25.4;
    EXPECT_NEAR(full, expected, expected * 0.04);
    EXPECT_NEAR(half, full / 2.0, full * 0.04) << "100 %: " << full << " px";
    EXPECT_NEAR(quarter, full / 4.0, full * 0.04) << "100 %: " << full << " px";
    viewer.SetPages(nullptr, nullptr);
}
