#pragma once

#include "db/FieldType.h"
#include "rtl/DateTime.h"
#include "rtl/Variant.h"

#include <QString>

namespace db {

/// A bind parameter of a query, ":name" in its text. A parameter that was never given a value
/// (DataType Unknown) makes Open / ExecSQL fail; Clear() gives it an explicit null.
class Param {
public:
    explicit Param(QString name) : name_(std::move(name)) {}

    /// The name as written after the colon (":Chave" gives "Chave", ":1" gives "1").
    const QString& Name() const { return name_; }
    FieldType DataType() const { return type_; }
    bool IsNull() const { return value_.isNull() || value_.isEmpty(); }
    /// True once a value or an explicit null was given.
    bool Bound() const { return type_ != FieldType::Unknown; }

    void SetAsInteger(qint64 value);
    void SetAsFloat(double value);
    void SetAsString(const QString& value);
    /// Bound as the day count (the database stores dates as day counts).
    void SetAsDateTime(rtl::TDateTime value);
    /// Takes the type from the variant: integers, floats (currency too), dates, texts; a null or
    /// empty variant binds a null of type String.
    void SetValue(const rtl::Variant& value);
    /// Binds a null; the type stays what it was (String when none was set).
    void Clear();

    /// The bound value; reading follows the runtime's variant conversions (a null raises).
    const rtl::Variant& Value() const { return value_; }
    qint64 AsInteger() const { return value_.toInt64(); }
    double AsFloat() const { return value_.toDouble(); }
    QString AsString() const { return rtl::VarToStr(value_); }
    rtl::TDateTime AsDateTime() const { return value_.toDateTime(); }

private:
    QString name_;
    FieldType type_ = FieldType::Unknown;
    rtl::Variant value_;
};

}  // namespace db
