#include "host/EspelhoCommand.h"

#include "erp/demo/DemoDatabase.h"
#include "host/Console.h"
#include "host/HostSession.h"
#include "host/MirrorWindow.h"
#include "host/PluginLoader.h"
#include "host/U_Espelho_Nota_Saida.h"
#include "rtl/Exception.h"
#include "vcl/DialogProvider.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <optional>

namespace host {

QString espelhoUsage()
{
    return QStringLiteral("espelho --db FILE [--user NAME] [--company N] [--plugin PATH]");
}

int runEspelhoCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption dbOption(QStringLiteral("db"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption userOption(QStringLiteral("user"), QString(), QStringLiteral("NAME"), erp::demoUserName());
    const QCommandLineOption companyOption(QStringLiteral("company"), QString(), QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption pluginOption(QStringLiteral("plugin"), QString(), QStringLiteral("PATH"));
    parser.addOptions({dbOption, userOption, companyOption, pluginOption});
    const bool parsed = parser.parse(QStringList{QStringLiteral("zemar-host")} + arguments);
    bool companyOk = false;
    const int company = parser.value(companyOption).toInt(&companyOk);
    if (!parsed || !parser.isSet(dbOption) || !parser.positionalArguments().isEmpty() || !companyOk || company < 1) {
        writeErr((parsed ? QString() : parser.errorText() + QLatin1Char('\n'))
                 + QStringLiteral("usage: zemar-host ") + espelhoUsage() + QLatin1Char('\n'));
        return 2;
    }
    const QString file = parser.value(dbOption);
    if (!QFileInfo(file).isFile()) {
        writeErr(QStringLiteral("database file not found: %1\n").arg(file));
        return 1;
    }
    const QString pluginPath = parser.isSet(pluginOption) ? parser.value(pluginOption) : PluginLoader::defaultPath();

    try {
        HostSession session(file, parser.value(userOption), company);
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
