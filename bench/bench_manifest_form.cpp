// The load list of the manifest window on a scale-100 demo database (about 7,000 loads and
// 300,000 order items): the window shown as a clerk opens it (companies, today's unshipped
// loads, the preference check) until the grid has painted, and a refresh over the whole six
// weeks of loads with both shipping boxes ticked. The aim for the opening is 300 ms.
#include "manifest/U_Rel_Expedicao.h"

#include "db/Database.h"
#include "db/DatabaseHandle.h"
#include "db/Engine.h"
#include "db/Query.h"
#include "db/sqlite/SqliteConnection.h"
#include "erp/ErpRoutines.h"
#include "erp/demo/DemoDatabase.h"
#include "rtl/DateTime.h"
#include "vcl/Application.h"
#include "vcl/CheckBox.h"
#include "vcl/DBGrid.h"
#include "vcl/DateEdit.h"
#include "vcl/DialogProvider.h"
#include "vcl/SpeedButton.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The demo database of today, opened as the demo user with company 1 current.
struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<vcl::Application> app;
    db::DatabaseHandle* handle = nullptr;
    db::Database database;

    Fixture()
    {
        const QString file = dir.filePath(QStringLiteral("demo.db"));
        erp::DemoOptions options;
        options.scale = 100;
        options.anchor = QDate::currentDate();
        options.rolePassword = QStringLiteral("bench");
        erp::generateDemoDatabase(file, options);
        app = std::make_unique<vcl::Application>(QStringLiteral("ZemarLib"));
        vcl::DialogProvider::instance().SetUnattended({});
        handle = db::Engine::instance().OpenDatabase(
            QStringLiteral("ORACLE"), {QStringLiteral("SERVER NAME=") + file, QStringLiteral("USER NAME=") + erp::demoUserName()});
        database.SetDatabaseName(QStringLiteral("Data_Base"));
        database.SetDriverName(QStringLiteral("ORACLE"));
        database.SetHandle(handle);
        erp::registerRoutines(*handle->sqlite());
        db::Query empresa(QStringLiteral("Data_Base"));
        empresa.SQL().SetText(QStringLiteral("BEGIN ZEMAR.PKG_ZEMAR.SET_EMPRESA(1); END;"));
        empresa.ExecSQL();
    }
};

Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

void BM_OpenManifestWindow(benchmark::State& state)
{
    Fixture& f = fixture();
    int rows = 0;
    for (auto _ : state) {
        auto* form = f.app->CreateForm<TF_Rel_Expedicao>();
        form->Show();
        form->DBGrid1->repaint();
        rows = form->Q_Romaneio->RecordCount();
        state.PauseTiming();
        delete form;
        state.ResumeTiming();
    }
    state.counters["loads"] = rows;
}
BENCHMARK(BM_OpenManifestWindow)->Unit(benchmark::kMillisecond);

void BM_RefreshSixWeeksOfLoads(benchmark::State& state)
{
    Fixture& f = fixture();
    auto* form = f.app->CreateForm<TF_Rel_Expedicao>();
    form->Show();
    form->CheckBox2->setChecked(true);
    form->UlmarDateTimeEdit1->SetDate(rtl::Date() - 42);
    form->UlmarDateTimeEdit2->SetDate(rtl::Date() + 3);
    for (auto _ : state) {
        form->b_executa->Click();
        form->DBGrid1->repaint();
    }
    state.counters["loads"] = form->Q_Romaneio->RecordCount();
    delete form;
}
BENCHMARK(BM_RefreshSixWeeksOfLoads)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
