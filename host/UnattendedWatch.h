#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

class QWidget;

namespace host {

/// While it lives, nothing the plug-in shows waits for an answer nobody can give. Every modal
/// window that comes up is answered at once: a window that expected takes (true) is left to it;
/// the library's error dialog (F_Erro) is read, its text written to the standard error and kept
/// as a failure, and closed; any other is closed unanswered and kept as a failure, named.
/// Works inside the modal windows' own loops, so it needs no loop of its own.
class UnattendedWatch : public QObject {
public:
    /// expected: given each modal window first; returns true when it deals with it (a user who
    /// is there deals with them all).
    explicit UnattendedWatch(std::function<bool(QWidget* modal)> expected = {});

    /// What went wrong while it watched: the error dialogs' texts and the windows closed
    /// unanswered, in order.
    const QStringList& Failures() const { return failures_; }

private:
    void look();

    std::function<bool(QWidget*)> expected_;
    QStringList failures_;
    QTimer timer_;
};

}  // namespace host
