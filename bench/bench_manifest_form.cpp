// The load list of the manifest window on a scale-100 demo database (about 7,000 loads and
// 300,000 order items): the window shown as a clerk opens it (companies, today's unshipped
// loads, the preference check) until the grid has painted, and a refresh over the whole six
// weeks of loads with both shipping boxes ticked. The aim for the opening is 300 ms.
#include "manifest/U_Rel_Expedicao.h"

#include "db/Query.h"
#include "rtl/DateTime.h"
#include "vcl/CheckBox.h"
#include "vcl/DBGrid.h"
#include "vcl/DateEdit.h"
#include "vcl/SpeedButton.h"


#include <benchmark/benchmark.h>

#include "DemoSession.h"
#include "OffscreenMain.h"

#include <memory>

namespace {

// The demo database of today, opened as the demo user with company 1 current.
struct Fixture {
    DemoSession session{100, QDate::currentDate()};

    Fixture()
    {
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
        auto* form = f.session.app->CreateForm<TF_Rel_Expedicao>();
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
    auto* form = f.session.app->CreateForm<TF_Rel_Expedicao>();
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
    return runOffscreenBenchmarks(argc, argv);
}
