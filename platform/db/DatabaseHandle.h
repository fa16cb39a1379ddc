#pragma once

#include "db/Connection.h"
#include "rtl/StringList.h"

#include <QString>
#include <memory>

namespace db {

class Session;
namespace sqlite { class SqliteConnection; }

/// An open connection owned by one session of the engine: what a host lends the library and
/// what a Database component opens for itself. Made by Session::OpenDatabase; closed (and
/// destroyed) only by Session::CloseDatabase, never by a component that merely holds it.
class DatabaseHandle {
public:
    DatabaseHandle(Session& session, QString driverName, rtl::StringList params,
                   std::unique_ptr<Connection> connection);
    ~DatabaseHandle();
    DatabaseHandle(const DatabaseHandle&) = delete;
    DatabaseHandle& operator=(const DatabaseHandle&) = delete;

    Session& session() const { return session_; }
    const QString& driverName() const { return driver_; }
    /// The parameters the connection was opened with, secrets included: keep them out of logs.
    const rtl::StringList& params() const { return params_; }
    Connection& connection() const { return *connection_; }
    /// The SQLite driver's connection behind the handle (routines, clock offset, raw DDL), or
    /// null for another driver.
    sqlite::SqliteConnection* sqlite() const;

private:
    Session& session_;
    QString driver_;
    rtl::StringList params_;
    std::unique_ptr<Connection> connection_;
};

}  // namespace db
