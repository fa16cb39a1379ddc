#include "report/BuilderReport.h"

#include "report/ReportError.h"

#include "vcl/GlobalPrinter.h"

namespace report {

BuilderReport::BuilderReport() : Clock(&rtl::Now) {}

DeviceOutcome BuilderReport::PrintToDevices()
{
    if (DeviceType.compare(QLatin1String("Screen"), Qt::CaseInsensitive) == 0) {
        screen_ = std::make_unique<Layout>(*this, metrics_, Clock());
        return {DeviceOutcome::Target::Screen, DeviceType, 0};
    }
    if (DeviceType.compare(QLatin1String("Printer"), Qt::CaseInsensitive) != 0)
        throw ReportError(QStringLiteral("Dispositivo de impressão desconhecido: \"%1\"").arg(DeviceType));
    if (screen_)
        screen_->run();
    Layout layout(*this, metrics_, Clock());
    return printToPrinter(layout, metrics_, PrinterJobName, vcl::Printer().Copies());
}

}  // namespace report
