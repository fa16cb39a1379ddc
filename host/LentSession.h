#pragma once

#include "host/HostSession.h"
#include "host/PluginLoader.h"
#include "host/SessionOptions.h"

namespace host {

/// The one way a command reaches the plug-in: the host's session opened on the request's
/// database, checked, and lent to the plug-in loaded for it. Destroying it unloads the plug-in
/// (LibExit) and then closes the session.
class LentSession {
public:
    /// Opens the session and checks, before the plug-in is loaded: the database file (see
    /// CheckDatabaseFile), that the user exists and is active, that the company is among the
    /// companies the user may see (the list the manifest window shows), and, when
    /// request.printForm is set, that the user holds the right to print from that window. Then
    /// loads the plug-in and lends it the session. Throws rtl::Exception naming what was refused.
    explicit LentSession(const SessionRequest& request);
    LentSession(const LentSession&) = delete;
    LentSession& operator=(const LentSession&) = delete;

    HostSession& Session() { return session_; }
    PluginLoader& Plugin() { return plugin_; }

    /// Unloads the plug-in (LibExit) before the session closes; nothing after it may use it.
    void Unload() { plugin_.Unload(); }

private:
    HostSession session_;
    // After the session: the plug-in is unloaded before the session it was lent closes.
    PluginLoader plugin_;
};

/// The checks of LentSession on an open session: its database user exists and is active,
/// company is among the user's companies, and, when printForm is not empty, the user may print
/// from the window of that name. Throws rtl::Exception with the reason, naming the user.
void CheckSessionRights(HostSession& session, int company, const QString& printForm);

}  // namespace host
