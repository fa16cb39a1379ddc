#pragma once

#include "host/CommandLine.h"

namespace host {

/// `demo-db FILE [--scale N] [--seed S] [--anchor YYYY-MM-DD] [--force]`: writes the demo
/// database to FILE (see erp::generateDemoDatabase; the anchor defaults to today). An existing
/// FILE is replaced only with --force; a second run for the same FILE while one runs is
/// refused. A server name in place of FILE ("postgresql://..." or "host=... dbname=...")
/// installs the ERP on that server database and fills it with the same data
/// (erp::generateServerDemoDatabase); the password comes from libpq's sources, never from the
/// command line. The role password stored in it is the host's setting (rolePassword()). Exit
/// status: 0, 1 when the database cannot be written (the reason on the standard error), 2 for
/// bad usage.
const Command& demoDbCommand();

}  // namespace host
