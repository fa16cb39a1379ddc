#include "erp/ErpRoutines_p.h"
#include "erp/ErpSql_p.h"

#include "db/sqlite/SqliteConnection.h"

namespace erp {

namespace {

using db::sqlite::RoutineContext;
using rtl::Variant;

// The pending problems are the postings the online accounting could not make and that nobody
// resolved yet (ZEMAR_FIS.CONTABILIZACAO_PENDENTE), of the session's company, or of every
// company when the session has none. Recording twice replaces, so the listing never doubles.
Variant gravaInconsistencia(RoutineContext& context, const std::vector<Variant>&)
{
    const Variant empresa = currentCompany(context);
    runSql(context.connection(), QStringLiteral(
        "DELETE FROM ZEMAR_FIS.INCONSISTENCIA_CONTABILIZACAO"
        " WHERE :EMPRESA IS NULL OR CODIGO_EMPRESA = :EMPRESA"),
        {{QStringLiteral("EMPRESA"), empresa}});
    runSql(context.connection(), QStringLiteral(
        "INSERT INTO ZEMAR_FIS.INCONSISTENCIA_CONTABILIZACAO"
        "       (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO)"
        "SELECT CP.CODIGO_EMPRESA, CP.DATA, CP.CHAVE, CP.ESPECIE, CP.DOCUMENTO, CP.DESCRICAO_ERRO"
        "  FROM ZEMAR_FIS.CONTABILIZACAO_PENDENTE CP"
        " WHERE CP.RESOLVIDA = 0"
        "   AND (:EMPRESA IS NULL OR CP.CODIGO_EMPRESA = :EMPRESA)"),
        {{QStringLiteral("EMPRESA"), empresa}});
    return {};
}

Variant zeraInconsistencia(RoutineContext& context, const std::vector<Variant>&)
{
    runSql(context.connection(), QStringLiteral(
        "DELETE FROM ZEMAR_FIS.INCONSISTENCIA_CONTABILIZACAO"
        " WHERE :EMPRESA IS NULL OR CODIGO_EMPRESA = :EMPRESA"),
        {{QStringLiteral("EMPRESA"), currentCompany(context)}});
    return {};
}

}  // namespace

void registerPkgInconsistenciaContabil(db::sqlite::SqliteConnection& connection)
{
    auto& routines = connection.routines();
    routines.addProcedure(QStringLiteral("ZEMAR_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA"), gravaInconsistencia);
    routines.addProcedure(QStringLiteral("ZEMAR_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA"), zeraInconsistencia);
}

}  // namespace erp
