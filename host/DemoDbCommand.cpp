#include "host/DemoDbCommand.h"

#include "erp/demo/DemoDatabase.h"
#include "erp/server/ServerDemo.h"
#include "host/HostSettings.h"
#include "host/SessionOptions.h"
#include "rtl/Exception.h"

#include <QDate>

namespace host {

namespace {

erp::DemoOptions demoOptions(const Arguments& arguments)
{
    erp::DemoOptions options;
    options.replace = arguments.Has(QStringLiteral("force"));
    options.rolePassword = rolePassword();
    options.scale = arguments.Number(QStringLiteral("scale"), 1);
    if (arguments.Has(QStringLiteral("seed"))) {
        bool ok = false;
        options.seed = arguments.Value(QStringLiteral("seed")).toULongLong(&ok);
        if (!ok)
            throw UsageError{QStringLiteral("--seed takes a whole number from 0, not \"%1\"").arg(arguments.Value(QStringLiteral("seed")))};
    }
    options.anchor = QDate::currentDate();
    if (arguments.Has(QStringLiteral("anchor"))) {
        options.anchor = QDate::fromString(arguments.Value(QStringLiteral("anchor")), Qt::ISODate);
        if (!options.anchor.isValid())
            throw UsageError{QStringLiteral("--anchor takes a date as YYYY-MM-DD, not \"%1\"").arg(arguments.Value(QStringLiteral("anchor")))};
    }
    return options;
}

int run(const Arguments& arguments)
{
    const erp::DemoOptions options = demoOptions(arguments);
    const QString target = arguments.Positional().constFirst();
    try {
        if (IsServerName(target))
            erp::generateServerDemoDatabase(target, options);
        else
            erp::generateDemoDatabase(target, options);
    } catch (const std::exception& e) {
        throw rtl::Exception(QString::fromUtf8(e.what()));
    }
    return 0;
}

}  // namespace

const Command& demoDbCommand()
{
    static const Command command{
        QStringLiteral("demo-db"),
        QStringLiteral("demo-db FILE|postgresql://...|\"host=... dbname=...\" [--scale N] [--seed S] [--anchor YYYY-MM-DD] [--force]"),
        {{QStringLiteral("scale"), QStringLiteral("N"), Option::Takes::Number, 1, 1000},
         {QStringLiteral("seed"), QStringLiteral("S")},
         {QStringLiteral("anchor"), QStringLiteral("YYYY-MM-DD")},
         {QStringLiteral("force"), QString(), Option::Takes::Nothing}},
        1, 1, Display::None, run};
    return command;
}

}  // namespace host
