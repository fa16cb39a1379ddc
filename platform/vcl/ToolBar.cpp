#include "vcl/ToolBar.h"

#include "vcl/SpeedButton.h"

namespace vcl {

ToolBar::ToolBar(QWidget* parent) : QToolBar(parent)
{
    // A form's bar stays where the form put it.
    setMovable(false);
    setFloatable(false);
}

void ToolBar::AddButton(SpeedButton* button)
{
    button->setFixedSize(buttonSize_);
    addWidget(button);
    buttons_.push_back(button);
}

void ToolBar::AddSeparator(int width)
{
    auto* gap = new QWidget(this);
    gap->setFixedWidth(width);
    addWidget(gap);
}

void ToolBar::SetButtonSize(const QSize& size)
{
    buttonSize_ = size;
    for (SpeedButton* button : buttons_)
        button->setFixedSize(size);
}

}  // namespace vcl
