/*
 * Turns a failed statement or connection into a message that begins with an Oracle error number.
 * failureMessage picks the source: with a server error to read, oraMessage maps its SQLSTATE and
 * builds names from the error's fields; with only a broken connection, connectionMessage searches
 * libpq's own words. Both end in a general ORA- code when nothing matches, so a failure is not
 * left without a message. The helpers only reshape text, and the only shared state is constant
 * patterns and a constant table.
 */
#include "db/postgres/PostgresErrors.h"

#include <QRegularExpression>
#include <libpq-fe.h>

namespace db::postgres {

namespace {

// An absent field comes back from libpq as null and becomes an empty string, so callers test
// isEmpty(). The text is copied, so it outlives the PGresult.
QString field(const PGresult* error, int code)
{
    const char* value = PQresultErrorField(error, code);
    return value ? QString::fromUtf8(value) : QString();
}

// Oracle prints each part of a name upper case in double quotes: "ZEMAR"."CLAUSULA_IN".
QString quotedParts(const QStringList& parts)
{
    QStringList quoted;
    // Empty parts are dropped so that no stray dot or "" is printed: an empty schema with empresa
    // and id gives "EMPRESA"."ID".
    for (const QString& part : parts)
        if (!part.isEmpty())
            quoted << u'"' + part.toUpper() + u'"';
    return quoted.join(u'.');
}

// The unquoted form, used for constraints: zemar_fis and pk_empresa give ZEMAR_FIS.PK_EMPRESA, and
// an empty schema leaves PK_EMPRESA alone.
QString dotted(const QString& schema, const QString& name)
{
    return (schema.isEmpty() ? name : schema + u'.' + name).toUpper();
}

// The name the message quotes ("column "x" does not exist", "function f(integer) does not
// exist"); the server's translations keep the quotes, only the English text leaves a qualified
// column name bare.
QString missingName(const QString& message)
{
    // \S+ takes a quoted name along with its quotes, which missingName strips before returning. A
    // quoted name with a space in it fails here and is left to the last pattern.
    static const QRegularExpression bareColumn(QStringLiteral("^column (\\S+) does not exist"));
    // Stops at the parenthesis, so "function zemar.f(integer) does not exist" gives zemar.f
    // without the argument types.
    static const QRegularExpression function(QStringLiteral("^function ([^(\\s]+)\\("));
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]+)\""));
    QRegularExpressionMatch m;
    // The || stops at the first pattern that matches, so m still holds that match when captured(1)
    // is read. The quoted pattern comes last because it is not anchored and takes the first quoted
    // word anywhere in the message.
    if ((m = bareColumn.match(message)).hasMatch() || (m = function.match(message)).hasMatch()
        || (m = quoted.match(message)).hasMatch())
        return m.captured(1).remove(u'"');
    return {};
}

// Folds line breaks and runs of spaces into single spaces and trims the ends.
QString oneLine(const QString& text)
{
    return text.simplified();
}

}  // namespace

QString oraMessage(const PGresult* error)
{
    const QString message = field(error, PG_DIAG_MESSAGE_PRIMARY);
    // A message that already carries an Oracle number is returned untouched, before its SQLSTATE
    // could replace that number with another.
    if (message.startsWith(QLatin1String("ORA-")))
        return message;
    const QString state = field(error, PG_DIAG_SQLSTATE);
    const QString schema = field(error, PG_DIAG_SCHEMA_NAME);
    const QString table = field(error, PG_DIAG_TABLE_NAME);
    const QString constraint = field(error, PG_DIAG_CONSTRAINT_NAME);

    if (state == u"23505")
        return QStringLiteral("ORA-00001: unique constraint (%1) violated").arg(dotted(schema, constraint));
    if (state == u"22012")
        return QStringLiteral("ORA-01476: divisor is equal to zero");
    if (state == u"21000")
        return QStringLiteral("ORA-01427: single-row subquery returns more than one row");
    if (state == u"22P02")
        return QStringLiteral("ORA-01722: invalid number");
    if (state == u"42P01")
        return QStringLiteral("ORA-00942: table or view does not exist");
    // An undefined column and an undefined function share one Oracle error. The name is split at
    // its dots, so e.nome prints as "E"."NOME"; when none is found, the server's whole message
    // stands in its place.
    if (state == u"42703" || state == u"42883") {
        const QString name = missingName(message);
        if (name.isEmpty())
            return QStringLiteral("ORA-00904: invalid identifier (%1)").arg(oneLine(message));
        return QStringLiteral("ORA-00904: %1: invalid identifier").arg(quotedParts(name.split(u'.')));
    }
    if (state == u"23502")
        return QStringLiteral("ORA-01400: cannot insert NULL into (%1)")
            .arg(quotedParts({schema, table, field(error, PG_DIAG_COLUMN_NAME)}));
    if (state == u"23514")
        return QStringLiteral("ORA-02290: check constraint (%1) violated").arg(dotted(schema, constraint));
    if (state == u"23503") {
        // The same SQLSTATE for both sides of the key; only the detail tells a delete of a
        // parent from an insert of an orphan, and the table named is the child's either way.
        if (message.startsWith(QLatin1String("update or delete")))
            return QStringLiteral("ORA-02292: integrity constraint (%1) violated - child record found")
                .arg(dotted(schema, constraint));
        return QStringLiteral("ORA-02291: integrity constraint (%1) violated - parent key not found")
            .arg(dotted(schema, constraint));
    }
    if (state == u"42601")
        return QStringLiteral("ORA-00900: invalid SQL statement (%1)").arg(oneLine(message));
    if (state == u"42702")
        return QStringLiteral("ORA-00918: column ambiguously defined (%1)").arg(oneLine(message));
    if (state == u"42501")
        return QStringLiteral("ORA-01031: insufficient privileges (%1)").arg(oneLine(message));
    if (state == u"55P03")
        return QStringLiteral("ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired (%1)")
            .arg(oneLine(message));
    if (state == u"40P01")
        return QStringLiteral("ORA-00060: deadlock detected while waiting for resource");
    if (state == u"57014")
        return QStringLiteral("ORA-01013: user requested cancel of current operation");
    if (state == u"22001")
        return QStringLiteral("ORA-12899: value too large for column (%1)").arg(oneLine(message));
    if (state == u"22003")
        return QStringLiteral("ORA-01438: value larger than specified precision allowed for this column (%1)")
            .arg(oneLine(message));
    if (state == u"22007" || state == u"22008")
        return QStringLiteral("ORA-01861: literal does not match format string (%1)").arg(oneLine(message));
    // Class 08 and a server shutting down: the connection is gone with the statement.
    if (state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("57P")) || state.isEmpty())
        return QStringLiteral("ORA-03113: end-of-file on communication channel (%1)")
            .arg(oneLine(message.isEmpty() ? QString::fromUtf8(PQresultErrorMessage(error)) : message));
    // Keeps the SQLSTATE visible for anything not mapped above; it is not empty here, as the
    // previous test took that case. Passing both values in one arg() call keeps a %1 or %2 inside
    // the server's text from being substituted.
    return QStringLiteral("ORA-00600: internal error code, arguments: [PostgreSQL %1], [%2]").arg(state, oneLine(message));
}

QString connectionMessage(const PGconn* connection)
{
    // libpq's message may span several lines and ends in a line break, so it is flattened before
    // the search and the printing.
    const QString said = oneLine(QString::fromUtf8(PQerrorMessage(connection)));
    // libpq tells a failed connection only in words; these are its English ones.
    struct Known {
        const char* words;
        const char* ora;
    };
    // The first entry found wins, by its place in this table and not in the message: text holding
    // both "timeout expired" and "Connection refused" gives ORA-12170. The search is
    // case-sensitive.
    static const Known known[] = {
        {"password authentication failed", "ORA-01017: invalid username/password; logon denied"},
        {"no password supplied", "ORA-01017: invalid username/password; logon denied"},
        {"authentication failed", "ORA-01017: invalid username/password; logon denied"},
        {"timeout expired", "ORA-12170: TNS:Connect timeout occurred"},
        {"Connection refused", "ORA-12541: TNS:no listener"},
        {"No such file or directory", "ORA-12541: TNS:no listener"},
        {"could not translate host name", "ORA-12545: Connect failed because target host or object does not exist"},
        {"server closed the connection unexpectedly", "ORA-03113: end-of-file on communication channel"},
        {"no connection to the server", "ORA-03114: not connected to ORACLE"},
    };
    for (const Known& k : known)
        if (said.contains(QLatin1String(k.words)))
            return QStringLiteral("%1 (%2)").arg(QLatin1String(k.ora), said);
    return QStringLiteral("ORA-12560: TNS:protocol adapter error (%1)").arg(said);
}

QString failureMessage(const pg_result* failed, const pg_conn* connection)
{
    // A missing SQLSTATE alone is not enough to blame the connection, which must also be reported
    // bad. A result that has one goes to oraMessage even if the connection has since dropped,
    // because the server's reason is more exact. connectionMessage reads the connection's latest
    // error, so call this before using the connection again.
    if (!failed || (!PQresultErrorField(failed, PG_DIAG_SQLSTATE) && PQstatus(connection) == CONNECTION_BAD))
        return connectionMessage(connection);
    return oraMessage(failed);
}

}  // namespace db::postgres
