#include "db/postgres/ServerLogin.h"

#include "db/DatabaseError.h"
#include "db/postgres/PostgresErrors.h"

#include <QByteArray>
#include <QRegularExpression>
#include <libpq-fe.h>
#include <vector>

namespace db::postgres {

namespace {

void ignoreNotice(void*, const char*) {}

}  // namespace

pg_conn* logIn(const QString& serverName, const QString& user, const char* applicationName)
{
    const QByteArray server = serverName.trimmed().toUtf8();
    char* parseError = nullptr;
    PQconninfoOption* options = PQconninfoParse(server.constData(), &parseError);
    if (!options) {
        // The message may quote the text it stumbled on, which may be a password.
        QString said = parseError ? QString::fromUtf8(parseError).simplified() : QString();
        PQfreemem(parseError);
        said.replace(QRegularExpression(QStringLiteral("\"[^\"]*\"")), QStringLiteral("\"...\""));
        throw EDatabaseError(
            QStringLiteral("ORA-12154: TNS:could not resolve the connect identifier specified (%1)").arg(said));
    }
    bool hasPassword = false, hasTimeout = false;
    for (const PQconninfoOption* o = options; o->keyword; ++o) {
        const bool given = o->val && *o->val;
        hasPassword = hasPassword || (given && qstrcmp(o->keyword, "password") == 0);
        hasTimeout = hasTimeout || (given && qstrcmp(o->keyword, "connect_timeout") == 0);
    }
    PQconninfoFree(options);
    if (hasPassword)
        throw EDatabaseError(QStringLiteral(
            "ORA-01017: invalid username/password; logon denied (a password written in the server name is refused: "
            "keep it in the password file, PGPASSWORD or the service file)"));

    const QByteArray role = user.toUtf8();
    const QByteArray timeout = QByteArray::number(kConnectTimeoutSeconds);
    // The last value given for a keyword wins, and the server name is expanded where it stands:
    // what it names overrides the user and the timeout, never the encoding the reading needs.
    std::vector<const char*> keywords, values;
    const auto add = [&](const char* keyword, const char* value) {
        keywords.push_back(keyword);
        values.push_back(value);
    };
    if (!role.isEmpty())
        add("user", role.constData());
    if (!hasTimeout && qEnvironmentVariableIsEmpty("PGCONNECT_TIMEOUT"))
        add("connect_timeout", timeout.constData());
    add("application_name", applicationName);
    add("dbname", server.constData());
    add("client_encoding", "UTF8");
    add(nullptr, nullptr);
    pg_conn* conn = PQconnectdbParams(keywords.data(), values.data(), 1);
    if (!conn)
        throw EDatabaseError(QStringLiteral("ORA-12560: TNS:protocol adapter error (out of memory)"));
    if (PQstatus(conn) != CONNECTION_OK) {
        const QString message = connectionMessage(conn);
        PQfinish(conn);
        throw EDatabaseError(message);
    }
    muteNotices(conn);
    return conn;
}

void muteNotices(pg_conn* connection)
{
    PQsetNoticeProcessor(connection, ignoreNotice, nullptr);
}

}  // namespace db::postgres
