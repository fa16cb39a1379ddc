#include "db/sqlite/SqliteErrors.h"

#include <QRegularExpression>
#include <sqlite3.h>

namespace db::sqlite {

namespace {

// Oracle prints identifiers upper case, each part in double quotes: "T"."COL".
QString quotedParts(const QString& name)
{
    QStringList parts = oracleName(name.trimmed()).toUpper().split(u'.');
    for (QString& part : parts)
        part = u'"' + part + u'"';
    return parts.join(u'.');
}

}  // namespace

QString oracleName(const QString& sqliteName)
{
    QString name = sqliteName;
    return name.replace(QStringLiteral("__"), QStringLiteral("."));
}

QString oraMessage(int sqliteCode, const QString& sqliteMessage)
{
    const QString msg = sqliteMessage.trimmed();
    if (msg.startsWith(QLatin1String("ORA-")))
        return msg;

    static const QRegularExpression noTable(QStringLiteral("^no such table: (.+)$"));
    static const QRegularExpression noColumn(QStringLiteral("^no such column: (.+)$"));
    static const QRegularExpression noFunction(QStringLiteral("^no such function: (.+)$"));
    static const QRegularExpression unique(QStringLiteral("^UNIQUE constraint failed: (.+)$"));
    static const QRegularExpression notNull(QStringLiteral("^NOT NULL constraint failed: (.+)$"));
    static const QRegularExpression ambiguous(QStringLiteral("^ambiguous column name: (.+)$"));
    static const QRegularExpression check(QStringLiteral("^CHECK constraint failed: (.+)$"));

    QRegularExpressionMatch m;
    if (noTable.match(msg).hasMatch())
        return QStringLiteral("ORA-00942: table or view does not exist");
    if ((m = noColumn.match(msg)).hasMatch() || (m = noFunction.match(msg)).hasMatch())
        return QStringLiteral("ORA-00904: %1: invalid identifier").arg(quotedParts(m.captured(1)));
    if ((m = ambiguous.match(msg)).hasMatch())
        return QStringLiteral("ORA-00918: %1: column ambiguously defined").arg(quotedParts(m.captured(1)));
    if ((m = unique.match(msg)).hasMatch()) {
        // SQLite names no constraint; the table and its columns say as much to a reader.
        QStringList columns = m.captured(1).split(QStringLiteral(", "));
        for (QString& column : columns)
            column = oracleName(column).toUpper();
        return QStringLiteral("ORA-00001: unique constraint (%1) violated").arg(columns.join(QStringLiteral(", ")));
    }
    if ((m = notNull.match(msg)).hasMatch())
        return QStringLiteral("ORA-01400: cannot insert NULL into (%1)").arg(quotedParts(m.captured(1)));
    if ((m = check.match(msg)).hasMatch())
        return QStringLiteral("ORA-02290: check constraint (%1) violated").arg(oracleName(m.captured(1)).toUpper());
    if (msg.startsWith(QLatin1String("FOREIGN KEY constraint failed")))
        return QStringLiteral("ORA-02291: integrity constraint violated - parent key not found");
    if (msg.contains(QLatin1String("syntax error")) || msg.startsWith(QLatin1String("incomplete input")))
        return QStringLiteral("ORA-00900: invalid SQL statement (%1)").arg(msg);
    const int primary = sqliteCode & 0xff;
    if (primary == SQLITE_BUSY)
        return QStringLiteral("ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired"
                              " (another session is writing to the database; the wait for it expired)");
    if (primary == SQLITE_LOCKED)
        return QStringLiteral("ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired (%1)")
            .arg(msg);
    // The file is there but holds no database, or a damaged one: the database's own words.
    if (primary == SQLITE_NOTADB)
        return QStringLiteral("ORA-01122: database file failed verification check (%1)").arg(msg);
    if (primary == SQLITE_CORRUPT)
        return QStringLiteral("ORA-01578: data block corrupted (%1)").arg(msg);
    if (primary == SQLITE_READONLY)
        return QStringLiteral("ORA-16000: database open for read-only access (%1)").arg(msg);
    if (primary == SQLITE_PERM || primary == SQLITE_AUTH)
        return QStringLiteral("ORA-01031: insufficient privileges (%1)").arg(msg);
    if (primary == SQLITE_CANTOPEN)
        return QStringLiteral("ORA-12154: TNS:could not resolve the connect identifier specified (%1)").arg(msg);
    return QStringLiteral("ORA-00600: internal error code, arguments: [SQLite %1], [%2]").arg(sqliteCode).arg(msg);
}

}  // namespace db::sqlite
