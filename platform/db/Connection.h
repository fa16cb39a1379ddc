#pragma once

#include "db/Param.h"
#include "db/ResultSet.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace db {

/// An open connection of a driver, owned by a DatabaseHandle. The components talk to the
/// database only through this, so another driver (ODBC to a real Oracle) can stand in.
class Connection {
public:
    virtual ~Connection() = default;

    /// Runs one Oracle statement (a block counts as one) with its parameters, bound by name
    /// without regard to case, and fills result: every row of a query, or the rows affected.
    /// Each statement commits on its own. Throws EDatabaseError with an ORA-style text.
    virtual void run(const QString& oracleText, const std::vector<const Param*>& params,
                     ResultSet& result) = 0;

    /// The bind parameter names the driver will ask for, upper case, in order of first
    /// appearance. Throws EDatabaseError when the statement cannot be understood.
    virtual QStringList parameterNames(const QString& oracleText) = 0;

    /// Whether the statement returns rows (a query) rather than running DML or a block; lets
    /// Open refuse a statement before running it. Throws as run() does for a bad statement.
    virtual bool returnsRows(const QString& oracleText) = 0;

    /// What the database's `user` returns (upper case).
    virtual QString userName() const = 0;
};

}  // namespace db
