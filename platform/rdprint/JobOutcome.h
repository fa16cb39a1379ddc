#pragma once

#include <QString>

namespace rd {

/// What a closed print job produced, as its output reports it.
struct JobOutcome {
    enum class Target {
        Nothing,  ///< nothing left the component (no job, a file target kept as it was, a print
                  ///< the user cancelled)
        Preview,  ///< the preview window was shown; nothing printed from it (yet)
        File,     ///< a file was written whole
        Printer,  ///< the pages were sent to a printer queue
    };
    Target target = Target::Nothing;
    /// The file written (absolute path) or the printer queue (empty: the default printer).
    QString where;
    /// Pages of the job that went out (per copy).
    int pages = 0;
};

}  // namespace rd
