#pragma once

struct sqlite3;

namespace db::sqlite {

/// A named SQLite savepoint held for a scope: the changes made inside it stay only when
/// release() succeeds. Leaving the scope without release() undoes them. Savepoints nest; the
/// outermost one is the transaction, so its release() is the commit.
class Savepoint {
public:
    /// Begins the savepoint name (an SQL identifier, written as given). Throws EDatabaseError
    /// with SQLite's error as an ORA text when SQLite refuses it.
    Savepoint(sqlite3* db, const char* name);
    /// Undoes what was not released. When SQLite cannot go back to the savepoint and the
    /// transaction began with it, the whole transaction is rolled back, so that no half-done
    /// work and no open transaction (holding its locks) stays behind.
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    /// Keeps the changes (for the outermost savepoint: commits them). Throws EDatabaseError
    /// when SQLite refuses (another connection's lock at commit, say); the changes are then
    /// undone when the savepoint goes out of scope.
    void release();

private:
    bool execute(const char* verb) const;  // "ROLLBACK TO", "RELEASE"; false on failure
    [[noreturn]] void fail() const;

    sqlite3* db_;
    const char* name_;
    bool beganTransaction_;
    bool released_ = false;
};

}  // namespace db::sqlite
