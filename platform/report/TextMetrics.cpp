#include "report/TextMetrics.h"

#include "fonts/Fonts.h"

#include <QFont>

namespace report {
namespace {

QString key(const FontStyle& font)
{
    // Looked up for every text measured: plain concatenation, no format string to parse.
    return font.family + QLatin1String(font.bold ? "|b" : "|-") + QChar(font.italic ? u'i' : u'-');
}

}  // namespace

TextMetrics::Face& TextMetrics::face(const FontStyle& font) const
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
    return *faces_.insert(k, Face{raw, {}});
}

// A size of the face (in font units) as millimetres at the font's point size.
static double toMm(const QRawFont& raw, double units, double points)
{
    return units / raw.unitsPerEm() * mmFromPoints(points);
}

// Advance of text in font units, glyph by glyph (no shaping, no kerning).
static double advanceUnits(const QRawFont& raw, const QString& text)
{
    double units = 0;
    for (const QPointF& advance : raw.advancesForGlyphIndexes(raw.glyphIndexesForString(text), QRawFont::UseDesignMetrics))
        units += advance.x();
    return units;
}

double TextMetrics::width(const QString& text, const FontStyle& font) const
{
    Face& f = face(font);
    double units = 0;
    for (const QChar c : text) {
        // A character beyond 16 bits is one glyph of two code units: measured with its text.
        if (c.isSurrogate())
            return toMm(f.raw, advanceUnits(f.raw, text), font.size);
        auto known = f.advances.find(c.unicode());
        if (known == f.advances.end())
            known = f.advances.insert(c.unicode(), advanceUnits(f.raw, QString(c)));
        units += *known;
    }
    return toMm(f.raw, units, font.size);
}

double TextMetrics::ascent(const FontStyle& font) const
{
    const QRawFont& raw = face(font).raw;
    return toMm(raw, raw.ascent(), font.size);
}

double TextMetrics::lineHeight(const FontStyle& font) const
{
    const QRawFont& raw = face(font).raw;
    return toMm(raw, raw.ascent() + raw.descent(), font.size);
}

}  // namespace report
