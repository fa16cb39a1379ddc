/*
 * Keeps buttons_, the typed list behind Buttons(i), in step with the widgets that Qt holds as
 * actions.
 */
#include "vcl/ToolBar.h"

#include "vcl/SpeedButton.h"

#include <algorithm>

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

void ToolBar::InsertButton(int position, SpeedButton* button)
{
    const QList<QAction*> items = actions();
    button->setFixedSize(buttonSize_);
    // A null action makes insertWidget append, so a negative or too large position puts the button
    // last.
    insertWidget(position >= 0 && position < items.size() ? items.at(position) : nullptr, button);
    // Buttons(i) follows the bar's order, not the order of the calls.
    std::vector<SpeedButton*> ordered;
    for (QAction* item : actions()) {
        auto* b = dynamic_cast<SpeedButton*>(widgetForAction(item));
        // The new button is not in buttons_ yet, so it is admitted by identity; gaps cast to null
        // and drop out.
        const bool listed = b == button || std::find(buttons_.begin(), buttons_.end(), b) != buttons_.end();
        if (b && listed)
            ordered.push_back(b);
    }
    buttons_ = std::move(ordered);
}

void ToolBar::AddSeparator(int width)
{
    auto* gap = new QWidget(this);
    gap->setFixedWidth(width);
    addWidget(gap);
}

void ToolBar::SetButtonSize(const QSize& size)
{
    // Kept for buttons added later; the loop resizes those already there.
    buttonSize_ = size;
    for (SpeedButton* button : buttons_)
        button->setFixedSize(size);
}

}  // namespace vcl
