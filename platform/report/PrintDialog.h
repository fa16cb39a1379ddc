#pragma once

#include <QString>
#include <limits>

namespace report {

/// The report engine's own print dialog: printer, copies, page range, and printing to a file
/// instead, a PDF by default or an archive that the viewer can open again. It goes through the
/// process's dialog provider, so an unattended run answers it from the provider's answers (a
/// file named there prints into that file, by its ending: ".raf" an archive, anything else a
/// PDF). Accepted, it hands the printer and the copies to the global printer (vcl::Printer()),
/// and a file chosen as the target of the one job that follows (GlobalPrinter::SetJobFile).
class PrintDialog {
public:
    enum class FileType { Pdf, Archive };

    /// The file name the dialog proposes for type: the title (or "Relatório") with ".pdf" or
    /// ".raf", in the user's documents folder, or the home folder when there is none.
    static QString DefaultFileName(FileType type, const QString& title = QString());

    /// The job's name, which the proposed file name follows.
    QString Title;

    /// Pages the report has, for the range (the range is not bounded while it is unknown).
    int MaxPage = std::numeric_limits<int>::max();
    /// After an accepted Execute: whether a page range was chosen, and which (1-based).
    bool PageRange = false;
    int FromPage = 1;
    int ToPage = 1;
    /// Copies shown when the dialog opens (0, the default: the global printer's) and, after an
    /// accepted Execute, those chosen.
    int Copies = 0;
    /// Offers printing to a file already chosen, in this type (Salvar of a preview window).
    bool PrintToFile = false;
    FileType TypeOfFile = FileType::Pdf;

    /// Shows the dialog, starting from the global printer's printer; returns true
    /// when accepted. Cancel changes nothing, neither here nor on the global printer.
    bool Execute();
    /// The pages to print, first and last (1-based): the range chosen, or all.
    int First() const { return PageRange ? FromPage : 1; }
    int Last() const { return PageRange ? ToPage : std::numeric_limits<int>::max(); }
};

}  // namespace report
