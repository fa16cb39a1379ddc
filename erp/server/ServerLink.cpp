#include "erp/server/ServerLink.h"

#include "db/DatabaseError.h"
#include "db/postgres/PostgresErrors.h"
#include "db/postgres/ServerLogin.h"

#include <libpq-fe.h>

namespace erp {

namespace {

// Takes the result: cleared whatever happens.
void check(PGresult* result, pg_conn* conn)
{
    const ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY) {
        PQclear(result);
        return;
    }
    const QString message = db::postgres::failureMessage(result, conn);
    PQclear(result);
    throw db::EDatabaseError(message);
}

}  // namespace

ServerLink::ServerLink(const QString& serverName)
    : conn_(db::postgres::logIn(serverName, QString(), "zemar-install"))
{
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
