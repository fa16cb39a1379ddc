#pragma once

#include <QtGlobal>

namespace db {

/// A position in an open query's rows, from Query::GetBookmark. It stays valid until the query
/// is closed; after a new Open, GotoBookmark refuses it.
struct Bookmark {
    int row = -1;
    quint64 generation = 0;
    bool isValid() const { return row >= 0; }
    bool operator==(const Bookmark&) const = default;
};

}  // namespace db
