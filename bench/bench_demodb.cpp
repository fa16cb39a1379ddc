// Generating the scale-10 demo database: the time, and the size of the file it writes.
#include "erp/demo/DemoDatabase.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_GenerateDemoDatabaseScale10(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("demo.db"));
    erp::DemoOptions options;
    options.scale = 10;
    options.anchor = QDate(2026, 12, 15);
    options.replace = true;
    options.rolePassword = QStringLiteral("bench");
    for (auto _ : state)
        erp::generateDemoDatabase(file, options);
    state.counters["file_MB"] = double(QFileInfo(file).size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_GenerateDemoDatabaseScale10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
