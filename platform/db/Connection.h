#pragma once

#include "db/Cursor.h"
#include "db/Param.h"
#include "db/ResultSet.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace db {

/// An open connection of a driver, owned by a DatabaseHandle. The components talk to the
/// database only through this, so another driver (the database server) can stand in. Made by a
/// Driver.
class Connection {
public:
    virtual ~Connection() = default;

    /// Runs one Oracle statement (a block counts as one) with its parameters, bound by name
    /// without regard to case, and fills result: every row of a query, or the rows affected.
    /// Each statement commits on its own. Throws EDatabaseError with an ORA-style text.
    virtual void run(const QString& oracleText, const std::vector<const Param*>& params,
                     ResultSet& result) = 0;

    /// Runs a query as run() does, but reads only its first rows rows (at least one) into
    /// result; the cursor returned reads the rest, into the same result. Null when every row was
    /// read. Before any other statement runs on the connection, the rest of a pending cursor is
    /// read: an open cursor never holds back another statement's work nor hides other
    /// connections' changes from it.
    virtual std::unique_ptr<Cursor> open(const QString& oracleText, const std::vector<const Param*>& params,
                                         ResultSet& result, int rows) = 0;

    /// Whether the statement returns rows (a query) rather than running DML or a block; lets
    /// Open refuse a statement before running it. Throws as run() does for a bad statement.
    virtual bool returnsRows(const QString& oracleText) = 0;

    /// What the database's `user` returns (upper case).
    virtual QString userName() const = 0;

    /// The texts the last statement sent to the database when they differ from its Oracle
    /// text (a translation for a server), for the trace; never a password. Empty otherwise.
    virtual QStringList sentTexts() const { return {}; }
};

}  // namespace db
