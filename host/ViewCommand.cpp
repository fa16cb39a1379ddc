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

namespace host {

QString viewUsage()
{
    return QStringLiteral("view FILE.raf");
}

int runViewCommand(const QStringList& arguments)
{
    if (arguments.size() != 1 || arguments.first().startsWith(QLatin1String("--"))) {
        writeErr(QStringLiteral("usage: zemar-host ") + viewUsage() + QLatin1Char('\n'));
        return 2;
    }
    // Read whole before any window: a damaged file shows nothing at all.
    std::vector<report::Page> pages;
    try {
        pages = report::loadArchive(arguments.first());
    } catch (const rtl::Exception& error) {
        writeErr(error.message() + QLatin1Char('\n'));
        return 1;
    }
    report::PageList source(std::move(pages));
    report::TextMetrics metrics;
    vcl::Application application(QStringLiteral("zemar-host"));
    try {
        vcl::Form* preview = report::createStandardPreview(application, source, metrics,
                                                           QFileInfo(arguments.first()).fileName());
        preview->ShowModal();
    } catch (const rtl::Exception& error) {
        writeErr(error.message() + QLatin1Char('\n'));
        return 1;
    }
    return 0;
}

}  // namespace host
