#include "report/BandPrinter.h"

#include "report/Band.h"
#include "report/Region.h"
#include "report/SubReport.h"
#include "report/Traversal.h"

#include <algorithm>
#include <map>

namespace report {
namespace {

bool shows(const Component& component)
{
    return component.Visible && component.Enabled;
}

// A shape, line or other single component that takes its height from its band once the band's
// height is known; a region or sub-report that stretches with its band still grows it first.
bool followsBand(const Component& component)
{
    return component.StretchWithParent && !dynamic_cast<const Region*>(&component)
           && !dynamic_cast<const SubReport*>(&component);
}

}  // namespace

BandPrinter::BandPrinter(const TextMetrics& metrics, rtl::TDateTime printMoment)
    : metrics_(metrics), printMoment_(printMoment)
{
}

std::optional<Fragment> BandPrinter::print(Band& band, double width)
{
    if (band.kind() == BandKind::Child && !(band.ParentBand && printed_[band.ParentBand]))
        return std::nullopt;
    if (band.BeforePrint)
        band.BeforePrint(band);
    printed_[&band] = band.Visible;
    if (!band.Visible)
        return std::nullopt;
    Arranged arranged = arrange(band, 0, 0, band.Height, band.Stretch, width, band.Stretch && band.ShrinkToContent);
    if (!band.Stretch)
        arranged.fragment.cuts.clear();
    return std::move(arranged.fragment);
}

void BandPrinter::after(Band& band, bool printed)
{
    if (band.AfterPrint)
        band.AfterPrint(band, printed);
}

BandPrinter::Arranged BandPrinter::arrange(const ComponentList& list, double originLeft, double originTop,
                                           double designHeight, bool grows, double width, bool shrinks)
{
    struct Placed {
        Component* component;
        double left, designTop, top, height;
        Fragment content;
    };
    std::vector<Placed> placed;
    const PrintContext context{metrics_, printMoment_, width};

    for (const auto& owned : list.components()) {
        Component* c = owned.get();
        if (!shows(*c))
            continue;
        if (c->OnPrint) {
            c->OnPrint(*c);
            if (!shows(*c))
                continue;
        }
        Placed p{c, c->Left - originLeft, c->Top - originTop, c->Top - originTop, c->Height, {}};
        if (c->ShiftRelativeTo) {
            const auto anchor = std::find_if(placed.begin(), placed.end(),
                                             [&](const Placed& q) { return q.component == c->ShiftRelativeTo; });
            if (anchor != placed.end())
                p.top += anchor->top + anchor->height - (anchor->designTop + anchor->component->Height);
        }
        if (auto* region = dynamic_cast<Region*>(c)) {
            // Its components keep their place relative to it wherever it is now.
            Arranged inner = arrange(*region, region->designLeft(), region->designTop(), c->Height, region->Stretch,
                                     width);
            p.content = std::move(inner.fragment);
            p.height = p.content.height;
        } else if (auto* sub = dynamic_cast<SubReport*>(c)) {
            p.content = subReport(*sub);
            p.height = p.content.height;
        } else if (!followsBand(*c)) {
            p.content = c->content(context, c->Height);
            p.height = std::max(c->Height, p.content.height);
        }
        placed.push_back(std::move(p));
    }

    double designBottom = 0;
    double finalBottom = 0;
    for (const Placed& p : placed) {
        if (followsBand(*p.component))
            continue;
        designBottom = std::max(designBottom, p.designTop + p.component->Height);
        finalBottom = std::max(finalBottom, p.top + p.height);
    }
    Arranged arranged;
    arranged.growth = std::max(0.0, finalBottom - designBottom);
    const double height = shrinks ? finalBottom : designHeight + (grows ? arranged.growth : 0);

    for (Placed& p : placed) {
        if (followsBand(*p.component))
            p.content = p.component->content(context, p.component->Height + height - designHeight);
        arranged.fragment.append(std::move(p.content), p.left, p.top);
    }
    arranged.fragment.height = height;
    return arranged;
}

Fragment BandPrinter::subReport(SubReport& subReport)
{
    Fragment stacked;
    std::map<const Group*, double> keepStarts;
    auto steps = traverse(subReport.Report());
    while (steps.next()) {
        const BandStep step = steps.value();
        if (step.keepTogetherStart)
            keepStarts[step.keepTogetherStart] = stacked.height;
        std::optional<Fragment> band = print(*step.band, subReport.Width);
        if (band) {
            if (stacked.height > 0)
                stacked.cuts.push_back(stacked.height);
            const double height = band->height;
            stacked.append(std::move(*band), 0, stacked.height);
            stacked.height += height;
        }
        after(*step.band, band.has_value());
        if (step.keepTogetherEnd)
            stacked.keepTogether.emplace_back(keepStarts[step.keepTogetherEnd], stacked.height);
    }
    return stacked;
}

}  // namespace report
