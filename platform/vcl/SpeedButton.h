#pragma once

#include "vcl/NotifyEvent.h"

#include <QToolButton>

namespace vcl {

/// A flat tool-bar button whose click runs the handler bound to OnClick, read at click time, so
/// a handler put in its place later is the one that runs.
class SpeedButton : public QToolButton {
public:
    /// An empty, flat button showing its caption.
    explicit SpeedButton(QWidget* parent = nullptr);

    TNotifyEvent OnClick;

    /// What a click does: runs OnClick (if any) with this button as sender. Called by code, an
    /// error propagates to the caller; a click of the user goes through Application::DispatchFor.
    /// Runs even when the button is disabled, as the library expects of a click made by code.
    void Click();
};

}  // namespace vcl
