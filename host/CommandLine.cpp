#include "host/CommandLine.h"

#include "host/Console.h"
#include "rtl/Exception.h"
#include "vcl/DialogProvider.h"
#include "vcl/GlobalPrinter.h"

#include <QFileInfo>

#include <algorithm>

namespace host {

namespace {

const Option* findOption(const Command& command, const QString& name)
{
    const auto found = std::find_if(command.options.begin(), command.options.end(),
                                    [&](const Option& option) { return option.name == name; });
    return found == command.options.end() ? nullptr : &*found;
}

bool looksLikeOption(const QString& argument)
{
    return argument.startsWith(QLatin1String("--")) && argument.size() > 2;
}

void checkNumber(const Option& option, const QString& value)
{
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    if (ok && number >= option.min && number <= option.max)
        return;
    const QString range = option.max == INT_MAX ? QStringLiteral("from %1").arg(option.min)
                                                : QStringLiteral("from %1 to %2").arg(option.min).arg(option.max);
    throw UsageError{QStringLiteral("--%1 takes a whole number %2, not \"%3\"").arg(option.name, range, value)};
}

}  // namespace

bool Arguments::Has(const QString& name) const
{
    return values_.count(name) > 0;
}

QString Arguments::Value(const QString& name, const QString& fallback) const
{
    const auto found = values_.find(name);
    return found == values_.end() || found->second.isEmpty() ? fallback : found->second.constLast();
}

QStringList Arguments::Values(const QString& name) const
{
    const auto found = values_.find(name);
    return found == values_.end() ? QStringList() : found->second;
}

int Arguments::Number(const QString& name, int fallback) const
{
    return Has(name) ? Value(name).toInt() : fallback;
}

Arguments ParseArguments(const Command& command, const QStringList& arguments)
{
    Arguments parsed;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (!argument.startsWith(u'-') || argument == QLatin1String("-")) {
            if (parsed.positional_.size() >= command.maxPositional)
                throw UsageError{QStringLiteral("unexpected argument \"%1\"").arg(argument)};
            parsed.positional_ << argument;
            continue;
        }
        const qsizetype equals = argument.indexOf(u'=');
        const QString name = argument.mid(2, equals < 0 ? -1 : equals - 2);
        const Option* option = argument.startsWith(QLatin1String("--")) ? findOption(command, name) : nullptr;
        if (!option)
            throw UsageError{QStringLiteral("unknown option \"%1\" for %2").arg(equals < 0 ? argument : argument.left(equals), command.name)};
        QStringList& values = parsed.values_[option->name];
        if (!values.isEmpty() && !option->repeatable) {
            if (option->takes == Option::Takes::Nothing)
                throw UsageError{QStringLiteral("--%1 is given twice: give it once").arg(option->name)};
            const QString next = equals >= 0 ? argument.mid(equals + 1) : arguments.value(i + 1);
            throw UsageError{QStringLiteral("--%1 is given twice (\"%2\", then \"%3\"): give it once")
                                 .arg(option->name, values.constLast(), next)};
        }
        if (option->takes == Option::Takes::Nothing) {
            if (equals >= 0)
                throw UsageError{QStringLiteral("--%1 takes no value, not \"%2\"").arg(option->name, argument.mid(equals + 1))};
            values << QString();
            continue;
        }
        QString value;
        if (equals >= 0) {
            value = argument.mid(equals + 1);
        } else if (i + 1 < arguments.size() && !looksLikeOption(arguments[i + 1])) {
            value = arguments[++i];
        } else if (option->takes == Option::Takes::OptionalValue) {
            values << QString();
            continue;
        } else {
            throw UsageError{QStringLiteral("--%1 needs a %2").arg(option->name, option->valueName)};
        }
        if (value.isEmpty())
            throw UsageError{QStringLiteral("--%1 needs a %2, not an empty value").arg(option->name, option->valueName)};
        if (option->takes == Option::Takes::Number)
            checkNumber(*option, value);
        values << value;
    }
    if (parsed.positional_.size() < command.minPositional)
        throw UsageError{QStringLiteral("%1 needs %2 argument%3").arg(command.name).arg(command.minPositional)
                             .arg(command.minPositional == 1 ? QString() : QStringLiteral("s"))};
    return parsed;
}

int Execute(const Command& command, const Arguments& arguments)
{
    try {
        return command.run(arguments);
    } catch (const UsageError& error) {
        writeErr(error.message + QStringLiteral("\nusage: zemar-host ") + command.usage + QLatin1Char('\n'));
        return 2;
    } catch (const rtl::Exception& error) {
        writeErr(error.message() + QLatin1Char('\n'));
        return 1;
    }
}

int RunCommand(const Command& command, const QStringList& arguments)
{
    Arguments parsed;
    try {
        parsed = ParseArguments(command, arguments);
    } catch (const UsageError& error) {
        writeErr(error.message + QStringLiteral("\nusage: zemar-host ") + command.usage + QLatin1Char('\n'));
        return 2;
    }
    return Execute(command, parsed);
}

void aimPrinter(const QString& output, const QString& printer, int copies, bool preview, bool reportDialog)
{
    vcl::Printer().SetOutputFile(output.isEmpty() ? QString() : QFileInfo(output).absoluteFilePath());
    vcl::Printer().SetPrinterName(printer);
    vcl::Printer().SetCopies(copies);
    if (preview) {
        vcl::DialogProvider::instance().SetInteractive();
        return;
    }
    vcl::DialogProvider::UnattendedAnswers answers;
    answers.outputFile = vcl::Printer().OutputFile();
    answers.printerName = printer;
    answers.copies = copies;
    answers.reportPrintDialog = reportDialog;
    vcl::DialogProvider::instance().SetUnattended(answers);
}

}  // namespace host
