#pragma once

#include "report/Component.h"

namespace report {

/// A small black box, ticked when Checked.
class CheckBox : public Component {
public:
    using Component::Component;
    bool Checked = false;
    Fragment content(const PrintContext& context, double height) const override;
};

}  // namespace report
