#pragma once

#include "db/Param.h"
#include "rtl/StringList.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace db {

/// The SQL monitor for support. Off unless the environment variable ZEMAR_SQL_TRACE names a
/// file; the variable is read at every record, so it can be switched on in a running process.
/// Records are appended (UTF-8), one per statement or connection, each ended by an empty line:
///
///     -- 2024-05-01 10:00:00.123 STATEMENT session=Default database=Data_Base
///     SQL: <each line of the text as the caller gave it>
///     SENT: <each statement the driver sent for it, when it translates for a server>
///     PARAM: <NAME> <Integer|Float|String|Date> <value>   (texts in single quotes, dates
///            as yyyy-mm-dd hh:nn:ss, floats with a decimal point)
///     PARAM: <NAME> Null
///     RESULT: rows=<n> time=<ms>ms        (a query: rows returned; with FetchOnDemand, those
///                                          read by Open)
///     RESULT: affected=<n> time=<ms>ms    (DML, blocks, SET ROLE: rows affected)
///     ERROR: <ORA text> time=<ms>ms       (instead of RESULT when the statement failed)
///
///     -- <timestamp> CONNECT session=<s> database=<d> driver=<driver>
///     PARAM: <NAME>=<value>               (the connection parameters)
///     RESULT: connected time=<ms>ms       (or ERROR: ...)
///
/// No row contents are written. The file is created readable and writable by its owner only,
/// and an existing ordinary file of the same owner is narrowed to that. Secrets are replaced by
/// "******", found in the statement's tokens as the translator reads them (comments, quotes and
/// line breaks hide nothing): everything after SET ROLE ... IDENTIFIED BY; every literal and
/// bound value of a statement that names a table holding secrets (the host's ZEMAR_SESSION, the
/// database settings PARAMETRO_BANCO with the role's password); bound values whose name
/// contains PASSWORD or SENHA; connection parameters whose name contains PASSWORD, and a
/// password written inside a server's URI or connection string ("postgresql://u:secret@db",
/// "host=db password=secret").
class SqlTrace {
public:
    /// The trace file, or an empty text when tracing is off.
    static QString fileName();

    /// Appends a statement record. rows is the number returned (query) or affected (otherwise).
    /// sent: what the connection sent in its place (a server's translation), written as SENT:
    /// lines after the SQL: lines and masked alike.
    static void statement(const QString& session, const QString& database, const QString& text,
                          const std::vector<const Param*>& params, bool query, int rows,
                          double milliseconds, const QString& error = {}, const QStringList& sent = {});

    /// Appends a connection record.
    static void connect(const QString& session, const QString& database, const QString& driver,
                        const rtl::StringList& params, double milliseconds, const QString& error = {});

    /// The statement text as the trace writes it, secrets masked.
    static QString maskedText(const QString& text);
};

}  // namespace db
