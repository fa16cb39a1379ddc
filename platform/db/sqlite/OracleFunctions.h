#pragma once

struct sqlite3;

namespace db::sqlite {

/// Registers on a connection the ORA_ functions that translated statements call, and turns on
/// case-sensitive LIKE (Oracle's). The driver calls it on every connection it opens.
///
/// The session's regional settings are the process's (rtl::formatSettings(), read at each
/// call): dates in its short date format ('DD/MM/YYYY' for the runtime's "dd/mm/yyyy"), its
/// decimal and thousands separators (TO_CHAR's D and G, text into NUMBER columns); month and
/// day names are Portuguese, as the ERP's server gives them. Errors are Oracle's texts ("ORA-01476: divisor is
/// equal to zero", "ORA-01722: invalid number", ...) through sqlite3_result_error.
void registerOracleFunctions(sqlite3* db);

}  // namespace db::sqlite
