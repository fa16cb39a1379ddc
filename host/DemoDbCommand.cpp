#include "host/DemoDbCommand.h"

#include "erp/demo/DemoDatabase.h"
#include "erp/server/ServerDemo.h"
#include "host/Console.h"
#include "host/HostSettings.h"
#include "host/SessionOptions.h"
#include "rtl/Exception.h"

#include <QCommandLineParser>
#include <QDate>
#include <optional>

namespace host {

namespace {

// The options as given, or nothing when a value is not valid.
std::optional<erp::DemoOptions> demoOptions(const QCommandLineParser& parser)
{
    erp::DemoOptions options;
    options.replace = parser.isSet(QStringLiteral("force"));
    options.rolePassword = rolePassword();
    bool ok = true;
    if (parser.isSet(QStringLiteral("scale"))) {
        options.scale = parser.value(QStringLiteral("scale")).toInt(&ok);
        if (!ok || options.scale < 1)
            return std::nullopt;
    }
    if (parser.isSet(QStringLiteral("seed"))) {
        options.seed = parser.value(QStringLiteral("seed")).toULongLong(&ok);
        if (!ok)
            return std::nullopt;
    }
    options.anchor = parser.isSet(QStringLiteral("anchor"))
        ? QDate::fromString(parser.value(QStringLiteral("anchor")), Qt::ISODate)
        : QDate::currentDate();
    if (!options.anchor.isValid())
        return std::nullopt;
    return options;
}

}  // namespace

QString demoDbUsage()
{
    return QStringLiteral("demo-db FILE|postgresql://...|\"host=... dbname=...\" [--scale N] [--seed S] "
                          "[--anchor YYYY-MM-DD] [--force]");
}

int runDemoDbCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addOptions({
        {QStringLiteral("scale"), QString(), QStringLiteral("N")},
        {QStringLiteral("seed"), QString(), QStringLiteral("S")},
        {QStringLiteral("anchor"), QString(), QStringLiteral("YYYY-MM-DD")},
        {QStringLiteral("force"), QString()},
    });
    parser.addPositionalArgument(QStringLiteral("FILE"), QString());
    const bool parsed = parser.parse(QStringList{QStringLiteral("zemar-host")} + arguments);
    const std::optional<erp::DemoOptions> options = parsed ? demoOptions(parser) : std::nullopt;
    if (!options || parser.positionalArguments().size() != 1) {
        writeErr((parsed ? QString() : parser.errorText() + QLatin1Char('\n'))
                 + QStringLiteral("usage: zemar-host ") + demoDbUsage()
                 + QStringLiteral("\n  N: a whole number from 1; S: a whole number from 0\n"));
        return 2;
    }

    const QString target = parser.positionalArguments().constFirst();
    try {
        if (IsServerName(target))
            erp::generateServerDemoDatabase(target, *options);
        else
            erp::generateDemoDatabase(target, *options);
    } catch (const std::exception& e) {
        writeErr(QString::fromUtf8(e.what()) + QLatin1Char('\n'));
        return 1;
    }
    return 0;
}

}  // namespace host
