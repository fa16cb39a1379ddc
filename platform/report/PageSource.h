#pragma once

#include "report/PageModel.h"

namespace report {

/// Pages that a viewer or a renderer pulls one at a time: a report being laid out (Layout),
/// or pages already made (PageList, an archive reopened).
class PageSource {
public:
    virtual ~PageSource() = default;
    /// Makes page index (0-based) ready if the source has it; false when it has fewer pages.
    virtual bool ensurePage(int index) = 0;
    /// Pages ready so far.
    virtual int pageCount() const = 0;
    /// True once pageCount() is the number of pages of the whole report.
    virtual bool finished() const = 0;
    /// A page already ready (index below pageCount()).
    virtual const Page& page(int index) const = 0;
};

}  // namespace report
