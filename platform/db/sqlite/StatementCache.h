#pragma once

#include "db/ResultSet.h"

#include <QString>

#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db::sqlite {

/// The prepared statements of one connection by their SQLite text, so that a query that runs
/// the same text again (every invoice of a mirror run does) is not compiled again. A statement
/// is lent for one run and given back reset, with its bindings cleared, so that it holds no
/// read transaction. At most kLimit are kept (the one used least recently goes first); all are
/// finalized by clear() and by the cache's end, which must come before the connection closes.
class StatementCache {
public:
    static constexpr size_t kLimit = 100;

    /// What a query learns of its result columns at its first run: kept with the statement,
    /// so that later runs of the same text read no column names or declared types again.
    struct Columns {
        std::vector<FieldDef> fields;  ///< Unknown for a column whose values decide its type
        int prepared = -1;             ///< the statement's compilation they belong to
    };

    /// A statement lent by acquire(); give it back with release().
    struct Lease {
        sqlite3_stmt* stmt = nullptr;  ///< null for a text that is only a comment
        QString sql;
        Columns* columns = nullptr;    ///< null for a statement that is not kept
    };

    explicit StatementCache(sqlite3* db) : db_(db) {}
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    /// The statement for sql, ready to bind: the cached one, or one prepared now (a text already
    /// lent and still running, as a routine's statement inside its own caller, gets one of its
    /// own). Returns SQLite's result code; the lease is empty unless it is SQLITE_OK.
    int acquire(const QString& sql, Lease& lease);
    /// Takes the statement back: reset and kept, or finalized when it was not kept.
    void release(const Lease& lease);
    /// Finalizes every statement not lent; those lent are finalized when they come back.
    void clear();

private:
    struct Entry {
        sqlite3_stmt* stmt = nullptr;
        bool lent = false;
        std::unique_ptr<Columns> columns = std::make_unique<Columns>();
    };
    using Recent = std::list<QString>;  // texts, most recently used first

    sqlite3* db_;
    Recent recent_;
    std::unordered_map<QString, std::pair<Entry, Recent::iterator>> entries_;
};

}  // namespace db::sqlite
