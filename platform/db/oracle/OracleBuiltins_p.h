#pragma once

#include <QString>

namespace db::oracle {

/// One function of the dialect as every stage sees it: the rewriter checks its arity and use
/// and infers its result type; the SQLite emitter prints its SQLite name, which the SQLite
/// driver registers (see sqlite::registerOracleFunctions); the PostgreSQL emitter prints the
/// server's equivalent of the Oracle name.
struct Builtin {
    enum class Use {
        Scalar,
        Aggregate,   ///< may also take OVER (...)
        WindowOnly,  ///< only with OVER (...): ROW_NUMBER, LAG, ...
    };
    enum class Result {
        Number,
        Text,
        Date,
        FirstArg,       ///< the type of the first argument
        NumberOrDate,   ///< a date for a date argument, else a number (TRUNC, ROUND)
        FirstKnownArg,  ///< the first argument whose type is known (NVL, COALESCE, GREATEST)
        Nvl2,           ///< the second argument's type, else the third's
        Decode,         ///< the first result's type, later ones when that is NULL
    };
    enum class Print {
        Call,             ///< sqliteName(args)
        Decode,           ///< a CASE
        Nvl2,             ///< a CASE
        ValueWhenSingle,  ///< one argument is the value itself (SQLite's one-argument MAX aggregates)
    };
    const char* oracleName;      ///< upper case
    int minArgs;
    int maxArgs;                 ///< -1: any number
    Use use;
    Result result;
    Print print;
    const char* sqliteName;      ///< what the SQLite emitter prints
    const char* sqliteDateName;  ///< printed instead when the first argument is a date; or nullptr
};

/// The Oracle function named name (upper case), or nullptr.
const Builtin* findBuiltin(const QString& name);

}  // namespace db::oracle
