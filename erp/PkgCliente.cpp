/*
 * Answers which SIF codes are blocked for a customer line, as one comma-separated text built from
 * a query on the calling connection.
 */
#include "erp/ErpRoutines_p.h"
#include "erp/ErpSql_p.h"

#include "db/sqlite/SqliteConnection.h"

#include <QStringList>

namespace erp {

namespace {

using db::sqlite::RoutineContext;
using rtl::Variant;

Variant sifBloqueado(RoutineContext& context, const std::vector<Variant>& args)
{
    if (args.empty() || args[0].isNull())
        return Variant::null();
    const db::ResultSet rows = runSql(context.connection(), QStringLiteral(
        "SELECT CODIGO_SIF FROM ZEMAR_FIN.CLIENTE_SIF_BLOQUEADO"
        " WHERE ID_LINHA_CLIENTE = :ID_LINHA_CLIENTE ORDER BY CODIGO_SIF"),
        {{QStringLiteral("ID_LINHA_CLIENTE"), args[0]}});
    // The query's ORDER BY fixes the order of the text: rows 102 and 87, if numeric, give
    // "87,102". No rows give Null rather than an empty text.
    QStringList sifs;
    for (int r = 0; r < rows.rowCount; ++r)
        sifs << rtl::VarToStr(valueAt(rows, r, 0)).trimmed();
    return sifs.isEmpty() ? Variant::null() : Variant(sifs.join(u','));
}

}  // namespace

void registerPkgCliente(db::sqlite::SqliteConnection& connection)
{
    connection.routines().addFunction(QStringLiteral("ZEMAR_FIN.PKG_CLIENTE.SIF_BLOQUEADO"), sifBloqueado);
}

}  // namespace erp
