#include "host/ViewCommand.h"

#include "host/Console.h"
#include "report/Archive.h"
#include "report/PageList.h"
#include "report/StandardPreview.h"
#include "report/TextMetrics.h"
#include "rtl/Exception.h"
#include "vcl/Application.h"
#include "vcl/Form.h"

#include <QFileInfo>
#include <QPointer>

namespace host {

QString viewUsage()
{
    return QStringLiteral("view FILE.raf");
}

void showReportArchive(vcl::Application& application, const QString& file)
{
    // Read whole before any window: a damaged file shows nothing at all.
    report::PageList source(report::loadArchive(file));
    report::TextMetrics metrics;
    const QPointer<vcl::Form> preview =
        report::createStandardPreview(application, source, metrics, QFileInfo(file).fileName());
    preview->ShowModal();
    // Closed, it released itself; it goes now, while the pages it shows are still here.
    delete preview.data();
}

int runViewCommand(const QStringList& arguments)
{
    if (arguments.size() != 1 || arguments.first().startsWith(QLatin1String("--"))) {
        writeErr(QStringLiteral("usage: zemar-host ") + viewUsage() + QLatin1Char('\n'));
        return 2;
    }
    vcl::Application application(QStringLiteral("zemar-host"));
    try {
        showReportArchive(application, arguments.first());
    } catch (const rtl::Exception& error) {
        writeErr(error.message() + QLatin1Char('\n'));
        return 1;
    }
    return 0;
}

}  // namespace host
