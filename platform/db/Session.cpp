#include "db/Session.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/DatabaseHandle.h"
#include "db/DriverRegistry.h"
#include "db/SqlTrace.h"

#include <QElapsedTimer>
#include <algorithm>

namespace db {

Session::Session(QString name, const DriverRegistry& drivers) : name_(std::move(name)), drivers_(drivers) {}

Session::~Session() = default;

DatabaseHandle* Session::OpenDatabase(const QString& driverName, const rtl::StringList& params, const QString& databaseName)
{
    QElapsedTimer timer;
    timer.start();
    const QString dialect = driverName.trimmed().toUpper();
    try {
        if (dialect != u"ORACLE" && dialect != u"SQLITE")
            throw EDatabaseError(QStringLiteral("Unknown database driver: %1").arg(driverName));
        auto connection = drivers_.driverFor(params).connect(params);
        handles_.push_back(std::make_unique<DatabaseHandle>(*this, driverName, params, std::move(connection)));
    } catch (const rtl::Exception& e) {
        SqlTrace::connect(name_, databaseName, driverName, params, timer.nsecsElapsed() / 1e6, e.message());
        throw;
    }
    SqlTrace::connect(name_, databaseName, driverName, params, timer.nsecsElapsed() / 1e6);
    return handles_.back().get();
}

void Session::CloseDatabase(DatabaseHandle* handle)
{
    const auto it = std::find_if(handles_.begin(), handles_.end(), [&](const auto& h) { return h.get() == handle; });
    if (it == handles_.end())
        return;
    for (Database* database : std::vector<Database*>(databases_))
        if (database->Handle() == handle)
            database->releaseHandle();
    handles_.erase(it);
}

Database* Session::FindDatabase(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    for (Database* database : databases_)
        if (database->DatabaseName().compare(name, Qt::CaseInsensitive) == 0)
            return database;
    return nullptr;
}

void Session::addDatabase(Database* database)
{
    databases_.push_back(database);
}

void Session::removeDatabase(Database* database)
{
    databases_.erase(std::remove(databases_.begin(), databases_.end(), database), databases_.end());
}

}  // namespace db
