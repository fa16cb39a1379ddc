#pragma once

#include "db/ResultSet.h"
#include "rtl/Variant.h"

#include <QString>
#include <initializer_list>

namespace db::sqlite { class SqliteConnection; }

namespace erp {

/// A named bind value of a statement run by a routine (":NAME" in its text).
struct Bind {
    QString name;
    rtl::Variant value;
};

/// Runs one statement in the ERP's dialect on the routine's own connection, values bound by
/// name; a query's rows, or the rows affected, come back. Throws EDatabaseError (ORA text).
db::ResultSet runSql(db::sqlite::SqliteConnection& connection, const QString& oracleText,
                     std::initializer_list<Bind> binds = {});

/// The value at row, column as a variant: Null for the database's null, a date for a date field.
rtl::Variant valueAt(const db::ResultSet& rows, int row, int column);

}  // namespace erp
