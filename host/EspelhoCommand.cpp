#include "host/EspelhoCommand.h"

#include "host/Console.h"
#include "host/HostSession.h"
#include "host/MirrorWindow.h"
#include "host/PluginLoader.h"
#include "host/SessionOptions.h"
#include "host/U_Espelho_Nota_Saida_Host.h"
#include "rtl/Exception.h"
#include "vcl/DialogProvider.h"

#include <QCommandLineParser>

#include <optional>

namespace host {

QString espelhoUsage()
{
    return QStringLiteral("espelho --db FILE [--user NAME] [--company N] [--plugin PATH]");
}

int runEspelhoCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    const SessionOptions sessionOptions;
    sessionOptions.AddTo(parser);
    const bool parsed = parser.parse(QStringList{QStringLiteral("zemar-host")} + arguments);
    bool companyOk = false;
    const int company = sessionOptions.Company(parser).toInt(&companyOk);
    if (!parsed || !sessionOptions.HasDatabase(parser) || !parser.positionalArguments().isEmpty() || !companyOk || company < 1) {
        writeErr((parsed ? QString() : parser.errorText() + QLatin1Char('\n'))
                 + QStringLiteral("usage: zemar-host ") + espelhoUsage() + QLatin1Char('\n'));
        return 2;
    }
    const QString file = sessionOptions.Database(parser);
    if (!DatabaseFound(file))
        return 1;
    const QString pluginPath = sessionOptions.PluginPath(parser);

    try {
        HostSession session(file, sessionOptions.User(parser), company);
        PluginLoader plugin;
        plugin.Load(pluginPath);
        session.Lend(plugin, std::nullopt);
        vcl::DialogProvider::instance().SetInteractive();
        {
            MirrorWindow mirror(session, plugin);
            mirror.window()->ShowModal();
        }
        plugin.Unload();
    } catch (const rtl::Exception& e) {
        writeErr(e.message() + QLatin1Char('\n'));
        return 1;
    }
    return 0;
}

}  // namespace host
