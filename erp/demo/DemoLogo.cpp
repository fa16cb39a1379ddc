#include "erp/demo/DemoLogo.h"

#include "erp/demo/DemoRandom.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPolygonF>

namespace erp::demo {

QByteArray drawLogo(DemoRandom& random)
{
    QImage image(280, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QColor main = QColor::fromHsv(random.between(0, 359), 200, 150);
    const QColor accent = QColor::fromHsv(random.between(0, 359), 160, 210);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(main);
        painter.drawEllipse(QRectF(8, 8, 64, 64));
        // A stylised head with horns: the trade's usual emblem.
        painter.setBrush(Qt::white);
        painter.drawPolygon(QPolygonF({{22, 26}, {58, 26}, {50, 60}, {30, 60}}));
        painter.drawPolygon(QPolygonF({{14, 18}, {26, 28}, {20, 30}}));
        painter.drawPolygon(QPolygonF({{66, 18}, {54, 28}, {60, 30}}));
        painter.setBrush(main);
        painter.drawRoundedRect(QRectF(84, 20, 180, 16), 4, 4);
        painter.setBrush(accent);
        painter.drawRoundedRect(QRectF(84, 44, 120 + random.between(0, 60), 12), 4, 4);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace erp::demo
