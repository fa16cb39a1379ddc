// The substitute host program: one command per run, each in its own unit.
#include "host/Console.h"
#include "host/DemoDbCommand.h"
#include "host/SqlCommand.h"

#include <QStringList>

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    const QString command = arguments.isEmpty() ? QString() : arguments.takeFirst();
    if (command == QLatin1String("demo-db"))
        return host::runDemoDbCommand(arguments);
    if (command == QLatin1String("sql"))
        return host::runSqlCommand(arguments);

    host::writeErr(QStringLiteral("usage: zemar-host COMMAND ...\ncommands:\n  ") + host::demoDbUsage()
                   + QStringLiteral("\n  ") + host::sqlUsage() + QLatin1Char('\n'));
    return 2;
}
