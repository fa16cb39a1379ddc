#include "report/BuilderReport.h"

#include "report/PrintDialog.h"
#include "report/ReportError.h"

#include "vcl/GlobalPrinter.h"

namespace report {

BuilderReport::BuilderReport() : Clock(&rtl::Now) {}

DeviceOutcome BuilderReport::PrintToDevices()
{
    if (DeviceType.compare(QLatin1String("Screen"), Qt::CaseInsensitive) == 0) {
        screen_ = std::make_unique<Layout>(*this, metrics_, Clock());
        if (OnScreenRun)
            OnScreenRun(*screen_);
        return {DeviceOutcome::Target::Screen, DeviceType, 0};
    }
    if (DeviceType.compare(QLatin1String("Printer"), Qt::CaseInsensitive) != 0)
        throw ReportError(QStringLiteral("Dispositivo de impressão desconhecido: \"%1\"").arg(DeviceType));
    if (screen_)
        screen_->run();
    Layout layout(*this, metrics_, Clock());
    return printToPrinter(layout, metrics_, PrinterJobName, vcl::Printer().Copies());
}

DeviceOutcome BuilderReport::Print()
{
    if (DeviceType.compare(QLatin1String("Printer"), Qt::CaseInsensitive) != 0)
        return PrintToDevices();
    PrintDialog dialog;
    dialog.Title = PrinterJobName;
    // The pages of a finished screen run bound the range; a report not laid out yet leaves it open.
    if (screen_ && screen_->finished())
        dialog.MaxPage = screen_->pageCount();
    if (!dialog.Execute())
        return {DeviceOutcome::Target::Nothing, {}, 0};
    if (screen_)
        screen_->run();
    Layout layout(*this, metrics_, Clock());
    return printToPrinter(layout, metrics_, PrinterJobName, dialog.Copies, dialog.First(), dialog.Last());
}

}  // namespace report
