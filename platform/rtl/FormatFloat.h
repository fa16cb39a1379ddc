#pragma once

#include <QString>

namespace rtl {

/// Formats a number by a picture of the original runtime, with the separators of formatSettings().
/// "0" is a required digit, "#" an optional one; a "," anywhere turns on thousands grouping; the
/// first "." is the decimal point; '...' and "..." are literals, other characters are copied where
/// they stand; "E+00" / "E-00" give the exponent form. Up to three sections "positive;negative;zero";
/// the negative one prints the value without its minus. The value is taken at 18 significant
/// digits, then rounded half away from zero at the picture's decimals: 2.675 with "0.00" gives
/// "2,67" (the double is 2.67499...), 0.125 gives "0,13". Traps: a picture of "#" only gives "" for
/// zero; a negative value that rounds to zero keeps its minus ("-0,00"); an empty section or
/// picture, NaN, infinities and (outside the exponent form) values from 1e17 up give the general
/// text of FloatToStr, rounded from the value itself.
QString FormatFloat(const QString& picture, double value);

/// The runtime's general text of a number: at most 15 significant digits, no trailing zeros, the
/// decimal separator of the settings, no grouping. From 1e15 up and below 1e-5 it switches to the
/// exponent form ("1E15", "1,5E-6"). -0.0 gives "0"; NaN and infinities give "Nan", "+Inf", "-Inf".
QString FloatToStr(double value);

}  // namespace rtl
