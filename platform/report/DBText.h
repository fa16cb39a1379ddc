#pragma once

#include "report/TextComponent.h"

namespace report {

class Pipeline;

/// A field of the current row of a pipeline, formatted by DisplayFormat (see formatValue).
class DBText : public TextComponent {
public:
    using TextComponent::TextComponent;
    /// The pipeline read: the report's own, or the parent report's for a sub-report's master
    /// fields. Not owned.
    Pipeline* DataPipeline = nullptr;
    QString DataField;
    QString DisplayFormat;
    QString text(const PrintContext& context) const override;
};

}  // namespace report
