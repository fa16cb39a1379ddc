#pragma once

#include "report/Component.h"
#include "report/ReportBody.h"

namespace report {

/// A report printed inside a band of its parent, on the parent's pages: its own pipeline,
/// title, groups, detail and summary, stacked from the component's top and as wide as the
/// component. Its fields may read the parent's pipeline (the parent's current row).
class SubReport : public Component {
public:
    using Component::Component;
    ReportBody& Report() { return body_; }
    /// Nothing of its own: layout prints its report.
    Fragment content(const PrintContext&, double height) const override;

private:
    ReportBody body_;
};

}  // namespace report
