#pragma once

namespace db::sqlite {

class SqliteConnection;

/// Stored routines that the database's owner (the ERP stand-in) gives the embedded driver, so
/// that every connection it opens has them, as they would be in a server's schema. Registered
/// with the driver (SqliteDriver::setRoutineProvider) by the host or a test.
class RoutineProvider {
public:
    virtual ~RoutineProvider() = default;

    /// Registers the routines on a connection that has just opened (its built-in functions are
    /// there already). Throwing EDatabaseError fails the opening of the connection.
    virtual void addRoutines(SqliteConnection& connection) const = 0;
};

}  // namespace db::sqlite
