#pragma once

#include "vcl/ModalResult.h"
#include "vcl/NotifyEvent.h"

#include <QDialog>

class QEventLoop;

namespace vcl {

class Application;

/// The base of every window of the library: a top-level QDialog owned by a module's
/// Application, with the form behaviour the library's code relies on. Its events are handlers
/// held as data; those that Qt triggers (creation through Application::CreateForm, show, a close
/// from the window frame, key preview) run through the application's Dispatch, so their errors
/// reach its exception handler. Close, ShowModal's closing and SetModalResult run OnCloseQuery and
/// OnClose directly: an error there propagates to the code that called them.
///
/// Unlike a plain QDialog, Esc does not reject and Enter does not press a default button; the
/// library binds those keys itself.
class Form : public QDialog {
    Q_OBJECT

public:
    /// A hidden form listed in owner's forms; owner deletes it at the latest when it goes.
    /// Prefer owner.CreateForm<T>(), which also runs OnCreate.
    explicit Form(Application& owner);
    ~Form() override;

    Application& application() const { return application_; }

    /// The name of the form's class without its namespace, as a walk of the form list reads it;
    /// a form class that declares Q_OBJECT gives its own, others that of their nearest such base.
    QString ClassName() const;
    /// The component name (Qt's objectName).
    QString Name() const { return objectName(); }
    void SetName(const QString& name) { setObjectName(name); }
    /// Free for the code's own use; 0 by default.
    int Tag = 0;
    /// When true, every typed character meant for a control of this form goes to OnKeyPress
    /// first. False by default.
    bool KeyPreview = false;

    /// Shows the form application-modal and runs a message loop until ModalResult becomes
    /// non-zero and the form agrees to close; returns that result. A ModalResult set by OnShow
    /// is dropped (the loop starts from mrNone). Throws rtl::Exception when already visible.
    TModalResult ShowModal();
    /// Shows the form modeless and returns at once.
    void Show();
    /// Modal: sets ModalResult to mrCancel. Modeless: OnCloseQuery, then OnClose, then the
    /// action OnClose left (hide by default).
    void Close();
    /// Deletes the form once the pending events are handled, so a handler of the form itself
    /// may call it. The form stays in the application's list until then.
    void Release();

    /// mrNone while a modal form runs. Setting a non-zero value ends ShowModal's loop once the
    /// current event is handled (if the form then refuses to close, it goes back to mrNone).
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result);

    /// The control that has (or, in an inactive window, will get) the focus; null when none.
    QWidget* ActiveControl() const;
    /// Moves the focus to control, which must lie in this form; a hidden or disabled control
    /// does not take it. Null takes the focus away from the active control, so that its
    /// focus-out handling (finishing an edit) runs now.
    void SetActiveControl(QWidget* control);

    TNotifyEvent OnCreate;           ///< run by Application::CreateForm after construction
    TNotifyEvent OnShow;             ///< each time the form becomes visible
    TCloseQueryEvent OnCloseQuery;   ///< may refuse a close
    TCloseEvent OnClose;             ///< may change what a close does
    TKeyPressEvent OnKeyPress;       ///< typed characters, before the control (KeyPreview)

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // OnCloseQuery and OnClose; the action to take, or None when the form stays.
    CloseAction queryClose();

    Application& application_;
    TModalResult modalResult_ = mrNone;
    QEventLoop* modalLoop_ = nullptr;
};

}  // namespace vcl
