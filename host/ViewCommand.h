#pragma once

#include <QString>
#include <QStringList>

namespace vcl { class Application; }

namespace host {

/// Reads the report archive file whole and shows its pages in the report preview window of
/// application, modally, titled with the file's name; the window is gone when this returns.
/// Throws rtl::Exception, before any window shows, for a file that cannot be read, is damaged or
/// is no report archive.
void showReportArchive(vcl::Application& application, const QString& file);

/// `view FILE.raf`: opens a report saved as an archive in the report preview window, where it can
/// be read, printed or saved again as PDF, and returns when the window is closed. A file that
/// cannot be read, is damaged or is no report archive shows nothing: its reason goes to the
/// standard error. Needs the QApplication to exist. Returns the exit status: 0, 1 for a file that
/// cannot be shown, 2 for bad usage (usage printed).
int runViewCommand(const QStringList& arguments);

/// The one-line synopsis of the command.
QString viewUsage();

}  // namespace host
