#include "host/GuiCommand.h"

#include "erp/demo/DemoDatabase.h"
#include "host/Console.h"
#include "host/DesktopFinish.h"
#include "host/MainWindow.h"
#include "host/PluginLoader.h"

#include <QApplication>
#include <QCommandLineParser>

namespace host {

QString guiUsage()
{
    return QStringLiteral("[gui] [--db FILE] [--user NAME] [--plugin PATH]");
}

int runGuiCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption dbOption(QStringLiteral("db"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption userOption(QStringLiteral("user"), QString(), QStringLiteral("NAME"), erp::demoUserName());
    const QCommandLineOption pluginOption(QStringLiteral("plugin"), QString(), QStringLiteral("PATH"));
    parser.addOptions({dbOption, userOption, pluginOption});
    const bool parsed = parser.parse(QStringList{QStringLiteral("zemar-host")} + arguments);
    if (!parsed || !parser.positionalArguments().isEmpty()) {
        writeErr((parsed ? QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().constFirst())
                         : parser.errorText())
                 + QStringLiteral("\nusage: zemar-host ") + guiUsage() + QLatin1Char('\n'));
        return 2;
    }

    speakPortuguese();
    MainWindow::Options options;
    options.database = parser.value(dbOption);
    options.user = parser.value(userOption);
    options.pluginPath = parser.isSet(pluginOption) ? parser.value(pluginOption) : PluginLoader::defaultPath();
    MainWindow window(options);
    window.show();
    return QApplication::exec();
}

}  // namespace host
