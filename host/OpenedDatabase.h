#pragma once

#include "host/HostSession.h"
#include "host/PluginLoader.h"
#include "rtl/DateTime.h"

#include <QString>

#include <memory>
#include <vector>

namespace host {

/// A company as the main window offers it: its code and its name.
struct Company {
    int code = 0;
    QString name;
};

/// What the main window's status bar shows of the session: the current company, the database
/// user and the database server's clock when it was read.
struct SessionState {
    int company = 0;
    QString companyName;
    QString user;
    rtl::TDateTime serverTime = 0;
};

/// The database the main window works on: the host's session on a database file, lent to the
/// plug-in loaded for it. Destroying it unloads the plug-in (its windows go with it) and then
/// closes the session.
class OpenedDatabase {
public:
    /// Opens the host's session on file as userName with company current (see HostSession).
    /// Throws rtl::Exception with a message a clerk can act on when the file does not exist, is
    /// no database, lies in a folder the database cannot write in, holds no company the user
    /// may see (an unknown user sees none), or fails otherwise.
    static std::unique_ptr<HostSession> OpenSession(const QString& file, const QString& userName, int company);

    /// Loads the plug-in at pluginPath and lends it session. Throws rtl::Exception when the
    /// plug-in cannot be loaded or the lending fails; nothing stays loaded then.
    OpenedDatabase(std::unique_ptr<HostSession> session, const QString& pluginPath);
    OpenedDatabase(const OpenedDatabase&) = delete;
    OpenedDatabase& operator=(const OpenedDatabase&) = delete;

    HostSession& Session() const { return *session_; }
    PluginLoader& Plugin() { return plugin_; }

    /// The companies the database user may see, by code.
    std::vector<Company> Companies() const;
    /// The session's current company, its user and the server's clock, read now.
    SessionState State() const;

private:
    std::unique_ptr<HostSession> session_;
    // After the session: the plug-in is unloaded before the session it was lent closes.
    PluginLoader plugin_;
};

}  // namespace host
