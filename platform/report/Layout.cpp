#include "report/Layout.h"

#include "report/Group.h"
#include "report/Pipeline.h"
#include "report/Report.h"

#include "rtl/FormatFloat.h"

#include <algorithm>
#include <limits>

namespace report {
namespace {

constexpr double kEpsilon = 1e-6;

bool atomic(const PageItem& item)
{
    return std::holds_alternative<TextItem>(item) || std::holds_alternative<ImageItem>(item)
           || std::holds_alternative<CheckBoxItem>(item);
}

bool straddles(double top, double bottom, double cut)
{
    return top < cut - kEpsilon && bottom > cut + kEpsilon;
}

// The lowest height, within room, at which fragment may break: no text, image or check box cut
// in two, no group kept together torn when it would fit on a page. 0 when there is none.
double bestCut(const Fragment& fragment, double room, double pageBody)
{
    std::vector<double> cuts = fragment.cuts;
    std::sort(cuts.rbegin(), cuts.rend());
    for (double cut : cuts) {
        if (cut > room + kEpsilon || cut <= kEpsilon)
            continue;
        const bool tearsItem = std::any_of(fragment.items.begin(), fragment.items.end(), [&](const PageItem& item) {
            return atomic(item) && straddles(itemTop(item), itemBottom(item), cut);
        });
        const bool tearsNumber = std::any_of(fragment.pageNumbers.begin(), fragment.pageNumbers.end(),
                                             [&](const PageNumberItem& n) {
                                                 return straddles(n.item.box.top, n.item.box.bottom(), cut);
                                             });
        const bool tearsGroup =
            std::any_of(fragment.keepTogether.begin(), fragment.keepTogether.end(), [&](const auto& range) {
                return straddles(range.first, range.second, cut) && range.second - range.first <= pageBody;
            });
        if (!tearsItem && !tearsNumber && !tearsGroup)
            return cut;
    }
    return 0;
}

// An item that crosses the cut is a shape or a line (texts never do): each side keeps its part.
std::pair<PageItem, PageItem> cutItem(const PageItem& item, double cut)
{
    PageItem head = item;
    PageItem tail = item;
    if (auto* shape = std::get_if<ShapeItem>(&head)) {
        shape->box.height = cut - shape->box.top;
        auto& rest = std::get<ShapeItem>(tail);
        rest.box.height = rest.box.bottom() - cut;
        rest.box.top = cut;
    } else if (auto* line = std::get_if<LineItem>(&head)) {
        auto& rest = std::get<LineItem>(tail);
        const bool downwards = line->y1 <= line->y2;
        (downwards ? line->y2 : line->y1) = cut;
        (downwards ? rest.y1 : rest.y2) = cut;
    }
    return {head, tail};
}

std::pair<Fragment, Fragment> split(Fragment fragment, double cut)
{
    Fragment head;
    Fragment tail;
    head.height = cut;
    tail.height = fragment.height - cut;
    for (PageItem& item : fragment.items) {
        const double top = itemTop(item);
        const double bottom = itemBottom(item);
        if (bottom <= cut + kEpsilon) {
            head.items.push_back(std::move(item));
        } else if (top >= cut - kEpsilon) {
            translate(item, 0, -cut);
            tail.items.push_back(std::move(item));
        } else {
            auto [upper, lower] = cutItem(item, cut);
            head.items.push_back(std::move(upper));
            translate(lower, 0, -cut);
            tail.items.push_back(std::move(lower));
        }
    }
    for (PageNumberItem& number : fragment.pageNumbers) {
        if (number.item.box.top < cut - kEpsilon) {
            head.pageNumbers.push_back(std::move(number));
        } else {
            number.item.box.top -= cut;
            tail.pageNumbers.push_back(std::move(number));
        }
    }
    for (double c : fragment.cuts)
        if (c > cut + kEpsilon)
            tail.cuts.push_back(c - cut);
    for (const auto& [top, bottom] : fragment.keepTogether)
        if (bottom > cut + kEpsilon)
            tail.keepTogether.emplace_back(std::max(0.0, top - cut), bottom - cut);
    return {std::move(head), std::move(tail)};
}

bool hasContent(const Fragment& fragment)
{
    return fragment.height > kEpsilon || !fragment.items.empty() || !fragment.pageNumbers.empty();
}

}  // namespace

Layout::Layout(Report& report, const TextMetrics& metrics, rtl::TDateTime printMoment)
    : report_(report), printer_(metrics, printMoment)
{
}

bool Layout::ensurePage(int index)
{
    if (index < pageCount())
        return index >= 0;
    if (failure_)
        std::rethrow_exception(failure_);
    try {
        if (!started_)
            start();
        while (pageCount() <= index && !finished_)
            step();
    } catch (...) {
        // The run cannot go on from the middle of a band; a later page must not look like the end.
        failure_ = std::current_exception();
        throw;
    }
    return index >= 0 && index < pageCount();
}

const std::vector<Page>& Layout::run()
{
    ensurePage(std::numeric_limits<int>::max() - 1);
    return pages_;
}

void Layout::start()
{
    started_ = true;
    bool print = true;
    if (report_.BeforePrint)
        report_.BeforePrint(report_, print);
    const bool empty = report_.DataPipeline && !report_.DataPipeline->first();
    if (!print || (empty && !report_.PrintIfEmpty)) {
        finished_ = true;
        return;
    }
    steps_.emplace(traverse(report_));
}

void Layout::step()
{
    if (!steps_->next()) {
        finish();
        return;
    }
    const BandStep step = steps_->value();
    if (!step.keepTogetherStart) {
        placeStep(step, printer_.print(*step.band, report_.Page.printableWidth()));
        return;
    }
    // A group kept together is measured whole before any of it is placed.
    std::vector<std::pair<BandStep, std::optional<Fragment>>> group;
    double height = 0;
    BandStep current = step;
    while (true) {
        std::optional<Fragment> content = printer_.print(*current.band, report_.Page.printableWidth());
        height += content ? content->height : 0;
        group.emplace_back(current, std::move(content));
        if (current.keepTogetherEnd == step.keepTogetherStart || !steps_->next())
            break;
        current = steps_->value();
    }
    if (pageOpen_ && pageHasBody_ && height > bodyBottom() - y_ + kEpsilon && height <= bodyHeight() + kEpsilon) {
        closePage(false);
        startPage();
    }
    for (auto& [groupStep, content] : group)
        placeStep(groupStep, std::move(content));
}

void Layout::finish()
{
    if (pageOpen_)
        closePage(true);
    finished_ = true;
}

void Layout::placeStep(const BandStep& step, std::optional<Fragment> content)
{
    if (step.newPage && pageOpen_ && pageHasBody_) {
        closePage(false);
        startPage();
    }
    if (content)
        place(std::move(*content));
    BandPrinter::after(*step.band, content.has_value());
}

void Layout::place(Fragment fragment)
{
    if (!pageOpen_)
        startPage();
    while (true) {
        const double room = bodyBottom() - y_;
        if (fragment.height <= room + kEpsilon) {
            put(fragment, y_);
            y_ += fragment.height;
            pageHasBody_ = pageHasBody_ || hasContent(fragment);
            return;
        }
        const double cut = bestCut(fragment, room, bodyHeight());
        if (cut > kEpsilon) {
            auto [head, tail] = split(std::move(fragment), cut);
            put(head, y_);
            fragment = std::move(tail);
        } else if (!pageHasBody_) {
            // Taller than an empty page and nowhere to break: printed whole rather than lost.
            put(fragment, y_);
            y_ += fragment.height;
            pageHasBody_ = true;
            return;
        }
        closePage(false);
        startPage();
    }
}

void Layout::put(const Fragment& fragment, double top)
{
    const double left = report_.Page.MarginLeft;
    for (PageItem item : fragment.items) {
        translate(item, left, top);
        current_.items.push_back(std::move(item));
    }
    for (const PageNumberItem& number : fragment.pageNumbers) {
        TextItem item = number.item;
        item.text = rtl::FormatFloat(number.format, pages_.size() + 1);
        item.box.left += left;
        item.box.top += top;
        current_.items.push_back(std::move(item));
    }
}

void Layout::startPage()
{
    current_ = Page{report_.Page.PaperWidth, report_.Page.PaperHeight, {}};
    pageOpen_ = true;
    pageHasBody_ = false;
    y_ = report_.Page.MarginTop;
    Band* header = report_.PageHeader();
    if (header && (!pages_.empty() || report_.PrintFirstPageHeader)) {
        std::optional<Fragment> content = printer_.print(*header, report_.Page.printableWidth());
        if (content) {
            put(*content, y_);
            y_ += content->height;
        }
        BandPrinter::after(*header, content.has_value());
    }
}

void Layout::closePage(bool last)
{
    Band* footer = report_.PageFooter();
    if (footer && (!last || report_.PrintLastPageFooter)) {
        std::optional<Fragment> content = printer_.print(*footer, report_.Page.printableWidth());
        if (content)
            put(*content, report_.Page.PaperHeight - report_.Page.MarginBottom - footer->Height);
        BandPrinter::after(*footer, content.has_value());
    }
    pages_.push_back(std::move(current_));
    pageOpen_ = false;
}

double Layout::bodyBottom() const
{
    const Band* footer = report_.PageFooter();
    return report_.Page.PaperHeight - report_.Page.MarginBottom - (footer ? footer->Height : 0);
}

double Layout::bodyHeight() const
{
    const Band* header = report_.PageHeader();
    return bodyBottom() - report_.Page.MarginTop - (header ? header->Height : 0);
}

}  // namespace report
