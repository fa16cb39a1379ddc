#include "report/Shape.h"

namespace report {

Fragment Shape::content(const PrintContext&, double height) const
{
    Fragment fragment;
    fragment.height = height;
    fragment.items.push_back(
        ShapeItem{{0, 0, Width, height}, Kind, Filled, FillColour, Outlined, OutlineColour, OutlineWeight});
    return fragment;
}

}  // namespace report
