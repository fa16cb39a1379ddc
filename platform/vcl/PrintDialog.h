#pragma once

#include <QObject>

namespace vcl {

/// The print dialog component a form carries. Execute goes through the dialog provider and, when
/// accepted, hands the chosen printer and copies to the global printer, and a file chosen for
/// the job that follows (GlobalPrinter::SetJobFile).
class PrintDialog : public QObject {
public:
    /// owner deletes it with itself, as any child object.
    explicit PrintDialog(QObject* owner = nullptr);

    /// Offer a page range (MinPage..MaxPage) in the dialog. Off by default.
    bool PageNums = false;
    int MinPage = 1;
    int MaxPage = 1;
    /// After an accepted Execute: whether the user chose FromPage..ToPage instead of all pages.
    bool PageRangeChosen = false;
    int FromPage = 1;
    int ToPage = 1;
    /// Copies shown when the dialog opens and, after an accepted Execute, those chosen. 1 by
    /// default.
    int Copies = 1;

    /// Shows the dialog, starting from the global printer's printer and run file; returns true when
    /// accepted. Cancel changes nothing, neither here nor on the global printer.
    bool Execute();
};

}  // namespace vcl
