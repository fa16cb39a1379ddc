#pragma once

#include <QString>

struct pg_conn;
struct pg_result;

namespace db::postgres {

/// The ORA-style text of a statement the server refused, so that the ERP's error translation,
/// which reads the code, works as on the embedded database. Chosen by the error's SQLSTATE,
/// never by its wording (a server may speak Portuguese): unique violation -> ORA-00001 with
/// the schema and constraint, division by zero -> ORA-01476, a text that is no number ->
/// ORA-01722, a missing table -> ORA-00942, a missing column or function -> ORA-00904 with its
/// name, NOT NULL -> ORA-01400, CHECK -> ORA-02290, a foreign key -> ORA-02291 (parent missing)
/// or ORA-02292 (child found), syntax -> ORA-00900, an ambiguous column -> ORA-00918, no
/// privilege -> ORA-01031, a lock not granted -> ORA-00054, a deadlock -> ORA-00060, a cancel
/// -> ORA-01013, a text too long -> ORA-12899, a number too large -> ORA-01438, a bad date
/// -> ORA-01861, several rows of a scalar sub-query -> ORA-01427, a connection lost -> ORA-03113. A message that already starts with "ORA-"
/// (raised on purpose by a server routine) passes through untouched; anything else becomes
/// ORA-00600 with the SQLSTATE and the server's message.
QString oraMessage(const pg_result* error);

/// The ORA-style text of a connection that failed or broke: a refused password -> ORA-01017,
/// a server that did not answer in time -> ORA-12170, no server at that address -> ORA-12541,
/// an unknown host -> ORA-12545, a lost connection -> ORA-03113, anything else -> ORA-12560;
/// each followed by libpq's own words in parentheses.
QString connectionMessage(const pg_conn* connection);

/// The server's error for a statement's result, or the connection's when the result carries
/// none (a connection that broke on the way).
QString failureMessage(const pg_result* failed, const pg_conn* connection);

}  // namespace db::postgres
