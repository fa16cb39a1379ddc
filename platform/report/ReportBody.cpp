#include "report/ReportBody.h"

namespace report {

Band& ReportBody::addTitle(const QString& name, double height)
{
    title_ = std::make_unique<Band>(BandKind::Title, name, height);
    return *title_;
}

Band& ReportBody::addDetail(const QString& name, double height)
{
    detail_ = std::make_unique<Band>(BandKind::Detail, name, height);
    return *detail_;
}

Band& ReportBody::addSummary(const QString& name, double height)
{
    summary_ = std::make_unique<Band>(BandKind::Summary, name, height);
    return *summary_;
}

Group& ReportBody::addGroup(const QString& name, const QString& breakField)
{
    groups_.push_back(std::make_unique<Group>(name, breakField));
    return *groups_.back();
}

Band& ReportBody::addChild(const QString& name, double height, Band* parent)
{
    children_.push_back(std::make_unique<Band>(BandKind::Child, name, height));
    children_.back()->ParentBand = parent;
    return *children_.back();
}

SubDetail& ReportBody::addSubDetail(const QString& name, double height, Band* master)
{
    subDetails_.push_back(std::make_unique<SubDetail>(name, master, height));
    return *subDetails_.back();
}

std::vector<Band*> ReportBody::bands() const
{
    std::vector<Band*> all;
    for (Band* band : {title_.get(), detail_.get(), summary_.get()})
        if (band)
            all.push_back(band);
    for (const auto& group : groups_) {
        all.push_back(&group->Header());
        all.push_back(&group->Footer());
    }
    for (const auto& child : children_)
        all.push_back(child.get());
    for (const auto& sub : subDetails_) {
        all.push_back(&sub->Detail());
        for (Band* band : {sub->Header(), sub->Footer()})
            if (band)
                all.push_back(band);
    }
    return all;
}

}  // namespace report
