#include "vcl/ControlProperties.h"

#include <QWidget>

namespace vcl {

void SetColor(QWidget& control, const QColor& color)
{
    QPalette palette = control.palette();
    palette.setColor(control.backgroundRole(), color);
    control.setPalette(palette);
    control.setAutoFillBackground(true);
}

QColor Color(const QWidget& control)
{
    return control.palette().color(control.backgroundRole());
}

void SetTabStop(QWidget& control, bool tabStop)
{
    control.setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

bool TabStop(const QWidget& control)
{
    return (control.focusPolicy() & Qt::TabFocus) != 0;
}

}  // namespace vcl
