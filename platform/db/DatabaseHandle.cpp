/*
 * Ties an open connection to its session and parameters. The handle owns the connection but only
 * refers to the session, which must outlive it.
 */
#include "db/DatabaseHandle.h"

#include "db/sqlite/SqliteConnection.h"

namespace db {

DatabaseHandle::DatabaseHandle(Session& session, QString driverName, rtl::StringList params,
                               std::unique_ptr<Connection> connection)
    : session_(session), driver_(std::move(driverName)), params_(std::move(params)), connection_(std::move(connection))
{
}

DatabaseHandle::~DatabaseHandle() = default;

sqlite::SqliteConnection* DatabaseHandle::sqlite() const
{
    // The cast needs the full class, which the header only declares.
    return dynamic_cast<sqlite::SqliteConnection*>(connection_.get());
}

}  // namespace db
