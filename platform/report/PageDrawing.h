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
/// are placed with the layout's own metrics, so they land where the layout measured them on
/// every device. Keeps the pictures it decoded, so that a picture shown on many pages is one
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
    const QFont& font(const FontStyle& style);
    const TextMetrics& metrics_;
    QHash<const char*, QImage> pictures_;
    QHash<QString, QFont> fonts_;
};

}  // namespace report
