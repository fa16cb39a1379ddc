// The search dialogs on a client table of 100,000 rows: opening until the grid has drawn its
// first rows, a search, a title sort, ticking every row, and the heap an open dialog holds.
// Clerks open these dialogs hundreds of times a day; each step should stay under 200 ms.
// The held figures count the heap the first opening adds; query rows return to a pool that
// later openings reuse, so run one benchmark alone (--benchmark_filter) for its own figure.
#include "lookup/C_PesquisaGlobal.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "lookup/C_PesquisaGlobal5Report.h"

#include "cx/GridTableView.h"
#include "db/Database.h"
#include "db/DatabaseHandle.h"
#include "db/Engine.h"
#include "db/Query.h"
#include "db/sqlite/SqliteConnection.h"
#include "erp/ErpRoutines.h"
#include "erp/ErpSchema.h"
#include "vcl/Application.h"
#include "vcl/DBGrid.h"
#include "vcl/DialogProvider.h"
#include "vcl/EAbort.h"
#include "vcl/Edit.h"
#include "vcl/SpeedButton.h"

#include <QTimer>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <functional>
#include <memory>

namespace {

constexpr int kRows = 100'000;
const QString kClientes = QStringLiteral("select CODIGO_CLIENTE, NOME_FANTAZIA NOME, CIDADE, UF from zemar_fin.cliente");

// The plug-in's application object over an ERP database with 100,000 clients; one name in ten
// holds SILVA.
struct Fixture {
    std::unique_ptr<vcl::Application> app;
    db::DatabaseHandle* handle = nullptr;
    db::Database database;

    Fixture()
    {
        app = std::make_unique<vcl::Application>(QStringLiteral("ZemarLib"));
        vcl::DialogProvider::instance().SetUnattended({});
        handle = db::Engine::instance().OpenDatabase(
            QStringLiteral("ORACLE"), {QStringLiteral("SERVER NAME=:memory:"), QStringLiteral("USER NAME=ZEMAR_DEMO")});
        database.SetDatabaseName(QStringLiteral("Data_Base"));
        database.SetDriverName(QStringLiteral("ORACLE"));
        database.SetHandle(handle);
        erp::installSchema(*handle->sqlite());
        erp::registerRoutines(*handle->sqlite());
        handle->sqlite()->executeRaw(QStringLiteral(
            "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1)"
            " INSERT INTO ZEMAR_FIN__CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, CIDADE, UF, ATIVO)"
            " SELECT I, 'Cliente ' || I || ' Ltda',"
            " CASE I % 10 WHEN 0 THEN 'ACOUGUE SILVA ' || I ELSE 'MERCADO ' || ((I * 7919) % 100003) END,"
            " CASE I % 4 WHEN 0 THEN 'Lages' WHEN 1 THEN 'Chapecó' WHEN 2 THEN 'Joaçaba' ELSE 'Itajaí' END,"
            " 'SC', CASE WHEN I % 9 = 0 THEN 0 ELSE 1 END FROM N;")
                                             .arg(kRows));
    }
};

Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

// Runs action once form is shown modally, then cancels it.
class EnquantoAberta {
public:
    EnquantoAberta(vcl::Form* form, std::function<void()> action) : action_(std::move(action))
    {
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this, form] {
            if (!form->isVisible() || !form->isModal())
                return;
            timer_.stop();
            action_();
            form->SetModalResult(vcl::mrCancel);
        });
        timer_.start();
    }

private:
    std::function<void()> action_;
    QTimer timer_;
};

// Draws what the grid shows now, as the screen would.
void desenha(QWidget* grid)
{
    benchmark::DoNotOptimize(grid->grab());
}

// Heap in use, mapped blocks included. The rows of a query live in blocks that go back to a pool
// of the thread when it closes, not to the heap: only the first opening shows what they take.
double heapInUseMB()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// From Open until the grid has drawn its first rows, then Esc; and the heap held meanwhile.
void BM_PesquisaGlobal5_OpenUntilFirstRows(benchmark::State& state)
{
    Fixture& fx = fixture();
    auto* f = fx.app->CreateForm<TF_PesquisaGlobal5>();
    static double held = -1;  // the first opening of the process: later ones reuse the pool
    for (auto _ : state) {
        const double before = heapInUseMB();
        const vcl::TNotifyEvent show = f->OnShow;
        f->OnShow = [&](QObject* sender) {
            show(sender);
            QTimer::singleShot(0, f, [&] {
                desenha(f->DBGrid1->viewport());
                if (held < 0)
                    held = heapInUseMB() - before;
                f->SetModalResult(vcl::mrCancel);
            });
        };
        f->Open(kClientes, 1, 2, 3, pgWordSearch, QStringLiteral("NOME"));
        f->OnShow = show;
    }
    state.counters["held_MB"] = held;
    delete f;
}
BENCHMARK(BM_PesquisaGlobal5_OpenUntilFirstRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// A search of the dialog that is open on every row: "silva" contained, 10,000 rows found.
void BM_PesquisaGlobal5_Search(benchmark::State& state)
{
    Fixture& fx = fixture();
    auto* f = fx.app->CreateForm<TF_PesquisaGlobal5>();
    EnquantoAberta aberta(f, [&] {
        f->Word_Search->setText(QStringLiteral("silva"));
        for (auto _ : state) {
            try {
                f->B_Localiza->Click();
            } catch (const vcl::EAbort&) {
                // Several rows found: the search ends on the first of them.
            }
            desenha(f->DBGrid1->viewport());
        }
        state.counters["rows"] = f->Query->RecordCount();
    });
    f->Open(kClientes, 1, 2, 3, pgWordSearch, QString());
    delete f;
}
BENCHMARK(BM_PesquisaGlobal5_Search)->Unit(benchmark::kMillisecond)->UseRealTime();

// A click on the title of the name column, every row sorted by it.
void BM_PesquisaGlobal5_TitleSort(benchmark::State& state)
{
    Fixture& fx = fixture();
    auto* f = fx.app->CreateForm<TF_PesquisaGlobal5>();
    EnquantoAberta aberta(f, [&] {
        for (auto _ : state) {
            f->DBGrid1TitleClick(f->DBGrid1, 1);
            desenha(f->DBGrid1->viewport());
        }
    });
    f->Open(kClientes, 1, 2, 3, pgWordSearch, QString());
    delete f;
}
BENCHMARK(BM_PesquisaGlobal5_TitleSort)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first dialog open on every row (the empty word): a click on the name's title, which sorts
// ascending and descending by turns.
void BM_PesquisaGlobal_TitleSort(benchmark::State& state)
{
    Fixture& fx = fixture();
    auto* f = fx.app->CreateForm<TF_PesquisaGlobal>();
    f->Query->SQL().SetText(kClientes + QStringLiteral(" where upper(NOME_FANTAZIA) like :WordSearch"));
    EnquantoAberta aberta(f, [&] {
        for (auto _ : state) {
            f->DBGrid1TitleClick(f->DBGrid1, 1);
            desenha(f->DBGrid1->viewport());
        }
    });
    f->Open();
    delete f;
}
BENCHMARK(BM_PesquisaGlobal_TitleSort)->Unit(benchmark::kMillisecond)->UseRealTime();

// The report filter in multi-selection mode: open (its first search lists the active rows),
// then every row ticked; and the heap held with the ticks.
void BM_PesquisaGlobal5Report_OpenAndTickAll(benchmark::State& state)
{
    Fixture& fx = fixture();
    auto* f = fx.app->CreateForm<TF_PesquisaGlobal5Report>();
    static double held = -1;  // the first opening of the process: later ones reuse the pool
    for (auto _ : state) {
        const double before = heapInUseMB();
        f->parametrosPesquisa.Sql = QStringLiteral("select 0 SEL, CODIGO_CLIENTE, NOME_FANTAZIA, ATIVO from zemar_fin.cliente");
        f->parametrosPesquisa.utilizaMultiplasSelecao = true;
        EnquantoAberta aberta(f, [&] {
            desenha(f->cxGrid1DBTableView1->viewport());
            f->b_SelecionarTodos->Click();
            desenha(f->cxGrid1DBTableView1->viewport());
            if (held < 0)
                held = heapInUseMB() - before;
        });
        f->Open();
    }
    state.counters["held_MB"] = held;
    delete f;
}
BENCHMARK(BM_PesquisaGlobal5Report_OpenAndTickAll)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
