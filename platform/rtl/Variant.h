#pragma once

#include "rtl/DateTime.h"

#include <QString>
#include <cstdint>

namespace rtl {

/// The variant type codes of the original runtime; code that dispatches on a value's kind
/// (writing key lists, say) reads them.
enum class VarType : std::uint16_t {
    Empty = 0x0000,
    Null = 0x0001,
    SmallInt = 0x0002,   ///< 16-bit signed
    Integer = 0x0003,    ///< 32-bit signed
    Single = 0x0004,
    Double = 0x0005,
    Currency = 0x0006,   ///< fixed point, four decimals
    Date = 0x0007,       ///< TDateTime
    OleStr = 0x0008,
    Boolean = 0x000B,
    ShortInt = 0x0010,   ///< 8-bit signed
    Byte = 0x0011,       ///< 8-bit unsigned
    Word = 0x0012,       ///< 16-bit unsigned
    LongWord = 0x0013,   ///< 32-bit unsigned
    Int64 = 0x0014,
    String = 0x0100,     ///< single-byte string
    UString = 0x0102,    ///< UTF-16 string
};

/// A value of any of the runtime's variant types. A default-constructed variant is Empty;
/// Null is the database's null. Conversions follow the runtime: Empty reads as 0 or an empty
/// text, Null raises EVariantError except through VarToStr.
class Variant {
public:
    Variant() = default;
    Variant(int value) : type_(VarType::Integer), int_(value) {}
    Variant(qint64 value) : type_(VarType::Int64), int_(value) {}
    Variant(double value) : type_(VarType::Double), float_(value) {}
    Variant(bool value) : type_(VarType::Boolean), int_(value ? 1 : 0) {}
    Variant(const QString& value) : type_(VarType::UString), text_(value) {}
    Variant(const char16_t* value) : Variant(QString::fromUtf16(value)) {}

    static Variant null();
    static Variant fromDate(TDateTime value);
    static Variant fromCurrency(double value);  ///< rounded to four decimals
    static Variant fromSmallInt(std::int16_t value);
    static Variant fromShortInt(std::int8_t value);
    static Variant fromByte(std::uint8_t value);
    static Variant fromWord(std::uint16_t value);
    static Variant fromLongWord(std::uint32_t value);
    static Variant fromSingle(float value);
    static Variant fromOleStr(const QString& value);
    static Variant fromAnsiString(const QString& value);  ///< the single-byte string type

    VarType type() const { return type_; }
    bool isNull() const { return type_ == VarType::Null; }
    bool isEmpty() const { return type_ == VarType::Empty; }
    bool isNumeric() const;   ///< integer, float or currency types (not Boolean, not Date)
    bool isText() const;      ///< OleStr, String, UString

    /// Text form: numbers as FloatToStr / decimal text, dates as DateTimeToStr, booleans as
    /// "True" / "False". Throws on Null.
    QString toString() const;
    /// Floats round half to even, as the runtime's variant conversion; texts are parsed.
    /// Throws on Null or on a text that is not a number.
    qint64 toInt64() const;
    int toInt() const;
    double toDouble() const;
    TDateTime toDateTime() const;
    bool toBool() const;

    /// Same type and same value; Null equals Null.
    bool operator==(const Variant& other) const;

private:
    Variant(VarType type) : type_(type) {}
    [[noreturn]] void cannotConvert(const char* target) const;

    VarType type_ = VarType::Empty;
    qint64 int_ = 0;       // integer kinds, Boolean, Currency (scaled by 10000)
    double float_ = 0.0;   // Single, Double, Date
    QString text_;
};

/// The runtime's name of a type code ("Null", "Integer", "UnicodeString", ...), as its
/// conversion errors print it.
QString varTypeName(VarType type);

/// Text of a variant, Null and Empty giving an empty text.
QString VarToStr(const Variant& value);

}  // namespace rtl
