#pragma once

#include <QString>
#include <QStringList>

namespace erp {

class ServerLink;

/// The PostgreSQL text that makes the ERP on an empty server database: orafce, the seven ERP
/// schemas as lower-case schemas with the tables, indexes and views of the embedded scripts
/// (erp/schema/*.sql, table S__T becoming S.T; DATE -> timestamp(0), NUMBER -> numeric,
/// VARCHAR2 -> varchar with the byte-wise collation "C", BLOB -> bytea; an INTEGER PRIMARY KEY
/// numbers new rows as SQLite's does), the per-connection tables behind views
/// (erp/schema/postgres/session.sql), the stored routines (erp/schema/postgres/routines.sql)
/// and the rights of role ZEMAR_ERP, whose members are the clerks
/// (erp/schema/postgres/rights.sql): read and write as the library's and the host's statements
/// do, listed from them at build time, writes only with the ERP's role enabled.
QString serverSchemaScript();

/// The server's name of an embedded table: "ZEMAR_VEN__PEDIDO" -> "zemar_ven.pedido".
QString serverTableName(const QString& embeddedTable);

/// The tables that each connection keeps rows of its own in, as S.T names.
QStringList sessionTables();

/// Runs serverSchemaScript() in one transaction. Refuses a database that already holds the ERP
/// with the embedded install's text ("ORA-00955: name is already used by an existing object
/// (ZEMAR__CONFIG_ZEMAR)"); a failure half-way leaves nothing behind. Throws db::EDatabaseError.
void installServerSchema(ServerLink& link);

/// Removes the ERP from the server database: its schemas with everything in them (the clerks'
/// rights on them go too; the role ZEMAR_ERP and the clerks' login roles, which belong to the
/// whole server, stay). For a demo made again in place. Throws db::EDatabaseError.
void dropServerSchema(ServerLink& link);

/// Makes the numbering of every INTEGER PRIMARY KEY go on after the largest key present, as
/// SQLite's does; for rows that were loaded with their keys.
void resumeKeyNumbering(ServerLink& link);

}  // namespace erp
