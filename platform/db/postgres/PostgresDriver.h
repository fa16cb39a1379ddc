#pragma once

#include "db/Driver.h"

namespace db::postgres {

/// The database server's driver: a PostgreSQL database reached over libpq, opened as a
/// PostgresConnection.
class PostgresDriver final : public db::Driver {
public:
    /// Serves a SERVER NAME that is a "postgresql://" or "postgres://" URI or a keyword=value
    /// connection string ("host=db.local dbname=erp"); a file path stays with the embedded driver.
    bool serves(const rtl::StringList& params) const override;
    /// A PostgresConnection (see there for the parameters).
    std::unique_ptr<Connection> connect(const rtl::StringList& params) const override;
};

}  // namespace db::postgres
