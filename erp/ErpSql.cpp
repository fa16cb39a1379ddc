/*
 * Runs the routines' own SQL and reads single values from the result, so a routine needs only
 * statement text and named binds.
 */
#include "erp/ErpSql_p.h"

#include "db/Param.h"
#include "db/sqlite/SqliteConnection.h"

#include <vector>

namespace erp {

db::ResultSet runSql(db::sqlite::SqliteConnection& connection, const QString& oracleText,
                     std::initializer_list<Bind> binds)
{
    std::vector<db::Param> params;
    params.reserve(binds.size());
    for (const Bind& bind : binds) {
        params.emplace_back(bind.name);
        params.back().SetValue(bind.value);
    }
    // Pointers are taken only once params is complete, since growth of the vector would move its
    // elements.
    std::vector<const db::Param*> pointers;
    for (const db::Param& param : params)
        pointers.push_back(&param);
    db::ResultSet rows;
    connection.run(oracleText, pointers, rows);
    return rows;
}

rtl::Variant valueAt(const db::ResultSet& rows, int row, int column)
{
    return rows.variant(rows.at(row, column), rows.fields[size_t(column)].type);
}

}  // namespace erp
