#pragma once

#include "report/BandPrinter.h"
#include "report/PageSource.h"
#include "report/Traversal.h"

#include <exception>
#include <optional>
#include <vector>

namespace report {

class Report;

/// Pagination: lays a report out into pages, on demand (ensurePage lays out only as far as the
/// page asked for, so page 1 can be shown while the rest waits). One run of the report: its
/// BeforePrint runs once, at the first page asked for; handlers run as their bands print.
/// Rules: the page header heads every page (the first too when PrintFirstPageHeader), the page
/// footer keeps its height at the bottom of every page (the last too when
/// PrintLastPageFooter); the title follows the first page header; a band that does not fit in
/// the room left goes to the next page, and one that stretches (memo lines, sub-report bands)
/// is split where it may break and continues there; a group kept together that does not fit
/// moves to a new page when it fits on one; a band taller than an empty page that cannot be
/// split prints there whole. The report must outlive the layout and not be laid out twice at
/// once. An error of a handler or of the data stops the run: it comes out of the call that met
/// it and out of every later one, the pages made before it stay.
class Layout : public PageSource {
public:
    Layout(Report& report, const TextMetrics& metrics, rtl::TDateTime printMoment);

    bool ensurePage(int index) override;
    int pageCount() const override { return int(pages_.size()); }
    bool finished() const override { return finished_; }
    const Page& page(int index) const override { return pages_.at(size_t(index)); }

    /// Lays out the rest of the report and returns every page.
    const std::vector<Page>& run();

private:
    void start();
    void step();
    void finish();
    void placeStep(const BandStep& step, std::optional<Fragment> content);
    void place(Fragment fragment);
    void put(const Fragment& fragment, double top);
    void startPage();
    void closePage(bool last);
    double bodyBottom() const;
    double bodyHeight() const;

    Report& report_;
    BandPrinter printer_;
    std::optional<Generator<BandStep>> steps_;
    std::vector<Page> pages_;
    Page current_;
    bool pageOpen_ = false;
    bool pageHasBody_ = false;
    double y_ = 0;
    bool started_ = false;
    bool finished_ = false;
    std::exception_ptr failure_;
};

}  // namespace report
