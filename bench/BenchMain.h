#pragma once
// The common start of a benchmark program: the offscreen platform unless another one is
// set, an application object, then the registered benchmarks. `before` runs once the
// application exists (baselines, registrations), `after` once every benchmark has run
// (summaries such as ratios).

#include <QApplication>
#include <QByteArray>

#include <benchmark/benchmark.h>

#include <functional>

inline int RunBenchmarks(int argc, char** argv, const std::function<void()>& before = {},
                         const std::function<void()>& after = {})
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QApplication app(argc, argv);
    if (before)
        before();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (after)
        after();
    return 0;
}
