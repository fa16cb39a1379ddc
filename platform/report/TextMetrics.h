#pragma once

#include "report/PageModel.h"

#include <QHash>
#include <QRawFont>
#include <QString>

namespace report {

/// Sizes of text in millimetres, from the fonts' design metrics (no hinting, no kerning), so
/// that they hold on every device: layout measures with it and the renderers align with it.
/// Families are resolved to the installed faces (fonts::resolvedFamily). Needs a
/// QGuiApplication.
class TextMetrics {
public:
    /// Advance width of text on one line.
    double width(const QString& text, const FontStyle& font) const;
    /// Distance from the top of a line to its baseline.
    double ascent(const FontStyle& font) const;
    /// Height of one line: ascent plus descent. Memo lines follow each other at this pitch.
    double lineHeight(const FontStyle& font) const;

private:
    // The face at one pixel per font unit (sizes scale from it), with the advances of the
    // characters measured so far: a report measures the same few characters over and over.
    struct Face {
        QRawFont raw;
        QHash<char16_t, double> advances;
    };
    Face& face(const FontStyle& font) const;
    mutable QHash<QString, Face> faces_;
};

}  // namespace report
