#pragma once

#include "rtl/StringList.h"

#include <QString>
#include <memory>
#include <vector>

namespace db {

class Database;
class DatabaseHandle;
class DriverRegistry;

/// A named session of the engine: it owns the handles opened in it and knows the Database
/// components bound to it, by which queries find their database. Made by Engine::session().
class Session {
public:
    /// Opens its databases with the drivers of the registry, which must outlive it.
    Session(QString name, const DriverRegistry& drivers);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const QString& Name() const { return name_; }  ///< as first asked for

    /// Opens a connection with NAME=value parameter lines, through the driver that serves the
    /// database they name (SERVER NAME: a file for the embedded driver). driverName is the
    /// component's: "ORACLE", the dialect the statements are written in, which every driver
    /// takes ("SQLITE" is accepted as another name for it). The handle is this session's until
    /// CloseDatabase. Throws EDatabaseError for another driver name, a database no driver
    /// serves, or a failed connection.
    DatabaseHandle* OpenDatabase(const QString& driverName, const rtl::StringList& params,
                                 const QString& databaseName = {});
    /// Closes the connection of a handle of this session. Database components holding it let it
    /// go first (their data sets are closed). A handle of another session is left alone.
    void CloseDatabase(DatabaseHandle* handle);
    int HandleCount() const { return int(handles_.size()); }  ///< open handles of this session

    /// The Database component named name (without regard to case), or null.
    Database* FindDatabase(const QString& name) const;

private:
    friend class Database;
    void addDatabase(Database* database);
    void removeDatabase(Database* database);

    QString name_;
    const DriverRegistry& drivers_;
    std::vector<std::unique_ptr<DatabaseHandle>> handles_;
    std::vector<Database*> databases_;
};

}  // namespace db
