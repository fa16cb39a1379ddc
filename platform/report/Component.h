#pragma once

#include "report/Fragment.h"
#include "report/PrintContext.h"

#include <QString>
#include <functional>

namespace report {

/// Anything placed in a band. Positions and sizes are millimetres from the band's top left
/// corner (also for components inside a region). Every property is plain data that a handler
/// may change while the report prints; a change holds until a handler changes it again.
class Component {
public:
    Component(QString name, const RectMm& bounds);
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    QString Name;
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
    /// Invisible or disabled components print nothing and take no room.
    bool Visible = true;
    bool Enabled = true;
    /// Free for the report's own use, as every component of the original carried one.
    int Tag = 0;
    /// Grows downwards by as much as the band (or region) it lies in grows.
    bool StretchWithParent = false;
    /// Moves down by as much as this component (printed earlier in the same band) grows or
    /// moves; null: stays where it is.
    Component* ShiftRelativeTo = nullptr;
    /// Runs each time the component is about to print, before it is measured.
    std::function<void(Component&)> OnPrint;

    void setWidthPixels(double pixels);  ///< Width from screen pixels at 96 per inch
    void setTopPixels(double pixels);    ///< Top from screen pixels at 96 per inch

    /// The component's items relative to its own top left corner, measured at height (its
    /// Height, or more when it stretches with its parent). A component that stretches returns a
    /// fragment taller than height.
    virtual Fragment content(const PrintContext& context, double height) const = 0;
};

}  // namespace report
