// Value texts at volume: a million values formatted with a number pattern, a time
// pattern and the default double text, against QString::number(v, 'f', 1) on the same
// values. Prints each one's time as a ratio to that baseline at the end.

#include "platform/Format.h"
#include "platform/Str.h"

#include <QLocale>
#include <QString>

#include "BenchMain.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace bench_format {

BENCH_FILE();

constexpr int kValues = 1000000;

const std::vector<double>& values()
{
    // Dates from 2004 to 2009 with a time of day: valid for both kinds of pattern.
    static const std::vector<double> v = [] {
        std::mt19937_64 rng(42);
        std::uniform_real_distribution<double> dist(38000.0, 40000.0);
        std::vector<double> out(kValues);
        for (double& x : out)
            x = dist(rng);
        return out;
    }();
    return v;
}

template <class F>
void run(benchmark::State& state, F&& f)
{
    const auto& v = values();
    for (auto _ : state) {
        qsizetype total = 0;
        for (double x : v) {
            const QString s = f(x);
            total += s.size();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}

void BM_Baseline_QStringNumber(benchmark::State& state)
{
    run(state, [](double x) { return QString::number(x, 'f', 1); });
}

void BM_Pattern_Grouped(benchmark::State& state)
{
    const platform::FormatPattern p(QStringLiteral("#,##0.0"));
    run(state, [&](double x) { return p.apply(x); });
}

void BM_Format_Grouped_Cached(benchmark::State& state)
{
    const QString pattern = QStringLiteral("#,##0.0");
    run(state, [&](double x) { return platform::format(x, pattern); });
}

void BM_Pattern_Time(benchmark::State& state)
{
    const platform::FormatPattern p(QStringLiteral("hh:mm:ss"));
    run(state, [&](double x) { return p.apply(x); });
}

void BM_DoubleToText(benchmark::State& state)
{
    run(state, [](double x) { return platform::doubleToText(x); });
}

BENCHMARK(BM_Baseline_QStringNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pattern_Grouped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Format_Grouped_Cached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pattern_Time)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DoubleToText)->Unit(benchmark::kMillisecond);

RatioReporter reporter(RatioReporter::Clock::Wall);
std::optional<QLocale> savedLocale;

// The values are formatted in US English, whatever the machine's language; the other
// files' benchmarks run in the locale they found.
void useUsEnglish()
{
    savedLocale = QLocale();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void printRatios()
{
    const auto base = reporter.times.find("BM_Baseline_QStringNumber");
    if (base != reporter.times.end() && base->second > 0) {
        std::printf("\nRatio to QString::number(v, 'f', 1) on the same %d values:\n", kValues);
        for (const auto& [name, t] : reporter.times)
            if (name != base->first)
                std::printf("  %-28s %.2f\n", name.c_str(), t / base->second);
    }
    QLocale::setDefault(*savedLocale);
}

BENCH_HOOKS({.before = useUsEnglish, .after = printRatios, .reporter = &reporter});

} // namespace bench_format
