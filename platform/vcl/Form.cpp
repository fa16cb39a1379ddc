#include "vcl/Form.h"

#include "rtl/Exception.h"
#include "vcl/Application.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QShowEvent>
#include <algorithm>
#include <vector>

namespace vcl {

namespace {

// Key preview. Qt hands a key first to the focused widget and then, while nobody accepts it, to
// each parent in turn, calling application filters at every step with the same event. To show
// the form each key exactly once and before the control, the filter previews the first delivery,
// then delivers the event itself and remembers it while doing so: the steps of that delivery,
// the parents included, pass the filter untouched. The outer delivery is then ended as accepted.
class KeyPreviewFilter : public QObject {
public:
    static void installOnce()
    {
        static KeyPreviewFilter* filter = [] {
            auto* f = new KeyPreviewFilter(qApp);  // lives as long as the QApplication
            qApp->installEventFilter(f);
            return f;
        }();
        (void)filter;
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !receiver->isWidgetType())
            return false;
        if (std::find(delivering_.begin(), delivering_.end(), event) != delivering_.end())
            return false;
        auto* form = qobject_cast<Form*>(static_cast<QWidget*>(receiver)->window());
        auto* key = static_cast<QKeyEvent*>(event);
        if (!form || !form->KeyPreview || !form->OnKeyPress || key->text().isEmpty())
            return false;

        QPointer<QObject> target = receiver;
        QChar ch = key->text().at(0);
        const bool ran = form->application().Dispatch(form, [&] { form->OnKeyPress(form, ch); });
        if (ran && !ch.isNull() && target) {
            delivering_.push_back(event);
            QCoreApplication::sendEvent(target, event);
            delivering_.pop_back();
        }
        // Swallowed, failed or delivered above: in each case the control's turn is over.
        key->accept();
        return true;
    }

private:
    using QObject::QObject;
    std::vector<QEvent*> delivering_;  // a stack: a handler may deliver keys of its own
};

}  // namespace

Form::Form(Application& owner) : QDialog(nullptr), application_(owner)
{
    KeyPreviewFilter::installOnce();
    application_.addForm(this);
}

Form::~Form()
{
    application_.removeForm(this);
}

QString Form::ClassName() const
{
    const QString name = QString::fromLatin1(metaObject()->className());
    return name.mid(name.lastIndexOf(u':') + 1);
}

TModalResult Form::ShowModal()
{
    if (isVisible())
        throw rtl::Exception(QStringLiteral("Cannot make a visible window modal"));
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    modalLoop_ = &loop;
    show();
    modalResult_ = mrNone;
    CloseAction action = CloseAction::None;
    while (action == CloseAction::None) {
        loop.exec(QEventLoop::DialogExec);
        // An error while asking to close keeps the form open, as a refusal does.
        application_.Dispatch(this, [&] { action = queryClose(); });
        if (action == CloseAction::None)
            modalResult_ = mrNone;
    }
    modalLoop_ = nullptr;
    hide();
    setWindowModality(Qt::NonModal);
    if (action == CloseAction::Free)
        Release();
    return modalResult_;
}

void Form::Show()
{
    show();
    raise();
}

void Form::Close()
{
    if (modalLoop_) {
        SetModalResult(mrCancel);
        return;
    }
    switch (queryClose()) {
    case CloseAction::None:
        break;
    case CloseAction::Hide:
        hide();
        break;
    case CloseAction::Free:
        hide();
        Release();
        break;
    case CloseAction::Minimize:
        showMinimized();
        break;
    }
}

void Form::Release()
{
    deleteLater();
}

void Form::SetModalResult(TModalResult result)
{
    modalResult_ = result;
    if (modalLoop_ && result != mrNone)
        modalLoop_->exit();
}

QWidget* Form::ActiveControl() const
{
    QWidget* focused = focusWidget();
    return focused == this ? nullptr : focused;
}

void Form::SetActiveControl(QWidget* control)
{
    if (control) {
        control->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (QWidget* focused = ActiveControl())
        focused->clearFocus();
}

CloseAction Form::queryClose()
{
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    if (!canClose)
        return CloseAction::None;
    CloseAction action = CloseAction::Hide;
    if (OnClose)
        OnClose(this, action);
    return action;
}

void Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system (a restore), not from showing.
    if (!event->spontaneous())
        application_.Dispatch(this, OnShow);
}

void Form::closeEvent(QCloseEvent* event)
{
    // The window frame's close button: take the form's own road, which hides or keeps it.
    event->ignore();
    application_.Dispatch(this, [this] { Close(); });
}

void Form::keyPressEvent(QKeyEvent* event)
{
    // Skips QDialog's handling: Esc would reject and Enter press a default button.
    QWidget::keyPressEvent(event);
}

}  // namespace vcl
