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

// Paper 100 x 40, margins 5: header 5, footer 5, detail rows of 10. Without the first page's
// header, page 1 has 25 mm for rows: two fit (5..25), the third does not. Page 2 has its header
// (5..10) and rows 3 and 4 (10..30); it is the last, so no footer. The header label is given in
// pixels: 96 x 19 are 25.4 x 5.03 mm. Texts take the page's base font, Tahoma 9.
TEST_F(ReportTest, QuickRepUnitsBaseFontAndFirstLastPageOptions)
{
    MemoryPipeline rows = numbers(4);
    QuickRep page;
    page.setPage(100, 40, 5, 5, 5, 5);
    page.Font = FontStyle{"Tahoma", 9};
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

// A page whose detail prints once (no data set of its own) and carries two sections, each a
// sub-detail with its own data: boxes (header 5, rows of 4, footer 5) and pieces, which has no
// rows and prints nothing. The grand total is a child band whose parent is the boxes footer; its
// label is sized to its text and set against the band's right edge: Arial's "Total" is 4553
// units of 2048 em, 7.84 mm at 10 points, so it starts at 95 - 7.84 = 87.16.
TEST_F(ReportTest, SubDetailsPrintAfterTheirMasterWithTheirOwnData)
{
    MemoryPipeline boxes({"PROD"});
    boxes.addRow({u"P1"});
    boxes.addRow({u"P2"});
    MemoryPipeline pieces({"PROD"});
    QuickRep page;
    page.setPage(100, 100, 5, 5, 5, 5);
    Band& detail = page.addBand(QuickRep::BandType::rbDetail, "QRBand6", 2);
    int detailPrinted = 0;
    detail.AfterPrint = [&](Band&, bool printed) { detailPrinted += printed ? 1 : 100; };
    for (MemoryPipeline* data : {&boxes, &pieces}) {
        SubDetail& section = page.addSubDetail("QRSubDetail", 4, &detail);
        section.DataPipeline = data;
        page.addText<Label>(section.addHeader("GroupHeaderBand", 5), "Title", 0, 0, 20, 5).Caption = "Caixa";
        DBText& product = page.addText<DBText>(section.Detail(), "Product", 0, 0, 20, 4);
        product.DataPipeline = data;
        product.DataField = "PROD";
        page.addText<Label>(section.addFooter("QRBand1", 5), "Total", 0, 0, 30, 5).Caption = "Total Caixas";
    }
    Band& grandTotal = page.addChild("QRChildBand2", 5, page.SubDetails().front()->Footer());
    Label& total = page.addText<Label>(grandTotal, "QRLabel33", 0, 0, 10, 5);
    total.Caption = "Total";
    total.AutoSize = true;
    total.AlignToBand = true;
    total.TextAlignment = Alignment::Right;

    Layout layout(page, metrics, printMoment());
    EXPECT_EQ(dumpPages(layout.run()).toStdString(), R"(page 1 10000 x 10000
text 500 700 2000 500 left "Arial" 10 regular #000000 "Caixa"
text 500 1200 2000 400 left "Arial" 10 regular #000000 "P1"
text 500 1600 2000 400 left "Arial" 10 regular #000000 "P2"
text 500 2000 3000 500 left "Arial" 10 regular #000000 "Total Caixas"
text 8716 2500 784 500 right "Arial" 10 regular #000000 "Total"
)");
    EXPECT_EQ(detailPrinted, 1);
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
    const DeviceOutcome pdf = report.PrintToDevices();
    EXPECT_EQ(pdf.target, DeviceOutcome::Target::PdfFile);
    EXPECT_EQ(pdf.sheets, 3);
    EXPECT_TRUE(QFile::exists(dir.filePath("Report.pdf")));

    vcl::Printer().SetOutputFile(dir.filePath("ReportArchive.raf"));
    const DeviceOutcome archive = report.PrintToDevices();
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
