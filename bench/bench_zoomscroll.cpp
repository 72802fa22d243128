// Cost of the interaction steps on a large chart (1800 x 1000 px, 8 profiles of
// 100,000 samples on 2 X and 4 Y scales, unstacked and in 2 stacks), each as a
// ratio to a Refresh at full range measured in the same run:
//   hscroll   one horizontal scroll-bar step at a 10 % window
//   vscroll   one vertical scroll-bar step at a 10 % window
//   band      a rubber-band zoom to 10 %, press to ZoomInComplete
//   zoomout   one right-button zoom-out step, 10 % to 30 %
//   setzoom   SetZoom(True)
// Profiles are drawn as lines only. ZS_ITER sets the steps per case (8 by default).

#include "BenchMain.h"
#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/OrvaneCtlInternal.h"
#include "state/YStackClassInternal.h"
#include "interact/PlotMouse.h"
#include "platform/ScrollBar.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace bench_zoomscroll {

BENCH_FILE();

using namespace Orvane4_4;

constexpr int kProfiles = 8;
constexpr int kSamples = 100000;
const int kIterations = qEnvironmentVariableIntValue("ZS_ITER") > 0 ? qEnvironmentVariableIntValue("ZS_ITER") : 8;

std::unique_ptr<Orvane4Ctl> makeChart(bool stacked)
{
    auto ctl = std::make_unique<Orvane4Ctl>();
    ctl->resize(1800, 1000);
    ctl->setNumProfiles(kProfiles);
    ctl->setNumXScales(2);
    ctl->setNumYScales(4);
    if (stacked) {
        ctl->setYStacking(true);
        ctl->setNumYStacks(2);
        for (short i = 1; i <= 2; ++i) {
            YStackClass::Internal::Class_SetNumYScalesUB(*ctl->YStack(i), 10);
            ctl->YStack(i)->setNumYScales(2);
        }
    }
    std::vector<double> v(std::size_t(kSamples) * 2 * kProfiles);
    std::uint32_t noise = 12345;
    for (int k = 0; k < kSamples; ++k) {
        for (int p = 0; p < kProfiles; ++p) {
            noise = noise * 1664525u + 1013904223u;
            const double jitter = (noise >> 8) / double(1 << 24) - 0.5;
            double* cell = &v[(std::size_t(k) * kProfiles + std::size_t(p)) * 2];
            cell[0] = k * (p % 2 ? 0.5 : 1.0);
            cell[1] = (p < 4 ? std::sin(k * 2e-4 + p) : 0.3 * jitter) * (1 + p % 4);
        }
    }
    for (short p = 1; p <= kProfiles; ++p) {
        ctl->Profile(p)->setNumSamples(kSamples);
        ctl->Profile(p)->setMarkerOption(loNone); // lines only, as dense data is drawn
        ctl->Profile(p)->setXScale(short(1 + (p - 1) % 2));
        ctl->Profile(p)->setYScale(short(1 + (p - 1) % 4));
    }
    ctl->setChartData(v.data(), kSamples, 2 * kProfiles);
    ctl->Refresh();
    ctl->Refresh(); // the first one sizes every layer
    return ctl;
}

double seconds(const std::function<void()>& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The middle tenth (or `share`) of scale 1's absolute range of an axis.
std::pair<double, double> middle(double lo, double hi, double share)
{
    const double c = (lo + hi) / 2, h = (hi - lo) * share / 2;
    return {c - h, c + h};
}

void zoomTo(Orvane4Ctl& ctl, double xShare, double yShare)
{
    ctl.SetZoomOutAll();
    ctl.SetZoom(true);
    const auto [x0, x1] = middle(ctl.AbsMinXValue(1), ctl.AbsMaxXValue(1), xShare);
    const auto [y0, y1] = middle(ctl.AbsMinYValue(1), ctl.AbsMaxYValue(1), yShare);
    ctl.SetZoomWindow(x0, x1, 1, y0, y1, 1);
}

enum Step { HScrollStep, VScrollStep, Band, ZoomOut, SetZoomOn };

// Runs one step with its untimed preparation; returns the step's seconds.
double runStep(Orvane4Ctl& ctl, Step step, int i)
{
    ChartState& s = Orvane4Ctl::Internal::state(ctl);
    switch (step) {
    case HScrollStep:
        return seconds([&] { s.HScroll1->setValue(450 + (i % 2) * 10); });
    case VScrollStep:
        return seconds([&] { s.VScroll1[0]->setValue(450 + (i % 2) * 10); });
    case Band: {
        ctl.SetZoomOutAll();
        ctl.SetZoom(true);
        const double x0 = s.PlotLeft + 0.45 * s.PlotWidth, x1 = s.PlotLeft + 0.55 * s.PlotWidth;
        const double y0 = s.PlotTop + 1, y1 = s.PlotTop + s.PlotHeight[0] - 1;
        return seconds([&] {
            GraphPictureVisible_MouseDown(s, 1, 0, x0, y0);
            GraphPictureVisible_MouseUp(s, 1, 0, x1, y1);
        });
    }
    case ZoomOut: {
        zoomTo(ctl, 0.1, 0.1);
        const double x = s.PlotLeft + s.PlotWidth / 2, y = s.PlotTop + s.PlotHeight[0] / 2;
        return seconds([&] {
            GraphPictureVisible_MouseDown(s, 2, 0, x, y);
            GraphPictureVisible_MouseUp(s, 2, 0, x, y);
        });
    }
    case SetZoomOn:
        ctl.SetZoom(false);
        return seconds([&] { ctl.SetZoom(true); });
    }
    return 0;
}

void ZoomScroll(benchmark::State& state)
{
    const bool stacked = state.range(0) != 0;
    const Step step = Step(state.range(1));
    auto ctl = makeChart(stacked);
    if (step == HScrollStep)
        zoomTo(*ctl, 0.1, 1);
    if (step == VScrollStep)
        zoomTo(*ctl, 1, 0.1);
    double stepSeconds = 0;
    int steps = 0;
    for (auto _ : state) {
        const double t = runStep(*ctl, step, steps);
        state.SetIterationTime(t);
        stepSeconds += t;
        ++steps;
    }
    // The baseline in the same process: Refresh at the full range.
    ctl->SetZoomOutAll();
    constexpr int n = 8;
    const double refresh = seconds([&] {
        for (int i = 0; i < n; ++i)
            ctl->Refresh();
    }) / n;
    state.counters["ms_step"] = stepSeconds / steps * 1e3;
    state.counters["ms_refresh"] = refresh * 1e3;
    state.counters["ratio"] = stepSeconds / steps / refresh;
}

void steps(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"stacked", "step"});
    for (int stacked : {0, 1})
        for (int step : {HScrollStep, VScrollStep, Band, ZoomOut, SetZoomOn})
            b->Args({stacked, step});
}
BENCHMARK(ZoomScroll)->Apply(steps)->UseManualTime()->Iterations(kIterations)->Unit(benchmark::kMillisecond);

} // namespace bench_zoomscroll
