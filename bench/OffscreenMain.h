#pragma once

#include <QApplication>
#include <benchmark/benchmark.h>

// The main of a benchmark program that makes widgets: Qt on the offscreen platform unless
// QT_QPA_PLATFORM names another, then the benchmarks the command line selects.
inline int runOffscreenBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
