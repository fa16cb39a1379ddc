#include "report/TextMetrics.h"

#include "fonts/Fonts.h"

#include <QFont>

namespace report {
namespace {

QString key(const FontSpec& font)
{
    return QStringLiteral("%1|%2%3").arg(font.family).arg(font.bold ? 'b' : '-').arg(font.italic ? 'i' : '-');
}

}  // namespace

const QRawFont& TextMetrics::face(const FontSpec& font) const
{
    const QString k = key(font);
    auto found = faces_.find(k);
    if (found != faces_.end())
        return *found;
    QFont qfont(fonts::resolvedFamily(font.family));
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    qfont.setHintingPreference(QFont::PreferNoHinting);
    QRawFont raw = QRawFont::fromFont(qfont);
    raw.setPixelSize(raw.unitsPerEm());
    return *faces_.insert(k, raw);
}

// A size of the face (in font units) as millimetres at the font's point size.
static double toMm(const QRawFont& raw, double units, double points)
{
    return units / raw.unitsPerEm() * mmFromPoints(points);
}

double TextMetrics::width(const QString& text, const FontSpec& font) const
{
    const QRawFont& raw = face(font);
    const QList<quint32> glyphs = raw.glyphIndexesForString(text);
    double units = 0;
    for (const QPointF& advance : raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics))
        units += advance.x();
    return toMm(raw, units, font.size);
}

double TextMetrics::ascent(const FontSpec& font) const
{
    const QRawFont& raw = face(font);
    return toMm(raw, raw.ascent(), font.size);
}

double TextMetrics::lineHeight(const FontSpec& font) const
{
    const QRawFont& raw = face(font);
    return toMm(raw, raw.ascent() + raw.descent(), font.size);
}

}  // namespace report
