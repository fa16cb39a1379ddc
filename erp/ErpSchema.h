#pragma once

#include <QStringList>

namespace db::sqlite { class SqliteConnection; }

namespace erp {

/// Creates every table, index and view of the ERP's seven schemas (ZEMAR, ZEMAR_FIS, ZEMAR_FIN,
/// ZEMAR_RH, ZEMAR_PCP, ZEMAR_VEN, ZEMAR_MAT) on an empty database, in one transaction: tables
/// first, views last; then calls schemaChanged(). Table S.T is the SQLite table S__T.
/// Not idempotent: when the database already holds an ERP table it throws db::EDatabaseError
/// "ORA-00955: name is already used by an existing object (<table>)" and changes nothing;
/// a failure half-way rolls everything back.
void installSchema(db::sqlite::SqliteConnection& connection);

/// The resource paths of the DDL scripts, in the order installSchema runs them
/// (":/erp/schema/zemar.sql", ..., ":/erp/schema/views.sql").
QStringList schemaScripts();

/// The SQLite text of one script of schemaScripts(); throws std::runtime_error when the
/// resource is missing.
QString schemaScriptText(const QString& resourcePath);

} // namespace erp
