#pragma once

#include <QString>

#include <optional>

namespace vcl {

/// The process's printer: where the report engine and the text printer send their pages. It
/// holds the printer and copies a print dialog chose for every later job, as the desktop's own
/// printer setting does, and the file target of one job: a dialog's "print to file" belongs to
/// the job it was asked for, never to the jobs after it. A run that prints every job into one
/// file (a batch command) sets OutputFile instead.
class GlobalPrinter {
public:
    /// Empty (the default) means the system's default printer.
    const QString& PrinterName() const { return printerName_; }
    void SetPrinterName(const QString& name) { printerName_ = name; }
    /// Non-empty: every job goes into this file instead of a printer, unless a print dialog
    /// chose otherwise for it. Empty by default; no print dialog changes it. Setting it drops a
    /// dialog's choice not used yet.
    const QString& OutputFile() const { return outputFile_; }
    void SetOutputFile(const QString& path)
    {
        outputFile_ = path;
        jobFile_.reset();
    }
    /// Copies of each job, 1 by default; values below 1 are stored as 1.
    int Copies() const { return copies_; }
    void SetCopies(int copies) { copies_ = copies < 1 ? 1 : copies; }

    /// What a print dialog chose for the job that follows it: a file, or empty for the printer.
    void SetJobFile(const QString& path) { jobFile_ = path; }
    /// Where the next job goes without taking it: the file chosen for it, else OutputFile();
    /// empty means the printer.
    QString Target() const { return jobFile_.value_or(outputFile_); }
    /// Where a job that starts now goes (as Target); a dialog's choice is used up by it.
    QString TakeTarget();
    /// Drops a dialog's choice whose job never ran (the action that asked for it ended).
    void ForgetJobFile() { jobFile_.reset(); }

private:
    QString printerName_;
    QString outputFile_;
    std::optional<QString> jobFile_;
    int copies_ = 1;
};

/// The one printer of the process (shared by the host and the plug-in).
GlobalPrinter& Printer();

}  // namespace vcl
