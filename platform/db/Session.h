#pragma once

#include "rtl/StringList.h"

#include <QString>
#include <memory>
#include <vector>

namespace db {

class Database;
class DatabaseHandle;

/// A named session of the engine: it owns the handles opened in it and knows the Database
/// components bound to it, by which queries find their database. Made by Engine::session().
class Session {
public:
    explicit Session(QString name);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const QString& Name() const { return name_; }  ///< as first asked for

    /// Opens a connection through a driver ("SQLITE", or "ORACLE", which the embedded driver
    /// stands in for) with NAME=value parameter lines. The handle is this session's until
    /// CloseDatabase. Throws EDatabaseError for an unknown driver or a failed connection.
    DatabaseHandle* OpenDatabase(const QString& driverName, const rtl::StringList& params,
                                 const QString& databaseName = {});
    /// Closes the connection of a handle of this session. Database components holding it let it
    /// go first (their data sets are closed). A handle of another session is left alone.
    void CloseDatabase(DatabaseHandle* handle);
    int HandleCount() const { return int(handles_.size()); }  ///< open handles of this session

    /// The Database component named name (without regard to case), or null.
    Database* FindDatabase(const QString& name) const;
    const std::vector<Database*>& Databases() const { return databases_; }  ///< bound components

private:
    friend class Database;
    void addDatabase(Database* database);
    void removeDatabase(Database* database);

    QString name_;
    std::vector<std::unique_ptr<DatabaseHandle>> handles_;
    std::vector<Database*> databases_;
};

}  // namespace db
