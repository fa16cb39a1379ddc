#pragma once

#include "report/Component.h"

#include <memory>
#include <vector>

namespace report {

/// The components a band or a region holds, in printing (and drawing) order; it owns them.
class ComponentList {
public:
    /// Creates a component of kind T named name at bounds (millimetres from the band's top
    /// left corner) and returns it for its properties to be set.
    template <typename T>
    T& add(const QString& name, const RectMm& bounds)
    {
        auto component = std::make_unique<T>(name, bounds);
        T& added = *component;
        components_.push_back(std::move(component));
        return added;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace report
