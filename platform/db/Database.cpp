/*
 * Manages one connection for a set of queries, either opened here or lent from outside; owns_
 * records which, and so whether Close also closes the connection or just lets go of it. Open
 * queries are listed in dataSets_ and are closed before the handle is dropped, while their
 * connection still exists. Changes to name, driver, session and parameters pass through
 * checkInactive, so these settings stay fixed while a handle is held.
 */
#include "db/Database.h"

#include "db/DatabaseError.h"
#include "db/DatabaseHandle.h"
#include "db/Driver.h"
#include "db/Engine.h"
#include "db/Query.h"
#include "db/Session.h"

#include <QScopeGuard>
#include <algorithm>

namespace db {

Database::Database()
{
    session().addDatabase(this);
}

Database::~Database()
{
    CloseDataSets();
    if (owns_)
        Engine::instance().CloseDatabase(handle_);
    handle_ = nullptr;
    session().removeDatabase(this);
}

Session& Database::session() const
{
    return Engine::instance().session(sessionName_);
}

void Database::checkInactive() const
{
    if (Connected())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an open database"));
}

void Database::SetDatabaseName(const QString& name)
{
    if (name == name_)
        return;
    checkInactive();
    // A change of letter case alone finds this component itself, which is no duplicate.
    Database* other = session().FindDatabase(name);
    if (other && other != this)
        throw EDatabaseError(QStringLiteral("Duplicate database name '%1'").arg(name));
    name_ = name;
}

void Database::SetDriverName(const QString& driver)
{
    checkInactive();
    driver_ = driver;
}

void Database::SetSessionName(const QString& sessionName)
{
    if (sessionName.compare(sessionName_, Qt::CaseInsensitive) == 0)
        return;
    checkInactive();
    Session& target = Engine::instance().session(sessionName);
    // Checked before leaving the old session, so a refused move keeps the component registered
    // where it was.
    Database* other = target.FindDatabase(name_);
    if (other)
        throw EDatabaseError(QStringLiteral("Duplicate database name '%1'").arg(name_));
    session().removeDatabase(this);
    sessionName_ = sessionName;
    target.addDatabase(this);
}

void Database::SetParams(const rtl::StringList& params)
{
    checkInactive();
    params_ = params;
}

QString Database::ParamValue(const QString& name) const
{
    return paramValue(params_, name);
}

void Database::SetHandle(DatabaseHandle* handle)
{
    if (handle == handle_)
        return;
    // Checked before Close, so a refused handle leaves the current connection in place.
    if (handle && &handle->session() != &session())
        throw EDatabaseError(QStringLiteral("Database handle owned by a different session"));
    Close();
    handle_ = handle;
    owns_ = false;
}

void Database::Open()
{
    if (Connected())
        return;
    if (driver_.isEmpty())
        throw EDatabaseError(QStringLiteral("Database '%1': no driver name to connect with").arg(name_));
    handle_ = session().OpenDatabase(driver_, params_, name_);
    owns_ = true;
    if (!AfterConnect)
        return;
    // handle_ is already set, so AfterConnect can use the connection. If it throws, the guard
    // closes the connection while the exception propagates.
    auto closeOnFailure = qScopeGuard([this] { Close(); });
    AfterConnect(*this);
    closeOnFailure.dismiss();
}

void Database::Close()
{
    if (!handle_)
        return;
    CloseDataSets();
    DatabaseHandle* handle = handle_;
    const bool owned = owns_;
    // Cleared first, so the component already reads as not connected while the engine closes the
    // handle.
    handle_ = nullptr;
    owns_ = false;
    if (owned)
        Engine::instance().CloseDatabase(handle);
}

// Drops the handle without asking the engine to close it, even when owns_ is set.
void Database::releaseHandle()
{
    CloseDataSets();
    handle_ = nullptr;
    owns_ = false;
}

Connection& Database::connection()
{
    Open();
    return handle_->connection();
}

void Database::CloseDataSets()
{
    // Walks a copy, because removeDataSet may change dataSets_ while a query closes.
    for (Query* query : std::vector<Query*>(dataSets_))
        query->Close();
    dataSets_.clear();
}

void Database::addDataSet(Query* query)
{
    if (std::find(dataSets_.begin(), dataSets_.end(), query) == dataSets_.end())
        dataSets_.push_back(query);
}

void Database::removeDataSet(Query* query)
{
    dataSets_.erase(std::remove(dataSets_.begin(), dataSets_.end(), query), dataSets_.end());
}

}  // namespace db
