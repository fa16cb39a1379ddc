#pragma once

#include "report/DeviceOutput.h"
#include "report/Layout.h"
#include "report/Report.h"
#include "report/TextMetrics.h"

#include <functional>
#include <memory>

namespace report {

/// The report of the ReportBuilder kind: the band model (bands, groups, pipeline, events) with
/// the device it prints to. DeviceType "Screen" lays the report out for a viewer, which pulls
/// its pages on demand; "Printer" sends it to the global printer (or its file). Every run starts
/// again from the report's BeforePrint. The pages of the last screen run stay (the page cache):
/// the viewer moves back and forth without laying anything out again.
class BuilderReport : public Report {
public:
    BuilderReport();

    /// "Screen" (the default) or "Printer".
    QString DeviceType = QStringLiteral("Screen");
    /// Name of the job in the printer queue.
    QString PrinterJobName = QStringLiteral("Relatório");
    /// The print moment of a run; the machine's clock by default, fixed by tests.
    std::function<rtl::TDateTime()> Clock;

    /// Runs the report to its device. Screen: a new layout that ScreenPages() gives to the
    /// viewer, nothing laid out yet (it replaces the one of the run before). Printer: the screen
    /// run in progress is finished first (both move the same pipeline), then every page goes
    /// to the global printer in its copies; returns where. Throws ReportError for an unknown DeviceType.
    DeviceOutcome PrintToDevices();
    /// The print operation of the report. "Printer": the engine's print dialog first (printer,
    /// copies, page range, or a PDF or archive file), then the pages chosen go where it said;
    /// Nothing when it is cancelled. "Screen": PrintToDevices.
    DeviceOutcome Print();

    /// The pages of the last screen run, laid out as they are asked for; null before one.
    PageSource* ScreenPages() const { return screen_.get(); }
    /// Told of each new screen run (a viewer showing the report), with its pages; the pages of the
    /// run before are gone by then.
    std::function<void(PageSource& pages)> OnScreenRun;
    const TextMetrics& Metrics() const { return metrics_; }

private:
    TextMetrics metrics_;
    std::unique_ptr<Layout> screen_;
};

}  // namespace report
