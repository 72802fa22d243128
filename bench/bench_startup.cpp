// Start-up of Tallowby (until its first example's chart is painted) against a bare
// main window with one widget started the same way: both as fresh processes on the
// offscreen platform, alternating, 10 runs each; the medians and their ratio are
// printed, with Tallowby's own stage times (data, control, first example, paint).

#include "BenchMain.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace bench_startup {

BENCH_FILE();

// wallMs stays at -1 unless the run finished with exit code 0, so callers test for a negative
// value to detect failure.
struct Run {
    double wallMs = -1;
    QString output;
};

// Runs the program to its end and blocks meanwhile; a failed start, a run over 60 seconds or a
// nonzero exit code gives a default Run.
Run start(const QString& program, const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A platform already set in the environment wins over offscreen, and both programs inherit the
    // same choice.
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    QElapsedTimer clock;
    // Started before the process, so the wall time covers its creation and exit as well as its own
    // work.
    clock.start();
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return {clock.nsecsElapsed() / 1e6, QString::fromLocal8Bit(process.readAllStandardOutput())};
}

// Takes a copy because sorting reorders it. Four values give the mean of v[1] and v[2]; an empty
// list gives -1.
double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Filled by the two benchmarks and read by the after hook.
std::vector<double> g_tallowby, g_bare;
std::map<QString, std::vector<double>> g_stages;

void StartupTallowby(benchmark::State& state)
{
    for (auto _ : state) {
        const Run run = start(QStringLiteral(TALLOWBY_EXE), {QStringLiteral("--startup-times")});
        if (run.wallMs < 0) {
            state.SkipWithError("Tallowby did not start");
            return;
        }
        // UseManualTime reports only what is set here, in seconds: 250 ms is passed as 0.25.
        state.SetIterationTime(run.wallMs / 1000);
        g_tallowby.push_back(run.wallMs);
        // Picks name and number pairs out of the output: "paint 12.5" adds 12.5 to g_stages under
        // "paint".
        static const QRegularExpression stage(QStringLiteral("(data|control|example|paint|total) ([0-9.]+)"));
        for (auto it = stage.globalMatch(run.output); it.hasNext();) {
            const auto m = it.next();
            g_stages[m.captured(1)].push_back(m.captured(2).toDouble());
        }
    }
}

void StartupBareWindow(benchmark::State& state)
{
    for (auto _ : state) {
        const Run run = start(QStringLiteral(BARE_WINDOW_EXE), {});
        if (run.wallMs < 0) {
            state.SkipWithError("the bare window did not start");
            return;
        }
        state.SetIterationTime(run.wallMs / 1000);
        g_bare.push_back(run.wallMs);
    }
}

// The fixed count gives ten processes per benchmark run instead of a number the library picks.
BENCHMARK(StartupBareWindow)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(StartupTallowby)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCH_HOOKS({.after = [] {
    const double t = median(g_tallowby), b = median(g_bare);
    std::printf("\nstart-up, median of %zu runs: Tallowby %.1f ms, bare window %.1f ms, ratio %.2f (goal <= 2)\n",
                g_tallowby.size(), t, b, b > 0 ? t / b : 0.0);
    // A stage with no samples prints -1.00.
    for (const char* name : {"data", "control", "example", "paint", "total"})
        std::printf("  Tallowby %-8s %8.2f ms (median, inside the process)\n", name, median(g_stages[QLatin1String(name)]));
}});

} // namespace bench_startup
