#include "vcl/CheckBox.h"

#include "vcl/Application.h"

namespace vcl {

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent)
{
    connect(this, &QCheckBox::toggled, this, [this] { Application::DispatchFor(this, [this] { if (OnChange) OnChange(this); }); });
    connect(this, &QCheckBox::clicked, this, [this] { Application::DispatchFor(this, [this] { if (OnClick) OnClick(this); }); });
}

void CheckBox::focusInEvent(QFocusEvent* event)
{
    QCheckBox::focusInEvent(event);
    Application::DispatchFor(this, [this] { if (OnEnter) OnEnter(this); });
}

void CheckBox::focusOutEvent(QFocusEvent* event)
{
    QCheckBox::focusOutEvent(event);
    Application::DispatchFor(this, [this] { if (OnExit) OnExit(this); });
}

}  // namespace vcl
