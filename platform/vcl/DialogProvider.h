#pragma once

#include "vcl/Dialogs.h"
#include "vcl/ModalResult.h"

#include <QString>
#include <functional>
#include <optional>

namespace vcl {

/// One message box as the provider receives it. buttons is never 0 and holds defaultButton.
struct MessageRequest {
    QString caption;
    QString text;
    MsgDlgType type = MsgDlgType::Custom;
    MsgDlgButtons buttons = mbOK;
    MsgDlgBtn defaultButton = mbOK;
};

/// What a print dialog starts from and, when accepted, what the user chose. Pages count from 1.
struct PrintChoice {
    QString printerName;   ///< empty: the system's default printer
    QString outputFile;    ///< non-empty: print into this file instead of a printer
    int copies = 1;
    bool pageRangeAllowed = false;  ///< the dialog offers a page range (minPage..maxPage)
    int minPage = 1;
    int maxPage = 1;
    bool pageRange = false;  ///< the user chose fromPage..toPage rather than all pages
    int fromPage = 1;
    int toPage = 1;
};

/// The one process-wide provider of message boxes and print dialogs, in one of two modes.
/// Interactive: Qt dialogs, answered by the user. Unattended: nothing is shown; messages are
/// written to standard error, one line each, and answered with their default button; print
/// dialogs are answered from UnattendedAnswers (and written too, unless they say otherwise).
/// The mode starts unattended when Qt runs on a platform without a screen for a user
/// ("offscreen", "minimal"), interactive otherwise.
class DialogProvider {
public:
    /// What an unattended run answers to a print dialog.
    struct UnattendedAnswers {
        QString printerName;     ///< empty: the system's default printer
        QString outputFile;      ///< non-empty: print into this file
        int copies = 1;          ///< values below 1 count as 1
        bool acceptPrintDialog = true;  ///< false answers Cancel
        /// false: a print dialog is answered without its line on standard error (a batch run
        /// that reports its own result); messages are always written.
        bool reportPrintDialog = true;
    };

    static DialogProvider& instance();

    bool Unattended() const;
    /// Switches to interactive mode.
    void SetInteractive();
    /// Switches to unattended mode with these answers.
    void SetUnattended(const UnattendedAnswers& answers);
    /// The answers of unattended mode (the last ones set; defaults before any).
    const UnattendedAnswers& Answers() const { return answers_; }

    /// Shows a message box and returns the result of the button pressed (unattended: the
    /// default button's).
    TModalResult Message(const MessageRequest& request);
    /// How many messages were answered unattended so far: a run that raised one was not the
    /// run asked for, whatever its default button let happen.
    int MessagesAnswered() const { return messagesAnswered_; }
    /// A print dialog of a component's own, run in interactive mode instead of Qt's: it starts
    /// from choice and returns true when accepted, with choice updated.
    using PrintDialogRunner = std::function<bool(PrintChoice& choice)>;

    /// Runs a print dialog from choice; returns true when accepted, with choice updated to what
    /// was chosen (unattended: printer, file and copies of the answers, all pages). A cancelled
    /// dialog leaves choice untouched. Interactive: own when given, Qt's print dialog otherwise.
    bool ExecutePrintDialog(PrintChoice& choice, const PrintDialogRunner& own = {});

private:
    DialogProvider() = default;
    std::optional<bool> unattended_;  // unset until the mode is set or first needed
    UnattendedAnswers answers_;
    int messagesAnswered_ = 0;
};

}  // namespace vcl
