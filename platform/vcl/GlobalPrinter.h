#pragma once

#include <QString>

namespace vcl {

/// The process's printer: where the report engine and the text printer send their pages. It
/// holds what a print dialog chose; drawing onto it comes with the report engine. A non-empty
/// OutputFile wins over PrinterName.
class GlobalPrinter {
public:
    /// Empty (the default) means the system's default printer.
    const QString& PrinterName() const { return printerName_; }
    void SetPrinterName(const QString& name) { printerName_ = name; }
    /// Non-empty: pages go into this file instead of a printer. Empty by default.
    const QString& OutputFile() const { return outputFile_; }
    void SetOutputFile(const QString& path) { outputFile_ = path; }
    /// Copies of each job, 1 by default; values below 1 are stored as 1.
    int Copies() const { return copies_; }
    void SetCopies(int copies) { copies_ = copies < 1 ? 1 : copies; }

private:
    QString printerName_;
    QString outputFile_;
    int copies_ = 1;
};

/// The one printer of the process (shared by the host and the plug-in).
GlobalPrinter& Printer();

}  // namespace vcl
