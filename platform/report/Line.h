#pragma once

#include "report/Component.h"

namespace report {

/// A straight line along one edge (or the middle) of the component's box, drawn inside it.
class Line : public Component {
public:
    enum class Position { Top, Bottom, Left, Right, HorizontalMiddle, VerticalMiddle };
    using Component::Component;
    Position LinePosition = Position::Top;
    double Weight = 0.75;  ///< points
    Rgb Colour = kBlack;
    Fragment content(const PrintContext& context, double height) const override;
};

}  // namespace report
