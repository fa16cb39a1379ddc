#pragma once

#include "rtl/StringList.h"

#include <memory>

namespace db {

class Connection;

/// A kind of database the engine can open. It tells its own databases by what the connection
/// parameters name (a file, a server's address) and makes connections to them. Each driver is
/// registered once, in the engine's DriverRegistry.
class Driver {
public:
    virtual ~Driver() = default;

    /// Whether the database that params (NAME=value lines) name is one of this driver's.
    virtual bool serves(const rtl::StringList& params) const = 0;
    /// Opens a connection with the same parameters. Throws EDatabaseError when it cannot.
    virtual std::unique_ptr<Connection> connect(const rtl::StringList& params) const = 0;
};

/// The value of parameter name (without regard to case or blanks around it): the text after
/// the first "=" of its line. Empty when the parameter is absent.
QString paramValue(const rtl::StringList& params, const QString& name);

/// Whether a SERVER NAME is a database server's keyword=value connection string
/// ("host=db.local dbname=erp", "dbname = erp"): it starts with a keyword and "=".
bool isConnectionString(QStringView serverName);

}  // namespace db
