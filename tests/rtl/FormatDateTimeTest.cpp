#include "rtl/FormatDateTime.h"

#include <gtest/gtest.h>

using namespace rtl;

TEST(FormatDateTime, pictures)
{
    const TDateTime afternoon = EncodeDate(2025, 3, 7) + EncodeTime(14, 5, 9, 30);
    const TDateTime midnight = EncodeDate(2025, 3, 7);
    struct Case {
        const char* picture;
        TDateTime value;
        const char* expected;
    } cases[] = {
        {"dd/mm/yyyy", afternoon, "07/03/2025"},
        {"dd/mm/yyyy hh:nn", afternoon, "07/03/2025 14:05"},
        // M right after an hour specifier is minutes, not the month.
        {"HH:MM:SS", afternoon, "14:05:09"},
        {"hh:mm", afternoon, "14:05"},
        {"d/m/yy", afternoon, "7/3/25"},
        {"yyyymmdd", afternoon, "20250307"},
        {"hh:nn:ss.zzz", afternoon, "14:05:09.030"},
        {"'Data:' dd/mm", afternoon, "Data: 07/03"},
        {"\"h\"hh", afternoon, "h14"},
        {"dddd, d 'de' mmmm", afternoon, "sexta-feira, 7 de março"},
        {"c", afternoon, "07/03/2025 14:05:09"},
        {"c", midnight, "07/03/2025"},
        {"ddddd", afternoon, "07/03/2025"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.picture), c.value), QString::fromUtf8(c.expected));
    }
}

// Every expected text below is what Free Pascal's DateTimeToStr and FormatDateTime('c', ...)
// print for the same value with the same settings; its runtime, like the one the library was
// written for, adds the time only when hour, minute or second is not zero, after rounding the
// moment to whole milliseconds.
TEST(FormatDateTime, dateTimeToTextAddsTheTimeOnlyForWholeSeconds)
{
    const TDateTime day = EncodeDate(1912, 7, 10);
    constexpr double second = 1.0 / 86400;
    struct Case {
        const char* name;
        TDateTime value;
        const char* expected;
    } cases[] = {
        {"midnight", day, "10/07/1912"},
        // Milliseconds alone are no time of day to show.
        {"0.678 s past midnight", day + 0.678 * second, "10/07/1912"},
        {"999 ms past midnight", day + EncodeTime(0, 0, 0, 999), "10/07/1912"},
        // 999.6 ms rounds to the next millisecond, which is a whole second.
        {"999.6 ms past midnight", day + 0.9996 * second, "10/07/1912 00:00:01"},
        {"one second", day + EncodeTime(0, 0, 1, 0), "10/07/1912 00:00:01"},
        {"one minute", day + EncodeTime(0, 1, 0, 0), "10/07/1912 00:01:00"},
        {"one hour", day + EncodeTime(1, 0, 0, 0), "10/07/1912 01:00:00"},
        // Milliseconds are never printed by the long time, and do not hide a whole hour.
        {"ten o'clock and half a second", day + EncodeTime(10, 0, 0, 500), "10/07/1912 10:00:00"},
        {"early morning", EncodeDate(2024, 1, 5) + EncodeTime(8, 0, 1, 0), "05/01/2024 08:00:01"},
        {"last millisecond of the day", day + EncodeTime(23, 59, 59, 999), "10/07/1912 23:59:59"},
        // Rounds to midnight of the next day, which has no time to show.
        {"0.4 ms before midnight", day + 1.0 - 0.0004 * second, "11/07/1912"},
        {"the epoch, 0.678 s past midnight", 0.678 * second, "30/12/1899"},
        // Before the epoch the fraction still counts forward from midnight.
        {"before the epoch, a quarter day", -1.25, "29/12/1899 06:00:00"},
        {"before the epoch, 0.678 s", -1.0 - 0.678 * second, "29/12/1899"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DateTimeToStr(c.value), QString::fromUtf8(c.expected));
        EXPECT_EQ(FormatDateTime(QStringLiteral("c"), c.value), QString::fromUtf8(c.expected));
        EXPECT_EQ(FormatDateTime(QStringLiteral("'em' c."), c.value), QStringLiteral("em %1.").arg(QString::fromUtf8(c.expected)));
    }
}

TEST(FormatDateTime, dateToTextIsTheShortDateAlone)
{
    EXPECT_EQ(DateToStr(EncodeDate(2024, 1, 5) + 0.5), "05/01/2024");
}
