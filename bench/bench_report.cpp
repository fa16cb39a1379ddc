// The report engine on a long report: 20,000 detail rows on 500 A4 pages (a header with a
// picture, titles and check boxes, eight fields a row, a footer with the page number), laid out
// to the page model, rendered to PDF, the time until page 1 is ready for the viewer, and the time
// until the viewer widget has drawn page 1 (for the long report and for one of 1/40 its length:
// the two should be alike, the rest being laid out later).
// Counters: pages per second, PDF bytes per page, and the process's peak resident memory.
#include "report/CheckBox.h"
#include "report/DBText.h"
#include "report/Image.h"
#include "report/Label.h"
#include "report/Layout.h"
#include "report/Line.h"
#include "report/MemoryPipeline.h"
#include "report/PageList.h"
#include "report/Renderers.h"
#include "report/Report.h"
#include "report/SystemVariable.h"
#include "report/TextMetrics.h"
#include "report/Viewer.h"

#include <QDir>
#include <QFile>
#include "OffscreenMain.h"
#include "PeakMemory.h"

#include <QImage>
#include <benchmark/benchmark.h>

using namespace report;

namespace {

constexpr int kRows = 20000;

struct LongReport {
    explicit LongReport(int count = kRows) : count(count) { build(); }
    int count;
    MemoryPipeline rows{{"CODIGO", "DESCRICAO", "DIAS", "QTDE", "UNIDADE", "EMBARQUE", "CAMPANHA", "LOTE"}};
    Report report;

    void build()
    {
        for (int i = 0; i < count; ++i)
            rows.addRow({100000 + i, QStringLiteral("PRODUTO CONGELADO %1 KG").arg(i % 977), i % 30, 12.5 * (i % 40),
                         u"CX", u"PALETIZADO", QStringLiteral("CAMP-%1").arg(i / 40), i});
        report.DataPipeline = &rows;
        // Body: 297 - 2 x 6.35 - 28.31 - 3.97 = 252.02 mm, 40 rows of 6.3 mm a page.
        Band& header = report.addPageHeader("Header", 28.31);
        QImage logo(140, 41, QImage::Format_RGB32);
        logo.fill(Qt::darkRed);
        auto& image = header.add<Image>("Logo", {0.79, 1.59, 37.04, 10.85});
        image.setPicture(logo);
        image.Stretch = true;
        auto& title = header.add<Label>("Title", {117.74, 6.62, 51.33, 6.08});
        title.Caption = "Expedição - Romaneio:";
        title.Font = FontStyle{"Tahoma", 14};
        title.TextAlignment = Alignment::Right;
        header.add<Line>("Rule", {0, 13.49, 197.64, 0.27}).LinePosition = Line::Position::Bottom;
        for (int i = 0; i < 5; ++i) {
            header.add<CheckBox>("Check", {5.56 + 40 * i, 19.04, 3.7, 3.97}).Checked = i % 2 == 0;
            header.add<Label>("Option", {10.0 + 40 * i, 19.32, 30, 3.17}).Caption = "Imprimir Resumo";
        }
        Band& detail = report.addDetail("Detail", 6.3);
        const double lefts[] = {0.53, 13.23, 59.53, 96.57, 109.27, 116.41, 138.1, 170};
        const double widths[] = {12.17, 45.51, 7.67, 12.44, 6.88, 21.16, 30, 27};
        const char* fields[] = {"CODIGO", "DESCRICAO", "DIAS", "QTDE", "UNIDADE", "EMBARQUE", "CAMPANHA", "LOTE"};
        for (int i = 0; i < 8; ++i) {
            auto& field = detail.add<DBText>(fields[i], {lefts[i], 0.27, widths[i], 3.17});
            field.DataPipeline = &rows;
            field.DataField = fields[i];
            field.Font = FontStyle{"Arial", 7};
            if (i == 3) {
                field.DisplayFormat = "#,0.###;-#,0.###";
                field.TextAlignment = Alignment::Right;
            }
        }
        Band& footer = report.addPageFooter("Footer", 3.97);
        footer.add<Line>("Rule", {0, 0, 197.64, 0.53});
        auto& printed = footer.add<SystemVariable>("Printed", {140.49, 0.53, 22.9, 3.43});
        printed.DisplayFormat = "dd/mm/yyyy hh:nn";
        auto& page = footer.add<SystemVariable>("Page", {192.62, 0.53, 4, 3.43});
        page.VarType = SystemVariable::Kind::PageNumber;
        page.TextAlignment = Alignment::Right;
    }
};

LongReport& longReport()
{
    static LongReport instance;
    return instance;
}

LongReport& shortReport()
{
    static LongReport instance(kRows / 40);
    return instance;
}

void BM_LayoutToPageModel(benchmark::State& state)
{
    TextMetrics metrics;
    Report& report = longReport().report;
    size_t pages = 0;
    for (auto _ : state) {
        Layout layout(report, metrics, 46000);
        pages = layout.run().size();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = double(pages);
    state.counters["pages/s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_LayoutToPageModel)->Unit(benchmark::kMillisecond);

void BM_LayoutAndPdf(benchmark::State& state)
{
    TextMetrics metrics;
    const QString path = QDir::temp().filePath("bench_report.pdf");
    Report& report = longReport().report;
    PdfOutput output;
    for (auto _ : state) {
        Layout layout(report, metrics, 46000);
        output = writePdf(path, layout, metrics);
    }
    QFile::remove(path);
    state.counters["pages"] = output.pages;
    state.counters["pages/s"] = benchmark::Counter(output.pages, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["pdf_bytes/page"] = double(output.bytes) / std::max(output.pages, 1);
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_LayoutAndPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

// What a viewer waits for before it shows page 1 of the same report.
void BM_FirstPage(benchmark::State& state)
{
    TextMetrics metrics;
    Report& report = longReport().report;
    for (auto _ : state) {
        Layout layout(report, metrics, 46000);
        layout.ensurePage(0);
        benchmark::DoNotOptimize(layout.page(0));
    }
}
BENCHMARK(BM_FirstPage)->Unit(benchmark::kMillisecond);

// What the user waits for: the viewer given a new run and page 1 painted at page width. Arg: the
// report's rows (the long report, or one of 1/40 its length).
void BM_ViewerShowsFirstPage(benchmark::State& state)
{
    TextMetrics metrics;
    Report& report = state.range(0) == kRows ? longReport().report : shortReport().report;
    Viewer viewer;
    viewer.resize(1024, 768);
    for (auto _ : state) {
        Layout layout(report, metrics, 46000);
        viewer.SetPages(&layout, &metrics);
        const QPixmap shown = viewer.grab();
        benchmark::DoNotOptimize(shown);
        viewer.SetPages(nullptr, nullptr);
    }
}
BENCHMARK(BM_ViewerShowsFirstPage)->Arg(kRows / 40)->Arg(kRows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
