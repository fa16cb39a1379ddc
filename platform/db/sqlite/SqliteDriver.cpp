#include "db/sqlite/SqliteDriver.h"

#include "db/sqlite/SqliteConnection.h"

#include <QRegularExpression>

namespace db::sqlite {

bool SqliteDriver::serves(const rtl::StringList& params) const
{
    const QString name = paramValue(params, QStringLiteral("SERVER NAME")).trimmed();
    static const QRegularExpression otherUri(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    static const QRegularExpression keywordValue(QStringLiteral("^[A-Za-z_]+\\s*="));
    if (name.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return true;
    return !otherUri.match(name).hasMatch() && !keywordValue.match(name).hasMatch();
}

std::unique_ptr<Connection> SqliteDriver::connect(const rtl::StringList& params) const
{
    return std::make_unique<SqliteConnection>(params, provider_.get());
}

}  // namespace db::sqlite
