#include "report/DisplayFormat.h"

#include "rtl/FormatDateTime.h"
#include "rtl/FormatFloat.h"

namespace report {

QString formatValue(const rtl::Variant& value, const QString& displayFormat)
{
    if (value.isNull() || value.isEmpty())
        return {};
    if (displayFormat.isEmpty() || value.isText())
        return rtl::VarToStr(value);
    if (value.type() == rtl::VarType::Date)
        return rtl::FormatDateTime(displayFormat, value.toDateTime());
    if (value.isNumeric())
        return rtl::FormatFloat(displayFormat, value.toDouble());
    return rtl::VarToStr(value);
}

}  // namespace report
