#include "rtl/Variant.h"

#include "rtl/Exception.h"
#include "rtl/FormatDateTime.h"
#include "rtl/FormatFloat.h"
#include "rtl/StrConvert.h"

#include <cmath>

namespace rtl {

Variant Variant::null()
{
    return Variant(VarType::Null);
}

Variant Variant::fromDate(TDateTime value)
{
    Variant v(VarType::Date);
    v.float_ = value;
    return v;
}

Variant Variant::fromCurrency(double value)
{
    Variant v(VarType::Currency);
    // Held as a whole number of ten-thousandths: 2.34567 becomes 23457 and reads back as 2.3457.
    // llround takes halves away from zero, unlike toInt64.
    v.int_ = std::llround(value * 10000.0);
    return v;
}

// Each of these types fits in qint64, unsigned ones included, so 4294967295 from fromLongWord
// stays positive and prints as such.
#define ZEMAR_INT_FACTORY(Name, Code, CType)   \
    Variant Variant::Name(CType value)          \
    {                                           \
        Variant v(VarType::Code);               \
        v.int_ = value;                         \
        return v;                               \
    }
ZEMAR_INT_FACTORY(fromSmallInt, SmallInt, std::int16_t)
ZEMAR_INT_FACTORY(fromShortInt, ShortInt, std::int8_t)
ZEMAR_INT_FACTORY(fromByte, Byte, std::uint8_t)
ZEMAR_INT_FACTORY(fromWord, Word, std::uint16_t)
ZEMAR_INT_FACTORY(fromLongWord, LongWord, std::uint32_t)
#undef ZEMAR_INT_FACTORY

Variant Variant::fromSingle(float value)
{
    Variant v(VarType::Single);
    // Widening to double is exact but shows the float's own error: 0.1f prints as
    // 0,100000001490116 with the default separator.
    v.float_ = value;
    return v;
}

Variant Variant::fromOleStr(const QString& value)
{
    Variant v(VarType::OleStr);
    v.text_ = value;
    return v;
}

// Differs from fromOleStr only in the type code; the text is kept as UTF-16 here too. Equal texts
// of the two kinds still compare unequal.
Variant Variant::fromAnsiString(const QString& value)
{
    Variant v(VarType::String);
    v.text_ = value;
    return v;
}

bool Variant::isNumeric() const
{
    switch (type_) {
    case VarType::SmallInt: case VarType::Integer: case VarType::Single: case VarType::Double:
    case VarType::Currency: case VarType::ShortInt: case VarType::Byte: case VarType::Word:
    case VarType::LongWord: case VarType::Int64:
        return true;
    default:
        return false;
    }
}

bool Variant::isText() const
{
    return type_ == VarType::OleStr || type_ == VarType::String || type_ == VarType::UString;
}

// Never returns, so the Null cases that call it need no break and cannot fall into the next case.
void Variant::cannotConvert(const char* target) const
{
    throw EVariantError(QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                            .arg(varTypeName(type_), QLatin1String(target)));
}

QString Variant::toString() const
{
    switch (type_) {
    case VarType::Empty:
        return {};
    case VarType::Null:
        cannotConvert("UnicodeString");
    case VarType::Single: case VarType::Double:
        return FloatToStr(float_);
    case VarType::Currency:
        return FloatToStr(static_cast<double>(int_) / 10000.0);
    case VarType::Date:
        return DateTimeToStr(float_);
    case VarType::Boolean:
        return int_ ? QStringLiteral("True") : QStringLiteral("False");
    case VarType::OleStr: case VarType::String: case VarType::UString:
        return text_;
    // What remains are the integer kinds, whose value is in int_ whatever their width or sign.
    default:
        return IntToStr(int_);
    }
}

double Variant::toDouble() const
{
    switch (type_) {
    case VarType::Empty:
        return 0.0;
    case VarType::Null:
        cannotConvert("Double");
    case VarType::Single: case VarType::Double: case VarType::Date:
        return float_;
    case VarType::Currency:
        return static_cast<double>(int_) / 10000.0;
    case VarType::Boolean:
        // True is stored as 1 but converts to -1, here and in toInt64, so int_ must not be handed
        // out directly for a Boolean.
        return int_ ? -1.0 : 0.0;  // the runtime's True is -1
    case VarType::OleStr: case VarType::String: case VarType::UString:
        return StrToFloat(text_);
    default:
        return static_cast<double>(int_);
    }
}

qint64 Variant::toInt64() const
{
    switch (type_) {
    case VarType::Null:
        cannotConvert("Int64");
    case VarType::Single: case VarType::Double: case VarType::Date: case VarType::Currency:
    case VarType::OleStr: case VarType::String: case VarType::UString:
        // 2.5 gives 2 and 3.5 gives 4. Texts take this way too, so "2,5" is accepted under a comma
        // separator and gives 2.
        return static_cast<qint64>(std::nearbyint(toDouble()));  // default rounding: half to even
    case VarType::Boolean:
        return int_ ? -1 : 0;
    // Integer kinds skip the double and keep all 64 bits; Empty also lands here and gives 0 from
    // the untouched slot.
    default:
        return int_;
    }
}

int Variant::toInt() const
{
    // Tested before toInt64 so that the error names Integer as the target and not Int64.
    if (type_ == VarType::Null)
        cannotConvert("Integer");
    const qint64 value = toInt64();
    if (value < INT32_MIN || value > INT32_MAX)
        throw EVariantError(QStringLiteral("Overflow while converting variant of type (%1) into type (Integer)")
                                .arg(varTypeName(type_)));
    return static_cast<int>(value);
}

TDateTime Variant::toDateTime() const
{
    switch (type_) {
    case VarType::Null:
        cannotConvert("Date");
    case VarType::OleStr: case VarType::String: case VarType::UString:
        return StrToDateTime(text_);
    default:
        return toDouble();
    }
}

bool Variant::toBool() const
{
    if (type_ == VarType::Null)
        cannotConvert("Boolean");
    // The words are tried first, in any letter case. Other texts must be numbers: "0" is false,
    // "2" is true, and "yes" raises EConvertError from StrToFloat.
    if (isText()) {
        const QString upper = text_.trimmed().toUpper();
        if (upper == u"TRUE")
            return true;
        if (upper == u"FALSE")
            return false;
    }
    return toDouble() != 0.0;
}

// No conversion takes place, so Integer 1 differs from Int64 1. A variant holding NaN is not equal
// even to itself.
bool Variant::operator==(const Variant& other) const
{
    return type_ == other.type_ && int_ == other.int_ && float_ == other.float_ && text_ == other.text_;
}

QString varTypeName(VarType type)
{
    switch (type) {
    case VarType::Empty: return QStringLiteral("Empty");
    case VarType::Null: return QStringLiteral("Null");
    case VarType::SmallInt: return QStringLiteral("SmallInt");
    case VarType::Integer: return QStringLiteral("Integer");
    case VarType::Single: return QStringLiteral("Single");
    case VarType::Double: return QStringLiteral("Double");
    case VarType::Currency: return QStringLiteral("Currency");
    case VarType::Date: return QStringLiteral("Date");
    case VarType::OleStr: return QStringLiteral("OleStr");
    case VarType::Boolean: return QStringLiteral("Boolean");
    case VarType::ShortInt: return QStringLiteral("ShortInt");
    case VarType::Byte: return QStringLiteral("Byte");
    case VarType::Word: return QStringLiteral("Word");
    case VarType::LongWord: return QStringLiteral("Cardinal");
    case VarType::Int64: return QStringLiteral("Int64");
    case VarType::String: return QStringLiteral("String");
    case VarType::UString: return QStringLiteral("UnicodeString");
    }
    // Reached only by a code outside the enumeration. The switch has no default, which lets
    // compilers warn when a new enumerator lacks a name.
    return QStringLiteral("Unknown");
}

QString VarToStr(const Variant& value)
{
    // Null has to be caught before toString, which throws on it; Empty already comes back as an
    // empty text.
    return value.isNull() ? QString() : value.toString();
}

}  // namespace rtl
