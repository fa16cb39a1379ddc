#pragma once

#include "db/Cursor.h"
#include "db/ResultSet.h"
#include "db/sqlite/StatementCache.h"

#include <exception>
#include <optional>

namespace db::sqlite {

class SqliteConnection;

// The rows of a query that SqliteConnection::open left unread: its compiled statement, stepped
// onto the first of them, and the statement's sysdate once it was asked for. The connection
// does the reading; this keeps what the reading needs between packets.
class SqliteCursor final : public db::Cursor {
public:
    SqliteCursor(SqliteConnection& connection, ResultSet& result) : connection_(&connection), result_(result) {}
    ~SqliteCursor() override;
    SqliteCursor(const SqliteCursor&) = delete;
    SqliteCursor& operator=(const SqliteCursor&) = delete;

    bool fetch(int rows) override;

private:
    friend class SqliteConnection;
    bool pending() const { return lease_.stmt != nullptr; }

    SqliteConnection* connection_;  // null once the connection is gone
    ResultSet& result_;
    StatementCache::Lease lease_;   // empty once every row is read
    std::optional<double> clock_;
    std::exception_ptr failure_;    // met after the rows read last: the next read raises it
};

}  // namespace db::sqlite
