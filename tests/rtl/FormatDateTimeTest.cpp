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

TEST(FormatDateTime, dateToTextUsesShortDateAndAddsTimeOnlyWhenPresent)
{
    const TDateTime day = EncodeDate(2024, 1, 5);
    EXPECT_EQ(DateToStr(day + 0.5), "05/01/2024");
    EXPECT_EQ(DateTimeToStr(day), "05/01/2024");
    EXPECT_EQ(DateTimeToStr(day + EncodeTime(8, 0, 1, 0)), "05/01/2024 08:00:01");
}
