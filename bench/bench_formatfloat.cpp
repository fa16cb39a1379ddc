// FormatFloat runs for every number the reports print; it should stay within a small factor of
// the C library's own fixed-point formatting.
#include "rtl/FormatFloat.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kValueCount = 1'000'000;

// Magnitudes spread evenly over 0,001 to 1e7 with a fifth of them negative; the same every run.
const std::vector<double>& values()
{
    static const std::vector<double> spread = [] {
        std::mt19937_64 random(20240611);
        std::uniform_real_distribution<double> exponent(-3.0, 7.0);
        std::uniform_int_distribution<int> sign(0, 4);
        std::vector<double> result;
        result.reserve(kValueCount);
        for (int i = 0; i < kValueCount; ++i) {
            const double magnitude = std::pow(10.0, exponent(random));
            result.push_back(sign(random) == 0 ? -magnitude : magnitude);
        }
        return result;
    }();
    return spread;
}

const char* const kPictures[] = {"###,###,##0.00", "0.000", "#0"};

void formatFloat(benchmark::State& state)
{
    const QString picture = QString::fromLatin1(kPictures[state.range(0)]);
    state.SetLabel(kPictures[state.range(0)]);
    for (auto _ : state)
        for (double value : values())
            benchmark::DoNotOptimize(rtl::FormatFloat(picture, value));
    state.SetItemsProcessed(state.iterations() * kValueCount);
}
BENCHMARK(formatFloat)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void snprintfFixed(benchmark::State& state)
{
    char text[64];
    for (auto _ : state)
        for (double value : values()) {
            std::snprintf(text, sizeof text, "%.2f", value);
            benchmark::DoNotOptimize(text);
        }
    state.SetItemsProcessed(state.iterations() * kValueCount);
}
BENCHMARK(snprintfFixed)->Unit(benchmark::kMillisecond);

// Keeps each run's time per iteration, so the ratio can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal: a reporter of our own is not told of --benchmark_color.
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                times[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, std::vector<double>> times;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    values();  // built before timing starts
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto& ours = reporter.times["formatFloat"];
    const auto& baseline = reporter.times["snprintfFixed"];
    if (ours.size() != std::size(kPictures) || baseline.empty())
        return 0;  // a filter left one side out
    double total = 0;
    for (size_t i = 0; i < ours.size(); ++i) {
        std::printf("ratio FormatFloat(\"%s\") / snprintf(\"%%.2f\"): %.2f\n", kPictures[i],
                    ours[i] / baseline.front());
        total += ours[i];
    }
    std::printf("ratio FormatFloat (mean of the pictures) / snprintf(\"%%.2f\"): %.2f\n",
                total / ours.size() / baseline.front());
    return 0;
}
