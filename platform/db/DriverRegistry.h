#pragma once

#include "db/Driver.h"

#include <memory>
#include <stdexcept>
#include <vector>

namespace db {

/// The drivers the engine can open databases with, asked in the order they were added which
/// one serves a database. The engine owns one and adds the drivers it is built with.
class DriverRegistry {
public:
    void add(std::unique_ptr<Driver> driver);

    /// The first driver that serves the database params name. Throws EDatabaseError when none
    /// does; the message does not repeat the server name, which may carry a password.
    const Driver& driverFor(const rtl::StringList& params) const;

    /// The registered driver of type D, to configure it (the embedded driver's routines, say).
    /// Throws std::logic_error when no driver of that type was added.
    template <class D>
    D& get() const
    {
        for (const auto& driver : drivers_)
            if (auto* found = dynamic_cast<D*>(driver.get()))
                return *found;
        throw std::logic_error("no such database driver registered");
    }

private:
    std::vector<std::unique_ptr<Driver>> drivers_;
};

}  // namespace db
