#pragma once
// The common start of a benchmark program: the offscreen platform unless another one is
// set, an application object, a scratch folder as the current folder, then the
// registered benchmarks. `before` runs once the application exists (baselines,
// registrations), `after` once every benchmark has run (summaries such as ratios).

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>

// A folder of the run's own as the current folder, removed at the end: what the
// control writes into the current folder (its error log) never lands where the
// benchmark was started, which may be the source tree.
class ScratchFolder {
public:
    ScratchFolder()
    {
        if (dir_.isValid()) {
            saved_ = QDir::currentPath();
            QDir::setCurrent(dir_.path());
        }
    }
    ~ScratchFolder()
    {
        if (!saved_.isEmpty())
            QDir::setCurrent(saved_);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

private:
    QTemporaryDir dir_;
    QString saved_;
};

// The shortest of `repeats` runs of f, in seconds: the figure a ratio printed at the
// end compares, as little disturbed as can be by other work on the machine.
template <class F>
double BestSeconds(F&& f, int repeats = 3)
{
    double best = 1e300;
    for (int i = 0; i < repeats; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

inline int RunBenchmarks(int argc, char** argv, const std::function<void()>& before = {},
                         const std::function<void()>& after = {})
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QApplication app(argc, argv);
    ScratchFolder scratch;
    if (before)
        before();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (after)
        after();
    return 0;
}
