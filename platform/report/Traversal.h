#pragma once

#include "report/Generator.h"

namespace report {

class Band;
class Group;
class ReportBody;

/// One band to print, in order, with the pipeline standing on its row.
struct BandStep {
    Band* band = nullptr;
    /// A group header of a NewPage group, for every group after the first: start a new page
    /// (once, when several such groups begin on the same row: the inner headers follow the outer
    /// one on its new page).
    bool newPage = false;
    /// Set on the header of a KeepTogether group, and on the footer that ends it.
    Group* keepTogetherStart = nullptr;
    Group* keepTogetherEnd = nullptr;
};

/// The data traversal of a report body: the bands in printing order as the rows come. The
/// title; then per row the headers of the groups that begin, the detail with its child bands
/// and sub-details; the footers of the groups that end, read on the group's last row; at the
/// end the summary. Sums of the body are added up per row and reset at the start and at each
/// header of their reset group. A body without pipeline prints its detail once; one whose
/// pipeline has no rows prints the title and summary only.
Generator<BandStep> traverse(ReportBody& body);

}  // namespace report
