/*
 * Builds the two texts printed for a load: its representatives and its remarks. Each function
 * queries by load number, collects the pieces in a string list and lets textOrNull join them, so a
 * load with nothing to show yields Null. The order of the pieces comes from the SQL, not from the
 * C++ code.
 */
#include "erp/ErpRoutines_p.h"
#include "erp/ErpSql_p.h"

#include "db/sqlite/SqliteConnection.h"

#include <QStringList>

namespace erp {

namespace {

using db::sqlite::RoutineContext;
using rtl::Variant;

Variant textOrNull(const QStringList& parts, const QString& separator)
{
    // Oracle has no empty text: a load without any gives null.
    return parts.isEmpty() ? Variant::null() : Variant(parts.join(separator));
}

// Deleted and cancelled orders do not go on the truck, so their representatives and remarks
// are left out.
Variant concatenaAgente(RoutineContext& context, const std::vector<Variant>& args)
{
    if (args.empty() || args[0].isNull())
        return Variant::null();
    // DISTINCT names a representative once however many orders he has on the load. An order with a
    // null SITUACAO is left out as well, because NOT IN is not true for null.
    const db::ResultSet rows = runSql(context.connection(), QStringLiteral(
        "SELECT DISTINCT RP.CODIGO_REPRESENTANTE, NVL(RP.NOME_FANTAZIA, RP.NOME)"
        "  FROM ZEMAR_VEN.PEDIDO P, ZEMAR_FIN.REPRESENTANTE RP"
        " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO"
        "   AND P.SITUACAO NOT IN ('E','C')"
        "   AND RP.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE"
        " ORDER BY 1"),
        {{QStringLiteral("ROMANEIO"), args[0]}});
    // Each piece is code and name, the trade name being preferred: codes 7 and 12 could give "7 -
    // Silva, 12 - Costa".
    QStringList agentes;
    for (int r = 0; r < rows.rowCount; ++r)
        agentes << rtl::VarToStr(valueAt(rows, r, 0)) + QStringLiteral(" - ") + rtl::VarToStr(valueAt(rows, r, 1));
    return textOrNull(agentes, QStringLiteral(", "));
}

// The load's own remark first, then each order's in loading order, named by its number so the
// loader knows which client it is for.
Variant concatenaObservacaoTodas(RoutineContext& context, const std::vector<Variant>& args)
{
    if (args.empty() || args[0].isNull())
        return Variant::null();
    const Variant romaneio = args[0];
    QStringList observacoes;
    const db::ResultSet carga = runSql(context.connection(),
                                       QStringLiteral("SELECT OBSERVACOES FROM ZEMAR_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"),
                                       {{QStringLiteral("ROMANEIO"), romaneio}});
    // A load that is not found, or whose remark is blank, adds nothing here; the orders are still
    // queried.
    if (carga.rowCount > 0) {
        const QString texto = rtl::VarToStr(valueAt(carga, 0, 0)).trimmed();
        if (!texto.isEmpty())
            observacoes << texto;
    }
    // An order without NUMERO_PEDIDO is named by its SEQUENCIAL_PEDIDO, which also settles the
    // order of those sharing a loading position. Blank remarks are dropped in the SQL, so no line
    // ends up with only a number.
    const db::ResultSet pedidos = runSql(context.connection(), QStringLiteral(
        "SELECT NVL(P.NUMERO_PEDIDO, P.SEQUENCIAL_PEDIDO), P.OBSERVACAO"
        "  FROM ZEMAR_VEN.PEDIDO P"
        " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO"
        "   AND P.SITUACAO NOT IN ('E','C')"
        "   AND TRIM(P.OBSERVACAO) IS NOT NULL"
        " ORDER BY P.ORDEM_CARREGAMENTO, P.SEQUENCIAL_PEDIDO"),
        {{QStringLiteral("ROMANEIO"), romaneio}});
    // Both values go into one arg call, which replaces the markers in a single pass; with chained
    // calls a "%2" inside the first value would be taken for a marker.
    for (int r = 0; r < pedidos.rowCount; ++r)
        observacoes << QStringLiteral("Pedido %1: %2").arg(rtl::VarToStr(valueAt(pedidos, r, 0)),
                                                            rtl::VarToStr(valueAt(pedidos, r, 1)).trimmed());
    return textOrNull(observacoes, QStringLiteral("\n"));
}

}  // namespace

void registerPkgRomaneio(db::sqlite::SqliteConnection& connection)
{
    auto& routines = connection.routines();
    routines.addFunction(QStringLiteral("ZEMAR_VEN.PKG_ROMANEIO.CONCATENA_AGENTE"), concatenaAgente);
    routines.addFunction(QStringLiteral("ZEMAR_VEN.PKG_ROMANEIO.CONCATENA_OBSERVACAO_TODAS"), concatenaObservacaoTodas);
}

}  // namespace erp
