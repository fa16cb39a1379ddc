// The substitute host program: one command per run, each in its own unit.
#include "host/CheckCommand.h"
#include "host/Console.h"
#include "host/DemoDbCommand.h"
#include "host/EspelhoCommand.h"
#include "host/GuiCommand.h"
#include "host/ManifestCommand.h"
#include "host/MirrorCommand.h"
#include "host/PesquisaCommand.h"
#include "host/SqlCommand.h"
#include "host/ViewCommand.h"

#include <QApplication>
#include <QStringList>

namespace {

QString usage()
{
    return QStringLiteral("usage: zemar-host COMMAND ...\ncommands:\n  ") + host::guiUsage() + QStringLiteral("\n  ")
           + host::demoDbUsage()
           + QStringLiteral("\n  ") + host::sqlUsage() + QStringLiteral("\n  ") + host::checkUsage()
           + QStringLiteral("\n  ") + host::manifestUsage() + QStringLiteral("\n  ") + host::mirrorUsage() + QStringLiteral("\n  ") + host::espelhoUsage() + QStringLiteral("\n  ") + host::pesquisaUsage()
           + QStringLiteral("\n  ") + host::viewUsage()
           + QLatin1Char('\n');
}

bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
           || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// The plug-in makes its windows when it loads, so the application object must exist first;
// the plug-in uses this one and never makes its own. A support console without a display still
// runs the commands that show nothing.
int runWithApplication(char* programName, const QStringList& arguments, int (*command)(const QStringList&))
{
    if (!hasDisplay())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Only the program's name: Qt would take options such as --plugin for its own.
    int argc = 1;
    char* argv[] = {programName, nullptr};
    QApplication application(argc, argv);
    // Where the main window keeps its user's settings.
    QCoreApplication::setOrganizationName(QStringLiteral("Zemar"));
    QCoreApplication::setApplicationName(QStringLiteral("zemar-host"));
    return command(arguments);
}

}  // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    // Without a command, or with options only, the clerk's main window opens.
    const bool options = !arguments.isEmpty() && arguments.first().startsWith(QLatin1String("--"))
                         && arguments.first() != QLatin1String("--help");
    const QString command = arguments.isEmpty() || options ? QStringLiteral("gui") : arguments.takeFirst();
    if (command == QLatin1String("gui")) {
        // A window nobody can see would wait for its user forever.
        if (!hasDisplay()) {
            host::writeErr(QStringLiteral("the main window needs a display (set DISPLAY or WAYLAND_DISPLAY)\n"));
            return 1;
        }
        return runWithApplication(argv[0], arguments, host::runGuiCommand);
    }
    if (command == QLatin1String("demo-db"))
        return host::runDemoDbCommand(arguments);
    if (command == QLatin1String("sql"))
        return host::runSqlCommand(arguments);
    if (command == QLatin1String("check"))
        return runWithApplication(argv[0], arguments, host::runCheckCommand);
    if (command == QLatin1String("manifest")) {
        // The preview waits for its user.
        if (arguments.contains(QLatin1String("--preview")) && !hasDisplay()) {
            host::writeErr(QStringLiteral("manifest --preview needs a display (set DISPLAY or WAYLAND_DISPLAY)\n"));
            return 1;
        }
        return runWithApplication(argv[0], arguments, host::runManifestCommand);
    }
    if (command == QLatin1String("mirror")) {
        // The preview waits for its user, as the mirror window does.
        if (arguments.contains(QLatin1String("--preview")) && !hasDisplay()) {
            host::writeErr(QStringLiteral("mirror --preview needs a display (set DISPLAY or WAYLAND_DISPLAY)\n"));
            return 1;
        }
        return runWithApplication(argv[0], arguments, host::runMirrorCommand);
    }
    if (command == QLatin1String("espelho")) {
        // A window nobody can see would wait for its user forever.
        if (!hasDisplay()) {
            host::writeErr(QStringLiteral("espelho needs a display (set DISPLAY or WAYLAND_DISPLAY)\n"));
            return 1;
        }
        return runWithApplication(argv[0], arguments, host::runEspelhoCommand);
    }
    if (command == QLatin1String("pesquisa")) {
        // A dialog nobody can see would wait for its user forever.
        if (!hasDisplay()) {
            host::writeErr(QStringLiteral("pesquisa needs a display (set DISPLAY or WAYLAND_DISPLAY)\n"));
            return 1;
        }
        return runWithApplication(argv[0], arguments, host::runPesquisaCommand);
    }
    if (command == QLatin1String("view")) {
        // The window waits for its user, who must be able to see it.
        if (!hasDisplay()) {
            host::writeErr(QStringLiteral("view needs a display (set DISPLAY or WAYLAND_DISPLAY)\n"));
            return 1;
        }
        return runWithApplication(argv[0], arguments, host::runViewCommand);
    }
    if (command == QLatin1String("--help") || command == QLatin1String("help")) {
        host::writeOut(usage());
        return 0;
    }

    host::writeErr(usage());
    return 2;
}
