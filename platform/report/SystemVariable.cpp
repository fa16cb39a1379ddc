#include "report/SystemVariable.h"

#include "rtl/FormatDateTime.h"

namespace report {

QString SystemVariable::text(const PrintContext& context) const
{
    switch (VarType) {
    case Kind::PrintDateTime:
        return DisplayFormat.isEmpty() ? rtl::DateTimeToStr(context.printMoment)
                                       : rtl::FormatDateTime(DisplayFormat, context.printMoment);
    case Kind::PrintDate:
        return DisplayFormat.isEmpty() ? rtl::DateToStr(context.printMoment)
                                       : rtl::FormatDateTime(DisplayFormat, context.printMoment);
    case Kind::PrintTime:
        return rtl::FormatDateTime(DisplayFormat.isEmpty() ? QStringLiteral("hh:nn:ss") : DisplayFormat,
                                   context.printMoment);
    case Kind::PageNumber:
        return {};
    }
    return {};
}

Fragment SystemVariable::content(const PrintContext& context, double height) const
{
    if (VarType != Kind::PageNumber)
        return TextComponent::content(context, height);
    // The page is known only when the band is placed; the box keeps its designed width.
    Fragment fragment;
    fragment.height = height;
    TextItem item{{0, 0, Width, height}, QString(), Font, FontColour, TextAlignment};
    if (AlignToBand)
        item.box.left = TextAlignment == Alignment::Left     ? -Left
                        : TextAlignment == Alignment::Center ? (context.bandWidth - Width) / 2 - Left
                                                             : context.bandWidth - Width - Left;
    fragment.pageNumbers.push_back({item, DisplayFormat.isEmpty() ? QStringLiteral("0") : DisplayFormat});
    return fragment;
}

}  // namespace report
