#pragma once

#include "db/FieldType.h"
#include "rtl/DateTime.h"
#include "rtl/Variant.h"

#include <QByteArray>
#include <QString>

namespace db {

class Query;
struct Cell;

/// A column of an open query, read at the query's current record. Made by Query::Open, valid
/// until the query closes. Reading a null gives 0, 0.0, an empty text or day 0; AsVariant
/// gives the Null variant. Setters need the query in edit state (Query::Edit) and change only
/// the query's cached copy, never the database.
class Field {
public:
    Field(Query& query, int index, QString name, FieldType type)
        : query_(query), index_(index), name_(std::move(name)), type_(type) {}

    /// The column name as the statement gave it (a quoted alias keeps its case).
    const QString& FieldName() const { return name_; }
    FieldType DataType() const { return type_; }
    Query& DataSet() const { return query_; }

    bool IsNull() const;
    /// Dates in the short date format, with the time when it is not midnight (DateTimeToStr);
    /// numbers as FloatToStr / decimal text; blobs as their bytes, one character per byte.
    QString AsString() const;
    /// AsString of the row at 0-based position row, without moving the cursor (a grid paints
    /// the rows it shows this way); the edited value for the row in edit. Empty outside the rows.
    QString AsStringAt(int row) const;
    /// Floats round half to even; a text field's value must be an integer text (StrToInt).
    int AsInteger() const;
    double AsFloat() const;
    rtl::TDateTime AsDateTime() const;
    rtl::Variant AsVariant() const;
    /// The raw bytes of a blob (a picture, say); the UTF-8 of a text.
    QByteArray AsBytes() const;

    /// Each converts to the field's type (a text into a number field goes through StrToInt /
    /// StrToFloat, an empty text gives null). Throws outside edit state.
    void SetAsString(const QString& value);
    void SetAsInteger(int value);
    void SetAsFloat(double value);
    void SetAsDateTime(rtl::TDateTime value);
    void Clear();

private:
    const Cell& cell() const;
    QString text(const Cell& cell) const;
    QString string(const Cell& cell) const;
    void set(const rtl::Variant& value);

    Query& query_;
    int index_;
    QString name_;
    FieldType type_;
};

}  // namespace db
