#pragma once

#include "db/Param.h"
#include "db/ResultSet.h"

#include <QString>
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

    /// Whether the statement returns rows (a query) rather than running DML or a block; lets
    /// Open refuse a statement before running it. Throws as run() does for a bad statement.
    virtual bool returnsRows(const QString& oracleText) = 0;

    /// What the database's `user` returns (upper case).
    virtual QString userName() const = 0;
};

}  // namespace db
