#pragma once

#include <QString>
#include <QStringList>

namespace erp {

class ServerLink;

/// The PostgreSQL text that makes the ERP on an empty server database: orafce, the seven ERP
/// schemas as lower-case schemas with the tables, indexes and views of the embedded scripts
/// (erp/schema/*.sql, table S__T becoming S.T; DATE -> timestamp(0), NUMBER -> numeric,
/// VARCHAR2 -> varchar, BLOB -> bytea; an INTEGER PRIMARY KEY numbers new rows as SQLite's
/// does), the per-connection tables behind views (erp/schema/postgres/session.sql) and the
/// stored routines (erp/schema/postgres/routines.sql) and the rights of role ZEMAR_ERP, whose
/// members are the clerks (erp/schema/postgres/rights.sql).
QString serverSchemaScript();

/// The server's name of an embedded table: "ZEMAR_VEN__PEDIDO" -> "zemar_ven.pedido".
QString serverTableName(const QString& embeddedTable);

/// The tables that each connection keeps rows of its own in, as S.T names.
QStringList sessionTables();

/// Runs serverSchemaScript() in one transaction. Refuses a database that already holds the ERP
/// with the embedded install's text ("ORA-00955: name is already used by an existing object
/// (ZEMAR__CONFIG_ZEMAR)"); a failure half-way leaves nothing behind. Throws db::EDatabaseError.
void installServerSchema(ServerLink& link);

/// Makes the numbering of every INTEGER PRIMARY KEY go on after the largest key present, as
/// SQLite's does; for rows that were loaded with their keys.
void resumeKeyNumbering(ServerLink& link);

}  // namespace erp
