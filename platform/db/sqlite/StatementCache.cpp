#include "db/sqlite/StatementCache.h"

#include <sqlite3.h>

namespace db::sqlite {

StatementCache::~StatementCache()
{
    clear();
}

int StatementCache::acquire(const QString& sql, Lease& lease)
{
    lease = Lease{nullptr, sql};
    const auto it = entries_.find(sql);
    if (it != entries_.end() && !it->second.first.lent) {
        it->second.first.lent = true;
        recent_.splice(recent_.begin(), recent_, it->second.second);
        lease.stmt = it->second.first.stmt;
        lease.columns = it->second.first.columns.get();
        return SQLITE_OK;
    }
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v3(db_, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &lease.stmt,
                                      nullptr);
    if (rc != SQLITE_OK || !lease.stmt || it != entries_.end())
        return rc;  // a failure, a comment, or a second copy of a text that is running: not kept
    recent_.push_front(sql);
    Entry entry{lease.stmt, true};
    lease.columns = entry.columns.get();
    entries_.emplace(sql, std::make_pair(std::move(entry), recent_.begin()));
    if (recent_.size() > kLimit) {
        // The oldest not lent goes; with every statement lent the cache grows for a moment.
        for (auto old = std::prev(recent_.end()); old != recent_.begin(); --old) {
            const auto entry = entries_.find(*old);
            if (entry->second.first.lent)
                continue;
            sqlite3_finalize(entry->second.first.stmt);
            entries_.erase(entry);
            recent_.erase(old);
            break;
        }
    }
    return SQLITE_OK;
}

void StatementCache::release(const Lease& lease)
{
    if (!lease.stmt)
        return;
    const auto it = entries_.find(lease.sql);
    if (it == entries_.end() || it->second.first.stmt != lease.stmt) {
        sqlite3_finalize(lease.stmt);
        return;
    }
    // The result codes repeat the statement's last error, which its run has already reported.
    sqlite3_reset(lease.stmt);
    sqlite3_clear_bindings(lease.stmt);
    it->second.first.lent = false;
}

void StatementCache::clear()
{
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.first.lent)
            sqlite3_finalize(it->second.first.stmt);
        recent_.erase(it->second.second);
        it = entries_.erase(it);
    }
}

}  // namespace db::sqlite
