#pragma once

#include <QString>
#include <span>

struct sqlite3_context;
struct sqlite3_value;

namespace db::sqlite {

/// The SQL function SQLite calls: the C signature of sqlite3_create_function.
using SqlFunction = void (*)(sqlite3_context*, int, sqlite3_value**);

/// One function of the dialect as every stage sees it: the rewriter checks its arity and use
/// and infers its result type, the emitter prints its SQLite name, the driver registers it.
/// Helpers of the emitter that no statement names (concatenation, exact division, the date
/// variants, implicit conversions, whole seconds, the single-row check, sysdate and user) are
/// entries without an Oracle name.
///
/// The limit of this engine: numbers are binary doubles where Oracle's NUMBER is decimal. The
/// functions that cut a number (ROUND, TRUNC, FLOOR, CEIL, MOD) take it at 15 significant digits
/// first, which gives Oracle's result for what the ERP's statements compute; a comparison of two
/// computed decimals in plain SQL (0.1 + 0.2 = 0.3) can still be off in the last binary digit.
/// Dates are day counts kept at whole seconds by every conversion and date arithmetic.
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
    const char* oracleName;      ///< upper case; nullptr for a helper of the emitter
    int minArgs;
    int maxArgs;                 ///< -1: any number
    Use use;
    Result result;
    Print print;
    const char* sqliteName;      ///< what the emitter prints and the driver registers
    const char* sqliteDateName;  ///< printed instead when the first argument is a date; or nullptr
    SqlFunction function;        ///< the implementation; nullptr for SQLite's own function
    bool deterministic;          ///< false only for what reads the clock
};

/// Every entry, Oracle's functions and the emitter's helpers.
std::span<const Builtin> builtins();

/// The Oracle function named name (upper case), or nullptr.
const Builtin* findBuiltin(const QString& name);

}  // namespace db::sqlite
