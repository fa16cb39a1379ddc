#pragma once

#include <QString>

struct sqlite3;

namespace db::sqlite {

/// What the session's own functions read: sysdate and user.
class SessionValues {
public:
    virtual ~SessionValues() = default;
    /// The server's clock as a day count at whole seconds, one value for a whole statement.
    virtual double currentDate() const = 0;
    /// The database user, upper case.
    virtual QString currentUser() const = 0;
};

/// Registers on a connection the functions the SQLite emitter prints (Oracle's functions by the
/// SQLite names of the built-in table, see oracle/OracleBuiltins_p.h, and the emitter's own
/// helpers), and turns on case-sensitive LIKE (Oracle's). The driver calls it
/// on every connection it opens; session must outlive the connection.
///
/// The session's regional settings are the process's (rtl::formatSettings(), read at each
/// call): dates in its short date format ('DD/MM/YYYY' for the runtime's "dd/mm/yyyy"), its
/// decimal and thousands separators (TO_CHAR's D and G, text into NUMBER columns); month and
/// day names are Portuguese, as the ERP's server gives them. Errors are Oracle's texts ("ORA-01476: divisor is
/// equal to zero", "ORA-01722: invalid number", ...) through sqlite3_result_error.
/// Numbers are binary here (see below for what that means); texts count
/// characters as Oracle's AL32UTF8 does: one per code point, also outside the basic plane.
///
/// The limit of this engine: numbers are binary doubles where Oracle's NUMBER is decimal. The
/// functions that cut a number (ROUND, TRUNC, FLOOR, CEIL, MOD, TO_CHAR's number models) decide
/// on the decimal the double stands for at 15 significant digits (OracleNumber), which is
/// Oracle's value for every number stored or computed with up to 15 digits. SUM adds with a
/// running compensation and gives its total at 15 significant digits, so many summands do not
/// pile up binary errors. The operators (+, -, *, /) stay binary: a comparison of two computed
/// decimals in plain SQL (0.1 + 0.2 = 0.3) can still be off in the last binary digit.
/// Dates are day counts kept at whole seconds by every conversion and date arithmetic.
void registerOracleFunctions(sqlite3* db, const SessionValues& session);

}  // namespace db::sqlite
