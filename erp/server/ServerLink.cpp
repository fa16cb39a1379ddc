#include "erp/server/ServerLink.h"

#include "db/DatabaseError.h"
#include "db/postgres/PostgresErrors.h"

#include <libpq-fe.h>

namespace erp {

namespace {

// A connection string that names a password would leave it in settings and shell histories.
bool namesPassword(const QByteArray& serverName)
{
    PQconninfoOption* options = PQconninfoParse(serverName.constData(), nullptr);
    if (!options)
        return false;  // libpq says what is wrong with it when connecting
    bool found = false;
    for (const PQconninfoOption* o = options; o->keyword; ++o)
        found = found || (qstrcmp(o->keyword, "password") == 0 && o->val && *o->val);
    PQconninfoFree(options);
    return found;
}

void ignoreNotice(void*, const char*) {}

// Takes the result: cleared whatever happens.
void check(PGresult* result, pg_conn* conn)
{
    const ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY) {
        PQclear(result);
        return;
    }
    const QString message = result && PQresultErrorField(result, PG_DIAG_SQLSTATE) ? db::postgres::oraMessage(result)
                                                                                   : db::postgres::connectionMessage(conn);
    PQclear(result);
    throw db::EDatabaseError(message);
}

}  // namespace

ServerLink::ServerLink(const QString& serverName)
{
    const QByteArray name = serverName.trimmed().toUtf8();
    if (namesPassword(name))
        throw db::EDatabaseError(QStringLiteral(
            "ORA-01017: invalid username/password; logon denied (a password written in the server name is refused: "
            "keep it in the password file, PGPASSWORD or the service file)"));
    const char* keywords[] = {"connect_timeout", "application_name", "dbname", "client_encoding", nullptr};
    const char* values[] = {"5", "zemar-install", name.constData(), "UTF8", nullptr};
    conn_ = PQconnectdbParams(keywords, values, 1);
    if (PQstatus(conn_) != CONNECTION_OK) {
        const QString message = db::postgres::connectionMessage(conn_);
        PQfinish(conn_);
        throw db::EDatabaseError(message);
    }
    PQsetNoticeProcessor(conn_, ignoreNotice, nullptr);
}

ServerLink::~ServerLink()
{
    PQfinish(conn_);
}

void ServerLink::execute(const QString& script)
{
    check(PQexec(conn_, script.toUtf8().constData()), conn_);
}

std::vector<QStringList> ServerLink::rows(const QString& query, const QStringList& params)
{
    std::vector<QByteArray> texts;
    texts.reserve(size_t(params.size()));  // values keeps pointers into it
    std::vector<const char*> values;
    for (const QString& p : params) {
        texts.push_back(p.toUtf8());
        values.push_back(p.isNull() ? nullptr : texts.back().constData());
    }
    PGresult* result = PQexecParams(conn_, query.toUtf8().constData(), int(values.size()), nullptr, values.data(),
                                    nullptr, nullptr, 0);
    std::vector<QStringList> out;
    if (PQresultStatus(result) == PGRES_TUPLES_OK)
        for (int r = 0; r < PQntuples(result); ++r) {
            QStringList row;
            for (int c = 0; c < PQnfields(result); ++c)
                row << (PQgetisnull(result, r, c) ? QString() : QString::fromUtf8(PQgetvalue(result, r, c)));
            out.push_back(row);
        }
    check(result, conn_);
    return out;
}

void ServerLink::copy(const QString& table, const QStringList& columns, const QByteArray& data)
{
    const QString statement = QStringLiteral("COPY %1 (%2) FROM STDIN").arg(table, columns.join(QStringLiteral(", ")));
    PGresult* started = PQexec(conn_, statement.toUtf8().constData());
    if (PQresultStatus(started) != PGRES_COPY_IN) {
        check(started, conn_);
        throw db::EDatabaseError(QStringLiteral("ORA-00600: COPY did not start for %1").arg(table));
    }
    PQclear(started);
    const bool sent = PQputCopyData(conn_, data.constData(), int(data.size())) == 1;
    PQputCopyEnd(conn_, sent ? nullptr : "the rows could not be sent");
    check(PQgetResult(conn_), conn_);
    while (PGresult* rest = PQgetResult(conn_))
        PQclear(rest);
}

}  // namespace erp
