#include "vcl/Panel.h"

#include <QPainter>

namespace vcl {

Panel::Panel(QWidget* parent) : QFrame(parent)
{
    SetBevel(true);
}

void Panel::SetCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

void Panel::SetBevel(bool bevel)
{
    setFrameShape(bevel ? QFrame::Panel : QFrame::NoFrame);
    setFrameShadow(QFrame::Raised);
}

void Panel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (caption_.isEmpty())
        return;
    QPainter painter(this);
    painter.drawText(contentsRect(), Qt::AlignCenter, caption_);
}

}  // namespace vcl
