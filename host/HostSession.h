#pragma once

#include <QString>
#include <optional>

namespace db { class DatabaseHandle; }

namespace host {

class PluginLoader;

/// The host's own database session, as the ERP's main program keeps one: the connection it
/// opens through the engine (session "Default", ERP routines registered) and lends the plug-in.
/// The destructor closes the connection; unload the plug-in first.
class HostSession {
public:
    /// Opens the database file as database user userName and makes company the session's
    /// current company, as the ERP's main program does at login. Throws db::EDatabaseError.
    HostSession(const QString& file, const QString& userName, int company);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    db::DatabaseHandle* Handle() const { return handle_; }
    /// The database file given to the constructor.
    const QString& File() const { return file_; }

    /// Makes company the session's current company, as the ERP's main program does when its
    /// user switches; the plug-in, on the same session, sees it at once. Throws db::EDatabaseError.
    void SetCompany(int company);

    /// Writes the "*BDE*" rows of zemar.zemar_session that the plug-in adopts (the connection
    /// parameters, then "LANGUAGE" when given, in n_value order) and calls its DBSync with the
    /// handle. Database errors propagate; the rows then stay.
    void Lend(PluginLoader& plugin, std::optional<int> language);

private:
    // Runs a statement that returns no rows, with the company bound as :empresa when given.
    void Run(const QString& statement, std::optional<int> empresa);

    QString file_;
    QString userName_;
    db::DatabaseHandle* handle_ = nullptr;
};

}  // namespace host
