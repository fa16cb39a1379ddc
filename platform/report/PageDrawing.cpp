#include "report/PageDrawing.h"

#include "report/TextMetrics.h"

#include "fonts/Fonts.h"

#include <QPainter>
#include <QPainterPath>

namespace report {
namespace {

struct Scale {
    double dots;
    double operator()(double mm) const { return mm * dots; }
    QRectF operator()(const RectMm& r) const { return QRectF(r.left * dots, r.top * dots, r.width * dots, r.height * dots); }
};

QColor colour(Rgb rgb)
{
    return QColor::fromRgb(QRgb(0xFF000000u | rgb));
}

QPen pen(Rgb rgb, double points, const Scale& scale)
{
    QPen p(colour(rgb));
    p.setWidthF(scale(mmFromPoints(points)));
    p.setCapStyle(Qt::FlatCap);
    p.setJoinStyle(Qt::MiterJoin);
    return p;
}

QFont qfont(const FontStyle& style, double pointScale)
{
    QFont font(fonts::resolvedFamily(style.family));
    font.setPointSizeF(style.size * pointScale);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    // The layout measured with design metrics and no kerning; so must the drawing.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

}  // namespace

const QImage& PageDrawing::picture(const QByteArray& png)
{
    auto found = pictures_.find(png.constData());
    if (found == pictures_.end())
        found = pictures_.insert(png.constData(), QImage::fromData(png, "PNG"));
    return *found;
}

const QFont& PageDrawing::font(const FontStyle& style, double pointScale)
{
    const QString key = style.family + u'|' + QString::number(style.size) + u'|' + QChar(u'0' + style.bold)
                        + QChar(u'0' + style.italic) + QChar(u'0' + style.underline) + u'|' + QString::number(pointScale);
    auto found = fonts_.find(key);
    if (found == fonts_.end())
        found = fonts_.insert(key, qfont(style, pointScale));
    return *found;
}

void PageDrawing::draw(QPainter& painter, const Page& page, double dotsPerMm)
{
    const Scale scale{dotsPerMm};
    // A font's points become dots at the device's own resolution, while places follow dotsPerMm:
    // on a screen at any zoom the two differ, and the texts must shrink and grow with their places.
    const double pointScale = dotsPerMm * 25.4 / painter.device()->logicalDpiY();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Texts in a row mostly share font and colour: the painter's state (and a PDF's) changes
    // only when they change.
    const FontStyle* textFont = nullptr;
    const Rgb* textColour = nullptr;
    for (const PageItem& item : page.items) {
        if (const auto* text = std::get_if<TextItem>(&item)) {
            if (text->text.isEmpty())
                continue;
            const double width = metrics_.width(text->text, text->font);
            const double left = text->alignment == Alignment::Left     ? text->box.left
                                : text->alignment == Alignment::Center ? text->box.left + (text->box.width - width) / 2
                                                                       : text->box.right() - width;
            if (!textFont || !(*textFont == text->font)) {
                painter.setFont(font(text->font, pointScale));
                textFont = &text->font;
            }
            if (!textColour || *textColour != text->colour) {
                painter.setPen(colour(text->colour));
                textColour = &text->colour;
            }
            painter.drawText(QPointF(scale(left), scale(text->box.top + metrics_.ascent(text->font))), text->text);
            continue;
        }
        textColour = nullptr;  // the items below set their own pens
        if (const auto* line = std::get_if<LineItem>(&item)) {
            painter.setPen(pen(line->colour, line->weight, scale));
            painter.drawLine(QPointF(scale(line->x1), scale(line->y1)), QPointF(scale(line->x2), scale(line->y2)));
        } else if (const auto* shape = std::get_if<ShapeItem>(&item)) {
            const double inset = shape->outlined ? mmFromPoints(shape->outlineWeight) / 2 : 0;
            const QRectF box = scale(RectMm{shape->box.left + inset, shape->box.top + inset,
                                            shape->box.width - 2 * inset, shape->box.height - 2 * inset});
            painter.setPen(shape->outlined ? pen(shape->outline, shape->outlineWeight, scale) : QPen(Qt::NoPen));
            painter.setBrush(shape->filled ? QBrush(colour(shape->fill)) : QBrush(Qt::NoBrush));
            if (shape->kind == ShapeKind::Ellipse)
                painter.drawEllipse(box);
            else if (shape->kind == ShapeKind::RoundRect)
                painter.drawRoundedRect(box, 12.5, 12.5, Qt::RelativeSize);
            else
                painter.drawRect(box);
            painter.setBrush(Qt::NoBrush);
        } else if (const auto* image = std::get_if<ImageItem>(&item)) {
            const QImage& pic = picture(image->png);
            const QRectF box = scale(image->box);
            if (image->stretched) {
                painter.drawImage(box, pic);
            } else {
                // At 96 pixels per inch from the top left corner, clipped to the box.
                const QRectF natural(box.topLeft(), QSizeF(scale(pic.width() * 25.4 / 96), scale(pic.height() * 25.4 / 96)));
                painter.save();
                painter.setClipRect(box);
                painter.drawImage(natural, pic);
                painter.restore();
            }
        } else if (const auto* check = std::get_if<CheckBoxItem>(&item)) {
            const double weight = 0.75;
            const double inset = mmFromPoints(weight) / 2;
            const RectMm b = check->box;
            painter.setPen(pen(kBlack, weight, scale));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(scale(RectMm{b.left + inset, b.top + inset, b.width - 2 * inset, b.height - 2 * inset}));
            if (check->checked) {
                QPainterPath tick;
                tick.moveTo(scale(b.left + b.width * 0.2), scale(b.top + b.height * 0.5));
                tick.lineTo(scale(b.left + b.width * 0.42), scale(b.top + b.height * 0.75));
                tick.lineTo(scale(b.left + b.width * 0.8), scale(b.top + b.height * 0.25));
                QPen tickPen = pen(kBlack, 1.5, scale);
                tickPen.setCapStyle(Qt::RoundCap);
                tickPen.setJoinStyle(Qt::RoundJoin);
                painter.setPen(tickPen);
                painter.drawPath(tick);
            }
        }
    }
    painter.restore();
}

}  // namespace report
