#include "host/ViewCommand.h"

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

namespace {

int run(const Arguments& arguments)
{
    vcl::Application application(QStringLiteral("zemar-host"));
    showReportArchive(application, arguments.Positional().constFirst());
    return 0;
}

}  // namespace

const Command& viewCommand()
{
    static const Command command{QStringLiteral("view"), QStringLiteral("view FILE.raf"), {}, 1, 1, Display::Needed, run};
    return command;
}

}  // namespace host
