#pragma once

#include "db/sqlite/RoutineProvider.h"

namespace erp {

/// The ERP's stored routines (registerRoutines) as the embedded driver asks for them on every
/// connection it opens, a connection the library opens by itself included.
class ErpRoutineProvider final : public db::sqlite::RoutineProvider {
public:
    void addRoutines(db::sqlite::SqliteConnection& connection) const override;
};

/// Gives the engine's embedded driver an ErpRoutineProvider, in place of any other provider:
/// what a host does before it opens its database. Connections already open are left as they are.
void provideRoutines();

}  // namespace erp
