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

TEST_F(ViewerTest, theDialogProposesReportFilesInTheDocumentsFolder)
{
    const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    EXPECT_EQ(PrintDialog::DefaultFileName(PrintDialog::FileType::Pdf), documents.filePath(QStringLiteral("Report.pdf")));
    EXPECT_EQ(PrintDialog::DefaultFileName(PrintDialog::FileType::Archive),
              documents.filePath(QStringLiteral("ReportArchive.raf")));
}
