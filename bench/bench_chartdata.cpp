// Assigning ChartData: through the double overload and through a VariantArray of
// doubles, against a plain loop that copies the same doubles into two vectors per
// profile. Prints each path's processor time as a multiple of the plain loop's (processor time
// rather than wall time, so that other work on the machine disturbs the ratios less).

#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/OrvaneCtlInternal.h"
#include "state/ProfileClassInternal.h"

#include <QApplication>

#include "BenchMain.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bench_chartdata {

BENCH_FILE();

using namespace Orvane4_4;

struct Shape {
    const char* name;
    int rows;
    int profiles;
};
const Shape kShapes[] = {{"1000000x2", 1000000, 1}, {"100000x2", 100000, 1}, {"5000x16", 5000, 8}};
constexpr int kShapeCount = int(std::size(kShapes));

// A row-major block of the shape's doubles.
std::vector<double> block(const Shape& sh)
{
    const int columns = 2 * sh.profiles;
    std::vector<double> v(std::size_t(sh.rows) * std::size_t(columns));
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = double(i % 9973) * 0.25 - 7.0;
    return v;
}

platform::Variant variantBlock(const Shape& sh, const std::vector<double>& values)
{
    const int columns = 2 * sh.profiles;
    auto a = std::make_shared<platform::VariantArray>(1, sh.rows, 1, columns);
    for (int r = 1; r <= sh.rows; ++r)
        for (int c = 1; c <= columns; ++c)
            a->at(r, c) = platform::Variant(values[std::size_t(r - 1) * std::size_t(columns) + std::size_t(c - 1)]);
    return platform::Variant(a);
}

// A control with the shape's profiles, each holding `rows` samples.
std::unique_ptr<Orvane4Ctl> control(const Shape& sh)
{
    auto ctl = std::make_unique<Orvane4Ctl>();
    ChartState& s = Orvane4Ctl::Internal::state(*ctl);
    s.NumProfiles = short(sh.profiles);
    s.Profile.clear();
    s.m_ChartData.assign(std::size_t(sh.profiles), ProfileSamples{});
    for (int p = 0; p < sh.profiles; ++p) {
        auto prof = std::make_shared<ProfileClass>();
        ProfileClass::Internal::Class_SetProfileIndex(*prof, short(p));
        prof->setNumSamples(sh.rows);
        s.Profile.push_back(prof);
    }
    return ctl;
}

void BM_PlainLoop(benchmark::State& state)
{
    const Shape& sh = kShapes[state.range(0)];
    const std::vector<double> values = block(sh);
    const std::size_t columns = std::size_t(2 * sh.profiles);
    std::vector<std::vector<double>> xs(std::size_t(sh.profiles), std::vector<double>(std::size_t(sh.rows)));
    std::vector<std::vector<double>> ys = xs;
    for (auto _ : state) {
        for (std::size_t p = 0; p < xs.size(); ++p) {
            double* x = xs[p].data();
            double* y = ys[p].data();
            for (std::size_t r = 0; r < std::size_t(sh.rows); ++r) {
                x[r] = values[r * columns + 2 * p];
                y[r] = values[r * columns + 2 * p + 1];
            }
        }
        benchmark::DoNotOptimize(xs.data());
        benchmark::DoNotOptimize(ys.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel(sh.name);
}

void BM_DoubleOverload(benchmark::State& state)
{
    const Shape& sh = kShapes[state.range(0)];
    const std::vector<double> values = block(sh);
    auto ctl = control(sh);
    for (auto _ : state) {
        ctl->setChartData(values.data(), sh.rows, 2 * sh.profiles);
        benchmark::ClobberMemory();
    }
    state.SetLabel(sh.name);
}

void BM_VariantArray(benchmark::State& state)
{
    const Shape& sh = kShapes[state.range(0)];
    const platform::Variant values = variantBlock(sh, block(sh));
    auto ctl = control(sh);
    for (auto _ : state) {
        ctl->setChartData(values);
        benchmark::ClobberMemory();
    }
    state.SetLabel(sh.name);
}

BENCHMARK(BM_PlainLoop)->DenseRange(0, kShapeCount - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DoubleOverload)->DenseRange(0, kShapeCount - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VariantArray)->DenseRange(0, kShapeCount - 1)->Unit(benchmark::kMicrosecond);

RatioReporter reporter;

void printRatios()
{
    std::printf("\nTime as a multiple of the plain loop (goal: double <= 1.5, VariantArray <= 3):\n");
    for (int i = 0; i < kShapeCount; ++i) {
        char key[64];
        std::snprintf(key, sizeof key, "BM_PlainLoop/%d", i);
        const auto base = reporter.times.find(key);
        if (base == reporter.times.end() || base->second <= 0)
            continue;
        for (const char* path : {"BM_DoubleOverload", "BM_VariantArray"}) {
            std::snprintf(key, sizeof key, "%s/%d", path, i);
            const auto t = reporter.times.find(key);
            if (t != reporter.times.end())
                std::printf("  %-10s %-18s %.2f\n", kShapes[i].name, path + 3, t->second / base->second);
        }
    }
}

BENCH_HOOKS({.after = printRatios, .reporter = &reporter});

} // namespace bench_chartdata
