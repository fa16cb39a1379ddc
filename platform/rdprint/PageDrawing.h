#pragma once

#include "rdprint/Document.h"

#include <QFont>
#include <functional>

class QPagedPaintDevice;
class QPainter;

namespace rd {

// The pages drawn as a character grid, for the preview window, PDF files and graphic printers.

/// Blank paper around the grid on every side of a drawn page, in inches.
constexpr double kPageMarginInches = 0.25;

/// The monospace font the pages are drawn in, before its size and styles are set.
QFont pageFont();

/// Draws page with the grid's top left at the painter's origin, dotsPerInch device units to the
/// inch. Each character sits in its own cell: texts start on the default pitch's column grid
/// and advance at their own pitch (twice the width when expandido); bold, italic and underline
/// as styled; control characters left blank; texts cut to fittingCharacters.
void drawPage(QPainter& painter, const Page& page, const PageGrid& grid, double dotsPerInch);

/// Sets device's page to the grid's size plus kPageMarginInches on every side and draws every
/// page of document on it, one device page each. After each page pageDone(pages drawn so far)
/// is asked whether to go on; false stops and returns false. Throws rtl::Exception when the
/// device cannot be painted on.
bool paintPages(QPagedPaintDevice& device, const Document& document,
                const std::function<bool(int)>& pageDone = {});

}  // namespace rd
