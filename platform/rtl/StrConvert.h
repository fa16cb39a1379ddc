#pragma once

#include "rtl/DateTime.h"

#include <QString>

namespace rtl {

/// Text to number and date conversions of the original runtime, with the separators of the
/// process-wide settings. Blanks and control characters around the text are ignored. Each
/// throws EConvertError with the runtime's message ("'x' is not a valid integer value") when
/// the text is not valid.
int StrToInt(const QString& text);
qint64 StrToInt64(const QString& text);
/// Optional sign, digits, the decimal separator of the settings, optional exponent; no
/// thousands separators.
double StrToFloat(const QString& text);
/// A date in the short date format (day, month, year by the settings' separator; a two-digit
/// year is taken as 20xx below 50 and 19xx from 50), optionally followed by hh:nn[:ss].
TDateTime StrToDateTime(const QString& text);

/// Decimal text of an integer.
QString IntToStr(qint64 value);

}  // namespace rtl
