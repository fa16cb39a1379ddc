#include "rtl/DateTime.h"
#include "rtl/Exception.h"

#include <gtest/gtest.h>

using namespace rtl;

// Day counts checked by hand from the 30/12/1899 epoch; 45658 is the count the runtime gives for
// 01/01/2025, and negative counts keep their fraction counting forward from midnight.
TEST(DateTime, dayCountsRoundTripThroughQt)
{
    struct Case {
        const char* name;
        TDateTime value;
        QDateTime moment;
    } cases[] = {
        {"epoch", 0.0, QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
        {"first of 2025", 45658.0, QDateTime(QDate(2025, 1, 1), QTime(0, 0))},
        {"noon", 45658.5, QDateTime(QDate(2025, 1, 1), QTime(12, 0))},
        {"quarter past six in the evening", 45658.0 + 18.25 / 24, QDateTime(QDate(2025, 1, 1), QTime(18, 15))},
        {"before the epoch", -1.25, QDateTime(QDate(1899, 12, 29), QTime(6, 0))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toQDateTime(c.value), c.moment);
        EXPECT_EQ(toQDate(c.value), c.moment.date());
        if (c.value >= 0) {
            EXPECT_DOUBLE_EQ(fromQDateTime(c.moment), c.value);
        }
    }
}

TEST(DateTime, encodeAndDecodeAreInverse)
{
    const TDateTime value = EncodeDate(2024, 2, 29) + EncodeTime(23, 59, 58, 999);
    int y, m, d, h, n, s, ms;
    DecodeDate(value, y, m, d);
    DecodeTime(value, h, n, s, ms);
    EXPECT_EQ((std::array{y, m, d, h, n, s, ms}), (std::array{2024, 2, 29, 23, 59, 58, 999}));
    EXPECT_DOUBLE_EQ(DateOf(value), EncodeDate(2024, 2, 29));
    EXPECT_NEAR(TimeOf(value), EncodeTime(23, 59, 58, 999), 1e-12);
}

TEST(DateTime, lastMillisecondRoundsIntoTheNextDay)
{
    // Half a millisecond before midnight must not decode as hour 24.
    const TDateTime value = EncodeDate(2024, 12, 31) + (86400000.0 - 0.4) / 86400000.0;
    int h, n, s, ms;
    DecodeTime(value, h, n, s, ms);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(toQDate(value), QDate(2025, 1, 1));
}

TEST(DateTime, invalidPartsAreRefused)
{
    EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
    EXPECT_THROW(EncodeDate(2023, 13, 1), EConvertError);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(10, 60, 0, 0), EConvertError);
}

// The clock is read before and after: midnight may pass in between, and either day is right.
TEST(DateTime, todayAndNowFollowTheClock)
{
    const QDateTime before = QDateTime::currentDateTime();
    const TDateTime today = Date();
    const TDateTime now = Now();
    const QDateTime after = QDateTime::currentDateTime();

    EXPECT_EQ(today, DateOf(today)) << "today carries a time of day";
    EXPECT_TRUE(toQDate(today) == before.date() || toQDate(today) == after.date())
        << toQDate(today).toString(Qt::ISODate).toStdString();
    // Now is read after Date: the same day, or the next one when midnight passed between them.
    EXPECT_TRUE(DateOf(now) == today || DateOf(now) == today + 1.0) << now << " after " << today;
    // A millisecond either side for the rounding of the day fraction.
    const QDateTime moment = toQDateTime(now);
    EXPECT_GE(moment, before.addMSecs(-1)) << moment.toString(Qt::ISODateWithMs).toStdString();
    EXPECT_LE(moment, after.addMSecs(1)) << moment.toString(Qt::ISODateWithMs).toStdString();
}
