#pragma once

#include "report/Component.h"

namespace report {

/// A component that prints one line of text in its box: labels, fields, system variables and
/// sums share how that line is placed.
class TextComponent : public Component {
public:
    using Component::Component;

    FontStyle Font;
    Rgb FontColour = kBlack;
    Alignment TextAlignment = Alignment::Left;
    /// The box takes the width of the text; the edge the alignment names stays where it is (a
    /// left-aligned text that would pass the band's right edge ends there instead).
    /// Otherwise a left-aligned text that is wider than its box is cut after the last character
    /// that fits, as the box clips it; a centred or right-aligned one (an amount, say) is never
    /// cut, so no digit is lost.
    bool AutoSize = false;
    /// The box is placed against the band's left edge, centre or right edge by the alignment,
    /// whatever Left says.
    bool AlignToBand = false;

    /// The text to print now.
    virtual QString text(const PrintContext& context) const = 0;
    Fragment content(const PrintContext& context, double height) const override;

protected:
    /// The line's item for text, placed by the alignment rules above.
    TextItem place(const PrintContext& context, const QString& whole, double height) const;
};

}  // namespace report
