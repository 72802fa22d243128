// Cost of one unchanged Refresh (layout and full render) and where its fixed part
// goes, stage by stage, for three charts:
// - "default": 600 x 400, default settings, one profile of 100 samples;
// - "smooth10k": 1800 x 1000, one thin solid profile of 10,000 smooth samples;
// - "stacked": 1800 x 1000, five stacks, ten Y and two X scales, 50 profiles;
// - "datetime": 900 x 500, two date-time X scales over three years, one by months
//   ("mmm yyyy") and one of long labels ("dd-mmm-yyyy  hh:mm:ss"), a profile of 1,000
//   samples on each.
//
// The stage figures come from running each stage of the render on its own, in the
// order of a render, after a Refresh: layout (PosSizeControls), render (GenerateChart),
// clears (ClearChartSurfaces), grids (DrawGrids, with the X scale pictures), plot
// (DrawPlot: profiles, border and composition), composition alone (DisplayGraph),
// strips (the visible scale strips), legend. "profiles" is plot less composition;
// "other" is what a Refresh spends beside its layout and render. "scales" is one
// generation of every X and Y scale picture in use (a Refresh makes several, within
// layout and grids).
// At the end a table lists every figure per chart.

#include "BenchMain.h"
#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/OrvaneCtlInternal.h"
#include "state/ProfileClassInternal.h"
#include "state/YStackClassInternal.h"
#include "render/Grids.h"
#include "render/Layout.h"
#include "render/Legend.h"
#include "render/PlotComposition.h"
#include "render/Profiles.h"
#include "render/RenderDriver.h"
#include "scales/ScaleStrips.h"
#include "scales/Ticks.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace bench_refresh {

BENCH_FILE();

using namespace Orvane4_4;

enum class Chart { Default = 0, Smooth10k = 1, Stacked = 2, DateTime = 3 };

const char* chartName(Chart c)
{
    switch (c) {
    case Chart::Default:
        return "default 600x400";
    case Chart::Smooth10k:
        return "smooth10k 1800x1000";
    case Chart::Stacked:
        return "stacked 1800x1000";
    case Chart::DateTime:
        return "datetime 900x500";
    }
    return "?";
}

void fillProfiles(ChartState& s, int profiles, int samples, bool smooth)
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
        s.Profile[std::size_t(p)]->setNumSamples(samples);
        auto& d = s.m_ChartData[std::size_t(p)];
        d.X.resize(std::size_t(samples));
        d.Y.resize(std::size_t(samples));
        for (int k = 0; k < samples; ++k) {
            d.X[std::size_t(k)] = k;
            d.Y[std::size_t(k)] = smooth ? std::sin(20 * M_PI * k / samples) : std::sin(k * 0.1 + p);
        }
        MarkSamplesChanged(s, d);
    }
    s.ChartDataLoaded = true;
    s.RescaleNeeded = true;
}

std::unique_ptr<Orvane4Ctl> makeChart(Chart chart)
{
    auto ctl = std::make_unique<Orvane4Ctl>();
    ChartState& s = Orvane4Ctl::Internal::state(*ctl);
    switch (chart) {
    case Chart::Default:
        ctl->resize(600, 400);
        fillProfiles(s, 1, 100, false);
        break;
    case Chart::Smooth10k:
        ctl->resize(1800, 1000);
        fillProfiles(s, 1, 10000, true);
        s.Profile[0]->setMarkerOption(loNone);
        s.Profile[0]->setLineOption(loCustom);
        s.Profile[0]->setLineStyle(soSolid);
        s.Profile[0]->setLineWidth(woOnePoint);
        break;
    case Chart::Stacked:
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
        fillProfiles(s, 50, 100, false);
        for (int p = 0; p < 50; ++p) {
            s.Profile[std::size_t(p)]->setXScale(short(1 + p % 2));
            s.Profile[std::size_t(p)]->setYScale(short(1 + p % 10));
        }
        break;
    case Chart::DateTime:
        ctl->resize(900, 500);
        s.NumXScales = 2;
        fillProfiles(s, 2, 1000, false);
        for (int p = 0; p < 2; ++p) {
            s.Profile[std::size_t(p)]->setXScale(short(1 + p));
            for (double& x : s.m_ChartData[std::size_t(p)].X)
                x = 36892 + x * 1096 / 999; // 1 January 2001 to 2 January 2004
            MarkSamplesChanged(s, s.m_ChartData[std::size_t(p)]);
        }
        for (int i = 0; i < 2; ++i) {
            s.XAxis[std::size_t(i)].Scale->setVisible(true);
            s.XAxis[std::size_t(i)].Scale->setFormatStyle(fsDateTime);
        }
        s.XAxis[0].Scale->setDateTimeFormat(QStringLiteral("mmm yyyy"));
        s.XAxis[1].Scale->setDateTimeFormat(QStringLiteral("dd-mmm-yyyy  hh:mm:ss"));
        break;
    }
    ctl->Refresh(); // the first one sizes every layer and computes the ranges
    ctl->Refresh();
    return ctl;
}

using Clock = std::chrono::steady_clock;

template <class F>
double msFor(F&& f)
{
    const auto t0 = Clock::now();
    f();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// The figures of each chart, printed together at the end.
std::map<std::string, std::map<std::string, double>>& results()
{
    static std::map<std::string, std::map<std::string, double>> r;
    return r;
}

void Refresh(benchmark::State& state)
{
    const Chart chart = Chart(state.range(0));
    auto ctl = makeChart(chart);
    for (auto _ : state)
        ctl->Refresh();
    state.SetLabel(chartName(chart));
}
BENCHMARK(Refresh)->DenseRange(0, 3)->ArgName("chart")->Unit(benchmark::kMillisecond);

// A Refresh of the date-time chart whose X ranges change each time (two windows, in
// turn), so that its scales make their ticks and labels anew, as after a zoom. With
// the legend hidden (legend:0) the X labels' overhang sets the plot's width.
void RefreshNewDateRange(benchmark::State& state)
{
    auto ctl = makeChart(Chart::DateTime);
    ctl->Legend()->setVisible(state.range(0) != 0);
    const double windows[2][2] = {{36892, 37988}, {36950, 37900}};
    int turn = 0;
    for (auto _ : state) {
        for (short i = 1; i <= 2; ++i) {
            ctl->XScale(i)->setScaleMode(smManual);
            ctl->XScale(i)->setMin(windows[turn][0]);
            ctl->XScale(i)->setMax(windows[turn][1]);
        }
        turn = 1 - turn;
        ctl->Refresh();
    }
    state.SetLabel(chartName(Chart::DateTime));
}
BENCHMARK(RefreshNewDateRange)->Arg(1)->Arg(0)->ArgName("legend")->Unit(benchmark::kMillisecond);

// 400 Refreshes of that chart over windows that move and widen, from a day to three
// years, in turn under five patterns on both X scales: the date-time scales choose
// their steps anew each time, as a host's timer or a user's zooms make them. With the
// legend hidden (legend:0) the X labels' overhang sets the plot's width.
void RefreshMovingDateWindows(benchmark::State& state)
{
    auto ctl = makeChart(Chart::DateTime);
    ctl->Legend()->setVisible(state.range(0) != 0);
    const QString patterns[] = {QStringLiteral("mmm yyyy"), QStringLiteral("dd-mmm-yyyy  hh:mm:ss"),
                                QStringLiteral("mmmm d, yyyy"), QStringLiteral("hh:mm:ss"),
                                QStringLiteral("mm/dd/yy hh:mm")};
    for (auto _ : state) {
        for (int k = 0; k < 400; ++k) {
            const QString& pattern = patterns[k % 5];
            const double span = std::pow(1096.0, double(k % 40) / 39); // 1 to 1,096 days
            const double from = 36892 + (1096 - span) * double(k % 7) / 6;
            for (short i = 1; i <= 2; ++i) {
                ctl->XScale(i)->setDateTimeFormat(pattern);
                ctl->XScale(i)->setScaleMode(smManual);
                ctl->XScale(i)->setMin(from);
                ctl->XScale(i)->setMax(from + span);
            }
            ctl->Refresh();
        }
    }
    state.SetLabel(chartName(Chart::DateTime));
}
BENCHMARK(RefreshMovingDateWindows)->Arg(1)->Arg(0)->ArgName("legend")->Unit(benchmark::kMillisecond);

// One generation of each date-time X scale picture of that chart (ticks, labels,
// overhang) over a new range each time, without the layout a changed label width sets
// off in a Refresh.
void DateScaleGeneration(benchmark::State& state)
{
    auto ctl = makeChart(Chart::DateTime);
    ChartState& s = Orvane4Ctl::Internal::state(*ctl);
    const double windows[2][2] = {{36892, 37988}, {36950, 37900}};
    int turn = 0;
    for (auto _ : state) {
        for (short i = 0; i < 2; ++i) {
            s.XScaleState[std::size_t(i)].Min = windows[turn][0];
            s.XScaleState[std::size_t(i)].Max = windows[turn][1];
            GenerateXScale(s, i);
        }
        turn = 1 - turn;
    }
    state.SetLabel(chartName(Chart::DateTime));
}
BENCHMARK(DateScaleGeneration)->Unit(benchmark::kMicrosecond);

// A Refresh of the default chart with X scale 1 on a log scale whose range changes
// each time (windows of about one decade, where the labels take the exponent form, and
// of several), so that the scale fits its label count anew, as after a zoom; at the
// control width the argument gives.
void RefreshNewLogRange(benchmark::State& state)
{
    auto ctl = makeChart(Chart::Default);
    ctl->resize(int(state.range(0)), 400);
    ctl->XScale(1)->setScaleType(stLog);
    ctl->XScale(1)->setScaleMode(smManual);
    const double windows[3][2] = {{2.51E+13, 2.58E+14}, {3E+2, 7E+8}, {1.5E-7, 2.2E-6}};
    int turn = 0;
    for (auto _ : state) {
        ctl->XScale(1)->setMin(windows[turn][0]);
        ctl->XScale(1)->setMax(windows[turn][1]);
        turn = (turn + 1) % 3;
        ctl->Refresh();
    }
    state.SetLabel("default, X log");
}
BENCHMARK(RefreshNewLogRange)->Arg(400)->Arg(900)->ArgName("width")->Unit(benchmark::kMillisecond);

// One unchanged Refresh timed by hand, with its stages. Each figure is the
// fastest of the iterations (and of the repetitions): on a shared machine the
// fixed cost of a stage shows best in its quickest run.
void Stages(benchmark::State& state)
{
    const Chart chart = Chart(state.range(0));
    auto ctl = makeChart(chart);
    ChartState& s = Orvane4Ctl::Internal::state(*ctl);
    enum { Refresh, Layout, Render, Clears, Grids, Plot, Composition, Strips, Legend, Scales, Count };
    static const std::array<const char*, Count> names = {"refresh", "layout",      "render", "clears", "grids",
                                                         "plot",    "composition", "strips", "legend", "scales"};
    std::array<double, Count> best;
    best.fill(1e300);
    const auto time = [&](int stage, auto&& f) { best[std::size_t(stage)] = std::min(best[std::size_t(stage)], msFor(f)); };
    for (auto _ : state) {
        time(Refresh, [&] { ctl->Refresh(); });
        time(Layout, [&] { PosSizeControls(s); });
        time(Render, [&] { GenerateChart(s); });
        time(Clears, [&] { ClearChartSurfaces(s); });
        time(Grids, [&] { DrawGrids(s); });
        time(Plot, [&] { DrawPlot(s); });
        time(Composition, [&] { DisplayGraph(s); });
        time(Strips, [&] {
            ShowXScales(s);
            if (s.YStacking)
                ShowYScalesStacked(s, true);
            else
                ShowYScales(s, true);
        });
        time(Legend, [&] {
            if (!s.CrosshairsMode && s.Legend->Visible())
                DisplayLegend(s, false);
        });
        time(Scales, [&] {
            for (short i = 0; i < s.NumXScales; ++i)
                GenerateXScale(s, i);
            for (short i = 0; i < s.NumYScales; ++i)
                GenerateYScale(s, i);
        });
    }
    state.SetLabel(chartName(chart));
    auto& out = results()[chartName(chart)];
    auto keep = [&](const std::string& key, double v) {
        state.counters[key] = v;
        auto it = out.find(key);
        out[key] = it == out.end() ? v : std::min(it->second, v);
    };
    for (int i = 0; i < Count; ++i)
        keep(names[std::size_t(i)], best[std::size_t(i)]);
    keep("profiles", best[Plot] - best[Composition]);
    keep("other", best[Refresh] - best[Layout] - best[Render]);
}
BENCHMARK(Stages)->DenseRange(0, 3)->ArgName("chart")->Unit(benchmark::kMillisecond)->MinTime(1.0);

void LayoutOnly(benchmark::State& state)
{
    auto ctl = makeChart(Chart(state.range(0)));
    ChartState& s = Orvane4Ctl::Internal::state(*ctl);
    for (auto _ : state)
        PosSizeControls(s);
}
BENCHMARK(LayoutOnly)->DenseRange(0, 3)->ArgName("chart")->Unit(benchmark::kMillisecond);

void printTable()
{
    if (results().empty())
        return;
    const char* keys[] = {"refresh", "layout", "render", "clears", "grids", "plot",
                          "profiles", "composition", "strips", "legend", "other", "scales"};
    std::printf("\nms per unchanged Refresh and per stage (fastest run)\n%-22s", "chart");
    for (const char* k : keys)
        std::printf(" %11s", k);
    std::printf("\n");
    for (const auto& [chart, figures] : results()) {
        std::printf("%-22s", chart.c_str());
        for (const char* k : keys) {
            auto it = figures.find(k);
            std::printf(" %11.4f", it == figures.end() ? 0.0 : it->second);
        }
        std::printf("\n");
    }
}

BENCH_HOOKS({.after = printTable});

} // namespace bench_refresh
