#pragma once

#include <QColor>

class QWidget;

namespace vcl {

// The two control properties of the library that Qt spells differently. Caption or text, hint
// (tool tip), enabled, visible, checked and font are Qt's own properties of each control.

/// Fills control's background with color (the control paints its whole rectangle from then on).
void SetColor(QWidget& control, const QColor& color);
/// The background colour of control, as its palette gives it.
QColor Color(const QWidget& control);
/// Whether Tab (and the form's Enter advance) stops on control; a control that is not a tab stop
/// still takes the focus on a click.
void SetTabStop(QWidget& control, bool tabStop);
bool TabStop(const QWidget& control);

}  // namespace vcl
