#include "rtl/DateTime.h"

#include "rtl/Exception.h"

#include <cmath>

namespace rtl {
namespace {

constexpr qint64 MSecsPerDay = 86400000;
const QDate& epoch()
{
    static const QDate day(1899, 12, 30);
    return day;
}

// Splits a day count into whole days and milliseconds of that day. The fraction counts forward
// from midnight even for negative day counts, as the original runtime reads them.
void split(TDateTime value, qint64& days, qint64& msecs)
{
    days = static_cast<qint64>(std::trunc(value));
    msecs = std::llround(std::fabs(value - static_cast<double>(days)) * MSecsPerDay);
    if (msecs >= MSecsPerDay) {
        // 23:59:59.9996 rounds into the next day, which is always the day count plus one.
        msecs -= MSecsPerDay;
        days += 1;
    }
}

TDateTime join(qint64 days, qint64 msecs)
{
    const double fraction = static_cast<double>(msecs) / MSecsPerDay;
    return days >= 0 ? days + fraction : days - fraction;
}

}  // namespace

TDateTime EncodeDate(int year, int month, int day)
{
    const QDate date(year, month, day);
    if (!date.isValid() || year < 1 || year > 9999)
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return static_cast<double>(epoch().daysTo(date));
}

TDateTime EncodeTime(int hour, int min, int sec, int msec)
{
    if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 || msec > 999)
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    return static_cast<double>(((hour * 60 + min) * 60 + sec) * 1000 + msec) / MSecsPerDay;
}

void DecodeDate(TDateTime value, int& year, int& month, int& day)
{
    toQDate(value).getDate(&year, &month, &day);
}

void DecodeTime(TDateTime value, int& hour, int& min, int& sec, int& msec)
{
    qint64 days = 0;
    qint64 ms = 0;
    split(value, days, ms);
    msec = static_cast<int>(ms % 1000);
    sec = static_cast<int>(ms / 1000 % 60);
    min = static_cast<int>(ms / 60000 % 60);
    hour = static_cast<int>(ms / 3600000);
}

TDateTime Date()
{
    return fromQDate(QDate::currentDate());
}

TDateTime Now()
{
    return fromQDateTime(QDateTime::currentDateTime());
}

QDate toQDate(TDateTime value)
{
    qint64 days = 0;
    qint64 msecs = 0;
    split(value, days, msecs);
    return epoch().addDays(days);
}

QDateTime toQDateTime(TDateTime value)
{
    qint64 days = 0;
    qint64 msecs = 0;
    split(value, days, msecs);
    return QDateTime(epoch().addDays(days), QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs)));
}

TDateTime fromQDate(const QDate& date)
{
    return static_cast<double>(epoch().daysTo(date));
}

TDateTime fromQDateTime(const QDateTime& dateTime)
{
    return join(epoch().daysTo(dateTime.date()), dateTime.time().msecsSinceStartOfDay());
}

TDateTime DateOf(TDateTime value)
{
    qint64 days = 0;
    qint64 msecs = 0;
    split(value, days, msecs);
    return static_cast<double>(days);
}

TDateTime TimeOf(TDateTime value)
{
    qint64 days = 0;
    qint64 msecs = 0;
    split(value, days, msecs);
    return static_cast<double>(msecs) / MSecsPerDay;
}

}  // namespace rtl
