#include "erp/ErpSchema.h"

#include "db/DatabaseError.h"
#include "db/sqlite/Savepoint.h"
#include "db/sqlite/SqliteConnection.h"

#include <QFile>
#include <stdexcept>

namespace erp {

QStringList schemaScripts()
{
    // Referenced tables come before the tables that name them only for readability: SQLite
    // checks no foreign keys here. Views need their tables, so they come last.
    return {
        QStringLiteral(":/erp/schema/zemar.sql"),
        QStringLiteral(":/erp/schema/zemar_fis.sql"),
        QStringLiteral(":/erp/schema/zemar_fin.sql"),
        QStringLiteral(":/erp/schema/zemar_rh.sql"),
        QStringLiteral(":/erp/schema/zemar_pcp.sql"),
        QStringLiteral(":/erp/schema/zemar_ven.sql"),
        QStringLiteral(":/erp/schema/zemar_mat.sql"),
        QStringLiteral(":/erp/schema/views.sql"),
    };
}

QString schemaScriptText(const QString& resourcePath)
{
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("ERP schema script missing: " + resourcePath.toStdString());
    return QString::fromUtf8(file.readAll());
}

void installSchema(db::sqlite::SqliteConnection& connection)
{
    connection.schemaChanged();
    // One table per script is enough to tell an installed schema from an empty database.
    for (const char* table : {"ZEMAR__CONFIG_ZEMAR", "ZEMAR_FIS__EMPRESA", "ZEMAR_VEN__ROMANEIO",
                              "ZEMAR_MAT__NOTA_SAIDA", "ZEMAR_VEN__V_ROMANEIO"})
        if (connection.hasTable(QLatin1String(table)))
            throw db::EDatabaseError(
                QStringLiteral("ORA-00955: name is already used by an existing object (%1)").arg(QLatin1String(table)));

    QString script;
    for (const QString& path : schemaScripts())
        script += schemaScriptText(path) + u'\n';
    // A failure half-way undoes the half-made schema.
    db::sqlite::Savepoint savepoint(connection.handle(), "ERP_INSTALL_SCHEMA");
    connection.executeRaw(script);
    savepoint.release();
    connection.schemaChanged();
}

} // namespace erp
