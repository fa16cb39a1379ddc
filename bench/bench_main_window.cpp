// The host's main window starting on the demo database until it accepts input: built, the
// database opened, the plug-in loaded and lent the session, the companies listed, shown, and
// its pending events handled with the focus in the company box, where the clerk starts.
#include "erp/demo/DemoDatabase.h"
#include "host/HostSettings.h"
#include "host/MainWindow.h"
#include "vcl/DialogProvider.h"

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Fixture {
    QTemporaryDir dir;
    host::MainWindow::Options options;

    Fixture()
    {
        // The user's own settings stay untouched.
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
        static int argc = 1;
        static char name[] = "bench_main_window";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
        vcl::DialogProvider::instance().SetUnattended({});
        erp::DemoOptions demo;
        demo.anchor = QDate::currentDate();
        demo.rolePassword = host::rolePassword();
        options.database = dir.filePath(QStringLiteral("demo.db"));
        erp::generateDemoDatabase(options.database, demo);
        options.user = erp::demoUserName();
        options.pluginPath = QStringLiteral(ZEMARLIB);
    }
};

void BM_MainWindowStartUp(benchmark::State& state)
{
    static Fixture fixture;
    int companies = 0;
    for (auto _ : state) {
        auto window = std::make_unique<host::MainWindow>(fixture.options);
        window->show();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
        if (QApplication::focusWidget() != window->companyBox || !window->Database())
            state.SkipWithError("the main window does not accept input");
        companies = window->companyBox->count();
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["companies"] = companies;
}
BENCHMARK(BM_MainWindowStartUp)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
