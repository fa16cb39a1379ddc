#include "report/Line.h"

namespace report {

Fragment Line::content(const PrintContext&, double height) const
{
    const double half = mmFromPoints(Weight) / 2;
    LineItem line{0, 0, 0, 0, Weight, Colour};
    switch (LinePosition) {
    case Position::Top:
    case Position::Bottom:
    case Position::HorizontalMiddle: {
        const double y = LinePosition == Position::Top      ? half
                         : LinePosition == Position::Bottom ? height - half
                                                            : height / 2;
        line = {0, y, Width, y, Weight, Colour};
        break;
    }
    case Position::Left:
    case Position::Right:
    case Position::VerticalMiddle: {
        const double x = LinePosition == Position::Left    ? half
                         : LinePosition == Position::Right ? Width - half
                                                           : Width / 2;
        line = {x, 0, x, height, Weight, Colour};
        break;
    }
    }
    Fragment fragment;
    fragment.height = height;
    fragment.items.push_back(line);
    return fragment;
}

}  // namespace report
