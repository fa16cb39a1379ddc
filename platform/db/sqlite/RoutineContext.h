#pragma once

#include "rtl/Variant.h"

#include <QHash>
#include <QString>

namespace db::sqlite {

class SqliteConnection;

/// What a registered routine gets besides its arguments: the connection it runs on (to run
/// further SQL) and a store of per-session state, as an Oracle package keeps its variables
/// per session (the current company of PKG_ZEMAR, say). One per connection.
class RoutineContext {
public:
    explicit RoutineContext(SqliteConnection& connection) : connection_(connection) {}

    SqliteConnection& connection() const { return connection_; }

    /// The value stored under key (any text, compared exactly); Empty when never set.
    rtl::Variant value(const QString& key) const { return values_.value(key); }
    void setValue(const QString& key, const rtl::Variant& value) { values_.insert(key, value); }

private:
    SqliteConnection& connection_;
    QHash<QString, rtl::Variant> values_;
};

}  // namespace db::sqlite
