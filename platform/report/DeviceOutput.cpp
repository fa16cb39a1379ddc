#include "report/DeviceOutput.h"

#include "report/Archive.h"
#include "report/PageSource.h"
#include "report/Renderers.h"
#include "report/ReportError.h"

#include "vcl/GlobalPrinter.h"

#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>

namespace report {
namespace {

std::vector<Page> allPages(PageSource& source)
{
    std::vector<Page> pages;
    for (int i = 0; source.ensurePage(i); ++i)
        pages.push_back(source.page(i));
    return pages;
}

}  // namespace

DeviceOutcome printToPrinter(PageSource& source, const TextMetrics& metrics, const QString& title, int copies)
{
    const QString file = vcl::Printer().OutputFile();
    if (!file.isEmpty()) {
        const QString absolute = QFileInfo(file).absoluteFilePath();
        if (QFileInfo(file).suffix().compare(QLatin1String("raf"), Qt::CaseInsensitive) == 0) {
            const std::vector<Page> pages = allPages(source);
            saveArchive(file, pages);
            return {DeviceOutcome::Target::ArchiveFile, absolute, int(pages.size())};
        }
        return {DeviceOutcome::Target::PdfFile, absolute, writePdf(file, source, metrics).pages};
    }
    // Qt would quietly take another printer for a name it does not know, or write a PDF
    // nobody asked for when there is none.
    const QString name = vcl::Printer().PrinterName();
    const QPrinterInfo info = name.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(name);
    if (info.isNull())
        throw ReportError(name.isEmpty() ? QStringLiteral("Nenhuma impressora padrão definida.")
                                         : QStringLiteral("Impressora não encontrada: \"%1\"").arg(name));
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(title);
    const int sheets = printPages(printer, source, metrics, 1, std::numeric_limits<int>::max(), copies);
    return {DeviceOutcome::Target::Printer, info.printerName(), sheets};
}

}  // namespace report
