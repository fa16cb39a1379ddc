#include "db/sqlite/SqliteDriver.h"

#include "db/sqlite/SqliteConnection.h"

namespace db::sqlite {

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isSchemeCharacter(QChar c)
{
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
}

// "scheme://...": a scheme is a letter followed by letters, digits, "+", "-" or ".".
bool isUri(QStringView name)
{
    const qsizetype separator = name.indexOf(u"://");
    if (separator <= 0 || !isAsciiLetter(name[0]))
        return false;
    for (QChar c : name.left(separator))
        if (!isSchemeCharacter(c))
            return false;
    return true;
}

}  // namespace

bool SqliteDriver::serves(const rtl::StringList& params) const
{
    const QString name = paramValue(params, QStringLiteral("SERVER NAME")).trimmed();
    if (name.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return true;
    return !isUri(name) && !isConnectionString(name);
}

std::unique_ptr<Connection> SqliteDriver::connect(const rtl::StringList& params) const
{
    return std::make_unique<SqliteConnection>(params, provider_.get());
}

}  // namespace db::sqlite
