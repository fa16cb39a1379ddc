#pragma once

#include "report/Component.h"

namespace report {

/// A rectangle, rounded rectangle or ellipse filling the component's box.
class Shape : public Component {
public:
    using Component::Component;
    ShapeKind Kind = ShapeKind::Rectangle;
    bool Filled = false;
    Rgb FillColour = kWhite;
    bool Outlined = true;
    Rgb OutlineColour = kBlack;
    double OutlineWeight = 0.75;  ///< points
    Fragment content(const PrintContext& context, double height) const override;
};

}  // namespace report
