#include "host/CheckCommand.h"

#include "db/Database.h"
#include "db/Query.h"
#include "host/Console.h"
#include "host/HostSession.h"
#include "host/HostStatements.h"
#include "host/PluginLoader.h"
#include "host/SessionOptions.h"
#include "rtl/Exception.h"
#include "rtl/FormatDateTime.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <optional>

namespace host {

namespace {

// One row of a statement of the host's own on the database component named database.
struct Linha {
    Linha(const QString& database, const QString& name) : query(database)
    {
        query.SQL().SetText(statement(name));
        query.Open();
    }
    QString operator[](const QString& column) { return query.FieldByName(column).AsString(); }
    db::Query query;
};

// The first statement runs on "Data_Base", the plug-in's own database component, found through
// the engine both binaries share: what it shows is what the plug-in sees after adopting, and it
// fails if the adoption did not happen. The session rows are counted on the host's own
// component: they are the host's rows, not the plug-in's.
QString report(db::DatabaseHandle* handle)
{
    Linha plugin(QStringLiteral("Data_Base"), QStringLiteral("check/VistaDoPlugin"));
    QString text = QStringLiteral("company: %1 %2\n").arg(plugin[QStringLiteral("EMPRESA")], plugin[QStringLiteral("NOME_EMPRESA")]);
    text += QStringLiteral("user: %1\n").arg(plugin[QStringLiteral("USUARIO")]);
    text += QStringLiteral("server time: %1\n")
                .arg(rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"),
                                         plugin.query.FieldByName(QStringLiteral("AGORA")).AsDateTime()));

    db::Database database;
    database.SetDatabaseName(QStringLiteral("ZEMAR_HOST_CHECK"));
    database.SetHandle(handle);
    Linha rows(database.DatabaseName(), QStringLiteral("check/LinhasDeSessao"));
    text += QStringLiteral("session rows left: %1\n").arg(rows[QStringLiteral("N")]);
    return text;
}

}  // namespace

QString checkUsage()
{
    return QStringLiteral("check --db FILE [--user NAME] [--company N] [--language N] [--plugin PATH]");
}

int runCheckCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    const SessionOptions sessionOptions;
    sessionOptions.AddTo(parser);
    const QCommandLineOption languageOption(QStringLiteral("language"), QString(), QStringLiteral("N"));
    parser.addOption(languageOption);
    const bool parsed = parser.parse(QStringList{QStringLiteral("zemar-host")} + arguments);
    std::optional<int> language;
    bool languageOk = true;
    if (parsed && parser.isSet(languageOption))
        language = parser.value(languageOption).toInt(&languageOk);
    bool companyOk = false;
    const int company = sessionOptions.Company(parser).toInt(&companyOk);
    if (!parsed || !sessionOptions.HasDatabase(parser) || !parser.positionalArguments().isEmpty() || !languageOk
        || !companyOk) {
        writeErr((parsed ? QString() : parser.errorText() + QLatin1Char('\n'))
                 + QStringLiteral("usage: zemar-host ") + checkUsage() + QLatin1Char('\n'));
        return 2;
    }

    const QString file = sessionOptions.Database(parser);
    if (!DatabaseFound(file))
        return 1;
    const QString pluginPath = sessionOptions.PluginPath(parser);

    try {
        HostSession session(file, sessionOptions.User(parser), company);
        // Declared after the session: it unloads the plug-in first, even when a step throws.
        PluginLoader plugin;
        plugin.Load(pluginPath);
        session.Lend(plugin, language);
        const QString text = report(session.Handle());
        plugin.Unload();
        writeOut(QStringLiteral("plug-in: %1\n").arg(QFileInfo(pluginPath).absoluteFilePath()) + text);
    } catch (const rtl::Exception& e) {
        writeErr(e.message() + QLatin1Char('\n'));
        return 1;
    }
    return 0;
}

}  // namespace host
