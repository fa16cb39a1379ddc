#pragma once

#include "report/PageSource.h"

#include <vector>

namespace report {

/// Pages already made, all ready: a reopened archive, say.
class PageList : public PageSource {
public:
    explicit PageList(std::vector<Page> pages) : pages_(std::move(pages)) {}
    bool ensurePage(int index) override { return index >= 0 && index < pageCount(); }
    int pageCount() const override { return int(pages_.size()); }
    bool finished() const override { return true; }
    const Page& page(int index) const override { return pages_.at(size_t(index)); }

private:
    std::vector<Page> pages_;
};

}  // namespace report
