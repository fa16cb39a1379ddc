#pragma once

#include "host/CommandLine.h"

namespace vcl { class Application; }

namespace host {

/// Reads the report archive file and shows its pages in the report preview window of
/// application, modally, titled with the file's name; the window is gone when this returns.
/// Throws rtl::Exception, before any window shows, for a file that cannot be read, is damaged or
/// is no report archive.
void showReportArchive(vcl::Application& application, const QString& file);

/// `view FILE.raf`: opens a report saved as an archive in the report preview window, where it
/// can be read, printed or saved again as PDF, and returns when the window is closed. A file
/// that cannot be read, is damaged or is no report archive shows nothing: its reason goes to
/// the standard error. Needs a display. Exit status: 0, 1 for a file that cannot be shown, 2 for
/// bad usage.
const Command& viewCommand();

}  // namespace host
