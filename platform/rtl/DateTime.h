#pragma once

#include <QDate>
#include <QDateTime>

namespace rtl {

/// A moment as the original runtime kept it: days since 30/12/1899 as the integral part, the
/// time of day as the fraction. Before that day the integral part is negative and the fraction
/// still counts forward from midnight (-1.25 is 29/12/1899 06:00).
using TDateTime = double;

/// Milliseconds of the time of day are the finest unit; conversions round to them.
TDateTime EncodeDate(int year, int month, int day);            ///< throws EConvertError when invalid
TDateTime EncodeTime(int hour, int min, int sec, int msec);    ///< throws EConvertError when invalid
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& min, int& sec, int& msec);

/// Today at midnight and the current moment, by the machine's local clock.
TDateTime Date();
TDateTime Now();

/// Conversions to and from Qt's types; local time, no time zone conversion.
QDate toQDate(TDateTime value);
QDateTime toQDateTime(TDateTime value);
TDateTime fromQDate(const QDate& date);
TDateTime fromQDateTime(const QDateTime& dateTime);

/// The date part (midnight of the same day) and the time part (0 <= result < 1).
TDateTime DateOf(TDateTime value);
TDateTime TimeOf(TDateTime value);

}  // namespace rtl
