#include "vcl/Application.h"

#include "rtl/Exception.h"
#include "vcl/DialogProvider.h"
#include "vcl/EAbort.h"
#include "vcl/Form.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>

namespace vcl {

namespace {

void ensureQApplication()
{
    QCoreApplication* existing = QCoreApplication::instance();
    if (qobject_cast<QApplication*>(existing))
        return;
    if (existing)
        throw rtl::Exception(QStringLiteral("The process runs a Qt application without widgets; "
                                            "no window can be created"));
    // QApplication keeps references to argc and argv for its whole life.
    static int argc = 1;
    static char arg0[] = "zemar";
    static char* argv[] = {arg0, nullptr};
    // Deliberately never deleted: see the class comment. QCoreApplication::instance() keeps it
    // reachable.
    auto* app = new QApplication(argc, argv);
    app->setQuitOnLastWindowClosed(false);
}

void showPlainMessage(const QString& caption, const QString& text)
{
    MessageRequest request;
    request.caption = caption;
    request.text = text;
    request.type = MsgDlgType::Error;
    DialogProvider::instance().Message(request);
}

// The routing of an error caught by Dispatch; app may be null (an object outside any form).
void handleException(Application* app, QObject* sender, std::exception_ptr error)
{
    const QString caption = app ? app->Title() : QString();
    auto report = [&](const rtl::Exception& e) {
        if (!app || !app->OnException) {
            showPlainMessage(caption, e.message());
            return;
        }
        try {
            app->OnException(sender, e);
        } catch (const EAbort&) {
        } catch (const rtl::Exception& inner) {
            showPlainMessage(caption, inner.message());
        } catch (const std::exception& inner) {
            showPlainMessage(caption, QString::fromUtf8(inner.what()));
        } catch (...) {
            showPlainMessage(caption, QStringLiteral("Unknown error"));
        }
    };
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
    } catch (const rtl::Exception& e) {
        report(e);
    } catch (const std::exception& e) {
        report(rtl::Exception(QString::fromUtf8(e.what())));
    } catch (...) {
        report(rtl::Exception(QStringLiteral("Unknown error")));
    }
}

}  // namespace

Application::Application(QString title) : title_(std::move(title))
{
    ensureQApplication();
}

Application::~Application()
{
    // A form's destructor may delete forms it made, so take them one at a time from the end.
    while (!forms_.empty())
        delete forms_.back();
    handle_.reset();
    // Objects outside the form list that the module released (deleteLater) would otherwise be
    // deleted by the host's loop, possibly after the module is unloaded.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Application::CreateHandle()
{
    if (handle_)
        return;
    handle_ = std::make_unique<QWidget>();
    handle_->setObjectName(QStringLiteral("ApplicationHandle"));
    handle_->setWindowTitle(title_);
}

bool Application::Dispatch(QObject* sender, const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (...) {
        handleException(this, sender, std::current_exception());
        return false;
    }
}

bool Application::Dispatch(QObject* sender, const TNotifyEvent& handler)
{
    if (!handler)
        return true;
    return Dispatch(sender, [&] { handler(sender); });
}

Application* Application::Of(const QObject* object)
{
    for (; object; object = object->parent())
        if (auto* form = qobject_cast<const Form*>(object))
            return &form->application();
    return nullptr;
}

bool Application::DispatchFor(QObject* sender, const std::function<void()>& action)
{
    if (Application* app = Of(sender))
        return app->Dispatch(sender, action);
    try {
        action();
        return true;
    } catch (...) {
        handleException(nullptr, sender, std::current_exception());
        return false;
    }
}

void Application::ProcessMessages()
{
    QCoreApplication::processEvents();
}

void Application::addForm(Form* form)
{
    forms_.push_back(form);
}

void Application::removeForm(Form* form)
{
    forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
}

void Application::runCreate(Form* form)
{
    Dispatch(form, form->OnCreate);
}

}  // namespace vcl
