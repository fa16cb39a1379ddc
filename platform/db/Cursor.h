#pragma once

namespace db {

/// The rows of a query that Connection::open left in the database, read a packet at a time into
/// the ResultSet that holds the first ones. That result set must stay where it is while the
/// cursor lives. The connection may read every remaining row into it earlier, without being
/// asked, before it runs another statement: rows come in the statement's order either way.
/// Destroying the cursor drops the rows not read.
class Cursor {
public:
    virtual ~Cursor() = default;

    /// Appends up to rows rows to the result set; returns whether rows (or a failure) remain
    /// after them. A failure of the database on a row is thrown by the call that would append
    /// that row, as the EDatabaseError that running the statement at once would have thrown;
    /// the rows before it are all appended, and none follow it.
    virtual bool fetch(int rows) = 0;
};

}  // namespace db
