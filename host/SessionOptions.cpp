#include "host/SessionOptions.h"

#include "db/Engine.h"
#include "db/postgres/PostgresDriver.h"
#include "erp/demo/DemoDatabase.h"
#include "host/Console.h"
#include "host/PluginLoader.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace host {

SessionOptions::SessionOptions()
    : db_(QStringLiteral("db"), QString(), QStringLiteral("FILE")),
      user_(QStringLiteral("user"), QString(), QStringLiteral("NAME"), erp::demoUserName()),
      company_(QStringLiteral("company"), QString(), QStringLiteral("N"), QStringLiteral("1")),
      plugin_(QStringLiteral("plugin"), QString(), QStringLiteral("PATH"))
{
}

void SessionOptions::AddTo(QCommandLineParser& parser) const
{
    parser.addOptions({db_, user_, company_, plugin_});
}

bool SessionOptions::HasDatabase(const QCommandLineParser& parser) const
{
    return parser.isSet(db_);
}

QString SessionOptions::Database(const QCommandLineParser& parser) const
{
    return parser.value(db_);
}

QString SessionOptions::User(const QCommandLineParser& parser) const
{
    return parser.value(user_);
}

QString SessionOptions::Company(const QCommandLineParser& parser) const
{
    return parser.value(company_);
}

QString SessionOptions::PluginPath(const QCommandLineParser& parser) const
{
    return parser.isSet(plugin_) ? parser.value(plugin_) : PluginLoader::defaultPath();
}

bool IsServerName(const QString& database)
{
    return db::Engine::instance().drivers().get<db::postgres::PostgresDriver>().serves(
        {QStringLiteral("SERVER NAME=") + database});
}

bool DatabaseFound(const QString& database)
{
    if (IsServerName(database) || QFileInfo(database).isFile())
        return true;
    writeErr(QStringLiteral("database file not found: %1\n").arg(database));
    return false;
}

}  // namespace host
