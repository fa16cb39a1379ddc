#include "db/Engine.h"

#include "db/DatabaseHandle.h"
#include "db/Session.h"
#include "db/postgres/PostgresDriver.h"
#include "db/sqlite/SqliteDriver.h"

namespace db {

Engine& Engine::instance()
{
    // Never destroyed: components of the host and the plug-in may outlive static destruction
    // order, and an embedded database needs no orderly shutdown (each statement is committed).
    static Engine* engine = new Engine;
    return *engine;
}

Engine::Engine()
{
    drivers_.add(std::make_unique<sqlite::SqliteDriver>());
    drivers_.add(std::make_unique<postgres::PostgresDriver>());
    session(QStringLiteral("Default"));
}

Session& Engine::session(const QString& name)
{
    std::unique_ptr<Session>& slot = sessions_[name.toUpper()];
    if (!slot)
        slot = std::make_unique<Session>(name, drivers_);
    return *slot;
}

Session* Engine::findSession(const QString& name) const
{
    const auto it = sessions_.find(name.toUpper());
    return it == sessions_.end() ? nullptr : it->second.get();
}

DatabaseHandle* Engine::OpenDatabase(const QString& driverName, const rtl::StringList& params, const QString& sessionName)
{
    return session(sessionName).OpenDatabase(driverName, params);
}

void Engine::CloseDatabase(DatabaseHandle* handle)
{
    if (handle)
        handle->session().CloseDatabase(handle);
}

}  // namespace db
