#pragma once

#include "report/Band.h"
#include "report/Group.h"
#include "report/SubDetail.h"

#include <memory>
#include <vector>

namespace report {

class Pipeline;

/// What a report and a sub-report have alike: a pipeline and the bands printed from it, title,
/// groups (outermost first), detail, summary, child bands and sub-details. It owns its bands.
class ReportBody {
public:
    ReportBody() = default;
    virtual ~ReportBody() = default;
    ReportBody(const ReportBody&) = delete;
    ReportBody& operator=(const ReportBody&) = delete;

    /// Not owned. Without one the detail prints once.
    Pipeline* DataPipeline = nullptr;

    /// Each creates its band (replacing one created before) and returns it.
    Band& addTitle(const QString& name, double height);
    Band& addDetail(const QString& name, double height);
    Band& addSummary(const QString& name, double height);
    /// A group inside the groups added before it.
    Group& addGroup(const QString& name, const QString& breakField);
    /// A band printed right after parent each time parent prints.
    Band& addChild(const QString& name, double height, Band* parent);
    /// A detail with its own data set printed after master each time master prints.
    SubDetail& addSubDetail(const QString& name, double height, Band* master);

    Band* Title() const { return title_.get(); }
    Band* Detail() const { return detail_.get(); }
    Band* Summary() const { return summary_.get(); }
    const std::vector<std::unique_ptr<Group>>& Groups() const { return groups_; }
    const std::vector<std::unique_ptr<Band>>& ChildBands() const { return children_; }
    const std::vector<std::unique_ptr<SubDetail>>& SubDetails() const { return subDetails_; }

    /// Every band of the body, for walks over its components.
    std::vector<Band*> bands() const;

private:
    std::unique_ptr<Band> title_;
    std::unique_ptr<Band> detail_;
    std::unique_ptr<Band> summary_;
    std::vector<std::unique_ptr<Group>> groups_;
    std::vector<std::unique_ptr<Band>> children_;
    std::vector<std::unique_ptr<SubDetail>> subDetails_;
};

}  // namespace report
