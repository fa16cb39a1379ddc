#include "report/Report.h"

namespace report {

Band& Report::addPageHeader(const QString& name, double height)
{
    pageHeader_ = std::make_unique<Band>(BandKind::PageHeader, name, height);
    return *pageHeader_;
}

Band& Report::addPageFooter(const QString& name, double height)
{
    pageFooter_ = std::make_unique<Band>(BandKind::PageFooter, name, height);
    return *pageFooter_;
}

}  // namespace report
