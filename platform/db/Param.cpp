#include "db/Param.h"

namespace db {

QString fieldTypeName(FieldType type)
{
    switch (type) {
    case FieldType::Integer: return QStringLiteral("Integer");
    case FieldType::Float: return QStringLiteral("Float");
    case FieldType::String: return QStringLiteral("String");
    case FieldType::Date: return QStringLiteral("Date");
    case FieldType::Blob: return QStringLiteral("Blob");
    case FieldType::Unknown: break;
    }
    return QStringLiteral("Unknown");
}

void Param::SetAsInteger(qint64 value)
{
    type_ = FieldType::Integer;
    value_ = rtl::Variant(value);
}

void Param::SetAsFloat(double value)
{
    type_ = FieldType::Float;
    value_ = rtl::Variant(value);
}

void Param::SetAsString(const QString& value)
{
    type_ = FieldType::String;
    value_ = rtl::Variant(value);
}

void Param::SetAsDateTime(rtl::TDateTime value)
{
    type_ = FieldType::Date;
    value_ = rtl::Variant::fromDate(value);
}

void Param::SetValue(const rtl::Variant& value)
{
    using rtl::VarType;
    switch (value.type()) {
    case VarType::Empty: case VarType::Null:
        Clear();
        return;
    case VarType::Date:
        SetAsDateTime(value.toDateTime());
        return;
    case VarType::Single: case VarType::Double: case VarType::Currency:
        SetAsFloat(value.toDouble());
        return;
    case VarType::OleStr: case VarType::String: case VarType::UString:
        SetAsString(value.toString());
        return;
    case VarType::Boolean:
        // The original bound booleans as the runtime's True (-1); keep that.
        SetAsInteger(value.toBool() ? -1 : 0);
        return;
    default:
        SetAsInteger(value.toInt64());
        return;
    }
}

void Param::Clear()
{
    if (type_ == FieldType::Unknown)
        type_ = FieldType::String;
    value_ = rtl::Variant::null();
}

}  // namespace db
