#include "host/CommandLine.h"

#include "vcl/DialogProvider.h"
#include "vcl/GlobalPrinter.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace host {

int positiveNumber(const QString& text, const QString& option)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 1)
        throw UsageError{QStringLiteral("%1 must be a whole number from 1: %2").arg(option, text)};
    return value;
}

void checkCommonArguments(const QCommandLineParser& parser, bool parsed, bool hasDatabase,
                          const QCommandLineOption& output, const QCommandLineOption& printer)
{
    if (!parsed)
        throw UsageError{parser.errorText()};
    if (!parser.positionalArguments().isEmpty())
        throw UsageError{QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().constFirst())};
    if (!hasDatabase)
        throw UsageError{QStringLiteral("--db is required")};
    if (parser.isSet(output) == parser.isSet(printer))
        throw UsageError{QStringLiteral("give either --output %1 or --printer %2").arg(output.valueName(), printer.valueName())};
    for (const QCommandLineOption* target : {&output, &printer})
        if (parser.isSet(*target) && parser.value(*target).isEmpty())
            throw UsageError{QStringLiteral("--%1 needs a %2").arg(target->names().constFirst(), target->valueName())};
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
