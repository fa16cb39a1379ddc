#pragma once

#include "rtl/Variant.h"

#include <QString>

namespace report {

/// A field value as a report prints it: null as nothing; with a display format, numbers through
/// rtl::FormatFloat (",0.000", "#,0.###;-#,0.###") and dates through rtl::FormatDateTime
/// ("dd/mm/yyyy"); without one, the value's own text (VarToStr). Texts ignore the format.
QString formatValue(const rtl::Variant& value, const QString& displayFormat);

}  // namespace report
