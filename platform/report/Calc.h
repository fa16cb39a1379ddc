#pragma once

#include "report/TextComponent.h"

namespace report {

class Group;
class Pipeline;

/// A running sum of a field over the rows of its report printed since it was last reset: at
/// the start of the report and, with ResetGroup, at each new group of that group.
class Calc : public TextComponent {
public:
    using TextComponent::TextComponent;
    /// The pipeline summed; its report's own when null. Not owned.
    Pipeline* DataPipeline = nullptr;
    QString DataField;
    QString DisplayFormat;
    Group* ResetGroup = nullptr;

    double value() const { return sum_; }
    void reset() { sum_ = 0; }
    /// Adds the field of the pipeline's current row (null adds nothing).
    void accumulate(const Pipeline& reportPipeline);
    QString text(const PrintContext& context) const override;

private:
    double sum_ = 0;
};

}  // namespace report
