// Cost of one Refresh (layout and full render) of a default chart and of a large
// stacked chart, and the share of it spent in the layout pass.

#include "Orvane4_4.h"
#include "core/ChartState.h"
#include "core/OrvaneCtlInternal.h"
#include "core/ProfileClassInternal.h"
#include "core/YStackClassInternal.h"
#include "render/Layout.h"
#include "render/RenderDriver.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

using namespace Orvane4_4;

namespace {

void fillProfiles(ChartState& s, int profiles, int samples)
{
    s.NumProfiles = short(profiles);
    s.Profile.resize(std::size_t(profiles));
    s.m_ChartData.resize(std::size_t(profiles));
    for (int p = 0; p < profiles; ++p) {
        if (!s.Profile[std::size_t(p)]) {
            s.Profile[std::size_t(p)] = std::make_shared<ProfileClass>();
            ProfileClass::Internal::Class_SetXScaleUB(*s.Profile[std::size_t(p)], s.NumXScales);
            ProfileClass::Internal::Class_SetYScaleUB(*s.Profile[std::size_t(p)], s.NumYScales);
        }
        auto& d = s.m_ChartData[std::size_t(p)];
        d.X.resize(std::size_t(samples));
        d.Y.resize(std::size_t(samples));
        for (int k = 0; k < samples; ++k) {
            d.X[std::size_t(k)] = k;
            d.Y[std::size_t(k)] = std::sin(k * 0.1 + p);
        }
        MarkSamplesChanged(d);
    }
    s.ChartDataLoaded = true;
    s.RescaleNeeded = true;
}

std::unique_ptr<Orvane4Ctl> makeChart(bool large)
{
    auto ctl = std::make_unique<Orvane4Ctl>();
    ChartState& s = Orvane4Ctl::Internal::state(*ctl);
    if (!large) {
        ctl->resize(600, 400);
        fillProfiles(s, 1, 100);
        return ctl;
    }
    ctl->resize(1800, 1000);
    s.NumXScales = 2;
    s.NumYScales = 10;
    s.YStacking = true;
    s.NumYStacks = 5;
    for (int i = 0; i < 10; ++i) {
        s.XAxis[std::size_t(i)].Scale->setVisible(i < 2);
        s.YAxis[std::size_t(i)].Scale->setVisible(true);
    }
    for (int st = 0; st < 5; ++st) {
        YStackClass& y = *s.YStack[std::size_t(st)];
        YStackClass::Internal::Class_SetNumYScalesUB(y, 10);
        y.setNumYScales(2);
        YStackClass::Internal::Class_SetHeightPercentage(y, 20);
    }
    fillProfiles(s, 50, 100);
    for (int p = 0; p < 50; ++p) {
        s.Profile[std::size_t(p)]->setXScale(short(1 + p % 2));
        s.Profile[std::size_t(p)]->setYScale(short(1 + p % 10));
    }
    return ctl;
}

template <class F>
double secondsFor(int n, F&& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i)
        f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void Refresh(benchmark::State& state)
{
    auto ctl = makeChart(state.range(0) != 0);
    ChartState& s = Orvane4Ctl::Internal::state(*ctl);
    ctl->Refresh(); // the first one sizes every layer
    for (auto _ : state)
        ctl->Refresh();
    constexpr int n = 30;
    const double refresh = secondsFor(n, [&] { ctl->Refresh(); });
    const double layout = secondsFor(n, [&] { PosSizeControls(s); });
    state.counters["ms_per_refresh"] = refresh / n * 1e3;
    state.counters["ms_layout"] = layout / n * 1e3;
    state.counters["layout_pct"] = 100.0 * layout / refresh;
}
BENCHMARK(Refresh)->Arg(0)->Arg(1)->ArgName("large")->Unit(benchmark::kMillisecond);

void LayoutOnly(benchmark::State& state)
{
    auto ctl = makeChart(state.range(0) != 0);
    ChartState& s = Orvane4Ctl::Internal::state(*ctl);
    ctl->Refresh();
    for (auto _ : state)
        PosSizeControls(s);
}
BENCHMARK(LayoutOnly)->Arg(0)->Arg(1)->ArgName("large")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
