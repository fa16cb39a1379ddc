#pragma once

#include "vcl/NotifyEvent.h"

#include <QLineEdit>

namespace vcl {

/// A one-line text box. Its text, hint, read-only flag and maximum length are Qt's. Handlers
/// run through Application::DispatchFor, so an error in one reaches the module's handler and
/// never the code that changed the text.
class Edit : public QLineEdit {
public:
    explicit Edit(QWidget* parent = nullptr);

    TNotifyEvent OnChange;  ///< each change of the text, typed or set by code
    TNotifyEvent OnEnter;   ///< the edit got the focus
    TNotifyEvent OnExit;    ///< the edit lost the focus (how a form finishes an edit)

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace vcl
