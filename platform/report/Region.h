#pragma once

#include "report/ComponentList.h"

namespace report {

/// A frame round components that belong together: they move with it, and with Stretch it grows
/// by as much as they grow. Its components are given in band coordinates, where they lie while
/// the region is at its designed place; moving the region (a handler changing Top) moves them.
class Region : public Component, public ComponentList {
public:
    Region(QString name, const RectMm& bounds);
    bool Stretch = false;
    /// Where the region was designed; its components' positions are relative to this.
    double designLeft() const { return designLeft_; }
    double designTop() const { return designTop_; }
    /// Nothing of its own: layout arranges its components.
    Fragment content(const PrintContext&, double height) const override;

private:
    double designLeft_;
    double designTop_;
};

}  // namespace report
