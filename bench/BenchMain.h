#pragma once

#include "BenchFixture.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

// The main() of a benchmark that needs an event loop but no window: its benchmarks run
// inside a QCoreApplication.
namespace BenchMain {

inline int runInCoreApplication(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace BenchMain
