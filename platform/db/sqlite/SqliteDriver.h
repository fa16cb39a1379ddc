#pragma once

#include "db/Driver.h"
#include "db/sqlite/RoutineProvider.h"

#include <memory>

namespace db::sqlite {

/// The embedded driver: a database file on this machine, opened as a SqliteConnection.
class SqliteDriver final : public db::Driver {
public:
    /// Serves a SERVER NAME that is a file path, ":memory:" (also when SERVER NAME is absent)
    /// or a "file:" URI; not a URI of another scheme ("postgresql://...") nor a server's
    /// keyword=value connection string ("host=... dbname=...").
    bool serves(const rtl::StringList& params) const override;
    /// A SqliteConnection (see there for the parameters) with the routine provider's routines.
    std::unique_ptr<Connection> connect(const rtl::StringList& params) const override;

    /// The routines every connection opened from now on gets; null for none (the default).
    /// Connections already open keep theirs.
    void setRoutineProvider(std::shared_ptr<const RoutineProvider> provider) { provider_ = std::move(provider); }

private:
    std::shared_ptr<const RoutineProvider> provider_;
};

}  // namespace db::sqlite
