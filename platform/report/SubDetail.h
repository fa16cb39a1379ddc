#pragma once

#include "report/Band.h"

#include <memory>

namespace report {

class Pipeline;

/// A detail band with a data set of its own, printed after its master band each time the master
/// prints: its header, one detail per row of its pipeline, its footer.
class SubDetail {
public:
    SubDetail(QString name, Band* master, double height);

    Band* Master;
    Pipeline* DataPipeline = nullptr;  ///< not owned; null prints the detail once
    /// Without rows, false prints nothing at all; true prints the header and the footer.
    bool PrintIfEmpty = false;

    Band& Detail() { return detail_; }
    Band* Header() { return header_.get(); }
    Band* Footer() { return footer_.get(); }
    Band& addHeader(const QString& name, double height);
    Band& addFooter(const QString& name, double height);

private:
    Band detail_;
    std::unique_ptr<Band> header_;
    std::unique_ptr<Band> footer_;
};

}  // namespace report
