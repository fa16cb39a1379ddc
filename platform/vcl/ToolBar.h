#pragma once

#include <QToolBar>
#include <QSize>
#include <vector>

namespace vcl {

class SpeedButton;

/// A horizontal strip of speed buttons, in the order they were added. Every button gets the
/// bar's button size when added (and again when the size changes).
class ToolBar : public QToolBar {
public:
    explicit ToolBar(QWidget* parent = nullptr);

    /// Appends button (the bar becomes its parent) and gives it ButtonSize.
    void AddButton(SpeedButton* button);
    /// Puts button (the bar becomes its parent) before whatever the bar holds at position,
    /// counting buttons, gaps and other widgets in the bar's order; gives it ButtonSize.
    void InsertButton(int position, SpeedButton* button);
    /// Appends an empty gap of width pixels, the divider between groups of buttons.
    void AddSeparator(int width);
    int ButtonCount() const { return int(buttons_.size()); }
    SpeedButton* Buttons(int index) const { return buttons_.at(size_t(index)); }

    /// Size of every button, in pixels; 70 x 26 by default.
    QSize ButtonSize() const { return buttonSize_; }
    void SetButtonSize(const QSize& size);

private:
    std::vector<SpeedButton*> buttons_;
    QSize buttonSize_{70, 26};
};

}  // namespace vcl
