/*
 * Links the ERP's routines to the embedded driver: once provideRoutines has set the provider, its
 * callback passes the connection it receives to registerRoutines.
 */
#include "erp/ErpRoutineProvider.h"

#include "db/Engine.h"
#include "db/sqlite/SqliteDriver.h"
#include "erp/ErpRoutines.h"

namespace erp {

void ErpRoutineProvider::addRoutines(db::sqlite::SqliteConnection& connection) const
{
    registerRoutines(connection);
}

void provideRoutines()
{
    db::Engine::instance().drivers().get<db::sqlite::SqliteDriver>().setRoutineProvider(
        std::make_shared<ErpRoutineProvider>());
}

}  // namespace erp
