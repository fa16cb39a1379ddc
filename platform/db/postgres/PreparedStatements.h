#pragma once

#include <QByteArray>
#include <QHash>

#include <list>
#include <utility>

namespace db::postgres {

/// The statements one connection has prepared on the server, by their text and parameter types,
/// the most recently used kept when the bound is reached. Holds names only: preparing,
/// executing and deallocating are the connection's.
class PreparedStatements {
public:
    /// How many prepared statements a connection keeps on the server.
    static constexpr qsizetype kLimit = 256;

    /// The server's name of the statement prepared for key, or an empty name when there is none;
    /// a statement found becomes the most recently used.
    QByteArray find(const QByteArray& key);
    /// Names a new statement for key, as the most recently used. When that passes the bound,
    /// evicted receives the name of the least recently used one, which the caller deallocates.
    QByteArray add(const QByteArray& key, QByteArray& evicted);
    /// Forgets key's statement (one the server refused to prepare, or that failed since).
    void remove(const QByteArray& key);
    /// Forgets them all: the server has forgotten them (a new connection) or is told to.
    void clear();
    qsizetype size() const { return byKey_.size(); }

private:
    using Entry = std::pair<QByteArray, QByteArray>;  // key, name
    std::list<Entry> recent_;                          // most recently used first
    QHash<QByteArray, std::list<Entry>::iterator> byKey_;
    quint64 named_ = 0;                                // names are never given twice
};

}  // namespace db::postgres
