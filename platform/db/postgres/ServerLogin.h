#pragma once

#include <QString>

struct pg_conn;

namespace db::postgres {

/// How long connecting waits for the server by default, in seconds.
inline constexpr int kConnectTimeoutSeconds = 5;

/// Opens a libpq connection to the server database that serverName names (a "postgresql://"
/// URI or a keyword=value connection string), as user when the name names none (user given in
/// lower case; empty: libpq's default), tagged with applicationName, with UTF-8 texts and the
/// server's notices kept off the standard error. The password comes from libpq's own sources
/// (the password file, PGPASSWORD, the service file): a name that carries one is refused, since
/// names travel through settings, session rows and shell histories. An unanswered connection
/// gives up after kConnectTimeoutSeconds unless the name or PGCONNECT_TIMEOUT says otherwise.
/// Throws EDatabaseError: ORA-12154 for a name libpq cannot read (without quoting it), ORA-01017
/// for a name with a password, connectionMessage()'s texts for a connection that fails.
pg_conn* logIn(const QString& serverName, const QString& user, const char* applicationName);

/// Keeps the server's notices off the standard error, where the unattended host writes its
/// messages; again after a reset.
void muteNotices(pg_conn* connection);

}  // namespace db::postgres
