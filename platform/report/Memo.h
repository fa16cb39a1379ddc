#pragma once

#include "report/Component.h"

#include <QStringList>

namespace report {

class Pipeline;

/// Text on several lines: its own Text, or a field of a pipeline when DataField is set. Lines
/// break at line feeds and where the box's width is full.
class Memo : public Component {
public:
    enum class Wrap {
        Words,     ///< between words; a word longer than the box breaks where the box is full
        Anywhere,  ///< at any character
    };
    using Component::Component;

    QString Text;
    Pipeline* DataPipeline = nullptr;  ///< not owned
    QString DataField;
    FontStyle Font;
    Rgb FontColour = kBlack;
    Alignment TextAlignment = Alignment::Left;
    Wrap WordWrap = Wrap::Words;
    /// Grows downwards to show every line (and never shrinks below Height); otherwise the lines
    /// that fit in Height print.
    bool Stretch = false;

    /// The lines the text breaks into at width millimetres.
    QStringList lines(const PrintContext& context) const;
    Fragment content(const PrintContext& context, double height) const override;

private:
    QString currentText() const;
};

}  // namespace report
