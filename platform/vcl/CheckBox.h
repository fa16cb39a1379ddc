#pragma once

#include "vcl/NotifyEvent.h"

#include <QCheckBox>

namespace vcl {

/// A check box with its caption (Qt's text). Checked is Qt's isChecked / setChecked. Handlers run through Application::DispatchFor, so
/// an error in one reaches the module's handler and never the code that changed the state.
class CheckBox : public QCheckBox {
public:
    explicit CheckBox(QWidget* parent = nullptr);

    TNotifyEvent OnChange;  ///< the checked state changed, by a click or by code
    TNotifyEvent OnClick;   ///< the user clicked it (or pressed Space on it)
    TNotifyEvent OnEnter;   ///< it got the focus
    TNotifyEvent OnExit;    ///< it lost the focus

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace vcl
