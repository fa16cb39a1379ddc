#pragma once

#include "db/Cursor.h"
#include "db/ResultSet.h"

#include <exception>

namespace db::postgres {

class PostgresConnection;

// The rows of a query that PostgresConnection::open left on the wire. The connection does the
// reading; this says whether any remain and keeps a failure met after the rows read last.
class PostgresCursor final : public db::Cursor {
public:
    PostgresCursor(PostgresConnection& connection, ResultSet& result) : connection_(connection), result_(result) {}
    ~PostgresCursor() override;
    PostgresCursor(const PostgresCursor&) = delete;
    PostgresCursor& operator=(const PostgresCursor&) = delete;

    bool fetch(int rows) override;

private:
    friend class PostgresConnection;
    PostgresConnection& connection_;
    ResultSet& result_;
    bool pending_ = false;         // rows remain on the wire
    std::exception_ptr failure_;   // the next read raises it
};

}  // namespace db::postgres
