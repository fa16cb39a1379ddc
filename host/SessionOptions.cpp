#include "host/SessionOptions.h"

#include "db/Engine.h"
#include "db/postgres/PostgresDriver.h"
#include "erp/demo/DemoDatabase.h"
#include "host/PluginLoader.h"
#include "rtl/Exception.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace host {

std::vector<Option> SessionOptions()
{
    return {{QStringLiteral("db"), QStringLiteral("FILE")},
            {QStringLiteral("user"), QStringLiteral("NAME")},
            {QStringLiteral("company"), QStringLiteral("N"), Option::Takes::Number, 1, 9999},
            {QStringLiteral("plugin"), QStringLiteral("PATH")}};
}

SessionRequest SessionRequestOf(const Arguments& arguments)
{
    if (!arguments.Has(QStringLiteral("db")))
        throw UsageError{QStringLiteral("--db is required")};
    SessionRequest request;
    request.database = arguments.Value(QStringLiteral("db"));
    request.user = arguments.Value(QStringLiteral("user"), erp::demoUserName());
    request.company = arguments.Number(QStringLiteral("company"), 1);
    request.pluginPath = arguments.Value(QStringLiteral("plugin"), PluginLoader::defaultPath());
    return request;
}

bool IsServerName(const QString& database)
{
    return db::Engine::instance().drivers().get<db::postgres::PostgresDriver>().serves(
        {QStringLiteral("SERVER NAME=") + database});
}

void CheckDatabaseFile(const QString& file, bool writable)
{
    if (IsServerName(file))
        return;
    const QFileInfo info(file);
    const auto refuse = [&file](const QString& why) {
        throw rtl::Exception(QStringLiteral("%1: %2").arg(file, why));
    };
    if (!info.exists())
        refuse(QStringLiteral("database file not found"));
    if (info.isDir())
        refuse(QStringLiteral("is a folder, not a database file"));
    if (!info.isFile())
        refuse(QStringLiteral("is not a regular file, so not a database file"));
    QFile database(file);
    if (!database.open(QIODevice::ReadOnly))
        refuse(QStringLiteral("cannot be read: %1").arg(database.errorString()));
    static const QByteArray magic("SQLite format 3", 16);
    const QByteArray header = database.read(magic.size());
    if (header.isEmpty())
        refuse(QStringLiteral("is empty, not a database file"));
    if (header != magic)
        refuse(QStringLiteral("is not a database file"));
    if (!writable)
        return;
    if (::access(QFile::encodeName(file).constData(), W_OK) != 0)
        refuse(QStringLiteral("is read-only: the host writes its session rows into the database"));
    if (::access(QFile::encodeName(info.absolutePath()).constData(), W_OK) != 0)
        refuse(QStringLiteral("lies in the folder %1, which cannot be written: the database keeps its log beside the file")
                   .arg(info.absolutePath()));
}

void CheckSqlTrace()
{
    const QString trace = qEnvironmentVariable("ZEMAR_SQL_TRACE");
    if (trace.isEmpty())
        return;
    QFile file(trace);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw rtl::Exception(QStringLiteral("ZEMAR_SQL_TRACE: cannot write %1: %2").arg(trace, file.errorString()));
}

}  // namespace host
