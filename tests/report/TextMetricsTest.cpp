// The design metrics the layout measures with; the hand-worked page dumps rest on these values.
#include "ReportFixture.h"

using namespace report;

// Liberation Mono (for Courier New): every advance 1229 units of 2048, ascent 1705, descent
// 615; 10 points are 3.52778 mm.
TEST_F(ReportTest, MonospaceMetricsAreTheFontsDesignValues)
{
    const FontStyle courier{"Courier New", 10};
    const double em = 10 * 25.4 / 72;
    EXPECT_NEAR(metrics.width("ABCDEFGHIJ", courier), 10 * 1229.0 / 2048 * em, 1e-9);
    EXPECT_NEAR(metrics.ascent(courier), 1705.0 / 2048 * em, 1e-9);
    EXPECT_NEAR(metrics.lineHeight(courier), 2320.0 / 2048 * em, 1e-9);
}

// Arial resolves to Liberation Sans, whose widths are Arial's; its bold face is a face of its
// own, wider.
TEST_F(ReportTest, ProportionalFacesKeepArialWidthsAndBoldIsItsOwnFace)
{
    const FontStyle arial{"Arial", 10};
    FontStyle bold = arial;
    bold.bold = true;
    const double em = 10 * 25.4 / 72;
    // Arial's advances: T 1251, o 1139, t 569, a 1139, l 455 (units of 2048).
    EXPECT_NEAR(metrics.width("Total", arial), (1251 + 1139 + 569 + 1139 + 455) / 2048.0 * em, 1e-9);
    EXPECT_GT(metrics.width("Total", bold), metrics.width("Total", arial));
}
