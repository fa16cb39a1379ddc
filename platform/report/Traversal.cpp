#include "report/Traversal.h"

#include "report/Calc.h"
#include "report/Pipeline.h"
#include "report/Region.h"
#include "report/ReportBody.h"

namespace report {
namespace {

void collectCalcs(const ComponentList& list, std::vector<Calc*>& calcs)
{
    for (const auto& component : list.components()) {
        if (auto* calc = dynamic_cast<Calc*>(component.get()))
            calcs.push_back(calc);
        else if (auto* region = dynamic_cast<Region*>(component.get()))
            collectCalcs(*region, calcs);
    }
}

std::vector<Calc*> calcsOf(const ReportBody& body)
{
    std::vector<Calc*> calcs;
    for (Band* band : body.bands())
        collectCalcs(*band, calcs);
    return calcs;
}

void resetCalcs(const std::vector<Calc*>& calcs, const Group* group)
{
    for (Calc* calc : calcs)
        if (group == nullptr || calc->ResetGroup == group)
            calc->reset();
}

// A band, then the child bands printed after it (and theirs), then the sub-details whose
// master it is.
Generator<BandStep> withFollowers(ReportBody& body, BandStep step);

Generator<BandStep> subDetail(ReportBody& body, SubDetail& sub)
{
    const bool hasRows = sub.DataPipeline == nullptr || sub.DataPipeline->first();
    if (!hasRows && !sub.PrintIfEmpty)
        co_return;
    if (sub.Header()) {
        auto header = withFollowers(body, {sub.Header()});
        while (header.next())
            co_yield header.value();
    }
    while (hasRows) {
        auto detail = withFollowers(body, {&sub.Detail()});
        while (detail.next())
            co_yield detail.value();
        if (sub.DataPipeline == nullptr || !sub.DataPipeline->next())
            break;
    }
    if (sub.Footer()) {
        auto footer = withFollowers(body, {sub.Footer()});
        while (footer.next())
            co_yield footer.value();
    }
}

Generator<BandStep> withFollowers(ReportBody& body, BandStep step)
{
    Band* band = step.band;
    co_yield step;
    for (const auto& child : body.ChildBands()) {
        if (child->ParentBand != band)
            continue;
        auto followers = withFollowers(body, {child.get()});
        while (followers.next())
            co_yield followers.value();
    }
    for (const auto& sub : body.SubDetails()) {
        if (sub->Master != band)
            continue;
        auto rows = subDetail(body, *sub);
        while (rows.next())
            co_yield rows.value();
    }
}

struct GroupState {
    Group* group;
    rtl::Variant value;
    bool started = false;
};

// The index of the outermost group whose break value differs on the current row, or -1.
int firstBreak(const std::vector<GroupState>& groups, const Pipeline& pipeline)
{
    for (size_t i = 0; i < groups.size(); ++i)
        if (!(pipeline.value(groups[i].group->BreakField) == groups[i].value))
            return int(i);
    return -1;
}

BandStep headerStep(GroupState& state)
{
    Group* group = state.group;
    BandStep step{&group->Header()};
    step.newPage = group->NewPage && state.started;
    step.keepTogetherStart = group->KeepTogether ? group : nullptr;
    state.started = true;
    return step;
}

BandStep footerStep(GroupState& state)
{
    BandStep step{&state.group->Footer()};
    step.keepTogetherEnd = state.group->KeepTogether ? state.group : nullptr;
    return step;
}

}  // namespace

Generator<BandStep> traverse(ReportBody& body)
{
    const std::vector<Calc*> calcs = calcsOf(body);
    resetCalcs(calcs, nullptr);
    Pipeline* pipeline = body.DataPipeline;

    if (body.Title()) {
        auto title = withFollowers(body, {body.Title()});
        while (title.next())
            co_yield title.value();
    }

    std::vector<GroupState> groups;
    for (const auto& group : body.Groups())
        groups.push_back({group.get(), {}});

    if (pipeline == nullptr) {
        if (body.Detail()) {
            auto detail = withFollowers(body, {body.Detail()});
            while (detail.next())
                co_yield detail.value();
        }
    } else if (pipeline->first()) {
        size_t opening = 0;  // groups from this one inwards begin on the current row
        while (true) {
            // Groups that begin together share the one new page the outermost of them asks for.
            bool pageStarted = false;
            for (size_t i = opening; i < groups.size(); ++i) {
                groups[i].value = pipeline->value(groups[i].group->BreakField);
                resetCalcs(calcs, groups[i].group);
                BandStep step = headerStep(groups[i]);
                step.newPage = step.newPage && !pageStarted;
                pageStarted = pageStarted || step.newPage;
                auto header = withFollowers(body, step);
                while (header.next())
                    co_yield header.value();
            }
            for (Calc* calc : calcs)
                calc->accumulate(*pipeline);
            if (body.Detail()) {
                auto detail = withFollowers(body, {body.Detail()});
                while (detail.next())
                    co_yield detail.value();
            }
            if (!pipeline->next())
                break;
            const int broken = firstBreak(groups, *pipeline);
            if (broken < 0) {
                opening = groups.size();
                continue;
            }
            // Footers print on the last row of their group.
            pipeline->prior();
            for (int i = int(groups.size()) - 1; i >= broken; --i) {
                auto footer = withFollowers(body, footerStep(groups[size_t(i)]));
                while (footer.next())
                    co_yield footer.value();
            }
            pipeline->next();
            opening = size_t(broken);
        }
        for (int i = int(groups.size()) - 1; i >= 0; --i) {
            auto footer = withFollowers(body, footerStep(groups[size_t(i)]));
            while (footer.next())
                co_yield footer.value();
        }
    }

    if (body.Summary()) {
        auto summary = withFollowers(body, {body.Summary()});
        while (summary.next())
            co_yield summary.value();
    }
}

}  // namespace report
