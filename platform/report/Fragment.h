#pragma once

#include "report/PageModel.h"

#include <QString>
#include <utility>
#include <vector>

namespace report {

/// A page number that layout prints once it knows the page: its text item (text empty) and the
/// display format of the number.
struct PageNumberItem {
    TextItem item;
    QString format;
};

/// Measured content: items placed relative to the fragment's top left corner, its height, and
/// where a page may break inside it. Components, regions, bands and sub-reports all measure
/// into fragments; pagination places them on pages.
struct Fragment {
    double height = 0;
    std::vector<PageItem> items;
    std::vector<PageNumberItem> pageNumbers;
    /// Heights at which a page may break (between memo lines, between the bands of a
    /// sub-report), provided no text, image or check box straddles them.
    std::vector<double> cuts;
    /// Ranges (top, bottom) that must stay on one page when they fit on one: a group kept
    /// together.
    std::vector<std::pair<double, double>> keepTogether;

    /// Appends other's content moved by (dx, dy).
    void append(Fragment other, double dx, double dy);
};

}  // namespace report
