#include "report/DeviceOutput.h"

#include "report/Archive.h"
#include "report/PageSource.h"
#include "report/Renderers.h"
#include "report/ReportError.h"

#include "vcl/GlobalPrinter.h"

#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

namespace report {
namespace {

std::vector<Page> allPages(PageSource& source)
{
    std::vector<Page> pages;
    for (int i = 0; source.ensurePage(i); ++i)
        pages.push_back(source.page(i));
    return pages;
}

// Pages first..last (1-based) of another source, as a source of their own.
class PageRange : public PageSource {
public:
    PageRange(PageSource& source, int first, int last)
        : source_(source), offset_(std::max(first, 1) - 1), count_(std::max(last - offset_, 0))
    {
    }
    bool ensurePage(int index) override { return index >= 0 && index < count_ && source_.ensurePage(offset_ + index); }
    int pageCount() const override { return std::clamp(source_.pageCount() - offset_, 0, count_); }
    bool finished() const override { return source_.finished() || source_.pageCount() - offset_ >= count_; }
    const Page& page(int index) const override { return source_.page(offset_ + index); }

private:
    PageSource& source_;
    int offset_;
    int count_;
};

}  // namespace

DeviceOutcome printToPrinter(PageSource& source, const TextMetrics& metrics, const QString& title, int copies,
                             int first, int last)
{
    // A file chosen in a print dialog is this job's alone.
    const QString file = vcl::Printer().TakeTarget();
    if (!file.isEmpty()) {
        const QString absolute = QFileInfo(file).absoluteFilePath();
        PageRange range(source, first, last);
        if (QFileInfo(file).suffix().compare(QLatin1String("raf"), Qt::CaseInsensitive) == 0) {
            const std::vector<Page> pages = allPages(range);
            saveArchive(file, pages);
            return {DeviceOutcome::Target::ArchiveFile, absolute, int(pages.size())};
        }
        return {DeviceOutcome::Target::PdfFile, absolute, writePdf(file, range, metrics).pages};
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
    const int sheets = printPages(printer, source, metrics, first, last, copies);
    return {DeviceOutcome::Target::Printer, info.printerName(), sheets};
}

}  // namespace report
