// Live data: new samples every frame. An 1800 x 1000 chart with one thin solid
// profile on manual scales is handed a frame of n samples as a host hands them
// (setProfileData with rows of X, Y) and refreshed; two series are handed in turns,
// so nothing drawn from the last frame can be shown again. Each run prints, as the
// counter "per_copy", the frame's time as a multiple of the copy floor of the same
// data: one memcpy of the host's array, timed in the same run. Runs at device pixel
// ratio 1 and 2 (the surfaces' ratio override).

#include "BenchMain.h"
#include "Orvane4_4.h"
#include "platform/draw/DeviceRatio.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace bench_live {

BENCH_FILE();

using namespace Orvane4_4;

constexpr double kYMin = -1.1, kYMax = 1.1;

// n rows of (X, Y), X = i: smooth y = sin(20 pi i / n) + 0.05 u, noise y = u, u in
// (-1, 1).
std::vector<double> hostRows(int n, bool noise, unsigned seed)
{
    std::vector<double> v(2 * std::size_t(n));
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> u(-1, 1);
    for (int i = 0; i < n; ++i) {
        v[2 * std::size_t(i)] = i;
        v[2 * std::size_t(i) + 1] = noise ? u(rng) : std::sin(20 * M_PI * i / n) + 0.05 * u(rng);
    }
    return v;
}

std::unique_ptr<Orvane4Ctl> makeChart(int n, const std::vector<double>& first)
{
    auto ctl = std::make_unique<Orvane4Ctl>();
    ctl->resize(1800, 1000);
    auto prof = ctl->Profile(1);
    prof->setNumSamples(n);
    prof->setMarkerOption(loNone);
    prof->setLineOption(loCustom);
    prof->setLineStyle(soSolid);
    prof->setLineWidth(woOnePoint);
    auto xs = ctl->XScale(1);
    xs->setScaleMode(smManual);
    xs->setMin(0);
    xs->setMax(n - 1);
    auto ys = ctl->YScale(1);
    ys->setScaleMode(smManual);
    ys->setMin(kYMin);
    ys->setMax(kYMax);
    ctl->setProfileData(1, first.data(), n);
    ctl->Refresh();
    return ctl;
}

// One frame, out of line so that a profiler can be told to collect it alone
// (valgrind --toggle-collect='bench_live::liveFrame*').
[[gnu::noinline]] void liveFrame(Orvane4Ctl& ctl, const std::vector<double>& host, int n)
{
    ctl.setProfileData(1, host.data(), n);
    ctl.Refresh();
}

double seconds(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_LiveFrame(benchmark::State& state)
{
    const int n = int(state.range(0));
    const bool noise = state.range(1) != 0;
    const double ratio = double(state.range(2));
    platform::setDeviceRatioOverride(ratio);
    const std::vector<double> host[2] = {hostRows(n, noise, 777u + unsigned(n)), hostRows(n, noise, 999u + unsigned(n))};
    auto ctl = makeChart(n, host[1]);
    std::vector<double> copy(host[0].size());
    const std::size_t bytes = host[0].size() * sizeof(double);
    // The floor: the best of a few copies of each array, before and after the frames.
    double floor = 1e300;
    auto copies = [&] {
        for (int r = 0; r < 5; ++r)
            for (const std::vector<double>& h : host) {
                floor = std::min(floor, BestSeconds([&] {
                                     std::memcpy(copy.data(), h.data(), bytes);
                                     benchmark::ClobberMemory();
                                 }));
            }
    };
    copies();
    int k = 0;
    double frames = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        liveFrame(*ctl, host[k], n);
        frames += seconds(t0);
        k ^= 1;
    }
    copies();
    platform::setDeviceRatioOverride(0);
    const double perFrame = frames / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["per_copy"] = perFrame / floor;
    state.counters["copy_us"] = floor * 1e6;
    state.SetLabel(noise ? "noise" : "smooth");
}

BENCHMARK(BM_LiveFrame)
    ->ArgsProduct({{10000, 100000, 1000000}, {0, 1}, {1, 2}})
    ->ArgNames({"n", "noise", "ratio"})
    ->Unit(benchmark::kMillisecond);

// As BM_LiveFrame (smooth, ratio 1), with the caches emptied before each frame by a
// read of 48 MB, as a host's own work between frames empties them (the peer
// harness's bare drawing does). The counters split the frame: "handover_ms" is
// setProfileData (the copy, its facts and the line's spans found on the way),
// "redraw_ms" the Refresh.
void BM_LiveFrameCold(benchmark::State& state)
{
    const int n = int(state.range(0));
    const std::vector<double> host[2] = {hostRows(n, false, 777u + unsigned(n)), hostRows(n, false, 999u + unsigned(n))};
    auto ctl = makeChart(n, host[1]);
    const std::vector<char> other(std::size_t(48) << 20, 1);
    int k = 0;
    double handover = 0, redraw = 0;
    for (auto _ : state) {
        state.PauseTiming();
        int sum = 0;
        for (std::size_t i = 0; i < other.size(); i += 64)
            sum += other[i];
        benchmark::DoNotOptimize(sum);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        ctl->setProfileData(1, host[k].data(), n);
        handover += seconds(t0);
        const auto t1 = std::chrono::steady_clock::now();
        ctl->Refresh();
        redraw += seconds(t1);
        k ^= 1;
    }
    const double frames = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["handover_ms"] = handover * 1e3 / frames;
    state.counters["redraw_ms"] = redraw * 1e3 / frames;
}

BENCHMARK(BM_LiveFrameCold)->ArgName("n")->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace bench_live
