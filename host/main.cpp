// The substitute host program: one command per run, found in the table of commands.
#include "host/CheckCommand.h"
#include "host/CommandLine.h"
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
#include <QStringDecoder>
#include <QStringList>

#include <functional>
#include <optional>

namespace {

const std::vector<const host::Command*>& commands()
{
    static const std::vector<const host::Command*> table = {
        &host::guiCommand(),    &host::demoDbCommand(),   &host::sqlCommand(),      &host::checkCommand(),
        &host::manifestCommand(), &host::mirrorCommand(), &host::espelhoCommand(), &host::pesquisaCommand(),
        &host::viewCommand(),
    };
    return table;
}

QString usage()
{
    QString text = QStringLiteral("usage: zemar-host COMMAND ...\ncommands:\n");
    for (const host::Command* command : commands())
        text += QStringLiteral("  ") + command->usage + QLatin1Char('\n');
    return text;
}

const host::Command* find(const QString& name)
{
    for (const host::Command* command : commands())
        if (command->name == name)
            return command;
    return nullptr;
}

bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
           || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// Whether the command shows a window that waits for its user.
bool waitsForUser(const host::Command& command, const host::Arguments& arguments)
{
    return command.display == host::Display::Needed
           || (command.display == host::Display::ForPreview && arguments.Has(QStringLiteral("preview")));
}

// A command that nobody watches speaks only through its own messages: Qt's notes about the
// platform it runs on ("XDG_RUNTIME_DIR not set", "does not support raise()") are not for the
// reader of a batch job's log.
void quietQt(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        host::writeErr(message + QLatin1Char('\n'));
}

// The plug-in makes its windows when it loads, so the application object must exist first;
// the plug-in uses this one and never makes its own. A support console without a display still
// runs the commands that show nothing.
int runWithApplication(char* programName, const std::function<int()>& command)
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
    return command();
}

// The arguments as the user typed them. File names are bytes; one that is not UTF-8 cannot be
// named again exactly, so it is refused rather than mangled into another name.
std::optional<QStringList> decodedArguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString argument = decoder(QByteArrayView(argv[i]));
        if (decoder.hasError()) {
            host::writeErr(QStringLiteral("argument %1 is not UTF-8 text (\"%2\"): rename the file with a UTF-8 name\n")
                               .arg(i)
                               .arg(QString::fromLatin1(QByteArray(argv[i]).toPercentEncoding("/.-_ "))));
            return std::nullopt;
        }
        arguments << argument;
    }
    return arguments;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::optional<QStringList> decoded = decodedArguments(argc, argv);
    if (!decoded)
        return 2;
    QStringList arguments = *decoded;

    if (!arguments.isEmpty() && (arguments.first() == QLatin1String("--help") || arguments.first() == QLatin1String("help"))) {
        host::writeOut(usage());
        return 0;
    }
    // Without a command, or with options only, the clerk's main window opens.
    const bool optionsOnly = arguments.isEmpty() || arguments.first().startsWith(QLatin1String("--"));
    const QString name = optionsOnly ? QStringLiteral("gui") : arguments.takeFirst();
    const host::Command* command = find(name);
    if (!command) {
        host::writeErr(QStringLiteral("unknown command \"%1\"\n").arg(name) + usage());
        return 2;
    }

    host::Arguments parsed;
    try {
        parsed = host::ParseArguments(*command, arguments);
    } catch (const host::UsageError& error) {
        host::writeErr(error.message + QStringLiteral("\nusage: zemar-host ") + command->usage + QLatin1Char('\n'));
        return 2;
    }
    const bool waits = waitsForUser(*command, parsed);
    // A window nobody can see would wait for its user forever.
    if (waits && !hasDisplay()) {
        host::writeErr(QStringLiteral("%1 needs a display (set DISPLAY or WAYLAND_DISPLAY)\n")
                           .arg(command->name == QLatin1String("gui") ? QStringLiteral("the main window")
                                : command->display == host::Display::ForPreview ? command->name + QStringLiteral(" --preview")
                                                                                 : command->name));
        return 1;
    }
    if (!waits)
        qInstallMessageHandler(quietQt);
    if (command->display == host::Display::None)
        return host::Execute(*command, parsed);
    return runWithApplication(argv[0], [&] { return host::Execute(*command, parsed); });
}
