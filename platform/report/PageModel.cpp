#include "report/PageModel.h"

#include <algorithm>

namespace report {
namespace {

void move(RectMm& box, double dx, double dy)
{
    box.left += dx;
    box.top += dy;
}

}  // namespace

void translate(PageItem& item, double dx, double dy)
{
    std::visit(
        [&](auto& it) {
            if constexpr (std::is_same_v<std::decay_t<decltype(it)>, LineItem>) {
                it.x1 += dx;
                it.x2 += dx;
                it.y1 += dy;
                it.y2 += dy;
            } else {
                move(it.box, dx, dy);
            }
        },
        item);
}

double itemTop(const PageItem& item)
{
    return std::visit(
        [](const auto& it) {
            if constexpr (std::is_same_v<std::decay_t<decltype(it)>, LineItem>)
                return std::min(it.y1, it.y2) - (it.y1 == it.y2 ? mmFromPoints(it.weight) / 2 : 0);
            else
                return it.box.top;
        },
        item);
}

double itemBottom(const PageItem& item)
{
    return std::visit(
        [](const auto& it) {
            if constexpr (std::is_same_v<std::decay_t<decltype(it)>, LineItem>)
                return std::max(it.y1, it.y2) + (it.y1 == it.y2 ? mmFromPoints(it.weight) / 2 : 0);
            else
                return it.box.bottom();
        },
        item);
}

double mmFromPoints(double points)
{
    return points * 25.4 / 72.0;
}

}  // namespace report
