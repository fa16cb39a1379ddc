#include "db/postgres/PostgresDriver.h"

#include "db/postgres/PostgresConnection.h"

namespace db::postgres {

bool PostgresDriver::serves(const rtl::StringList& params) const
{
    const QString name = paramValue(params, QStringLiteral("SERVER NAME")).trimmed();
    return name.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
           || name.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive) || isConnectionString(name);
}

std::unique_ptr<Connection> PostgresDriver::connect(const rtl::StringList& params) const
{
    return std::make_unique<PostgresConnection>(params);
}

}  // namespace db::postgres
