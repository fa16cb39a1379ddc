#pragma once

#include "report/DeviceOutput.h"
#include "report/Layout.h"
#include "report/Report.h"
#include "report/TextComponent.h"
#include "report/TextMetrics.h"

#include <QPointer>
#include <functional>
#include <memory>

namespace vcl {
class Application;
}

namespace report {

/// The report page of the QuickReport kind: the band model with the page's own ways of saying
/// things: sizes in its Units, a base font that new text components take, bands by type,
/// sub-details with their own data sets, child bands, and Print with a number of copies. Its
/// Options of the original map to PrintFirstPageHeader and PrintLastPageFooter, its masks to
/// DBText::DisplayFormat, its system data to SystemVariable.
class QuickRep : public Report {
public:
    enum class Units { MM, Inches, Pixels };
    enum class BandType { rbTitle, rbPageHeader, rbDetail, rbPageFooter, rbSummary };

    /// owner: the application whose form list the preview window joins (see Preview).
    explicit QuickRep(vcl::Application* owner = nullptr);
    /// Closes a preview window of the page still open.
    ~QuickRep() override;

    /// The unit of the sizes given to setPage and the add functions. Millimetres by default.
    Units ReportUnits = Units::MM;
    /// The font new text components take. Arial 10 by default.
    FontStyle Font;
    /// Sets of pages Print gives. 1 by default.
    int Copies = 1;
    /// Name of the job in the printer queue.
    QString ReportTitle;
    /// The print moment of a run; the machine's clock by default, fixed by tests.
    std::function<rtl::TDateTime()> Clock;

    /// A size in ReportUnits as millimetres.
    double toMm(double value) const;
    /// Paper and margins, in ReportUnits.
    void setPage(double width, double length, double top, double bottom, double left, double right);

    /// Creates (or replaces) the band of type, height in ReportUnits.
    Band& addBand(BandType type, const QString& name, double height);
    /// A text component of kind T in band at (left, top, width, height) in ReportUnits, in the
    /// base font.
    template <typename T>
    T& addText(ComponentList& band, const QString& name, double left, double top, double width, double height)
    {
        T& component = band.add<T>(name, RectMm{toMm(left), toMm(top), toMm(width), toMm(height)});
        component.Font = Font;
        return component;
    }

    /// Lays the report out for a preview: pages come as they are asked for.
    std::unique_ptr<Layout> Prepare();
    /// Prints every page Copies times on the global printer (or into its file).
    DeviceOutcome Print();
    /// Shows the report in the standard preview window (createStandardPreview), created in the
    /// owner's application: modal, released when closed. When the dialog provider is unattended
    /// nobody could close it, so it is shown without waiting and Preview returns at once. Throws
    /// ReportError when the page has no owner; errors of the first page come through.
    void Preview();

    const TextMetrics& Metrics() const { return metrics_; }

private:
    vcl::Application* owner_;
    QPointer<QObject> preview_;  // the preview window while it is open
    TextMetrics metrics_;
};

}  // namespace report
