#pragma once

#include <QString>

class QCommandLineOption;
class QCommandLineParser;

namespace host {

// What the printing commands share on their command lines and their way to the printer.

/// A refusal of the command line: the command writes the message with its usage, exit status 2.
struct UsageError {
    QString message;
};

/// text as a whole number from 1; throws UsageError naming option otherwise.
int positiveNumber(const QString& text, const QString& option);

/// Refuses (UsageError) a parse that failed, positional arguments, a missing --db of the
/// session options (hasDatabase false), and anything but exactly one non-empty target of
/// output and printer: an empty printer name would silently mean the default printer.
void checkCommonArguments(const QCommandLineParser& parser, bool parsed, bool hasDatabase,
                          const QCommandLineOption& output, const QCommandLineOption& printer);

/// Points the global printer and the print dialogs at output (a file, made absolute) or the
/// queue printer, copies times. Unattended, the dialogs answer at once (reporting their answer
/// on the standard error when reportDialog); with preview the dialogs are the user's, starting
/// from the same target.
void aimPrinter(const QString& output, const QString& printer, int copies, bool preview, bool reportDialog);

}  // namespace host
