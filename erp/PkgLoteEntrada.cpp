#include "erp/ErpRoutines_p.h"
#include "erp/ErpSql_p.h"

#include "db/sqlite/SqliteConnection.h"

namespace erp {

namespace {

using db::sqlite::RoutineContext;
using rtl::Variant;

// The boxes that left with the load are the entry lots read for its items; what was only
// ordered and not read yet has no production date to show.
db::sqlite::TableRows caixaExpedida(RoutineContext& context, const std::vector<Variant>& args)
{
    db::sqlite::TableRows result;
    if (args.empty() || args[0].isNull())
        return result;
    const db::ResultSet rows = runSql(context.connection(), QStringLiteral(
        "SELECT PR.CODIGO_PRODUTO, LT.DATA_PRODUCAO, LT.DATA_VALIDADE,"
        "       SUM(LT.QUANTIDADE), SUM(LT.PESO)"
        "  FROM ZEMAR_VEN.PEDIDO P, ZEMAR_VEN.ITEM_PEDIDO I, ZEMAR_VEN.ITEM_PEDIDO_LOTE IL,"
        "       ZEMAR_PCP.LOTE_ENTRADA LT, ZEMAR_VEN.PRODUTO PR"
        " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO"
        "   AND P.SITUACAO NOT IN ('E','C')"
        "   AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
        "   AND IL.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO"
        "   AND LT.ID_ITEM_PEDIDO_LOTE = IL.ID_ITEM_PEDIDO_LOTE"
        "   AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
        " GROUP BY PR.CODIGO_PRODUTO, LT.DATA_PRODUCAO, LT.DATA_VALIDADE"
        " ORDER BY PR.CODIGO_PRODUTO, LT.DATA_PRODUCAO, LT.DATA_VALIDADE"),
        {{QStringLiteral("ROMANEIO"), args[0]}});
    result.reserve(size_t(rows.rowCount));
    for (int r = 0; r < rows.rowCount; ++r)
        result.push_back({valueAt(rows, r, 0), valueAt(rows, r, 1), valueAt(rows, r, 2), valueAt(rows, r, 3),
                          valueAt(rows, r, 4)});
    return result;
}

}  // namespace

void registerPkgLoteEntrada(db::sqlite::SqliteConnection& connection)
{
    connection.routines().addTableFunction(
        QStringLiteral("ZEMAR_PCP.PKG_LOTE_ENTRADA.PPL_CAIXA_EXPEDIDA"),
        {QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("DATA_PRODUCAO DATE"), QStringLiteral("DATA_VALIDADE DATE"),
         QStringLiteral("TOTAL_CAIXAS"), QStringLiteral("PESO_DATA_PRODUCAO")},
        caixaExpedida);
}

}  // namespace erp
