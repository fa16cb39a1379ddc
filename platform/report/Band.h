#pragma once

#include "report/ComponentList.h"

#include <functional>

namespace report {

enum class BandKind { Title, PageHeader, Detail, PageFooter, Summary, GroupHeader, GroupFooter, Child };

/// A horizontal strip of a report that prints as a whole: the title, page header and footer,
/// detail, summary, a group's header and footer, or a child band that follows its parent band.
class Band : public ComponentList {
public:
    Band(BandKind kind, QString name, double height);
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    BandKind kind() const { return kind_; }
    QString Name;
    double Height = 0;  ///< millimetres
    /// An invisible band prints nothing, and neither do its child bands.
    bool Visible = true;
    /// Grows with its content (memos, regions, sub-reports that stretch); a band that grows
    /// may continue on the next page.
    bool Stretch = false;
    /// With Stretch: the band ends where its lowest shown component ends, also above Height (the
    /// dynamic height of a band designed taller than what it prints).
    bool ShrinkToContent = false;
    /// Child bands only: the band it prints right after. May be changed before printing.
    Band* ParentBand = nullptr;

    /// Runs before the band is measured, with the pipeline on the band's row.
    std::function<void(Band&)> BeforePrint;
    /// Runs after the band was measured and placed (printed true) or skipped (printed false).
    std::function<void(Band&, bool printed)> AfterPrint;

    void setHeightPixels(double pixels);  ///< Height from screen pixels at 96 per inch

private:
    BandKind kind_;
};

}  // namespace report
