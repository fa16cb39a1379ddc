#include "rdprint/PageDrawing.h"

#include "rtl/Exception.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

namespace rd {
namespace {

bool isControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7F;
}

// The font's natural height fitted into one line; each character is then stretched or squeezed
// horizontally into its cell, so any monospace face the machine offers gives the same grid.
QFont fontFor(TFonte style, double lineHeight)
{
    QFont font = pageFont();
    font.setPixelSize(std::max(1, int(lineHeight)));
    const double natural = QFontMetricsF(font).height();
    font.setPixelSize(std::max(1, int(lineHeight * lineHeight / natural)));
    font.setBold(style & negrito);
    font.setItalic(style & italico);
    font.setUnderline(style & sublinhado);
    return font;
}

void drawItem(QPainter& painter, const TextItem& item, const PageGrid& grid, double dotsPerInch)
{
    const qsizetype count = fittingCharacters(item, grid);
    if (count == 0)
        return;
    const double lineHeight = dotsPerInch / int(grid.linePitch);
    const double cell = dotsPerInch * ((item.style & expandido) ? 2 : 1)
                        / charactersPerInch(item.style, grid.charPitch);
    const double left = dotsPerInch * (item.column - 1) / int(grid.charPitch);
    const QFont font = fontFor(item.style, lineHeight);
    const QFontMetricsF metrics(font);
    const double scale = cell / metrics.horizontalAdvance(QLatin1Char('M'));
    const double baseline = lineHeight * (item.line - 1) + metrics.ascent();
    painter.setFont(font);
    const std::vector<QStringView> characters = paperCharacters(item.text);
    for (qsizetype i = 0; i < count; ++i) {
        const QStringView c = characters[size_t(i)];
        painter.save();
        painter.translate(left + cell * double(i), baseline);
        painter.scale(scale, 1.0);
        // A blank still carries the underline across its cell.
        painter.drawText(QPointF(0, 0), c.size() == 1 && isControl(c.at(0)) ? QString(QLatin1Char(' ')) : c.toString());
        painter.restore();
    }
}

}  // namespace

QFont pageFont()
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

void drawPage(QPainter& painter, const Page& page, const PageGrid& grid, double dotsPerInch)
{
    painter.save();
    painter.setPen(Qt::black);
    for (const TextItem& item : page.items)
        drawItem(painter, item, grid, dotsPerInch);
    painter.restore();
}

bool paintPages(QPagedPaintDevice& device, const Document& document,
                const std::function<bool(int)>& pageDone)
{
    const QSizeF paper(widthInches(document.grid) + 2 * kPageMarginInches,
                       heightInches(document.grid) + 2 * kPageMarginInches);
    const QMarginsF margins(kPageMarginInches, kPageMarginInches, kPageMarginInches, kPageMarginInches);
    device.setPageLayout(QPageLayout(QPageSize(paper, QPageSize::Inch), QPageLayout::Portrait,
                                     margins, QPageLayout::Inch));
    QPainter painter;
    if (!painter.begin(&device))
        throw rtl::Exception(QStringLiteral("Não foi possível iniciar a impressão das páginas."));
    const double dotsPerInch = device.logicalDpiX();
    for (size_t p = 0; p < document.pages.size(); ++p) {
        if (p > 0)
            device.newPage();
        drawPage(painter, document.pages[p], document.grid, dotsPerInch);
        if (pageDone && !pageDone(int(p) + 1)) {
            // A printer spools what was drawn when the painter ends, unless the run is aborted.
            if (auto* printer = dynamic_cast<QPrinter*>(&device))
                printer->abort();
            painter.end();
            return false;
        }
    }
    // Ending is when a printer hands the job over; a refusal there is the job's failure.
    if (!painter.end())
        throw rtl::Exception(QStringLiteral("Não foi possível concluir a impressão das páginas."));
    return true;
}

}  // namespace rd
