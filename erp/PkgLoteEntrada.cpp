/*
 * Provides a table function that lists the boxes of one load, totalled per product, production
 * date and expiry date. A single query joins two sources, lots already read and stock set aside,
 * and the C++ code only copies its rows into the result. The second source reads work tables that
 * registerRoutines makes private to the session, so it sees only what this same session has put
 * there.
 */
#include "erp/ErpRoutines_p.h"
#include "erp/ErpSql_p.h"

#include "db/sqlite/SqliteConnection.h"

namespace erp {

namespace {

using db::sqlite::RoutineContext;
using rtl::Variant;

// The boxes assigned to the load: the entry lots read for its items and, for an item of which
// nothing is read yet, the cold-store boxes that the last shipping-stock computation set aside
// for it (oldest first). Before anything is read this is what the loaders will pick.
db::sqlite::TableRows caixaExpedida(RoutineContext& context, const std::vector<Variant>& args)
{
    // A missing or Null load number gives a table with no rows, not an error.
    db::sqlite::TableRows result;
    if (args.empty() || args[0].isNull())
        return result;
    // The two halves cannot count an item twice: the first needs an ITEM_PEDIDO_LOTE row for it,
    // the second requires that none exists. UNION ALL matters because two lots with the same
    // product, dates, boxes and weight are separate stock: two of 10 boxes must total 20, while a
    // plain UNION would merge them into 10. The filter on SITUACAO applies to the first half only.
    const db::ResultSet rows = runSql(context.connection(), QStringLiteral(
        "SELECT CODIGO_PRODUTO, DATA_PRODUCAO, DATA_VALIDADE, SUM(CAIXAS), SUM(PESO)"
        "  FROM (SELECT PR.CODIGO_PRODUTO, LT.DATA_PRODUCAO, LT.DATA_VALIDADE, LT.QUANTIDADE CAIXAS, LT.PESO"
        "          FROM ZEMAR_VEN.PEDIDO P, ZEMAR_VEN.ITEM_PEDIDO I, ZEMAR_VEN.ITEM_PEDIDO_LOTE IL,"
        "               ZEMAR_PCP.LOTE_ENTRADA LT, ZEMAR_VEN.PRODUTO PR"
        "         WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO"
        "           AND P.SITUACAO NOT IN ('E','C')"
        "           AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
        "           AND IL.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO"
        "           AND LT.ID_ITEM_PEDIDO_LOTE = IL.ID_ITEM_PEDIDO_LOTE"
        "           AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
        "        UNION ALL"
        "        SELECT PR.CODIGO_PRODUTO, S.DATA_PRODUCAO, S.DATA_VALIDADE, A.QUANTIDADE_ALOCADA, A.PESO_ALOCADO"
        "          FROM ZEMAR_VEN.EMBARQUE_PEDIDOS_RESTRICAO_TMP E, ZEMAR_VEN.ESTOQUE_ALOCADO_EMBARQUE_TMP A,"
        "               ZEMAR_VEN.ESTOQUE_PRODUTO_PEDIDO_TMP S, ZEMAR_VEN.PRODUTO PR"
        "         WHERE E.SEQUENCIAL_ROMANEIO = :ROMANEIO"
        "           AND A.ID_EMBARQUE_PEDIDOS_REST = E.ID_EMBARQUE_PEDIDOS_REST"
        "           AND S.ID_ESTOQUE_PRODUTO_PEDIDO = A.ID_ESTOQUE_PRODUTO_PEDIDO"
        "           AND PR.SEQUENCIAL_PRODUTO = E.SEQUENCIAL_PRODUTO"
        "           AND NOT EXISTS (SELECT 1 FROM ZEMAR_VEN.ITEM_PEDIDO_LOTE IL"
        "                            WHERE IL.SEQUENCIAL_ITEM_PEDIDO = E.SEQUENCIAL_ITEM_PEDIDO))"
        " GROUP BY CODIGO_PRODUTO, DATA_PRODUCAO, DATA_VALIDADE"
        " ORDER BY CODIGO_PRODUTO, DATA_PRODUCAO, DATA_VALIDADE"),
        {{QStringLiteral("ROMANEIO"), args[0]}});
    result.reserve(size_t(rows.rowCount));
    // Values are copied by position, so the SELECT list and the column list given at registration
    // must keep the same order.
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
