#include "report/Region.h"

namespace report {

Region::Region(QString name, const RectMm& bounds)
    : Component(std::move(name), bounds), designLeft_(bounds.left), designTop_(bounds.top)
{
}

Fragment Region::content(const PrintContext&, double height) const
{
    Fragment fragment;
    fragment.height = height;
    return fragment;
}

}  // namespace report
