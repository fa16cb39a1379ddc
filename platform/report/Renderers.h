#pragma once

#include <QImage>
#include <QString>

class QPrinter;

namespace report {

struct Page;
class PageSource;
class TextMetrics;

/// What a PDF file received.
struct PdfOutput {
    int pages = 0;
    qint64 bytes = 0;
};

/// Writes every page of source (laying out the rest of a report as it goes) to a PDF file: each
/// sheet at its own size, texts as text in embedded fonts, positions as the page model gives
/// them. The file is written whole or not at all. Throws ReportError when it cannot be written
/// or when source has no page; errors of the layout (a handler's) come through unchanged.
PdfOutput writePdf(const QString& path, PageSource& source, const TextMetrics& metrics);

/// One page as a picture at dotsPerInch, white behind the items: for the viewer and for
/// thumbnails. The picture's dots per metre say its resolution.
QImage renderImage(const Page& page, const TextMetrics& metrics, double dotsPerInch);

/// Prints pages first..last (1-based, clamped to the report) of source on printer, copies
/// times over (whole sets in order), each sheet at the page's size. Returns the sheets printed.
/// Throws ReportError when the printer cannot start.
int printPages(QPrinter& printer, PageSource& source, const TextMetrics& metrics, int first, int last, int copies);

}  // namespace report
