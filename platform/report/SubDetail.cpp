#include "report/SubDetail.h"

namespace report {

SubDetail::SubDetail(QString name, Band* master, double height)
    : Master(master), detail_(BandKind::Detail, std::move(name), height)
{
}

Band& SubDetail::addHeader(const QString& name, double height)
{
    header_ = std::make_unique<Band>(BandKind::GroupHeader, name, height);
    return *header_;
}

Band& SubDetail::addFooter(const QString& name, double height)
{
    footer_ = std::make_unique<Band>(BandKind::GroupFooter, name, height);
    return *footer_;
}

}  // namespace report
