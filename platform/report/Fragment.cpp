#include "report/Fragment.h"

namespace report {

void Fragment::append(Fragment other, double dx, double dy)
{
    for (PageItem& item : other.items) {
        translate(item, dx, dy);
        items.push_back(std::move(item));
    }
    for (PageNumberItem& number : other.pageNumbers) {
        number.item.box.left += dx;
        number.item.box.top += dy;
        pageNumbers.push_back(std::move(number));
    }
    for (double cut : other.cuts)
        cuts.push_back(cut + dy);
    for (const auto& [top, bottom] : other.keepTogether)
        keepTogether.emplace_back(top + dy, bottom + dy);
}

}  // namespace report
