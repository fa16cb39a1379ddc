#pragma once

#include <QString>
#include <QStringList>

#include <climits>
#include <map>
#include <vector>

namespace host {

/// A refusal of the command line: the command writes the message with its usage, exit status 2.
struct UsageError {
    QString message;
};

/// One option of a command as the user writes it: "--name VALUE", "--name=VALUE" or "--name".
struct Option {
    enum class Takes {
        Nothing,        ///< a switch
        Value,          ///< a value, never empty
        OptionalValue,  ///< a value when the next argument is not an option ("--matricial [FILE]")
        Number,         ///< a whole number from min to max
    };
    QString name;       ///< without the dashes
    QString valueName;  ///< for the usage and the refusals: "FILE", "N"
    Takes takes = Takes::Value;
    int min = 1;
    int max = INT_MAX;
    bool repeatable = false;
};

/// Where a command shows its windows, so that the program needs no screen for those that show none.
enum class Display {
    None,       ///< no application object at all (the database only)
    Offscreen,  ///< the application object without a screen: nothing waits for a user
    Needed,     ///< windows that wait for their user
    ForPreview  ///< a screen only with --preview, which waits for its user
};

class Arguments;

/// One command of the program: its name, its synopsis, the options it takes, how many
/// positional arguments (named positionalName) and whether it shows windows. run returns the
/// exit status; it may throw UsageError (status 2) or rtl::Exception (status 1, the message on
/// the standard error).
struct Command {
    QString name;
    QString usage;
    std::vector<Option> options;
    int minPositional = 0;
    int maxPositional = 0;
    Display display = Display::Offscreen;
    int (*run)(const Arguments&) = nullptr;
};

/// A command line parsed against its command: what every option was given as, in order.
class Arguments {
public:
    /// Whether option name was given.
    bool Has(const QString& name) const;
    /// The value of option name, or fallback when it was not given (or given without a value).
    QString Value(const QString& name, const QString& fallback = {}) const;
    /// The values of a repeatable option, in the order given.
    QStringList Values(const QString& name) const;
    /// The number of a Number option, or fallback when it was not given.
    int Number(const QString& name, int fallback) const;
    const QStringList& Positional() const { return positional_; }

private:
    friend Arguments ParseArguments(const Command& command, const QStringList& arguments);
    std::map<QString, QStringList> values_;
    QStringList positional_;
};

/// Parses arguments (after the command's name) against command. Throws UsageError naming the
/// option and the value for an unknown option, a repeated one, a value that is missing, empty
/// or out of its range, and for too few or too many positional arguments.
Arguments ParseArguments(const Command& command, const QStringList& arguments);

/// Runs command on arguments already parsed: its exit status, or 2 with the message and the
/// usage on the standard error for a UsageError, 1 with the message for an rtl::Exception.
int Execute(const Command& command, const Arguments& arguments);

/// Parses arguments (after the command's name) and runs command on them, as Execute does.
int RunCommand(const Command& command, const QStringList& arguments);

/// Points the global printer and the print dialogs at output (a file, made absolute) or the
/// queue printer, copies times. Unattended, the dialogs answer at once (reporting their answer
/// on the standard error when reportDialog); with preview the dialogs are the user's, starting
/// from the same target.
void aimPrinter(const QString& output, const QString& printer, int copies, bool preview, bool reportDialog);

}  // namespace host
