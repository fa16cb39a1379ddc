#pragma once

#include <QString>

namespace db::sqlite {

/// The ORA-style text of an SQLite failure, so the ERP's error translation, which reads the
/// code, works unchanged. Texts that already start with "ORA-" (raised on purpose by a
/// registered routine, or by the translator's functions) pass through untouched. Known
/// messages: "no such table" -> ORA-00942, "no such column: t.x" -> ORA-00904: "T"."X": invalid
/// identifier, "no such function" -> ORA-00904, UNIQUE -> ORA-00001 with the table and columns,
/// NOT NULL -> ORA-01400 with the column, CHECK -> ORA-02290, FOREIGN KEY -> ORA-02291, syntax
/// errors -> ORA-00900, an ambiguous column -> ORA-00918, a database locked by another writer
/// -> ORA-00054, a file that is not a database -> ORA-01122, a damaged one -> ORA-01578, a
/// read-only one -> ORA-16000, no permission -> ORA-01031, an unopenable file -> ORA-12154.
/// Anything else becomes ORA-00600 carrying SQLite's code and message, never a text without a code.
QString oraMessage(int sqliteCode, const QString& sqliteMessage);

/// An SQLite object name back in Oracle form: "ZEMAR__CLAUSULA_IN" -> "ZEMAR.CLAUSULA_IN".
QString oracleName(const QString& sqliteName);

}  // namespace db::sqlite
