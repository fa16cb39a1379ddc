#pragma once

#include <QString>
#include <limits>

namespace report {

class PageSource;
class TextMetrics;

/// Where a report run went and how many sheets it gave.
struct DeviceOutcome {
    enum class Target { Nothing, Screen, Printer, PdfFile, ArchiveFile };
    Target target = Target::Printer;
    QString where;  ///< the printer's name or the file's absolute path
    int sheets = 0;  ///< 0 for the screen (its pages are laid out as the viewer asks) and for
                     ///< Nothing (a print dialog was cancelled)
};

/// Sends every page of source to the global printer (vcl::Printer()): into its output file
/// when one is set (".raf": an archive, anything else: PDF), else to its printer (the system's
/// default when none is named), copies times over. title names the job in the queue. Only pages
/// first..last (1-based) go out, all by default. Throws ReportError for an unknown printer, a
/// file that cannot be written, or a report (or range) without pages; errors of the layout come
/// through unchanged.
DeviceOutcome printToPrinter(PageSource& source, const TextMetrics& metrics, const QString& title, int copies,
                             int first = 1, int last = std::numeric_limits<int>::max());

}  // namespace report
