#include "vcl/RadioButton.h"

#include "vcl/Application.h"

namespace vcl {

RadioButton::RadioButton(QWidget* parent) : QRadioButton(parent)
{
    connect(this, &QRadioButton::toggled, this, [this] { Application::DispatchFor(this, [this] { if (OnChange) OnChange(this); }); });
    connect(this, &QRadioButton::clicked, this, [this] { Application::DispatchFor(this, [this] { if (OnClick) OnClick(this); }); });
}

void RadioButton::focusInEvent(QFocusEvent* event)
{
    QRadioButton::focusInEvent(event);
    Application::DispatchFor(this, [this] { if (OnEnter) OnEnter(this); });
}

void RadioButton::focusOutEvent(QFocusEvent* event)
{
    QRadioButton::focusOutEvent(event);
    Application::DispatchFor(this, [this] { if (OnExit) OnExit(this); });
}

}  // namespace vcl
