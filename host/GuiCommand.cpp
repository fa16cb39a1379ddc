#include "host/GuiCommand.h"

#include "erp/demo/DemoDatabase.h"
#include "host/DesktopFinish.h"
#include "host/MainWindow.h"
#include "host/PluginLoader.h"

#include <QApplication>

namespace host {

namespace {

int run(const Arguments& arguments)
{
    speakPortuguese();
    MainWindow::Options options;
    options.database = arguments.Value(QStringLiteral("db"));
    options.user = arguments.Value(QStringLiteral("user"), erp::demoUserName());
    options.pluginPath = arguments.Value(QStringLiteral("plugin"), PluginLoader::defaultPath());
    MainWindow window(options);
    window.show();
    return QApplication::exec();
}

}  // namespace

const Command& guiCommand()
{
    static const Command command{QStringLiteral("gui"),
                                 QStringLiteral("[gui] [--db FILE] [--user NAME] [--plugin PATH]"),
                                 {{QStringLiteral("db"), QStringLiteral("FILE")},
                                  {QStringLiteral("user"), QStringLiteral("NAME")},
                                  {QStringLiteral("plugin"), QStringLiteral("PATH")}},
                                 0, 0, Display::Needed, run};
    return command;
}

}  // namespace host
