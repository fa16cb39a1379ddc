#pragma once

#include "rtl/DateTime.h"

#include <QString>

namespace rtl {

/// Formats a moment by a picture of the original runtime. Specifiers, without regard to case:
/// d dd (day), ddd dddd (Portuguese day names), ddddd (short date), m mm (month, or minutes
/// right after an hour specifier: "HH:MM:SS" gives hours, minutes, seconds), mmm mmmm (month
/// names), yy yyyy, h hh, n nn, s ss, z zzz, c (short date, then the long time when hour, minute
/// or second is not zero; milliseconds alone do not count), "/" and ":" (the separators of the settings), '...' and "..." literals.
/// Every other character is copied.
QString FormatDateTime(const QString& picture, TDateTime value);

/// The date in the short date format of the settings ("dd/mm/yyyy").
QString DateToStr(TDateTime value);
/// The date in the short date format, followed by a blank and the long time ("hh:nn:ss") when
/// hour, minute or second is not zero (0.678 s past midnight prints as the date alone).
QString DateTimeToStr(TDateTime value);

}  // namespace rtl
