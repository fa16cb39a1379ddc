// The manifest family at a large plant's scale: the graphic manifest to PDF, the shipping summary
// to PDF and the dot-matrix manifest to text, each of the 10, 100 and 500 most recent loads of
// company 1 of a scale-22 demo database. A week of a large plant should cost per page what one
// load costs: the aim is a time per page at 500 loads within 1.2x of that at 10, measured in the
// same run and printed at the end. Counters: pages, ms per page, and the peak resident memory of
// the case (the process's peak is reset before each case).
//
// The database takes minutes to make: it is made once into ZEMAR_BENCH_DATA (the build's
// bench-data folder) and kept there, under a name that changes with the ERP's schema. It is not
// part of the test suite. The database is changed by the runs (key lists, shipping work tables).
#include "manifest/Rpt_Romaneio_Carregamento.h"
#include "manifest/U_Rel_Expedicao.h"
#include "manifest/U_Relatorio_Resumo_Expedicao.h"

#include "data/Recursos.h"
#include "db/Query.h"
#include "erp/ErpSchema.h"
#include "report/DeviceOutput.h"
#include "report/Layout.h"
#include "report/Renderers.h"
#include "rtl/DateTime.h"
#include "vcl/CheckBox.h"
#include "vcl/DBGrid.h"
#include "vcl/DBLookupComboBox.h"
#include "vcl/DateEdit.h"
#include "vcl/GlobalPrinter.h"
#include "vcl/SpeedButton.h"

#include "DemoSession.h"
#include "Median.h"
#include "OffscreenMain.h"
#include "PeakMemory.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QStringList>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <malloc.h>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kScale = 22;
const QDate kAnchor(2026, 12, 15);

// The cached database of the current schema, made when missing; ZEMAR_BENCH_PLANT_DB names
// another one instead (a copy made by an older version, say).
QString plantDatabase()
{
    if (qEnvironmentVariableIsSet("ZEMAR_BENCH_PLANT_DB"))
        return qEnvironmentVariable("ZEMAR_BENCH_PLANT_DB");
    QCryptographicHash schema(QCryptographicHash::Sha1);
    for (const QString& script : erp::schemaScripts())
        schema.addData(erp::schemaScriptText(script).toUtf8());
    const QDir folder(QStringLiteral(ZEMAR_BENCH_DATA));
    folder.mkpath(QStringLiteral("."));
    const QString file = folder.filePath(
        QStringLiteral("demo-%1-%2.db").arg(kScale).arg(QString::fromLatin1(schema.result().toHex().left(12))));
    if (!QFile::exists(file)) {
        std::fprintf(stderr, "making the scale-%d demo database %s once\n", kScale, qPrintable(file));
        DemoSession::generate(file, kScale, kAnchor);
    }
    return file;
}

// Gives the heap's free pages back and resets the process's peak resident memory to what it
// holds then, so that each case reports its own peak.
void resetPeakMemory()
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// The manifest window over the plant's database, company 1 current, and its loads newest first.
struct Plant {
    DemoSession session{plantDatabase()};
    std::unique_ptr<TF_Rel_Expedicao> form;
    QStringList newest;  // loads of company 1 that print (their orders have a representative)

    Plant()
    {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(QStringLiteral(
            "SELECT R.SEQUENCIAL_ROMANEIO FROM ZEMAR_VEN.ROMANEIO R WHERE R.CODIGO_EMPRESA = 1"
            "   AND EXISTS (SELECT 1 FROM ZEMAR_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO"
            "                  AND P.CODIGO_REPRESENTANTE IS NOT NULL AND P.SITUACAO NOT IN ('E','C'))"
            " ORDER BY R.DATA DESC, R.SEQUENCIAL_ROMANEIO DESC"));
        for (q.Open(); !q.Eof(); q.Next())
            newest << q.Fields(0).AsString();

        form = std::make_unique<TF_Rel_Expedicao>(*session.app);
        form->Show();
        form->combo_empresas->SetKeyValue(1);
        form->UlmarDateTimeEdit1->SetDate(rtl::fromQDate(kAnchor.addDays(-60)));
        form->UlmarDateTimeEdit2->SetDate(rtl::fromQDate(kAnchor.addDays(10)));
        form->CheckBox1->setChecked(true);
        form->CheckBox2->setChecked(true);
        form->b_executaClick(form->b_executa);
    }

    QStringList loads(int count) const
    {
        if (newest.size() < count)
            throw std::runtime_error("the plant's database has fewer loads of company 1 than asked for");
        return newest.mid(0, count);
    }

    // The loads under key 0 of the scratch table, as the window writes a clerk's selection.
    void writeSelection(const QStringList& cargas)
    {
        session.handle->sqlite()->executeRaw(QStringLiteral("DELETE FROM ZEMAR__CLAUSULA_IN WHERE CHAVE = 0;"
                                                            "INSERT INTO ZEMAR__CLAUSULA_IN (CHAVE, NUMERO) SELECT 0, value"
                                                            " FROM json_each('[%1]');")
                                                 .arg(cargas.join(u',')));
    }

    // The rows of the loads selected in the window's grid, as a clerk's clicks select them.
    void selectInGrid(const QStringList& cargas)
    {
        const QSet<QString> wanted(cargas.begin(), cargas.end());
        db::Query& lista = *form->Q_Romaneio;
        for (lista.First(); !lista.Eof(); lista.Next()) {
            const bool selected = wanted.contains(lista.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).AsString());
            form->DBGrid1->SetCurrentRowSelected(selected);
        }
    }
};

// Made by the first case that runs; gone before the application object, as its window must be.
std::unique_ptr<Plant>& plantInstance()
{
    static std::unique_ptr<Plant> instance;
    return instance;
}

Plant& plant()
{
    if (!plantInstance())
        plantInstance() = std::make_unique<Plant>();
    return *plantInstance();
}

// The counters of a case whose iterations took milliseconds in all and printed pages each time.
void countPages(benchmark::State& state, double milliseconds, int pages)
{
    state.counters["pages"] = pages;
    state.counters["ms/page"] = milliseconds / double(state.iterations()) / std::max(pages, 1);
    state.counters["ms/load"] = milliseconds / double(state.iterations()) / double(state.range(0));
    state.counters["peak_MB"] = peakMegabytes();
}

// The graphic manifest, laid out and drawn into a PDF file.
void BM_Manifest(benchmark::State& state)
{
    Plant& p = plant();
    p.writeSelection(p.loads(int(state.range(0))));
    Rpt_Romaneio_Carregamento& relatorio = *p.form->ppRpt_Romaneio_Carregamento;
    const QString path = p.session.dir.filePath(QStringLiteral("manifesto.pdf"));
    report::PdfOutput output;
    resetPeakMemory();
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        db::Query& q = *p.form->Q_Relatorio;
        q.Close();
        q.SQL().SetText(TextoSQL(QStringLiteral("manifest/sql/Q_Relatorio.sql")) + QStringLiteral(
                            "\nOrder By Sequencial_Romaneio, \n         local_embarque, \n         tipo_embalagem, \n"
                            "         ordem_carregamento,\n         sequencial_pedido "));
        q.Open();
        report::Layout layout(relatorio, relatorio.Metrics(), rtl::fromQDate(kAnchor));
        output = report::writePdf(path, layout, relatorio.Metrics());
    }
    countPages(state, double(timer.elapsed()), output.pages);
}

// The shipping summary, its statements opened and its pages printed into a PDF file; the
// shipping stock of the period is computed once beforehand, as the print computes it.
void BM_ShippingSummary(benchmark::State& state)
{
    Plant& p = plant();
    const QString cargas = p.loads(int(state.range(0))).join(u',');
    db::Query estoque(QStringLiteral("Data_Base"));
    estoque.SQL().SetText(TextoSQL(QStringLiteral("manifest/sql/CalculaEstoqueEmbarque.sql")));
    estoque.ParamByName(QStringLiteral("P_CODIGO_EMPRESA")).SetAsFloat(1);
    estoque.ParamByName(QStringLiteral("P_DATA_INICIAL")).SetAsDateTime(rtl::fromQDate(kAnchor.addDays(-60)));
    estoque.ParamByName(QStringLiteral("P_DATA_FINAL")).SetAsDateTime(rtl::fromQDate(kAnchor.addDays(10)));
    estoque.ParamByName(QStringLiteral("P_SEQUENCIAL_PEDIDO")).SetAsFloat(0);
    estoque.ParamByName(QStringLiteral("P_SEQUENCIAL_PRODUTO")).SetAsFloat(0);
    estoque.ExecSQL();
    vcl::Printer().SetOutputFile(p.session.dir.filePath(QStringLiteral("resumo.pdf")));
    report::DeviceOutcome outcome;
    resetPeakMemory();
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        TF_Relatorio_Resumo_Expedicao resumo(*p.session.app);
        resumo.Prepara(cargas, true);
        outcome = resumo.Print();
    }
    countPages(state, double(timer.elapsed()), outcome.sheets);
}

// The dot-matrix manifest: the loads selected in the window's grid and "&Matricial" clicked,
// the pages written as plain text.
void BM_DotMatrixManifest(benchmark::State& state)
{
    Plant& p = plant();
    p.selectInGrid(p.loads(int(state.range(0))));
    const QString path = p.session.dir.filePath(QStringLiteral("matricial.txt"));
    vcl::Printer().SetOutputFile(path);
    resetPeakMemory();
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state)
        p.form->SpeedButton1Click(p.form->SpeedButton1);
    const double milliseconds = double(timer.elapsed());
    QFile printed(path);
    printed.open(QIODevice::ReadOnly);
    countPages(state, milliseconds, int(printed.readAll().count('\f')) + 1);
}

void sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
}
BENCHMARK(BM_Manifest)->Apply(sizes);
BENCHMARK(BM_ShippingSummary)->Apply(sizes);
BENCHMARK(BM_DotMatrixManifest)->Apply(sizes);

// Keeps each case's time per page and per load, so that the ratio of the largest size to the
// smallest can be printed per output (with --benchmark_repetitions=N the medians are compared).
// The shipping summary sums products: its pages stay few, its time per load is the measure.
class PerPageReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || !run.counters.count("ms/page"))
                continue;
            const std::string name = run.benchmark_name();
            const size_t slash = name.find('/');
            Sizes& sizes = byOutput[name.substr(0, slash)];
            const int loads = std::stoi(name.substr(slash + 1));
            sizes.perPage[loads].push_back(run.counters.at("ms/page").value);
            sizes.perLoad[loads].push_back(run.counters.at("ms/load").value);
        }
    }
    struct Sizes {
        std::map<int, std::vector<double>> perPage, perLoad;
    };
    std::map<std::string, Sizes> byOutput;
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    PerPageReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    plantInstance().reset();
    for (const auto& [output, sizes] : reporter.byOutput) {
        if (sizes.perPage.size() < 2)
            continue;
        const int fewest = sizes.perPage.begin()->first;
        const int most = sizes.perPage.rbegin()->first;
        std::printf("%s: at %d loads / at %d loads (medians): %.2fx per page, %.2fx per load (aim at most 1.2x)\n",
                    output.c_str(), most, fewest, median(sizes.perPage.at(most)) / median(sizes.perPage.at(fewest)),
                    median(sizes.perLoad.at(most)) / median(sizes.perLoad.at(fewest)));
    }
    benchmark::Shutdown();
    return 0;
}
