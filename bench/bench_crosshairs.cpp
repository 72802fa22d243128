// Cost of one mouse move that follows the pointer, on a chart of 1800 x 1000 px,
// each as a ratio to a Refresh of the chart with one profile of 1,000,000 samples
// measured in the same run. A move is the plot's mouse-move handler plus a
// synchronous repaint of the plot picture:
//   crosshair   crosshair following, one profile of 10,000 or 1,000,000 samples
//   legend      crosshair following with the values in the legend, 50 profiles
//               of 20,000 samples
//   band        the rubber band of a zoom
//   plotpan     one plot-pan step at a 10 % window
//   scaledrag   one X-scale drag step at a 10 % window
// CH_ITER sets the moves per case (40 by default).

#include "BenchMain.h"
#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/OrvaneCtlInternal.h"
#include "interact/PlotMouse.h"
#include "interact/StripMouse.h"
#include "platform/draw/PictureBox.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace bench_crosshairs {

BENCH_FILE();

using namespace Orvane4_4;

const int kIterations = qEnvironmentVariableIntValue("CH_ITER") > 0 ? qEnvironmentVariableIntValue("CH_ITER") : 40;
double g_refreshSeconds = 0; // Refresh of the 1,000,000-sample chart

std::unique_ptr<Orvane4Ctl> makeChart(int profiles, int samples)
{
    auto ctl = std::make_unique<Orvane4Ctl>();
    ctl->resize(1800, 1000);
    ctl->setNumProfiles(short(profiles));
    std::vector<double> v(std::size_t(samples) * 2 * std::size_t(profiles));
    std::uint32_t noise = 12345;
    for (int k = 0; k < samples; ++k) {
        for (int p = 0; p < profiles; ++p) {
            noise = noise * 1664525u + 1013904223u;
            double* cell = &v[(std::size_t(k) * std::size_t(profiles) + std::size_t(p)) * 2];
            cell[0] = k * (1e6 / samples);
            cell[1] = std::sin(k * 2e-4 * 1e6 / samples + p) + ((noise >> 8) / double(1 << 24) - 0.5) * 0.1;
        }
    }
    for (short p = 1; p <= profiles; ++p) {
        ctl->Profile(p)->setNumSamples(samples);
        ctl->Profile(p)->setMarkerOption(loNone);
    }
    ctl->setChartData(v.data(), samples, 2 * profiles);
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

void zoomToTenth(Orvane4Ctl& ctl)
{
    const double xc = (ctl.AbsMinXValue(1) + ctl.AbsMaxXValue(1)) / 2, xh = (ctl.AbsMaxXValue(1) - ctl.AbsMinXValue(1)) / 20;
    const double yc = (ctl.AbsMinYValue(1) + ctl.AbsMaxYValue(1)) / 2, yh = (ctl.AbsMaxYValue(1) - ctl.AbsMinYValue(1)) / 20;
    ctl.SetZoom(true);
    ctl.SetZoomWindow(xc - xh, xc + xh, 1, yc - yh, yc + yh, 1);
}

enum Case { Crosshair, LegendValues, Band, PlotPan, ScaleDrag };

void Follow(benchmark::State& state)
{
    const Case c = Case(state.range(0));
    const int samples = int(state.range(1));
    const int profiles = c == LegendValues ? 50 : 1;
    auto ctl = makeChart(profiles, samples / profiles);
    ChartState& s = Orvane4Ctl::Internal::state(*ctl);
    platform::PictureBox& plot = *s.GraphPictureVisible;
    if (c == LegendValues) {
        ctl->CrossHairs()->setYCoordInLegend(true);
        ctl->Legend()->setVisible(true);
        ctl->Refresh();
    }
    if (c == PlotPan || c == ScaleDrag) {
        ctl->Scrollbars()->setHorizontalVisible(false);
        ctl->Scrollbars()->setVerticalVisible(false);
        zoomToTenth(*ctl);
        ctl->Refresh();
        zoomToTenth(*ctl);
    }
    const double y = s.PlotTop + s.PlotHeight[0] / 2;
    auto xAt = [&](int i) { return s.PlotLeft + s.PlotWidth * (0.3 + 0.002 * (i % 100)); };
    switch (c) {
    case Crosshair:
    case LegendValues:
        ctl->SetCrosshairs(true);
        break;
    case Band:
        ctl->SetZoom(true);
        GraphPictureVisible_MouseDown(s, 1, 0, xAt(0) - 500, y - 500);
        break;
    case PlotPan:
        ctl->SetPan(true);
        GraphPictureVisible_MouseDown(s, 1, 0, xAt(0), y);
        break;
    case ScaleDrag:
        picXScalesVisible_MouseDown(s, 1, 0, xAt(0), 30);
        break;
    }
    double total = 0;
    int moves = 0;
    for (auto _ : state) {
        const int i = ++moves;
        s.LastCrosshairsMoveTime = -1; // the clock's throttle is not what is measured
        const double t = seconds([&] {
            if (c == ScaleDrag)
                picXScalesVisible_MouseMove(s, 1, 0, xAt(i), 30);
            else
                GraphPictureVisible_MouseMove(s, 1, 0, xAt(i), y + (i % 2) * 15);
            plot.repaint();
        });
        state.SetIterationTime(t);
        total += t;
    }
    if (c == Band)
        GraphPictureVisible_MouseUp(s, 1, 0, xAt(moves), y);
    state.counters["ms_move"] = total / moves * 1e3;
    state.counters["ms_refresh_1M"] = g_refreshSeconds * 1e3;
    state.counters["ratio"] = total / moves / g_refreshSeconds;
}

void cases(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"case", "samples"});
    b->Args({Crosshair, 10000});
    b->Args({Crosshair, 1000000});
    b->Args({LegendValues, 1000000});
    b->Args({Band, 1000000});
    b->Args({PlotPan, 1000000});
    b->Args({ScaleDrag, 1000000});
}
BENCHMARK(Follow)->Apply(cases)->UseManualTime()->Iterations(kIterations)->Unit(benchmark::kMillisecond);

BENCH_HOOKS({.before = [] {
    auto ctl = makeChart(1, 1000000);
    constexpr int n = 8;
    g_refreshSeconds = seconds([&] {
                           for (int i = 0; i < n; ++i)
                               ctl->Refresh();
                       }) /
                       n;
}});

} // namespace bench_crosshairs
