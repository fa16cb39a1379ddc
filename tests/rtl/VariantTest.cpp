/*
 * Checks which type code each way of building a Variant stores, how the value converts, and when
 * two variants are equal. The stored type decides the conversion: text is parsed and printed with
 * the decimal comma and the day-first date. Empty converts to blank text or zero, while Null
 * raises, and VarToStr is the way to get text from it.
 */
#include "rtl/Exception.h"
#include "rtl/FormatDateTime.h"
#include "rtl/Variant.h"

#include <gtest/gtest.h>

using namespace rtl;

TEST(Variant, typeCodesAreTheRuntimeOnes)
{
    // Code that writes key lists dispatches on these exact numbers.
    struct Case {
        Variant value;
        VarType type;
        int code;
    } cases[] = {
        {Variant(), VarType::Empty, 0x00},
        {Variant::null(), VarType::Null, 0x01},
        {Variant::fromSmallInt(3), VarType::SmallInt, 0x02},
        {Variant(3), VarType::Integer, 0x03},
        {Variant::fromSingle(1.5f), VarType::Single, 0x04},
        {Variant(1.5), VarType::Double, 0x05},
        {Variant::fromCurrency(1.5), VarType::Currency, 0x06},
        {Variant::fromDate(45000), VarType::Date, 0x07},
        {Variant::fromOleStr("x"), VarType::OleStr, 0x08},
        {Variant(true), VarType::Boolean, 0x0B},
        {Variant::fromShortInt(-1), VarType::ShortInt, 0x10},
        {Variant::fromByte(1), VarType::Byte, 0x11},
        {Variant::fromWord(1), VarType::Word, 0x12},
        {Variant::fromLongWord(1), VarType::LongWord, 0x13},
        {Variant(qint64(1)), VarType::Int64, 0x14},
        {Variant::fromAnsiString("x"), VarType::String, 0x100},
        {Variant(QString("x")), VarType::UString, 0x102},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(c.value.type(), c.type);
        // The check above would still pass if the enum were renumbered; the cast pins the number
        // itself.
        EXPECT_EQ(static_cast<int>(c.value.type()), c.code);
    }
}

TEST(Variant, conversionsToText)
{
    const TDateTime day = EncodeDate(2024, 1, 5);
    EXPECT_EQ(Variant(42).toString(), "42");
    EXPECT_EQ(Variant(12.5).toString(), "12,5");
    EXPECT_EQ(Variant::fromCurrency(3.25).toString(), "3,25");
    EXPECT_EQ(Variant::fromDate(day).toString(), "05/01/2024");
    // 0.75 of a day is 18:00. The date above is at midnight, so its text has no time.
    EXPECT_EQ(Variant::fromDate(day + 0.75).toString(), "05/01/2024 18:00:00");
    EXPECT_EQ(Variant(true).toString(), "True");
    EXPECT_EQ(Variant().toString(), "");
    EXPECT_EQ(VarToStr(Variant::null()), "");
}

TEST(Variant, conversionsToNumbersAndDates)
{
    EXPECT_EQ(Variant(QString("17")).toInt(), 17);
    EXPECT_EQ(Variant(2.5).toInt(), 2);   // half to even, as the runtime rounds
    EXPECT_EQ(Variant(3.5).toInt(), 4);
    EXPECT_DOUBLE_EQ(Variant(QString("1,25")).toDouble(), 1.25);
    // True counts as -1, not 1, when read as a number, though its text is "True".
    EXPECT_DOUBLE_EQ(Variant(true).toDouble(), -1.0);
    EXPECT_DOUBLE_EQ(Variant().toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(Variant(QString("05/01/2024")).toDateTime(), EncodeDate(2024, 1, 5));
    EXPECT_DOUBLE_EQ(Variant::fromDate(45000.25).toDouble(), 45000.25);
}

TEST(Variant, nullRefusesConversionExceptThroughVarToStr)
{
    const Variant null = Variant::null();
    EXPECT_TRUE(null.isNull());
    EXPECT_THROW(null.toString(), EVariantError);
    EXPECT_THROW(null.toInt(), EVariantError);
    EXPECT_THROW(null.toDouble(), EVariantError);
    EXPECT_THROW(null.toDateTime(), EVariantError);
    // The checks above prove that it throws; catching it here gives access to the message, which
    // names the source and target types.
    try {
        null.toInt();
    } catch (const EVariantError& e) {
        EXPECT_EQ(e.message(), "Could not convert variant of type (Null) into type (Integer)");
    }
    // Text that is no number raises the parser's EConvertError, while a number too large for the
    // target raises EVariantError.
    EXPECT_THROW(Variant(QString("abc")).toInt(), EConvertError);
    // The cast comes before the shift because shifting a 32-bit int by 40 is undefined. The
    // result, 1099511627776, does not fit an int.
    EXPECT_THROW(Variant(qint64(1) << 40).toInt(), EVariantError);
}

TEST(Variant, equalityComparesTypeAndValue)
{
    // Null equals Null here, unlike in SQL.
    EXPECT_EQ(Variant::null(), Variant::null());
    // Same number, but Integer against Double, so they differ; the next pair holds the same letter
    // as UString and String.
    EXPECT_NE(Variant(1), Variant(1.0));
    EXPECT_NE(Variant(QString("a")), Variant::fromAnsiString("a"));
    EXPECT_EQ(Variant(QString("a")), Variant(QString("a")));
}
