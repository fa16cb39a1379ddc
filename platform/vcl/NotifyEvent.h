#pragma once

#include <QChar>
#include <functional>

class QObject;

namespace rtl {
class Exception;
}

namespace vcl {

/// A bound handler: what buttons, menu entries and form events hold as data, so that code can
/// read one, keep it and put another in its place (the print form's click guard does). The
/// sender is the object the event happened on. An empty handler means "nothing bound".
using TNotifyEvent = std::function<void(QObject* sender)>;

/// Asked before a form closes; set canClose to false to keep it open. It starts true.
using TCloseQueryEvent = std::function<void(QObject* sender, bool& canClose)>;

/// What a form does once it has agreed to close.
enum class CloseAction {
    None,      ///< stays as it is
    Hide,      ///< hidden, kept alive (the default)
    Free,      ///< hidden and released (deleted once pending events are handled)
    Minimize,  ///< minimised, still open
};

/// Told that a form closes; may change what happens to it. Starts as CloseAction::Hide.
using TCloseEvent = std::function<void(QObject* sender, CloseAction& action)>;

/// A typed character seen by a form with key preview before its focused control. Setting key
/// to QChar() swallows it; any other change of key is not passed on.
using TKeyPressEvent = std::function<void(QObject* sender, QChar& key)>;

/// An application's exception handler: gets every error that escaped a handler, except the
/// silent abort. Only the exception's message is meant to be read; its dynamic type is the
/// thrown one when it derives from rtl::Exception.
using TExceptionEvent = std::function<void(QObject* sender, const rtl::Exception& error)>;

}  // namespace vcl
