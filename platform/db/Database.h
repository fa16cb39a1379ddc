#pragma once

#include "rtl/StringList.h"

#include <QString>
#include <functional>
#include <vector>

namespace db {

class Connection;
class DatabaseHandle;
class Query;
class Session;

/// The database component: the connection that queries reach by DatabaseName. It either holds
/// a handle lent by a host (Handle), which it never closes, or opens a connection of its own
/// from DriverName and Params. Name, driver, session and params cannot change while it is
/// connected (EDatabaseError "Cannot perform this operation on an open database"), as with the
/// original engine: detach, change, attach again.
class Database {
public:
    /// Registers the component in session "Default" under an empty name.
    Database();
    /// Closes its data sets and its own connection; a held handle is only let go.
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// The name queries use, matched without regard to case. Two components of one session
    /// cannot share a name ("Duplicate database name 'X'").
    const QString& DatabaseName() const { return name_; }
    void SetDatabaseName(const QString& name);
    /// "ORACLE" or "SQLITE" (both the embedded driver); required to open a connection of its own.
    const QString& DriverName() const { return driver_; }
    void SetDriverName(const QString& driver);
    /// Kept for the library's settings; this engine never prompts.
    bool LoginPrompt() const { return loginPrompt_; }
    void SetLoginPrompt(bool prompt) { loginPrompt_ = prompt; }
    /// The engine session it is bound to; "Default" unless changed.
    const QString& SessionName() const { return sessionName_; }
    void SetSessionName(const QString& sessionName);
    Session& session() const;  ///< the engine session named SessionName (made if needed)
    /// Connection parameters, NAME=value lines, for a connection of its own (see
    /// SqliteConnection for the names the embedded driver reads).
    const rtl::StringList& Params() const { return params_; }
    void SetParams(const rtl::StringList& params);
    /// The value of parameter name (without regard to case), the text after the first "=";
    /// empty when absent (see db::paramValue).
    QString ParamValue(const QString& name) const;

    /// The handle in use: lent by a host or opened by this component; null when not connected.
    DatabaseHandle* Handle() const { return handle_; }
    /// Attaches a host's handle (closing what was in use first); null detaches. The host's
    /// connection is never closed here. A handle of another session than SessionName is
    /// refused with "Database handle owned by a different session". Attaching never runs
    /// AfterConnect.
    void SetHandle(DatabaseHandle* handle);
    /// True when this component opened its connection itself (not attached).
    bool OwnsHandle() const { return owns_; }

    /// Opens a connection of its own from DriverName and Params, then runs AfterConnect; a
    /// failure in AfterConnect closes the connection again and propagates. No-op when connected.
    void Open();
    /// Closes the data sets, then its own connection, or lets an attached handle go.
    void Close();
    bool Connected() const { return handle_ != nullptr; }  ///< own connection or attached handle
    /// Opens when not connected (what a query does before it runs), then the connection.
    Connection& connection();

    /// Closes every open query that runs on this component.
    void CloseDataSets();
    /// The number of open queries running on this component.
    int DataSetCount() const { return int(dataSets_.size()); }

    /// Runs after Open made a connection of its own, never on SetHandle.
    std::function<void(Database&)> AfterConnect;

private:
    friend class Session;
    friend class Query;
    void releaseHandle();
    void checkInactive() const;
    void addDataSet(Query* query);
    void removeDataSet(Query* query);

    QString name_;
    QString driver_;
    QString sessionName_ = QStringLiteral("Default");
    bool loginPrompt_ = false;
    rtl::StringList params_;
    DatabaseHandle* handle_ = nullptr;
    bool owns_ = false;
    std::vector<Query*> dataSets_;
};

}  // namespace db
