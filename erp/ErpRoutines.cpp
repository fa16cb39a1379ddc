#include "erp/ErpRoutines.h"

#include "erp/ErpRoutines_p.h"

#include "db/sqlite/SqliteConnection.h"

namespace erp {

void registerRoutines(db::sqlite::SqliteConnection& connection)
{
    registerPkgZemar(connection);
    registerPkgErro(connection);
    registerPkgInconsistenciaContabil(connection);
    registerPkgRomaneio(connection);
    registerPkgCliente(connection);
    registerCalculaEstoqueEmbarque(connection);
    registerPkgLoteEntrada(connection);
    // Global temporary tables on the ERP's server: each session has rows of its own there, so
    // two users printing at once never see, clear or lock each other's key lists.
    connection.makeSessionPrivate({QStringLiteral("ZEMAR.ZEMAR_SESSION"), QStringLiteral("ZEMAR.CLAUSULA_IN"),
                                   QStringLiteral("ZEMAR_VEN.ESTOQUE_PRODUTO_PEDIDO_TMP"),
                                   QStringLiteral("ZEMAR_VEN.EMBARQUE_PEDIDOS_RESTRICAO_TMP"),
                                   QStringLiteral("ZEMAR_VEN.ESTOQUE_ALOCADO_EMBARQUE_TMP")});
}

}  // namespace erp
