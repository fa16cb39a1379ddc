#pragma once

#include "vcl/Edit.h"

#include <Qt>

namespace vcl {

/// A key pressed in a control: key is the Qt key code; setting it to 0 swallows the key, any
/// other value lets the control receive the key as it was pressed.
using TKeyEvent = std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift)>;

/// A one-line edit of a whole number: only digits can be typed, the text is centred and shown
/// with the thousands separator ("1.234"). Its handlers run through Application::DispatchFor.
class NumEdit : public Edit {
public:
    explicit NumEdit(QWidget* parent = nullptr);

    /// The number in the text; 0 when it is empty.
    double Value() const;
    /// Shows value, rounded to a whole number.
    void SetValue(double value);

    TKeyEvent OnKeyDown;  ///< each key pressed while it has the focus, before the edit acts on it

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace vcl
