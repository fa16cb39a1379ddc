#pragma once

#include <QDate>
#include <QString>

namespace erp {

/// What the demo database holds: its size, its random choices and the day its data lie around.
struct DemoOptions {
    /// Size factor from 1: about 3,000 order items and 300 invoices per unit.
    int scale = 1;
    /// Same seed, scale and anchor give the same rows, value for value.
    quint64 seed = 1;
    /// The "today" of the data: loads and invoices lie in the six weeks up to it and in the
    /// three days after it. Must be valid.
    QDate anchor;
    /// Whether an existing file may be replaced.
    bool replace = false;
    /// The password of the role ZEMAR_USER, kept as the database's setting; must not be empty.
    QString rolePassword;
};

/// Writes a new demo database to file: the ERP schema and realistic meat-packer data (companies,
/// clients, products, loads, orders, lots, invoices, the rights of the demo user). The file
/// appears only when complete, replacing a former one in one step, and is readable by its owner
/// only (it holds the role's password); a failure leaves no partial file beside it. Throws rtl::Exception when file exists and replace is false,
/// when the anchor or the role password is missing, or when the file cannot be written.
void generateDemoDatabase(const QString& file, const DemoOptions& options);

/// The database user to whom the demo data give rights to every company ("ZEMAR_DEMO").
QString demoUserName();

}  // namespace erp
