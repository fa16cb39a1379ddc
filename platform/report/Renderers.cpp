#include "report/Renderers.h"

#include "report/PageDrawing.h"
#include "report/PageSource.h"
#include "report/ReportError.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

namespace report {
namespace {

constexpr int kPdfDotsPerInch = 1200;

QPageSize pageSize(const Page& page)
{
    return QPageSize(QSizeF(page.width, page.height), QPageSize::Millimeter);
}

[[noreturn]] void writeFailed(const QString& path, const QString& why)
{
    throw ReportError(QStringLiteral("Não foi possível gravar \"%1\": %2").arg(path, why));
}

}  // namespace

PdfOutput writePdf(const QString& path, PageSource& source, const TextMetrics& metrics)
{
    if (!source.ensurePage(0))
        writeFailed(path, QStringLiteral("o relatório não tem páginas."));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        writeFailed(path, file.errorString());
    PdfOutput output;
    {
        QPdfWriter pdf(&file);
        pdf.setResolution(kPdfDotsPerInch);
        pdf.setCreator(QStringLiteral("Zemar"));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setPageSize(pageSize(source.page(0)));
        QPainter painter;
        if (!painter.begin(&pdf))
            writeFailed(path, QStringLiteral("o PDF não pôde ser iniciado."));
        PageDrawing drawing(metrics);
        for (int i = 0; source.ensurePage(i); ++i) {
            if (i > 0) {
                pdf.setPageSize(pageSize(source.page(i)));
                pdf.newPage();
            }
            drawing.draw(painter, source.page(i), kPdfDotsPerInch / 25.4);
            ++output.pages;
        }
        painter.end();
    }
    output.bytes = file.size();
    if (!file.commit())
        writeFailed(path, file.errorString());
    return output;
}

QImage renderImage(const Page& page, const TextMetrics& metrics, double dotsPerInch)
{
    const double dotsPerMm = dotsPerInch / 25.4;
    QImage image(qRound(page.width * dotsPerMm), qRound(page.height * dotsPerMm), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dotsPerMm * 1000));
    image.setDotsPerMeterY(qRound(dotsPerMm * 1000));
    image.fill(Qt::white);
    QPainter painter(&image);
    PageDrawing(metrics).draw(painter, page, dotsPerMm);
    return image;
}

int printPages(QPrinter& printer, PageSource& source, const TextMetrics& metrics, int first, int last, int copies)
{
    first = std::max(first, 1);
    if (!source.ensurePage(first - 1))
        return 0;
    printer.setFullPage(true);
    printer.setPageSize(pageSize(source.page(first - 1)));
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(QStringLiteral("Não foi possível iniciar a impressão em \"%1\".").arg(printer.printerName()));
    PageDrawing drawing(metrics);
    const double dotsPerMm = printer.resolution() / 25.4;
    int sheets = 0;
    for (int copy = 0; copy < std::max(copies, 1); ++copy) {
        for (int i = first - 1; i < last && source.ensurePage(i); ++i) {
            if (sheets > 0) {
                printer.setPageSize(pageSize(source.page(i)));
                printer.newPage();
            }
            drawing.draw(painter, source.page(i), dotsPerMm);
            ++sheets;
        }
    }
    painter.end();
    return sheets;
}

}  // namespace report
