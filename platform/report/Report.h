#pragma once

#include "report/ReportBody.h"

#include <functional>

namespace report {

/// Paper and margins in millimetres. Default: A4 portrait, 6.35 mm margins.
struct PageSetup {
    double PaperWidth = 210;
    double PaperHeight = 297;
    double MarginTop = 6.35;
    double MarginBottom = 6.35;
    double MarginLeft = 6.35;
    double MarginRight = 6.35;
    double printableWidth() const { return PaperWidth - MarginLeft - MarginRight; }
};

/// A whole report: its body plus paper, page header and footer and the report-wide settings
/// and event. The two faces build one of these; layout prints it.
class Report : public ReportBody {
public:
    PageSetup Page;
    /// The page header is printed on the first page (on every later one always).
    bool PrintFirstPageHeader = true;
    /// The page footer is printed on the last page (on every earlier one always).
    bool PrintLastPageFooter = true;
    /// With a pipeline that has no rows: false prints no page at all.
    bool PrintIfEmpty = false;

    /// Runs at the start of every run of the report; clearing print cancels the run (no pages).
    std::function<void(Report&, bool& print)> BeforePrint;

    Band& addPageHeader(const QString& name, double height);
    Band& addPageFooter(const QString& name, double height);
    Band* PageHeader() const { return pageHeader_.get(); }
    Band* PageFooter() const { return pageFooter_.get(); }

private:
    std::unique_ptr<Band> pageHeader_;
    std::unique_ptr<Band> pageFooter_;
};

}  // namespace report
