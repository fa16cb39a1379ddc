#pragma once

#include "vcl/NotifyEvent.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QObject;
class QWidget;

namespace vcl {

class Form;

/// The application object of one module: the host has its own, the plug-in its own. It owns
/// the module's forms, holds the module's exception handler and its hidden window, and is the
/// door through which every Qt signal reaches a handler (Dispatch).
///
/// The process's QApplication: when none exists, constructing an Application creates it. That
/// QApplication belongs to the platform library, not to the module that happened to ask first,
/// and is never destroyed: the host and other modules keep using it after the plug-in is gone,
/// and Qt cannot tear it down safely during static destruction. It does not quit when its last
/// window closes (the plug-in has no main loop of its own to end). A host that wants its own
/// QApplication must create it before any module's Application.
class Application {
public:
    /// Makes sure the process has a QApplication (see above). Throws rtl::Exception when the
    /// process runs a QCoreApplication, on which no window can exist. title: see Title().
    explicit Application(QString title = {});
    /// Deletes the forms still alive, the last created first (released ones included, so none
    /// is left pending), then the hidden window, then carries out the deferred deletions that
    /// the module requested from its own event level, so that nothing queued points into a
    /// module that is about to be unloaded.
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// Caption of the plain message box of an unhandled error. Empty by default.
    const QString& Title() const { return title_; }
    void SetTitle(const QString& title) { title_ = title; }

    /// The hidden top-level window; null until CreateHandle.
    QWidget* Handle() const { return handle_.get(); }
    /// Creates the hidden window when it does not exist yet; calling it again does nothing.
    void CreateHandle();

    /// The module's live forms in creation order. A released form stays listed until it is
    /// actually deleted.
    int FormCount() const { return int(forms_.size()); }
    Form* Forms(int index) const { return forms_.at(size_t(index)); }

    /// Constructs T(*this, args...) and then runs its OnCreate through Dispatch, so the creation
    /// handler sees the handlers that T's constructor bound. An error in OnCreate is routed like
    /// any other and the form is returned all the same.
    template <class T, class... Args>
    T* CreateForm(Args&&... args);

    /// Receives every error that escapes a handler, except the silent abort. When empty, a
    /// plain message box (through the dialog provider) shows the error's message instead.
    TExceptionEvent OnException;

    /// Runs action; returns true when it ran to its end. vcl::EAbort is dropped silently; any
    /// other exception goes to OnException (or the plain message box). An error raised by
    /// OnException itself is shown in the plain message box. Nothing ever propagates.
    bool Dispatch(QObject* sender, const std::function<void()>& action);
    /// Dispatch of handler(sender); an empty handler does nothing and counts as run.
    bool Dispatch(QObject* sender, const TNotifyEvent& handler);

    /// The application owning the form that contains object (walking up its parents), or null
    /// when object lies in no form.
    static Application* Of(const QObject* object);
    /// Dispatch through Of(sender); with no owning application errors get the plain message
    /// box and the silent abort is still silent. What controls call from their Qt signals.
    static bool DispatchFor(QObject* sender, const std::function<void()>& action);

    /// Handles the events that are pending (Qt's processEvents), as the library does after
    /// creating a form.
    static void ProcessMessages();

private:
    friend class Form;
    void addForm(Form* form);
    void removeForm(Form* form);
    void runCreate(Form* form);

    QString title_;
    std::unique_ptr<QWidget> handle_;
    std::vector<Form*> forms_;
};

template <class T, class... Args>
T* Application::CreateForm(Args&&... args)
{
    T* form = new T(*this, std::forward<Args>(args)...);
    runCreate(form);
    return form;
}

}  // namespace vcl
