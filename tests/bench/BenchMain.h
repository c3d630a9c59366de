#pragma once
// The benchmarks' main: an application of type App for the journal's
// objects to belong to, then the benchmarks asked for on the command line.

#include <QCoreApplication>

#include <benchmark/benchmark.h>

template <typename App = QCoreApplication> int runBenchmarks(int argc, char** argv) {
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
