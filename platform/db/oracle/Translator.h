#pragma once

#include "db/oracle/Catalog.h"
#include "db/oracle/OracleAst.h"
#include "db/oracle/Translation.h"

#include <QString>
#include <list>
#include <memory>
#include <unordered_map>

namespace db::oracle {

/// Translates the Oracle dialect of the library and the ERP into a driver's text: tokens, tree,
/// rewrite, and the driver's emitter. Translations are kept by statement text until clearCache(), at most
/// kCacheLimit of them: statements that carry values in their text (search conditions, key
/// lists) would otherwise grow the cache of a window left open all day without end, so the one
/// used least recently goes first. Not thread-safe: one translator per connection, used from
/// the connection's thread.
///
/// Empty strings: Oracle's '' is NULL. The literal '' is printed as NULL, so "x = ''" is never
/// true, NVL(x, '') is x and DECODE(:p, '', a, b) takes a for a NULL :p; text functions and
/// '||' return NULL for an empty result. Texts bound by the driver are not converted: a driver
/// that binds "" must bind it as NULL to keep Oracle's meaning (the loading-place summary relies
/// on an empty packing type matching every packing type).
///
/// Oracle's rules that the databases lack are kept where the types are known at translation time: a
/// text compared or computed with a number or a date is converted in the session's formats
/// (ORA-01722 when it is no number), DECODE compares as its first search value, a UNION column
/// takes the type of the first branch that has one, date arithmetic is kept at whole seconds, a
/// scalar sub-query that returns several rows raises ORA-01427, and a column of a grouped select
/// that is neither grouped nor aggregated is refused (ORA-00979, ORA-00937). Bound values carry
/// their types only at run time and are compared as bound.
class Translator {
public:
    /// Prints a rewritten statement into t: its statements (and, for a driver that numbers
    /// parameters, statementParameters).
    using Emitter = void (*)(const ast::Statement& statement, Translation& t);

    /// catalog must outlive the translator; it is asked while a statement is first translated.
    /// emitter prints for the driver.
    Translator(const Catalog& catalog, Emitter emitter);
    ~Translator();

    /// How many translations the cache keeps.
    static constexpr size_t kCacheLimit = 500;

    /// The translation of oracleText, from the cache when it was translated before. The
    /// reference stays valid until the next translate(), clearCache() or the translator's end. Throws
    /// db::EDatabaseError with an ORA text and the place ("... at line L, column C") for what
    /// Oracle would refuse, and ORA-03001 naming a construct the translator does not know.
    /// Failures are not cached.
    const Translation& translate(const QString& oracleText);

    /// Forgets every translation; the driver calls it after a schema change, since tables,
    /// routines and column types resolved through the catalog may have changed.
    void clearCache();

    /// Translates without the cache (for tests and benchmarks of the first translation).
    Translation translateUncached(const QString& oracleText) const;

    /// How many translations the cache holds now.
    size_t cacheSize() const { return cache_.size(); }

private:
    using Entry = std::pair<QString, Translation>;

    const Catalog& catalog_;
    Emitter emit_;
    std::list<Entry> recent_;  // most recently used first
    std::unordered_map<QString, std::list<Entry>::iterator> cache_;
    // The driver asks again and again with the same shared text of a query; holding a copy of
    // it keeps its buffer alive and unchanged, so the same buffer means the same text.
    QString lastText_;
    const Translation* last_ = nullptr;
};

}  // namespace db::oracle
