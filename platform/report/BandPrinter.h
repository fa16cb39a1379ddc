#pragma once

#include "report/Fragment.h"
#include "report/PrintContext.h"

#include <optional>
#include <unordered_map>

namespace report {

class Band;
class ComponentList;
class SubReport;
class TextMetrics;

/// Band instances: runs a band's BeforePrint, and when the band is to print, measures its
/// components into a fragment. Components stretch (memos, regions, sub-reports), move below
/// the component they shift with, and stretch with their band; a band that does not Stretch
/// keeps its height and is never split.
class BandPrinter {
public:
    BandPrinter(const TextMetrics& metrics, rtl::TDateTime printMoment);

    /// The band's content at width millimetres, or nothing when it does not print: invisible
    /// after its BeforePrint, or a child band whose parent did not print last time.
    std::optional<Fragment> print(Band& band, double width);
    /// Runs the band's AfterPrint, telling it whether it printed.
    static void after(Band& band, bool printed);

private:
    struct Arranged {
        Fragment fragment;
        double growth = 0;
    };
    // Components of list relative to (originLeft, originTop) of band coordinates, in a container
    // designHeight high that grows with them when grows is set.
    Arranged arrange(const ComponentList& list, double originLeft, double originTop, double designHeight, bool grows,
                     double width, bool shrinks = false);
    Fragment subReport(SubReport& subReport);

    const TextMetrics& metrics_;
    rtl::TDateTime printMoment_;
    std::unordered_map<const Band*, bool> printed_;
};

}  // namespace report
