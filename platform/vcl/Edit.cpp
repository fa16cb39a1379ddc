#include "vcl/Edit.h"

#include "vcl/Application.h"

namespace vcl {

Edit::Edit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] { Application::DispatchFor(this, [this] { if (OnChange) OnChange(this); }); });
}

void Edit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    Application::DispatchFor(this, [this] { if (OnEnter) OnEnter(this); });
}

void Edit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    Application::DispatchFor(this, [this] { if (OnExit) OnExit(this); });
}

}  // namespace vcl
