#pragma once

#include <QString>

namespace db {

/// The data type of a field or a parameter, as the library reads it. Oracle's NUMBER arrives
/// as Float (the original driver ran with integers disabled); Date carries the time of day too.
enum class FieldType { Unknown, Integer, Float, String, Date, Blob };

/// "Integer", "Float", "String", "Date", "Blob" or "Unknown": used by the SQL trace and messages.
QString fieldTypeName(FieldType type);

}  // namespace db
