// Layout of small reports against page dumps worked out by hand from the layout rules: band
// after band from the top margin, the page footer at the bottom margin, positions in hundredths
// of a millimetre. Memo lines are one line height apart; for Courier New (Liberation Mono) at
// 10 points that is (1705 + 615) / 2048 em = 3.99631 mm, and a character is 1229 / 2048 em =
// 2.11701 mm wide (see TextMetricsTest).
#include "ReportFixture.h"

#include "report/Calc.h"
#include "report/CheckBox.h"
#include "report/DBText.h"
#include "report/Image.h"
#include "report/Label.h"
#include "report/Line.h"
#include "report/MemoryPipeline.h"
#include "report/Memo.h"
#include "report/Region.h"
#include "report/Report.h"
#include "report/Shape.h"
#include "report/SubReport.h"
#include "report/SystemVariable.h"
#include "report/Units.h"

#include "rtl/Exception.h"

using namespace report;

namespace {

rtl::Variant day(int d)
{
    return rtl::Variant::fromDate(rtl::EncodeDate(2026, 12, d));
}

template <typename T>
T& text(ComponentList& band, const QString& name, const RectMm& box, Alignment alignment = Alignment::Left)
{
    T& component = band.add<T>(name, box);
    component.TextAlignment = alignment;
    return component;
}

DBText& field(ComponentList& band, Pipeline& pipeline, const QString& name, const RectMm& box,
              const QString& format = {}, Alignment alignment = Alignment::Left)
{
    DBText& f = text<DBText>(band, name, box, alignment);
    f.DataPipeline = &pipeline;
    f.DataField = name;
    f.DisplayFormat = format;
    return f;
}

Label& label(ComponentList& band, const QString& caption, const RectMm& box)
{
    Label& l = text<Label>(band, caption, box);
    l.Caption = caption;
    return l;
}

}  // namespace

// Paper 100 x 80 with 5 mm margins: the page header takes 5..15, the page footer 70..75, the
// body 15..70. Loads start on a new page; the places of a load are kept together: "Doca B"
// (header 5 + six rows of 5 = 35) does not fit in the 34 mm left under "Doca A" and moves to
// page 2. Sums of a load reset with each load; the summary's sum never does. Quantities print
// through "#,0.###;-#,0.###", sums through ",0.000", dates through "dd/mm/yyyy". 0.0004 prints
// "0,000": the runtime keeps a picture's optional decimals for a value that rounds to zero (Free
// Pascal's FormatFloat gives the same).
TEST_F(ReportTest, NestedGroupsNewPageKeepTogetherHeaderFooterAndFormats)
{
    MemoryPipeline rows({"LOAD", "PLACE", "QTY", "DAY"});
    rows.addRow({u"Carga 1", u"Doca A", 1234.5, day(1)});
    rows.addRow({u"Carga 1", u"Doca A", -2.25, day(2)});
    rows.addRow({u"Carga 1", u"Doca B", 1.0, day(3)});
    rows.addRow({u"Carga 1", u"Doca B", 2.5, day(4)});
    rows.addRow({u"Carga 1", u"Doca B", 1000000.0, day(5)});
    rows.addRow({u"Carga 1", u"Doca B", 0.0004, day(6)});
    rows.addRow({u"Carga 1", u"Doca B", 7, day(7)});
    rows.addRow({u"Carga 1", u"Doca B", 8, day(8)});
    rows.addRow({u"Carga 2", u"Doca C", 10, day(9)});

    Report report;
    report.Page = PageSetup{100, 80, 5, 5, 5, 5};
    report.DataPipeline = &rows;
    Band& header = report.addPageHeader("Header", 10);
    label(header, "Manifesto", {0, 0, 40, 5});
    auto& printed = text<SystemVariable>(header, "Printed", {50, 0, 40, 5}, Alignment::Right);
    printed.DisplayFormat = "dd/mm/yyyy hh:nn";
    Band& footer = report.addPageFooter("Footer", 5);
    footer.add<Line>("Rule", {0, 0, 90, 1});
    text<SystemVariable>(footer, "Page", {80, 0, 10, 5}, Alignment::Right).VarType = SystemVariable::Kind::PageNumber;

    Group& load = report.addGroup("Load", "LOAD");
    load.NewPage = true;
    load.Header().Height = 6;
    field(load.Header(), rows, "LOAD", {0, 0, 20, 5}).Font.bold = true;
    load.Footer().Height = 5;
    auto& loadSum = text<Calc>(load.Footer(), "LoadSum", {50, 0, 40, 5}, Alignment::Right);
    loadSum.DataField = "QTY";
    loadSum.DisplayFormat = ",0.000";
    loadSum.ResetGroup = &load;
    Group& place = report.addGroup("Place", "PLACE");
    place.KeepTogether = true;
    place.Header().Height = 5;
    field(place.Header(), rows, "PLACE", {5, 0, 30, 5});
    Band& detail = report.addDetail("Detail", 5);
    field(detail, rows, "DAY", {0, 0, 30, 5}, "dd/mm/yyyy");
    field(detail, rows, "QTY", {50, 0, 40, 5}, "#,0.###;-#,0.###", Alignment::Right);
    Band& summary = report.addSummary("Summary", 5);
    auto& total = text<Calc>(summary, "Total", {50, 0, 40, 5}, Alignment::Right);
    total.DataField = "QTY";
    total.DisplayFormat = ",0.000";

    const std::string pageHead = R"(text 500 500 4000 500 left "Arial" 10 regular #000000 "Manifesto"
text 5500 500 4000 500 right "Arial" 10 regular #000000 "15/12/2026 14:30"
)";
    auto pageFoot = [](int n) {
        return "line 500 7013 9500 7013 0.75pt #000000\n"
               "text 8500 7000 1000 500 right \"Arial\" 10 regular #000000 \"" + std::to_string(n) + "\"\n";
    };
    const std::string expected =
        "page 1 10000 x 8000\n" + pageHead +
        R"(text 500 1500 2000 500 left "Arial" 10 bold #000000 "Carga 1"
text 1000 2100 3000 500 left "Arial" 10 regular #000000 "Doca A"
text 500 2600 3000 500 left "Arial" 10 regular #000000 "01/12/2026"
text 5500 2600 4000 500 right "Arial" 10 regular #000000 "1.234,5"
text 500 3100 3000 500 left "Arial" 10 regular #000000 "02/12/2026"
text 5500 3100 4000 500 right "Arial" 10 regular #000000 "-2,25"
)" + pageFoot(1) +
        "page 2 10000 x 8000\n" + pageHead +
        R"(text 1000 1500 3000 500 left "Arial" 10 regular #000000 "Doca B"
text 500 2000 3000 500 left "Arial" 10 regular #000000 "03/12/2026"
text 5500 2000 4000 500 right "Arial" 10 regular #000000 "1"
text 500 2500 3000 500 left "Arial" 10 regular #000000 "04/12/2026"
text 5500 2500 4000 500 right "Arial" 10 regular #000000 "2,5"
text 500 3000 3000 500 left "Arial" 10 regular #000000 "05/12/2026"
text 5500 3000 4000 500 right "Arial" 10 regular #000000 "1.000.000"
text 500 3500 3000 500 left "Arial" 10 regular #000000 "06/12/2026"
text 5500 3500 4000 500 right "Arial" 10 regular #000000 "0,000"
text 500 4000 3000 500 left "Arial" 10 regular #000000 "07/12/2026"
text 5500 4000 4000 500 right "Arial" 10 regular #000000 "7"
text 500 4500 3000 500 left "Arial" 10 regular #000000 "08/12/2026"
text 5500 4500 4000 500 right "Arial" 10 regular #000000 "8"
text 5500 5000 4000 500 right "Arial" 10 regular #000000 "1.001.250,750"
)" + pageFoot(2) +
        "page 3 10000 x 8000\n" + pageHead +
        R"(text 500 1500 2000 500 left "Arial" 10 bold #000000 "Carga 2"
text 1000 2100 3000 500 left "Arial" 10 regular #000000 "Doca C"
text 500 2600 3000 500 left "Arial" 10 regular #000000 "09/12/2026"
text 5500 2600 4000 500 right "Arial" 10 regular #000000 "10"
text 5500 3100 4000 500 right "Arial" 10 regular #000000 "10,000"
text 5500 3600 4000 500 right "Arial" 10 regular #000000 "1.001.260,750"
)" + pageFoot(3);
    EXPECT_EQ(layOut(report), expected);
}

// Paper 100 x 50, 5 mm margins, no header or footer: the body is 5..45. The memo (10
// characters a line) lies 1 mm inside a stretching region; the second region shifts with the
// first and carries "fim"; the grey shape stretches with the band.
// Row 1: 3 lines grow the memo by 3 x 3.99631 - 4 = 7.98893, and with it the region, the
// band (17.98893) and the shape; "fim" moves to 5 + 6 + 7.98893 + 1 = 19.98893.
// Row 2 starts at 22.98893 and needs 41.96679 (9 lines); 22.01107 are left. The band may break
// between memo lines, at 1 + n x 3.99631 from its top: n = 5 gives 20.98155, the last that
// fits. Lines 6 to 9, "fim" and the rest of the shape continue at the top of page 2.
TEST_F(ReportTest, MemoWrapsStretchesRegionMovesBelowAndBandContinuesOnNextPage)
{
    MemoryPipeline rows({"TEXT"});
    rows.addRow({u"ABCDEFGHIJKLMNOPQRSTUVWXY"});
    rows.addRow({u"111111111122222222223333333333444444444455555555556666666666777777777788888888889999999999"});

    Report report;
    report.Page = PageSetup{100, 50, 5, 5, 5, 5};
    report.DataPipeline = &rows;
    Band& detail = report.addDetail("Detail", 10);
    detail.Stretch = true;
    label(detail, "Obs:", {0, 0, 10, 4}).Font.size = 8;
    Region& remarks = detail.add<Region>("Remarks", {10, 0, 60, 6});
    remarks.Stretch = true;
    Memo& memo = remarks.add<Memo>("Memo", {11, 1, 21.2, 4});
    memo.DataPipeline = &rows;
    memo.DataField = "TEXT";
    memo.Font = FontStyle{"Courier New", 10};
    memo.WordWrap = Memo::Wrap::Anywhere;
    memo.Stretch = true;
    Region& below = detail.add<Region>("Below", {0, 6, 90, 4});
    below.ShiftRelativeTo = &remarks;
    label(below, "fim", {1, 7, 20, 3}).Font.size = 8;
    Shape& shade = detail.add<Shape>("Shade", {70, 0, 20, 10});
    shade.StretchWithParent = true;
    shade.Filled = true;
    shade.FillColour = 0xD7D7D7;
    shade.Outlined = false;

    const std::string expected = R"(page 1 10000 x 5000
text 500 500 1000 400 left "Arial" 8 regular #000000 "Obs:"
text 1600 600 2120 400 left "Courier New" 10 regular #000000 "ABCDEFGHIJ"
text 1600 1000 2120 400 left "Courier New" 10 regular #000000 "KLMNOPQRST"
text 1600 1399 2120 400 left "Courier New" 10 regular #000000 "UVWXY"
text 600 1999 2000 300 left "Arial" 8 regular #000000 "fim"
shape rect 7500 500 2000 1799 fill #d7d7d7 outline none
text 500 2299 1000 400 left "Arial" 8 regular #000000 "Obs:"
text 1600 2399 2120 400 left "Courier New" 10 regular #000000 "1111111111"
text 1600 2799 2120 400 left "Courier New" 10 regular #000000 "2222222222"
text 1600 3198 2120 400 left "Courier New" 10 regular #000000 "3333333333"
text 1600 3598 2120 400 left "Courier New" 10 regular #000000 "4444444444"
text 1600 3997 2120 400 left "Courier New" 10 regular #000000 "5555555555"
shape rect 7500 2299 2000 2098 fill #d7d7d7 outline none
page 2 10000 x 5000
text 1600 500 2120 400 left "Courier New" 10 regular #000000 "6666666666"
text 1600 900 2120 400 left "Courier New" 10 regular #000000 "7777777777"
text 1600 1299 2120 400 left "Courier New" 10 regular #000000 "8888888888"
text 1600 1699 2120 400 left "Courier New" 10 regular #000000 "9999999999"
text 600 2299 2000 300 left "Arial" 8 regular #000000 "fim"
shape rect 7500 500 2000 2099 fill #d7d7d7 outline none
)";
    EXPECT_EQ(layOut(report), expected);
}

// Paper 100 x 100, 5 mm margins, no header or footer. Each order prints its items through a
// sub-report at 5 mm under the order's name: title 4, per kind a header 4, rows of 4 and a
// footer 4 with the kind's sum, then a summary 4 with the order's sum and the order's name read
// from the master pipeline. The detail band (10 high, the sub-report designed at 5..10) grows
// by the sub-report's height minus 5: order 1 by 31 (36 of sub-report), order 2 by 15, order 3
// (no items: title and summary only) by 3. The detail's handler points the sub-report at the
// order's items, shows "Inv:" only with an invoice, and for order 2 widens the name to 38
// pixels (10.05 mm) and moves "Inv:" to 40 mm: both hold for order 3. The report's handler
// makes the summary the child band's parent, so "Filho" follows the summary and no detail.
TEST_F(ReportTest, SubReportGroupsSumsMasterFieldsChildBandAndHandlerChanges)
{
    MemoryPipeline orders({"KEY", "NAME", "INV"});
    orders.addRow({1, u"Alfa", rtl::Variant::null()});
    orders.addRow({2, u"Beta", u"X9"});
    orders.addRow({3, u"Gama", rtl::Variant::null()});
    MemoryPipeline items1({"KIND", "PROD", "QTY"});
    items1.addRow({u"Caixas", u"P1", 1.5});
    items1.addRow({u"Caixas", u"P2", 2});
    items1.addRow({u"Peças", u"P3", 4});
    MemoryPipeline items2({"KIND", "PROD", "QTY"});
    items2.addRow({u"Caixas", u"P4", 10});
    MemoryPipeline items3({"KIND", "PROD", "QTY"});
    MemoryPipeline* itemsOf[] = {&items1, &items2, &items3};

    Report report;
    report.Page = PageSetup{100, 100, 5, 5, 5, 5};
    report.DataPipeline = &orders;
    Band& detail = report.addDetail("Detail", 10);
    detail.Stretch = true;
    DBText& name = field(detail, orders, "NAME", {0, 0, 20, 5});
    Label& invoice = label(detail, "Inv:", {30, 0, 10, 5});
    SubReport& sub = detail.add<SubReport>("Items", {0, 5, 90, 5});
    ReportBody& items = sub.Report();
    label(items.addTitle("SubTitle", 4), "Itens", {0, 0, 20, 4}).Font = FontStyle{"Arial", 8, true};
    Group& kind = items.addGroup("Kind", "KIND");
    kind.Header().Height = 4;
    kind.Footer().Height = 4;
    Band& itemRow = items.addDetail("ItemRow", 4);
    Band& itemSummary = items.addSummary("ItemSummary", 4);
    // Fields of the sub-report read whichever item pipeline the handler set; they name it
    // through a forwarding pipeline so that the layout sees one object.
    struct Current : Pipeline {
        Pipeline* target = nullptr;
        bool first() override { return target->first(); }
        bool next() override { return target->next(); }
        void prior() override { target->prior(); }
        rtl::Variant value(const QString& f) const override { return target->value(f); }
    } current;
    items.DataPipeline = &current;
    field(kind.Header(), current, "KIND", {0, 0, 20, 4});
    auto sumOf = [&](Band& band, Group* reset) {
        auto& sum = text<Calc>(band, "Sum", {40, 0, 20, 4}, Alignment::Right);
        sum.DataField = "QTY";
        sum.DisplayFormat = "0.0";
        sum.ResetGroup = reset;
    };
    sumOf(kind.Footer(), &kind);
    field(itemRow, current, "PROD", {5, 0, 15, 4});
    field(itemRow, current, "QTY", {40, 0, 20, 4}, "0.0", Alignment::Right);
    sumOf(itemSummary, nullptr);
    field(itemSummary, orders, "NAME", {60, 0, 30, 4});
    for (Band* band : {&kind.Header(), &kind.Footer(), &itemRow, &itemSummary})
        for (const auto& c : band->components())
            static_cast<TextComponent*>(c.get())->Font.size = 8;

    detail.BeforePrint = [&](Band&) {
        const int key = orders.value("KEY").toInt();
        current.target = itemsOf[key - 1];
        invoice.Visible = !orders.value("INV").isNull();
        if (key == 2) {
            name.setWidthPixels(38);
            invoice.Left = 40;
        }
    };
    label(report.addSummary("Summary", 5), "Fim", {0, 0, 20, 5});
    Band& child = report.addChild("Child", 5, &detail);
    label(child, "Filho", {0, 0, 20, 5});
    report.BeforePrint = [&](Report& r, bool&) { child.ParentBand = r.Summary(); };

    const std::string expected = R"(page 1 10000 x 10000
text 500 500 2000 500 left "Arial" 10 regular #000000 "Alfa"
text 500 1000 2000 400 left "Arial" 8 bold #000000 "Itens"
text 500 1400 2000 400 left "Arial" 8 regular #000000 "Caixas"
text 1000 1800 1500 400 left "Arial" 8 regular #000000 "P1"
text 4500 1800 2000 400 right "Arial" 8 regular #000000 "1,5"
text 1000 2200 1500 400 left "Arial" 8 regular #000000 "P2"
text 4500 2200 2000 400 right "Arial" 8 regular #000000 "2,0"
text 4500 2600 2000 400 right "Arial" 8 regular #000000 "3,5"
text 500 3000 2000 400 left "Arial" 8 regular #000000 "Peças"
text 1000 3400 1500 400 left "Arial" 8 regular #000000 "P3"
text 4500 3400 2000 400 right "Arial" 8 regular #000000 "4,0"
text 4500 3800 2000 400 right "Arial" 8 regular #000000 "4,0"
text 4500 4200 2000 400 right "Arial" 8 regular #000000 "7,5"
text 6500 4200 3000 400 left "Arial" 8 regular #000000 "Alfa"
text 500 4600 1005 500 left "Arial" 10 regular #000000 "Beta"
text 4500 4600 1000 500 left "Arial" 10 regular #000000 "Inv:"
text 500 5100 2000 400 left "Arial" 8 bold #000000 "Itens"
text 500 5500 2000 400 left "Arial" 8 regular #000000 "Caixas"
text 1000 5900 1500 400 left "Arial" 8 regular #000000 "P4"
text 4500 5900 2000 400 right "Arial" 8 regular #000000 "10,0"
text 4500 6300 2000 400 right "Arial" 8 regular #000000 "10,0"
text 4500 6700 2000 400 right "Arial" 8 regular #000000 "10,0"
text 6500 6700 3000 400 left "Arial" 8 regular #000000 "Beta"
text 500 7100 1005 500 left "Arial" 10 regular #000000 "Gama"
text 500 7600 2000 400 left "Arial" 8 bold #000000 "Itens"
text 4500 8000 2000 400 right "Arial" 8 regular #000000 "0,0"
text 6500 8000 3000 400 left "Arial" 8 regular #000000 "Gama"
text 500 8400 2000 500 left "Arial" 10 regular #000000 "Fim"
text 500 8900 2000 500 left "Arial" 10 regular #000000 "Filho"
)";
    EXPECT_EQ(layOut(report), expected);
}

// Events around the bands, and the ways a run ends with no page at all.
// Paper 100 x 50, 5 mm margins, no page header or footer. Loads and their places both start on a
// new page: a place after the first of its load gets one of its own, but a new load's first place
// follows the load's header on the load's new page instead of leaving it alone on a page.
TEST_F(ReportTest, NestedNewPageGroupsBeginningTogetherShareOneNewPage)
{
    MemoryPipeline rows({"LOAD", "PLACE", "N"});
    rows.addRow({u"Carga 1", u"Doca A", 1});
    rows.addRow({u"Carga 1", u"Doca B", 2});
    rows.addRow({u"Carga 2", u"Doca C", 3});

    Report report;
    report.Page = PageSetup{100, 50, 5, 5, 5, 5};
    report.DataPipeline = &rows;
    Group& load = report.addGroup("Load", "LOAD");
    load.NewPage = true;
    load.Header().Height = 5;
    field(load.Header(), rows, "LOAD", {0, 0, 20, 5});
    Group& place = report.addGroup("Place", "PLACE");
    place.NewPage = true;
    place.Header().Height = 5;
    field(place.Header(), rows, "PLACE", {5, 0, 30, 5});
    field(report.addDetail("Detail", 5), rows, "N", {10, 0, 10, 5});

    auto page = [](int n, const char* load, const char* place, const char* number) {
        std::string text = "page " + std::to_string(n) + " 10000 x 5000\n";
        double top = 500;
        if (load) {
            text += "text 500 500 2000 500 left \"Arial\" 10 regular #000000 \"" + std::string(load) + "\"\n";
            top = 1000;
        }
        const std::string y = std::to_string(int(top));
        const std::string below = std::to_string(int(top + 500));
        text += "text 1000 " + y + " 3000 500 left \"Arial\" 10 regular #000000 \"" + place + "\"\n";
        text += "text 1500 " + below + " 1000 500 left \"Arial\" 10 regular #000000 \"" + number + "\"\n";
        return text;
    };
    EXPECT_EQ(layOut(report), page(1, "Carga 1", "Doca A", "1") + page(2, nullptr, "Doca B", "2")
                                  + page(3, "Carga 2", "Doca C", "3"));
}

// Paper 100 x 50, 5 mm margins, no page header or footer. A detail designed 20 tall that
// shrinks to its content ends with its lowest shown component: the label at 2 + 4, the hidden
// one at 15 not counting; row 2 follows at 5 + 6. Row 3's memo grows it to 2 + 3 lines of
// 3.99631 (Courier New 10): 13.98893, so the summary follows at 5 + 12 + 13.98893.
TEST_F(ReportTest, BandShrinkingToContentEndsWithItsLowestShownComponent)
{
    MemoryPipeline rows({"TEXT"});
    rows.addRow({u"A"});
    rows.addRow({u"B"});
    rows.addRow({u"ABCDEFGHIJKLMNOPQRSTUVWXY"});
    Report report;
    report.Page = PageSetup{100, 50, 5, 5, 5, 5};
    report.DataPipeline = &rows;
    Band& detail = report.addDetail("Detail", 20);
    detail.Stretch = true;
    detail.ShrinkToContent = true;
    Memo& memo = detail.add<Memo>("Memo", {0, 2, 21.2, 4});
    memo.DataPipeline = &rows;
    memo.DataField = "TEXT";
    memo.Font = FontStyle{"Courier New", 10};
    memo.WordWrap = Memo::Wrap::Anywhere;
    memo.Stretch = true;
    label(detail, "hidden", {0, 15, 10, 4}).Visible = false;
    label(report.addSummary("Summary", 5), "fim", {0, 0, 10, 5});

    EXPECT_EQ(layOut(report), R"(page 1 10000 x 5000
text 500 700 2120 400 left "Courier New" 10 regular #000000 "A"
text 500 1300 2120 400 left "Courier New" 10 regular #000000 "B"
text 500 1900 2120 400 left "Courier New" 10 regular #000000 "ABCDEFGHIJ"
text 500 2300 2120 400 left "Courier New" 10 regular #000000 "KLMNOPQRST"
text 500 2699 2120 400 left "Courier New" 10 regular #000000 "UVWXY"
text 500 3099 1000 500 left "Arial" 10 regular #000000 "fim"
)");
}

TEST_F(ReportTest, AfterPrintIsToldWhetherTheBandPrinted)
{
    MemoryPipeline rows = numbers(3);
    Report report;
    report.DataPipeline = &rows;
    Band& detail = report.addDetail("Detail", 5);
    label(detail, "row", {0, 0, 10, 5});
    std::vector<std::pair<int, bool>> seen;
    detail.BeforePrint = [&](Band& band) { band.Visible = rows.value("N").toInt() != 2; };
    detail.AfterPrint = [&](Band&, bool printed) { seen.emplace_back(rows.value("N").toInt(), printed); };
    layOut(report);
    EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{1, true}, {2, false}, {3, true}}));
}

TEST_F(ReportTest, RunsThatPrintNoPage)
{
    struct Case {
        const char* name;
        bool rows;
        bool printIfEmpty;
        bool cancel;
        int pages;
    };
    const Case cases[] = {
        {"empty data, print-if-empty off", false, false, false, 0},
        {"empty data, print-if-empty on: title and summary", false, true, false, 1},
        {"before-print clears the print flag", true, false, true, 0},
        {"data", true, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryPipeline rows({"N"});
        if (c.rows)
            rows.addRow({1});
        Report report;
        report.DataPipeline = &rows;
        report.PrintIfEmpty = c.printIfEmpty;
        label(report.addTitle("Title", 5), "title", {0, 0, 10, 5});
        report.addDetail("Detail", 5);
        report.BeforePrint = [&](Report&, bool& print) { print = !c.cancel; };
        Layout layout(report, metrics, printMoment());
        EXPECT_EQ(int(layout.run().size()), c.pages);
    }
}

// A viewer asks for page 1 first: only the rows of page 1 (and the one that did not fit) have
// been printed when it gets it, and the rest follows when asked.
TEST_F(ReportTest, PagesAreLaidOutOnDemand)
{
    MemoryPipeline rows = numbers(100);
    Report report;
    report.Page = PageSetup{100, 60, 5, 5, 5, 5};  // a body of 50 mm: ten rows of 5 a page
    report.DataPipeline = &rows;
    Band& detail = report.addDetail("Detail", 5);
    field(detail, rows, "N", {0, 0, 10, 5});
    int printedRows = 0;
    detail.BeforePrint = [&](Band&) { ++printedRows; };

    Layout layout(report, metrics, printMoment());
    ASSERT_TRUE(layout.ensurePage(0));
    EXPECT_EQ(layout.pageCount(), 1);
    EXPECT_FALSE(layout.finished());
    EXPECT_EQ(printedRows, 11);
    EXPECT_FALSE(layout.ensurePage(10));
    EXPECT_TRUE(layout.finished());
    EXPECT_EQ(layout.pageCount(), 10);
    EXPECT_EQ(printedRows, 100);
}

// A handler's error stops the run where it happened and keeps stopping it: the viewer shows the
// pages made before, and never a shortened report as if it were whole.
TEST_F(ReportTest, ErrorOfAHandlerStopsTheRunForGood)
{
    MemoryPipeline rows = numbers(30);
    Report report;
    report.Page = PageSetup{100, 60, 5, 5, 5, 5};  // ten rows of 5 a page
    report.DataPipeline = &rows;
    Band& detail = report.addDetail("Detail", 5);
    detail.BeforePrint = [&](Band&) {
        if (rows.value("N").toInt() == 15)
            throw rtl::Exception("ORA-01476: divisor is equal to zero");
    };
    Layout layout(report, metrics, printMoment());
    ASSERT_TRUE(layout.ensurePage(0));
    EXPECT_THROW(layout.ensurePage(1), rtl::Exception);
    EXPECT_THROW(layout.ensurePage(2), rtl::Exception);
    EXPECT_EQ(layout.pageCount(), 1);
    EXPECT_FALSE(layout.finished());
    EXPECT_TRUE(layout.ensurePage(0)) << "the pages made before stay";
}

// A left-aligned text wider than its box is cut after the last character that fits; amounts
// (right-aligned or centred) and auto-sized texts never are. Arial's T, o, t, a, l are 1251,
// 1139, 569, 1139 and 455 units of 2048 em: at 10 points "Tot" takes 5.10 mm, "Tota" 7.06,
// "Total" 7.84.
// Paper 100 x 50, 5 mm margins: the band is 90 wide. "Total" is 7.84 wide: sized from 85 it
// would end at 92.84, so it ends at the band's edge, from 82.16; from 80 it fits where it is.
TEST_F(ReportTest, AutoSizedTextStaysOnTheBand)
{
    Report report;
    report.Page = PageSetup{100, 50, 5, 5, 5, 5};
    Band& detail = report.addDetail("Detail", 10);
    const double lefts[] = {85, 80};
    for (int i = 0; i < 2; ++i) {
        Label& l = text<Label>(detail, "L", {lefts[i], 5.0 * i, 2, 5});
        l.Caption = "Total";
        l.AutoSize = true;
    }
    EXPECT_EQ(layOut(report), R"(page 1 10000 x 5000
text 8716 500 784 500 left "Arial" 10 regular #000000 "Total"
text 8500 1000 784 500 left "Arial" 10 regular #000000 "Total"
)");
}

TEST_F(ReportTest, LeftAlignedTextIsCutAtItsBoxAmountsNever)
{
    Report report;
    report.Page = PageSetup{100, 50, 5, 5, 5, 5};
    Band& detail = report.addDetail("Detail", 25);
    const Alignment alignments[] = {Alignment::Left, Alignment::Right, Alignment::Center, Alignment::Left};
    for (int i = 0; i < 4; ++i) {
        Label& l = text<Label>(detail, "L", {0, 5.0 * i, 6, 5}, alignments[i]);
        l.Caption = "Total";
        l.AutoSize = i == 3;
    }
    EXPECT_EQ(layOut(report), R"(page 1 10000 x 5000
text 500 500 600 500 left "Arial" 10 regular #000000 "Tot"
text 500 1000 600 500 right "Arial" 10 regular #000000 "Total"
text 500 1500 600 500 center "Arial" 10 regular #000000 "Total"
text 500 2000 784 500 left "Arial" 10 regular #000000 "Total"
)");
}

// A component's OnPrint runs as it is about to print and may hide the components after it; a
// band's BeforePrint may set its height in screen pixels (19 px = 5.03 mm, 38 px = 10.05 mm).
// Rows start at 5, 5 + 5.03 = 10.03 and 10.03 + 10.05 = 20.08.
TEST_F(ReportTest, OnPrintAndBandHeightInPixels)
{
    MemoryPipeline rows = numbers(3);
    Report report;
    report.Page = PageSetup{100, 50, 5, 5, 5, 5};
    report.DataPipeline = &rows;
    Band& detail = report.addDetail("Detail", 5);
    DBText& number = field(detail, rows, "N", {0, 0, 10, 4});
    Label& odd = label(detail, "ímpar", {20, 0, 20, 4});
    number.OnPrint = [&](Component&) { odd.Visible = rows.value("N").toInt() % 2 == 1; };
    detail.BeforePrint = [&](Band& band) { band.setHeightPixels(rows.value("N").toInt() == 2 ? 38 : 19); };
    EXPECT_EQ(layOut(report), R"(page 1 10000 x 5000
text 500 500 1000 400 left "Arial" 10 regular #000000 "1"
text 2500 500 2000 400 left "Arial" 10 regular #000000 "ímpar"
text 500 1003 1000 400 left "Arial" 10 regular #000000 "2"
text 500 2008 1000 400 left "Arial" 10 regular #000000 "3"
text 2500 2008 2000 400 left "Arial" 10 regular #000000 "ímpar"
)");
}

// A region that stretches and also stretches with its band still grows the band by its own
// growth: with three memo lines (1 + 3 x 3.99631 from the region's top, designed 5) the band
// becomes 6 + 7.98893, so the second row starts at 5 + 13.98893.
TEST_F(ReportTest, RegionStretchingWithItsBandStillGrowsIt)
{
    MemoryPipeline rows({"TEXT"});
    rows.addRow({u"ABCDEFGHIJKLMNOPQRSTUVWXY"});
    rows.addRow({u"Z"});
    Report report;
    report.Page = PageSetup{100, 50, 5, 5, 5, 5};
    report.DataPipeline = &rows;
    Band& detail = report.addDetail("Detail", 6);
    detail.Stretch = true;
    Region& region = detail.add<Region>("Region", {0, 0, 30, 6});
    region.Stretch = true;
    region.StretchWithParent = true;
    Memo& memo = region.add<Memo>("Memo", {0, 1, 21.2, 4});
    memo.DataPipeline = &rows;
    memo.DataField = "TEXT";
    memo.Font = FontStyle{"Courier New", 10};
    memo.WordWrap = Memo::Wrap::Anywhere;
    memo.Stretch = true;
    EXPECT_EQ(layOut(report), R"(page 1 10000 x 5000
text 500 600 2120 400 left "Courier New" 10 regular #000000 "ABCDEFGHIJ"
text 500 1000 2120 400 left "Courier New" 10 regular #000000 "KLMNOPQRST"
text 500 1399 2120 400 left "Courier New" 10 regular #000000 "UVWXY"
text 500 1999 2120 400 left "Courier New" 10 regular #000000 "Z"
)");
}

// Lines lie inside their box along the edge (or the middle) they name, half their weight in
// from it (1.5 pt = 0.529 mm, 0.75 pt = 0.265 mm); shapes, check boxes and pictures fill their
// box; a picture that was never loaded prints nothing. The band is at (5, 5).
TEST_F(ReportTest, GraphicComponentsTakeTheirBoxes)
{
    Report report;
    report.Page = PageSetup{100, 50, 5, 5, 5, 5};
    Band& band = report.addDetail("Detail", 20);
    Line& bottom = band.add<Line>("Bottom", {0, 0, 90, 2});
    bottom.LinePosition = Line::Position::Bottom;
    bottom.Weight = 1.5;
    band.add<Line>("Left", {10, 5, 2, 10}).LinePosition = Line::Position::Left;
    band.add<Line>("Middle", {20, 5, 30, 4}).LinePosition = Line::Position::HorizontalMiddle;
    band.add<Shape>("Ellipse", {60, 5, 20, 10}).Kind = ShapeKind::Ellipse;
    band.add<CheckBox>("Check", {0, 15, 3.7, 3.97}).Checked = true;
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    Image& logo = band.add<Image>("Logo", {85, 15, 5, 5});
    logo.setPicture(picture);
    logo.Stretch = true;
    band.add<Image>("Empty", {80, 15, 5, 5});
    EXPECT_EQ(layOut(report), R"(page 1 10000 x 5000
line 500 674 9500 674 1.5pt #000000
line 1513 1000 1513 2000 0.75pt #000000
line 2500 1200 5500 1200 0.75pt #000000
shape ellipse 6500 1000 2000 1000 fill none outline #000000 0.75pt
check 500 2000 370 397 checked
image 9000 2000 500 500 3x2px stretched
)");
}
