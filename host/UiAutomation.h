#pragma once

#include <QString>
#include <QWidget>
#include <Qt>

class QAbstractItemView;

namespace host {

// What the host's batch commands do to the plug-in's windows, as a user would with the mouse
// and the keys. The host knows those windows only by their component names and Qt's classes.

/// The visible top-level window whose component name is name; null when none.
QWidget* visibleWindow(const QString& name);

/// The child of window named name and of class T; null when there is none.
template <class T>
T* control(QWidget* window, const QString& name)
{
    return window ? window->findChild<T*>(name) : nullptr;
}

/// Gives widget the focus and types text into it key by key.
void typeText(QWidget* widget, const QString& text);
/// Presses key (with modifiers) on widget, which has the focus first.
void pressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
/// Clicks the middle of row (0-based) of view in its column column, scrolled into sight first.
void clickRow(QAbstractItemView* view, int row, int column, Qt::KeyboardModifiers modifiers);

}  // namespace host
