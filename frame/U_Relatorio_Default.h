#pragma once

#include "report/QuickRep.h"

namespace report {
class Band;
class Image;
class Label;
class Line;
class SystemVariable;
}

namespace vcl {
class Application;
}

/// The base of the library's report pages: an A4 page whose header carries the company's logo
/// and the report's title, and whose footer carries the system's name, the moment of issue and
/// the page number, on every page the first and last included. The logo is loaded before the
/// first printing or preview of the page object, once, and a failure to load it never stops the
/// report. A derived report sets the title, adds its bands and data, and may switch the logo off
/// by disabling QRImage1.
class TF_Relatorio_Default : public report::QuickRep {
public:
    /// owner: the application the preview window opens in.
    explicit TF_Relatorio_Default(vcl::Application& owner);

    report::Band* QRBand2 = nullptr;
    report::Band* QRBand4 = nullptr;
    report::Image* QRImage1 = nullptr;
    report::Label* QRLabel1 = nullptr;
    report::Line* QRShape1 = nullptr;
    report::Line* QRShape2 = nullptr;
    report::Label* QRLabel4 = nullptr;
    report::Label* QRLabel5 = nullptr;
    report::SystemVariable* QRSysData1 = nullptr;
    report::Label* QRLabel6 = nullptr;
    report::SystemVariable* QRSysData2 = nullptr;

    /// The report's before-print event: loads the logo; PrintReport is left as it is. A derived
    /// report that binds its own handler calls this one from it.
    void F_Relatorio_DefaultBeforePrint(report::Report& Sender, bool& PrintReport);

private:
    void CarregaLogotipo();
};
