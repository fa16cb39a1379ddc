#pragma once

// Conversions between the runtime's variants and SQLite values, shared by the driver's units.

#include "rtl/Variant.h"

#include <sqlite3.h>

namespace db::sqlite {

inline rtl::Variant variantFromValue(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 n = sqlite3_value_int64(value);
        return n >= INT32_MIN && n <= INT32_MAX ? rtl::Variant(static_cast<int>(n)) : rtl::Variant(static_cast<qint64>(n));
    }
    case SQLITE_FLOAT:
        return rtl::Variant(sqlite3_value_double(value));
    case SQLITE_TEXT:
        return rtl::Variant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                                              sqlite3_value_bytes(value)));
    case SQLITE_BLOB:
        // Blobs travel in a single-byte string: Latin-1 maps every byte to one character and back.
        return rtl::Variant::fromAnsiString(QString::fromLatin1(static_cast<const char*>(sqlite3_value_blob(value)),
                                                                sqlite3_value_bytes(value)));
    default:
        return rtl::Variant::null();
    }
}

inline void resultFromVariant(sqlite3_context* ctx, const rtl::Variant& value)
{
    using rtl::VarType;
    switch (value.type()) {
    case VarType::Empty: case VarType::Null:
        sqlite3_result_null(ctx);
        return;
    case VarType::Single: case VarType::Double: case VarType::Currency: case VarType::Date:
        sqlite3_result_double(ctx, value.toDouble());
        return;
    case VarType::Boolean:
        sqlite3_result_int(ctx, value.toBool() ? 1 : 0);
        return;
    case VarType::String: case VarType::OleStr: case VarType::UString: {
        const QByteArray text = value.toString().toUtf8();
        sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        return;
    }
    default:
        sqlite3_result_int64(ctx, value.toInt64());
        return;
    }
}

}  // namespace db::sqlite
