#pragma once

#include "db/DriverRegistry.h"
#include "rtl/StringList.h"

#include <QString>
#include <map>
#include <memory>

namespace db {

class DatabaseHandle;
class Session;

/// The process-wide database engine: one per process (it lives in libzemar_platform, so the
/// host and the plug-in share it), holding the named sessions and the drivers they open
/// databases with. "Default" always exists; the embedded SQLite driver and the PostgreSQL server driver are
/// always registered.
class Engine {
public:
    static Engine& instance();

    /// The session named name (without regard to case), made on first use.
    Session& session(const QString& name);
    Session& defaultSession() { return session(QStringLiteral("Default")); }
    /// The session named name, or null when none was made.
    Session* findSession(const QString& name) const;

    /// Shorthand for session(sessionName).OpenDatabase(driverName, params): what a host calls to
    /// get the handle it lends.
    DatabaseHandle* OpenDatabase(const QString& driverName, const rtl::StringList& params,
                                 const QString& sessionName = QStringLiteral("Default"));
    /// Closes a handle in whatever session owns it.
    void CloseDatabase(DatabaseHandle* handle);

    /// The drivers every session opens databases with.
    DriverRegistry& drivers() { return drivers_; }

private:
    Engine();
    DriverRegistry drivers_;  // before the sessions, which use it
    std::map<QString, std::unique_ptr<Session>> sessions_;  // by upper-case name
};

}  // namespace db
