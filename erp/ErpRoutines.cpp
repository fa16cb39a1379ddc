#include "erp/ErpRoutines.h"

#include "erp/ErpRoutines_p.h"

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
}

}  // namespace erp
