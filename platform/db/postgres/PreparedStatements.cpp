#include "db/postgres/PreparedStatements.h"

namespace db::postgres {

QByteArray PreparedStatements::find(const QByteArray& key)
{
    const auto it = byKey_.constFind(key);
    if (it == byKey_.constEnd())
        return {};
    recent_.splice(recent_.begin(), recent_, *it);
    return recent_.front().second;
}

QByteArray PreparedStatements::add(const QByteArray& key, QByteArray& evicted)
{
    evicted.clear();
    remove(key);
    // Never reused, so that a name deallocated late can never be another statement's.
    const QByteArray name = "zemar_" + QByteArray::number(++named_);
    recent_.emplace_front(key, name);
    byKey_.insert(key, recent_.begin());
    if (byKey_.size() > kLimit) {
        evicted = recent_.back().second;
        byKey_.remove(recent_.back().first);
        recent_.pop_back();
    }
    return name;
}

void PreparedStatements::remove(const QByteArray& key)
{
    const auto it = byKey_.constFind(key);
    if (it == byKey_.constEnd())
        return;
    recent_.erase(*it);
    byKey_.erase(it);
}

void PreparedStatements::clear()
{
    recent_.clear();
    byKey_.clear();
}

}  // namespace db::postgres
