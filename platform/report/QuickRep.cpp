#include "report/QuickRep.h"

#include "report/ReportError.h"
#include "report/StandardPreview.h"
#include "report/Units.h"

#include "vcl/Application.h"
#include "vcl/DialogProvider.h"
#include "vcl/Form.h"

namespace report {

QuickRep::QuickRep(vcl::Application* owner) : Clock(&rtl::Now), owner_(owner)
{
    Page = PageSetup{210, 297, 10, 10, 10, 10};
}

QuickRep::~QuickRep()
{
    delete preview_.data();
}

double QuickRep::toMm(double value) const
{
    switch (ReportUnits) {
    case Units::MM: return value;
    case Units::Inches: return value * 25.4;
    case Units::Pixels: return mmFromPixels(value);
    }
    return value;
}

void QuickRep::setPage(double width, double length, double top, double bottom, double left, double right)
{
    Page = PageSetup{toMm(width), toMm(length), toMm(top), toMm(bottom), toMm(left), toMm(right)};
}

Band& QuickRep::addBand(BandType type, const QString& name, double height)
{
    const double mm = toMm(height);
    switch (type) {
    case BandType::rbTitle: return addTitle(name, mm);
    case BandType::rbPageHeader: return addPageHeader(name, mm);
    case BandType::rbDetail: return addDetail(name, mm);
    case BandType::rbPageFooter: return addPageFooter(name, mm);
    case BandType::rbSummary: return addSummary(name, mm);
    }
    return addDetail(name, mm);
}

std::unique_ptr<Layout> QuickRep::Prepare()
{
    return std::make_unique<Layout>(*this, metrics_, Clock());
}

DeviceOutcome QuickRep::Print()
{
    Layout layout(*this, metrics_, Clock());
    return printToPrinter(layout, metrics_, ReportTitle, Copies);
}

void QuickRep::Preview()
{
    if (!owner_)
        throw ReportError(QStringLiteral("O relatório não pertence a nenhuma aplicação para ser visualizado."));
    vcl::Form* preview = createStandardPreview(*owner_, *this);
    preview_ = preview;
    if (vcl::DialogProvider::instance().Unattended()) {
        preview->Show();
        return;
    }
    preview->ShowModal();
}

}  // namespace report
