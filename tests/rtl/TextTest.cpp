/*
 * Checks trimming and upper-casing of text, then the parsing of numbers and dates. Parsing follows
 * the format settings: comma for decimals, day before month. Input that does not fit raises
 * EConvertError, so no test expects a default value.
 */
#include "rtl/StrConvert.h"
#include "rtl/Text.h"
#include "rtl/Exception.h"

#include <gtest/gtest.h>

using namespace rtl;

TEST(Text, trimRemovesControlCharactersButNotOtherSpaces)
{
    EXPECT_EQ(Trim(QString::fromUtf16(u"\t\r\n  abc \x1f")), "abc");
    // The no-break space is above U+0020 and stays.
    EXPECT_EQ(Trim(QString::fromUtf16(u"\u00A0abc\u00A0")), QString::fromUtf16(u"\u00A0abc\u00A0"));
    // The escape is \t alone: the text is a space, a tab, "ab" and a space, and the last space
    // stays.
    EXPECT_EQ(TrimLeft(" \tab "), "ab ");
    EXPECT_EQ(TrimRight(" ab\t\n"), " ab");
    EXPECT_EQ(Trim("   "), "");
}

TEST(Text, upperCaseRaisesOnlyPlainLetters)
{
    // Only a to z change here, so ç and ã stay small; AnsiUpperCase raises them as well.
    EXPECT_EQ(UpperCase(QString::fromUtf16(u"ação são joão")), QString::fromUtf16(u"AçãO SãO JOãO"));
    EXPECT_EQ(AnsiUpperCase(QString::fromUtf16(u"ação são joão")), QString::fromUtf16(u"AÇÃO SÃO JOÃO"));
}

TEST(StrConvert, numbersFollowTheDecimalSeparatorOfTheSettings)
{
    EXPECT_EQ(StrToInt(" 42 "), 42);
    EXPECT_EQ(StrToInt("-7"), -7);
    EXPECT_DOUBLE_EQ(StrToFloat("1234,5"), 1234.5);
    EXPECT_DOUBLE_EQ(StrToFloat("-0,25"), -0.25);
    EXPECT_DOUBLE_EQ(StrToFloat("1,5E3"), 1500.0);
    // A full stop is the thousands separator here, never a decimal point.
    for (const char* bad : {"1.234,5", "12a", "", ",", "1.5"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(StrToFloat(bad), EConvertError);
    }
    // Ten digits, all valid, but the number is above 2147483647, so range is checked as well as
    // form.
    EXPECT_THROW(StrToInt("9999999999"), EConvertError);
    EXPECT_THROW(StrToInt("abc"), EConvertError);
}

TEST(StrConvert, datesInTheShortDateFormat)
{
    EXPECT_DOUBLE_EQ(StrToDateTime("05/01/2024"), EncodeDate(2024, 1, 5));
    // Two-digit years get a century: 24 becomes 2024, while 99 below becomes 1999.
    EXPECT_DOUBLE_EQ(StrToDateTime("5/1/24 08:30"), EncodeDate(2024, 1, 5) + EncodeTime(8, 30, 0, 0));
    EXPECT_DOUBLE_EQ(StrToDateTime("31/12/99 23:59:59"), EncodeDate(1999, 12, 31) + EncodeTime(23, 59, 59, 0));
    for (const char* bad : {"31/02/2024", "2024-01-05", "05/01/2024 25:00", "x"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(StrToDateTime(bad), EConvertError);
    }
}
