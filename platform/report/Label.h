#pragma once

#include "report/TextComponent.h"

namespace report {

/// A fixed text.
class Label : public TextComponent {
public:
    using TextComponent::TextComponent;
    QString Caption;
    QString text(const PrintContext&) const override { return Caption; }
};

}  // namespace report
