#pragma once

#include "report/PageModel.h"

#include <QFont>
#include <QHash>
#include <QImage>

class QPainter;

namespace report {

class TextMetrics;

/// Draws pages of the page model on any painter (PDF writer, printer, image) at a given number
/// of device dots per millimetre, the sheet's top left corner at the painter's origin. Texts
/// are placed with the layout's own metrics and sized to the same scale as the places, so they
/// land where the layout measured them on every device and at every zoom. Keeps the pictures it decoded, so that a picture shown on many pages is one
/// picture for the device (a PDF stores it once), and the fonts it resolved.
class PageDrawing {
public:
    /// metrics must be those the layout measured the pages with.
    explicit PageDrawing(const TextMetrics& metrics) : metrics_(metrics) {}
    /// Draws page's items in order on painter, which is begun on its device; the painter's
    /// state is left as it was.
    void draw(QPainter& painter, const Page& page, double dotsPerMm);

private:
    const QImage& picture(const QByteArray& png);
    // pointScale: the device's points per point of the page (1 where the device's resolution is
    // dotsPerMm, as on paper and PDF).
    const QFont& font(const FontStyle& style, double pointScale);
    const TextMetrics& metrics_;
    QHash<const char*, QImage> pictures_;
    QHash<QString, QFont> fonts_;
};

}  // namespace report
