#pragma once

struct sqlite3;

namespace db::sqlite {

/// Registers on a connection the ORA_ functions that translated statements call, and turns on
/// case-sensitive LIKE (Oracle's). The driver calls it on every connection it opens.
///
/// The session is taken to have the ERP's Brazilian settings: dates as 'DD/MM/YYYY', the comma
/// as decimal separator and the full stop for thousands (TO_CHAR's D and G, text into NUMBER
/// columns), Portuguese month and day names. Errors are Oracle's texts ("ORA-01476: divisor is
/// equal to zero", "ORA-01722: invalid number", ...) through sqlite3_result_error.
void registerOracleFunctions(sqlite3* db);

}  // namespace db::sqlite
