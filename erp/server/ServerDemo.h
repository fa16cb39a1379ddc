#pragma once

#include <QString>

namespace erp {

struct DemoOptions;

/// Installs the ERP on the server database that serverName names (see ServerLink) and fills it
/// with the same demo data that generateDemoDatabase writes to a file for the same options:
/// every table's rows, value for value, dates as timestamps and numbers as exact decimals. The
/// rows of the per-connection tables stay behind. With options.replace, a database that holds
/// the ERP has it removed first (dropServerSchema). All in one transaction: a failure leaves the
/// database as it was. Throws db::EDatabaseError (the server's refusals, with ORA-style texts;
/// ORA-00955 for a database that already holds the ERP) or rtl::Exception.
void generateServerDemoDatabase(const QString& serverName, const DemoOptions& options);

}  // namespace erp
