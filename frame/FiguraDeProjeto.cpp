#include "frame/FiguraDeProjeto.h"

#include <QPainter>

QImage FiguraDeProjeto(int largura, int altura)
{
    QImage figura(largura, altura, QImage::Format_RGB32);
    figura.fill(QColor(220, 220, 220));
    QPainter pintor(&figura);
    pintor.setPen(Qt::gray);
    pintor.drawRect(figura.rect().adjusted(0, 0, -1, -1));
    return figura;
}
