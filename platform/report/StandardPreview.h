#pragma once

namespace vcl {
class Application;
class Form;
}  // namespace vcl

#include <QString>

namespace report {

class PageSource;
class QuickRep;
class TextMetrics;

/// Creates the standard preview window of report (QuickRep::Preview) in owner, hidden, and lays
/// out the report's first page in it: a form of class "TQRStandardPreview" in owner's form list
/// like any other, maximised, the page zoomed to fit, with page navigation, zoom, print (the
/// engine's print dialog, then the page's Copies on the printer chosen) and save (the same
/// dialog set to a file, PDF by default). Its viewer is the child report::Viewer "QRPreview",
/// its buttons the tool buttons "Print", "SaveReport" and "Exit". It releases itself when
/// closed; report must outlive it. Errors of the first page come through, the window released.
vcl::Form* createStandardPreview(vcl::Application& owner, QuickRep& report);

/// The same window over pages made elsewhere (a reopened archive), captioned title: prints one
/// copy unless the dialog chooses more. pages and metrics must outlive it.
vcl::Form* createStandardPreview(vcl::Application& owner, PageSource& pages, const TextMetrics& metrics,
                                 const QString& title);

}  // namespace report
