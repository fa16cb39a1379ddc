/*
 * Holds the drivers and picks one by asking each in turn. When two serve the same parameters, the
 * one added first wins, so the order of add calls matters.
 */
#include "db/DriverRegistry.h"

#include "db/DatabaseError.h"

namespace db {

void DriverRegistry::add(std::unique_ptr<Driver> driver)
{
    drivers_.push_back(std::move(driver));
}

const Driver& DriverRegistry::driverFor(const rtl::StringList& params) const
{
    for (const auto& driver : drivers_)
        if (driver->serves(params))
            return *driver;
    throw EDatabaseError(QStringLiteral("No database driver for the SERVER NAME given: it names neither a database "
                                        "file nor a server this engine can reach"));
}

}  // namespace db
