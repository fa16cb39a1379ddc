// The two faces over the one band model: the QuickReport page with its units, base font and
// first/last page options; the ReportBuilder report run to the screen and to the printer's
// file, PDF or archive, from one page model.
#include "ReportFixture.h"

#include "report/Archive.h"
#include "report/BuilderReport.h"
#include "report/DBText.h"
#include "report/Label.h"
#include "report/MemoryPipeline.h"
#include "report/QuickRep.h"
#include "report/ReportError.h"
#include "report/SystemVariable.h"

#include "vcl/GlobalPrinter.h"

#include <QTemporaryDir>

using namespace report;

namespace {

MemoryPipeline numbers(int count)
{
    MemoryPipeline rows({"N"});
    for (int n = 1; n <= count; ++n)
        rows.addRow({n});
    return rows;
}

}  // namespace

// Paper 100 x 40, margins 5: header 5, footer 5, detail rows of 10. Without the first page's
// header, page 1 has 25 mm for rows: two fit (5..25), the third does not. Page 2 has its header
// (5..10) and rows 3 and 4 (10..30); it is the last, so no footer. The header label is given in
// pixels: 96 x 19 are 25.4 x 5.03 mm. Texts take the page's base font, Tahoma 9.
TEST_F(ReportTest, QuickRepUnitsBaseFontAndFirstLastPageOptions)
{
    MemoryPipeline rows = numbers(4);
    QuickRep page;
    page.setPage(100, 40, 5, 5, 5, 5);
    page.Font = FontSpec{"Tahoma", 9};
    page.DataPipeline = &rows;
    page.PrintFirstPageHeader = false;
    page.PrintLastPageFooter = false;
    Band& header = page.addBand(QuickRep::BandType::rbPageHeader, "QRBand2", 5);
    page.ReportUnits = QuickRep::Units::Pixels;
    page.addText<Label>(header, "QRLabel1", 0, 0, 96, 19).Caption = "Cabeçalho";
    page.ReportUnits = QuickRep::Units::MM;
    Band& footer = page.addBand(QuickRep::BandType::rbPageFooter, "QRBand4", 5);
    page.addText<SystemVariable>(footer, "QRSysData2", 0, 0, 10, 5).VarType = SystemVariable::Kind::PageNumber;
    Band& detail = page.addBand(QuickRep::BandType::rbDetail, "QRBand6", 10);
    DBText& n = page.addText<DBText>(detail, "QRDBText1", 0, 0, 10, 5);
    n.DataPipeline = &rows;
    n.DataField = "N";

    Layout layout(page, metrics, printMoment());
    EXPECT_EQ(dumpPages(layout.run()).toStdString(), R"(page 1 10000 x 4000
text 500 500 1000 500 left "Tahoma" 9 regular #000000 "1"
text 500 1500 1000 500 left "Tahoma" 9 regular #000000 "2"
text 500 3000 1000 500 left "Tahoma" 9 regular #000000 "1"
page 2 10000 x 4000
text 500 500 2540 503 left "Tahoma" 9 regular #000000 "Cabeçalho"
text 500 1000 1000 500 left "Tahoma" 9 regular #000000 "3"
text 500 2000 1000 500 left "Tahoma" 9 regular #000000 "4"
)");
}

class BuilderReportTest : public ReportTest {
protected:
    void TearDown() override { vcl::Printer().SetOutputFile({}); }
};

// One report run to the screen, then to the printer's file as PDF and as archive: the report's
// BeforePrint runs at every run, and every run gives the same pages.
TEST_F(BuilderReportTest, ScreenPdfAndArchiveRunsGiveTheSamePages)
{
    MemoryPipeline rows = numbers(30);
    BuilderReport report;
    report.Page = PageSetup{100, 60, 5, 5, 5, 5};
    report.DataPipeline = &rows;
    report.Clock = [] { return printMoment(); };
    int runs = 0;
    report.BeforePrint = [&](Report&, bool&) { ++runs; };
    DBText& n = report.addDetail("ppDetailBand1", 5).add<DBText>("ppDBText1", {0, 0, 10, 5});
    n.DataPipeline = &rows;
    n.DataField = "N";

    report.DeviceType = "Screen";
    EXPECT_EQ(report.PrintToDevices().target, DeviceOutcome::Target::Screen);
    ASSERT_TRUE(report.ScreenPages());
    EXPECT_EQ(runs, 0) << "nothing is laid out before the viewer asks";
    ASSERT_TRUE(report.ScreenPages()->ensurePage(0));
    EXPECT_EQ(runs, 1);
    std::vector<Page> screen;
    for (int i = 0; report.ScreenPages()->ensurePage(i); ++i)
        screen.push_back(report.ScreenPages()->page(i));
    EXPECT_EQ(screen.size(), 3u);  // ten rows of 5 mm on each 50 mm body

    QTemporaryDir dir;
    report.DeviceType = "Printer";
    vcl::Printer().SetOutputFile(dir.filePath("Report.pdf"));
    const DeviceOutcome pdf = report.Print();
    EXPECT_EQ(pdf.target, DeviceOutcome::Target::PdfFile);
    EXPECT_EQ(pdf.sheets, 3);
    EXPECT_TRUE(QFile::exists(dir.filePath("Report.pdf")));

    vcl::Printer().SetOutputFile(dir.filePath("ReportArchive.raf"));
    const DeviceOutcome archive = report.Print();
    EXPECT_EQ(archive.target, DeviceOutcome::Target::ArchiveFile);
    EXPECT_EQ(dumpPages(loadArchive(dir.filePath("ReportArchive.raf"))), dumpPages(screen));
    EXPECT_EQ(runs, 3);
}

TEST_F(BuilderReportTest, UnknownDeviceIsRefused)
{
    BuilderReport report;
    report.DeviceType = "Fax";
    EXPECT_THROW(report.PrintToDevices(), ReportError);
}
