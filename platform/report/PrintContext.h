#pragma once

#include "rtl/DateTime.h"

namespace report {

class TextMetrics;

/// What a component needs to know to measure itself while a band prints.
struct PrintContext {
    const TextMetrics& metrics;
    /// The moment the report run started: its print date and time.
    rtl::TDateTime printMoment = 0;
    /// Width of the band being printed (the printable width of the page, or a sub-report's).
    double bandWidth = 0;
};

}  // namespace report
