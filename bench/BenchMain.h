#pragma once
// The benchmarks are one program, orvane_bench, with one main (BenchMain.cpp). Each
// bench_*.cpp includes this header, puts everything it defines in a namespace named
// after it (the files compile a few to a translation unit), marks there with
// BENCH_FILE() where its benchmarks begin, before it registers anything, registers its
// benchmarks as Google Benchmark has it (BENCHMARK, benchmark::RegisterBenchmark) and,
// where it has them, its steps with BENCH_HOOKS in that namespace:
//
//   namespace bench_refresh {
//   BENCH_FILE();
//   ...
//   BENCH_HOOKS({.before = [] { ... }, .after = [] { ... }});
//   } // namespace bench_refresh
//
// The main starts the offscreen platform unless another one is set, an application
// object and a scratch folder as the current folder, then runs the files one after the
// other, each with those of its benchmarks that --benchmark_filter selects, and skips a
// file (and its steps) when it selects none of them:
//   registration  benchmarks registered at run time (in a loop, from data): run at start
//   before        once the application exists, before the file's first benchmark
//                 (baselines, a window to measure)
//   after         once its last benchmark has run (summaries such as ratios)
//   reporter      the reporter of the file's runs instead of the console's (RatioReporter
//                 keeps each run's time for the summaries)
//   child         the whole run of a child process that the file starts itself (with
//                 ORVANE_BENCH_CHILD set to the file's name, e.g. "device_scale"): it
//                 takes the place of the main, before any application object exists, so
//                 that the child can set up its own (a screen scale, say)
// Benchmark names are unique across the files; the program stops at start naming one
// that two files register. Each file's runs are a run of their own for Google Benchmark:
// --benchmark_out keeps the last file's, so write one file's benchmarks at a time.

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>

namespace bench {

// Every member has its own initialiser, so that a file names only the steps it has.
struct Hooks {
    std::function<void()> registration = {};
    std::function<void()> before = {};
    std::function<void()> after = {};
    benchmark::BenchmarkReporter* reporter = nullptr;
    std::function<int(int, char**)> child = {};
};

// Marks where the benchmarks of the file `path` begin (each file does so through
// BENCH_FILE(), before its own registrations).
int beginFile(const char* path);
// Gives the file `path` its steps.
int setHooks(const char* path, Hooks hooks);

} // namespace bench

// The file is the one that expands the macro (__FILE__), also where several files are
// compiled as one translation unit.
#define BENCH_FILE() [[maybe_unused]] static const int benchFileBegins = ::bench::beginFile(__FILE__)

#define BENCH_HOOKS(...) \
    [[maybe_unused]] static const int benchFileHooks = ::bench::setHooks(__FILE__, ::bench::Hooks __VA_ARGS__)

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
