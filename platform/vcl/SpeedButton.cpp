#include "vcl/SpeedButton.h"

#include "vcl/Application.h"

namespace vcl {

SpeedButton::SpeedButton(QWidget* parent) : QToolButton(parent)
{
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(this, &QToolButton::clicked, this, [this] { Application::DispatchFor(this, [this] { Click(); }); });
}

void SpeedButton::Click()
{
    if (OnClick)
        OnClick(this);
}

}  // namespace vcl
