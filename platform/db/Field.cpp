#include "db/Field.h"

#include "db/Query.h"
#include "rtl/FormatDateTime.h"
#include "rtl/FormatFloat.h"
#include "rtl/StrConvert.h"

#include <algorithm>
#include <cstring>

namespace db {

namespace {

// A value set on a field takes the field's type, as the original's typed fields converted
// what they were given (a text into a number field through StrToFloat).
rtl::Variant converted(const rtl::Variant& v, FieldType type)
{
    if (v.isNull() || v.isEmpty())
        return rtl::Variant::null();
    if (v.isText() && v.toString().trimmed().isEmpty() && type != FieldType::String && type != FieldType::Blob)
        return rtl::Variant::null();
    switch (type) {
    case FieldType::Integer:
        return v.isText() ? rtl::Variant(rtl::StrToInt64(v.toString())) : rtl::Variant(v.toInt64());
    case FieldType::Float:
        return rtl::Variant(v.toDouble());
    case FieldType::Date:
        return rtl::Variant::fromDate(v.toDateTime());
    case FieldType::Blob:
        return rtl::Variant::fromAnsiString(v.toString());
    default:
        return rtl::Variant(v.toString());
    }
}

}  // namespace

bool Field::IsNull() const
{
    return cell().kind == Cell::Kind::Null;
}

QString Field::AsString() const
{
    return string(cell());
}

QString Field::AsStringAt(int row) const
{
    return string(query_.valueAt(row, index_));
}

QString Field::string(const Cell& c) const
{
    switch (c.kind) {
    case Cell::Kind::Null:
        return {};
    case Cell::Kind::Text: case Cell::Kind::Blob:
        return text(c);
    case Cell::Kind::Integer:
        return type_ == FieldType::Date ? rtl::DateTimeToStr(double(c.integer)) : QString::number(c.integer);
    case Cell::Kind::Float:
        return type_ == FieldType::Date ? rtl::DateTimeToStr(c.number) : rtl::FloatToStr(c.number);
    }
    return {};
}

int Field::AsInteger() const
{
    const Cell& c = cell();
    switch (c.kind) {
    case Cell::Kind::Null:
        return 0;
    case Cell::Kind::Integer:
        if (c.integer >= INT32_MIN && c.integer <= INT32_MAX)
            return int(c.integer);
        break;
    case Cell::Kind::Text: case Cell::Kind::Blob:
        return rtl::StrToInt(text(c));
    case Cell::Kind::Float:
        break;
    }
    // Floats round half to even and overflow raises, by the runtime's variant rules.
    return AsVariant().toInt();
}

double Field::AsFloat() const
{
    const Cell& c = cell();
    switch (c.kind) {
    case Cell::Kind::Null: return 0.0;
    case Cell::Kind::Integer: return double(c.integer);
    case Cell::Kind::Float: return c.number;
    case Cell::Kind::Text: case Cell::Kind::Blob: return rtl::StrToFloat(text(c));
    }
    return 0.0;
}

rtl::TDateTime Field::AsDateTime() const
{
    const Cell& c = cell();
    switch (c.kind) {
    case Cell::Kind::Null: return 0.0;
    case Cell::Kind::Integer: return double(c.integer);
    case Cell::Kind::Float: return c.number;
    case Cell::Kind::Text: case Cell::Kind::Blob: return rtl::StrToDateTime(text(c));
    }
    return 0.0;
}

rtl::Variant Field::AsVariant() const
{
    return query_.result_.variant(cell(), type_);
}

QByteArray Field::AsBytes() const
{
    const Cell& c = cell();
    if (c.kind == Cell::Kind::Blob)
        return query_.result_.view(c).toByteArray();
    return c.kind == Cell::Kind::Null ? QByteArray() : AsString().toUtf8();
}

void Field::set(const rtl::Variant& v)
{
    query_.setValue(index_, converted(v, type_));
}

void Field::SetAsString(const QString& v) { set(rtl::Variant(v)); }
void Field::SetAsInteger(int v) { set(rtl::Variant(v)); }
void Field::SetAsFloat(double v) { set(rtl::Variant(v)); }
void Field::SetAsDateTime(rtl::TDateTime v) { set(rtl::Variant::fromDate(v)); }
void Field::Clear() { set(rtl::Variant::null()); }

}  // namespace db
