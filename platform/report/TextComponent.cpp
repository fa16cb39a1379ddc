#include "report/TextComponent.h"

#include "report/TextMetrics.h"

#include <algorithm>

namespace report {

namespace {

// The longest beginning of text that fits in width.
QString fitting(const QString& text, double width, const FontStyle& font, const TextMetrics& metrics)
{
    if (metrics.width(text, font) <= width + 1e-9)
        return text;
    double used = 0;
    qsizetype count = 0;
    for (; count < text.size(); ++count) {
        used += metrics.width(text.mid(count, 1), font);
        if (used > width + 1e-9)
            break;
    }
    return text.left(count);
}

}  // namespace

TextItem TextComponent::place(const PrintContext& context, const QString& whole, double height) const
{
    const QString text = !AutoSize && TextAlignment == Alignment::Left
                             ? fitting(whole, Width, Font, context.metrics)
                             : whole;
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
        // A text that grew past the band's right edge (a caption in a wider font than the one it
        // was designed for) moves back onto the band rather than off the paper.
        if (TextAlignment == Alignment::Left && Left + width > context.bandWidth)
            left = std::max(-Left, context.bandWidth - width - Left);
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
