#include "report/TextComponent.h"

#include "report/TextMetrics.h"

namespace report {

TextItem TextComponent::place(const PrintContext& context, const QString& text, double height) const
{
    const double width = AutoSize ? context.metrics.width(text, Font) : Width;
    double left = 0;  // relative to Left
    if (AlignToBand) {
        left = TextAlignment == Alignment::Left     ? -Left
               : TextAlignment == Alignment::Center ? (context.bandWidth - width) / 2 - Left
                                                    : context.bandWidth - width - Left;
    } else if (AutoSize) {
        left = TextAlignment == Alignment::Left     ? 0
               : TextAlignment == Alignment::Center ? (Width - width) / 2
                                                    : Width - width;
    }
    return TextItem{{left, 0, width, height}, text, Font, FontColour, TextAlignment};
}

Fragment TextComponent::content(const PrintContext& context, double height) const
{
    Fragment fragment;
    fragment.height = height;
    fragment.items.push_back(place(context, text(context), height));
    return fragment;
}

}  // namespace report
