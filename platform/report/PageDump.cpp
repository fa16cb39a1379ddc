#include "report/PageDump.h"

#include <QStringList>
#include <QtEndian>
#include <cmath>

namespace report {
namespace {

QString hundredths(double mm)
{
    return QString::number(std::llround(mm * 100));
}

QString box(const RectMm& r)
{
    return QStringList{hundredths(r.left), hundredths(r.top), hundredths(r.width), hundredths(r.height)}
        .join(QLatin1Char(' '));
}

QString colour(Rgb rgb)
{
    return QStringLiteral("#%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

QString quoted(QString text)
{
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString weight(double points)
{
    return QString::number(points, 'g', 4) + QLatin1String("pt");
}

QString style(const FontStyle& font)
{
    QStringList parts;
    if (font.bold)
        parts << QStringLiteral("bold");
    if (font.italic)
        parts << QStringLiteral("italic");
    if (font.underline)
        parts << QStringLiteral("underline");
    return parts.isEmpty() ? QStringLiteral("regular") : parts.join(QLatin1Char('+'));
}

QString alignment(Alignment a)
{
    switch (a) {
    case Alignment::Left: return QStringLiteral("left");
    case Alignment::Center: return QStringLiteral("center");
    case Alignment::Right: return QStringLiteral("right");
    }
    return {};
}

// Width and height from the PNG header (the IHDR chunk right after the signature), so that the
// dump does not depend on how an encoder compresses.
QString pixelSize(const QByteArray& png)
{
    if (png.size() < 24)
        return QStringLiteral("0x0px");
    const auto* bytes = reinterpret_cast<const uchar*>(png.constData());
    return QStringLiteral("%1x%2px").arg(qFromBigEndian<quint32>(bytes + 16)).arg(qFromBigEndian<quint32>(bytes + 20));
}

QString line(const TextItem& t)
{
    return QStringLiteral("text %1 %2 %3 %4 %5 %6 %7")
        .arg(box(t.box), alignment(t.alignment), quoted(t.font.family), QString::number(t.font.size),
             style(t.font), colour(t.colour), quoted(t.text));
}

QString line(const LineItem& l)
{
    return QStringLiteral("line %1 %2 %3 %4 %5 %6")
        .arg(hundredths(l.x1), hundredths(l.y1), hundredths(l.x2), hundredths(l.y2), weight(l.weight), colour(l.colour));
}

QString line(const ShapeItem& s)
{
    static const char* const kinds[] = {"rect", "roundrect", "ellipse"};
    return QStringLiteral("shape %1 %2 fill %3 outline %4")
        .arg(QLatin1String(kinds[int(s.kind)]), box(s.box), s.filled ? colour(s.fill) : QStringLiteral("none"),
             s.outlined ? colour(s.outline) + QLatin1Char(' ') + weight(s.outlineWeight) : QStringLiteral("none"));
}

QString line(const ImageItem& i)
{
    return QStringLiteral("image %1 %2 %3")
        .arg(box(i.box), pixelSize(i.png), i.stretched ? QStringLiteral("stretched") : QStringLiteral("clipped"));
}

QString line(const CheckBoxItem& c)
{
    return QStringLiteral("check %1 %2").arg(box(c.box), c.checked ? QStringLiteral("checked") : QStringLiteral("unchecked"));
}

}  // namespace

QString dumpPages(const std::vector<Page>& pages)
{
    QString out;
    for (size_t i = 0; i < pages.size(); ++i) {
        const Page& page = pages[i];
        out += QStringLiteral("page %1 %2 x %3\n").arg(i + 1).arg(hundredths(page.width), hundredths(page.height));
        for (const PageItem& item : page.items)
            out += std::visit([](const auto& it) { return line(it); }, item) + QLatin1Char('\n');
    }
    return out;
}

}  // namespace report
