// Costs of the host's handlers that run at every mouse move, on Tallowby's chart of
// 1800 x 1000 px with 8 profiles of 5,000 samples, as ratios to a Refresh or a
// Redraw of that chart measured in the same run:
//   snap       a right-drag step with the crosshairs on (nearest-point search,
//              SetCrosshairsPosition)                                   / Refresh
//   nearest    the nearest-point search alone                           / Refresh
//   setcross   the chart's SetCrosshairsPosition alone, the rest of a step / Refresh
//   hover      a hover-values move (hit test, tooltip timer)            / Redraw
//   dragpoint  a move-data-points drag step (cell writes, Redraw)       / Redraw
//   grid       UpdateCrosshairValuesGrid with 8 profiles                / Refresh

#include "BenchMain.h"
#include "RatioReporter.h"

#include "Orvane4_4.h"
#include "shell/frmMain.h"
#include "shell/modOrvane.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace bench_demo_hosttools {

BENCH_FILE();

using namespace Orvane4_4;

constexpr int Profiles = 8;
constexpr int Samples = 5000;
std::unique_ptr<tallowby::frmMain> g_form;

Orvane4Ctl& chart()
{
    return *g_form->Orvane4Ctl1;
}

// Profiles 1..8 of data and, for the move-data-points tool, a ninth highlight profile.
void makeForm()
{
    g_form = std::make_unique<tallowby::frmMain>(QStringList{QStringLiteral(TALLOWBY_DATA_DIR)});
    Orvane4Ctl& c = chart();
    c.resize(1800, 1000);
    c.setNumProfiles(Profiles + 1);
    std::vector<double> v(std::size_t(Samples) * 2 * (Profiles + 1));
    for (int k = 0; k < Samples; ++k)
        for (int p = 0; p <= Profiles; ++p) {
            double* cell = &v[(std::size_t(k) * (Profiles + 1) + std::size_t(p)) * 2];
            cell[0] = k;
            cell[1] = std::sin(k * 0.01 + p) * 40 + p * 5;
        }
    for (short p = 1; p <= Profiles + 1; ++p) {
        c.Profile(p)->setNumSamples(Samples);
        c.Profile(p)->setMarkerOption(loNone);
    }
    c.setChartData(v.data(), Samples, 2 * (Profiles + 1));
    c.Legend()->setVisible(false);
    c.Refresh();
    c.Refresh();
}

void BM_Refresh(benchmark::State& state)
{
    for (auto _ : state)
        chart().Refresh();
}

void BM_Redraw(benchmark::State& state)
{
    for (auto _ : state)
        chart().Redraw();
}

void BM_Snap(benchmark::State& state)
{
    chart().SetCrosshairs(true);
    const auto s = chart().YStack(1);
    int i = 0;
    for (auto _ : state) {
        // Alternate between two places so that every step moves the crosshairs.
        const float x = s->Left() + s->Width() * ((++i & 1) ? 0.3f : 0.7f);
        g_form->Orvane4Ctl1_PlotMouseMove(2, 0, x, s->Top() + s->Height() / 2);
    }
    chart().SetCrosshairs(false);
}

// The chart's own part of a snap step: moving the crosshairs by code.
void BM_SetCrosshairs(benchmark::State& state)
{
    chart().SetCrosshairs(true);
    // The two points the snap step alternates between.
    const auto s = chart().YStack(1);
    double px[2], py[2];
    for (int k = 0; k < 2; ++k) {
        short p = 0;
        int sample = 0;
        tallowby::FindNearestDataPoint(0, s->Left() + s->Width() * (k ? 0.7f : 0.3f), s->Top() + s->Height() / 2, p, sample,
                                       px[k], py[k], chart());
    }
    int i = 0;
    for (auto _ : state) {
        ++i;
        chart().SetCrosshairsPosition(px[i & 1], py[i & 1], 1, 1);
    }
    chart().SetCrosshairs(false);
}

// The search alone, without moving the crosshairs.
void BM_Nearest(benchmark::State& state)
{
    const auto s = chart().YStack(1);
    short p = 0;
    int sample = 0;
    double x = 0, y = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            tallowby::FindNearestDataPoint(0, s->Left() + s->Width() * 0.3, s->Top() + s->Height() / 2, p, sample, x, y, chart()));
}

void BM_Hover(benchmark::State& state)
{
    g_form->HoverValuesMode = true;
    const auto s = chart().YStack(1);
    for (auto _ : state)
        g_form->Orvane4Ctl1_PlotMouseMove(0, 0, s->Left() + s->Width() / 2, s->Top() + 10);
    g_form->HoverValuesMode = false;
}

void BM_DragPoint(benchmark::State& state)
{
    g_form->MoveDataPointsMode = true;
    g_form->DraggingDataPoint = true;
    g_form->HitProfile = 1;
    g_form->HitSample = 2500;
    const auto s = chart().YStack(1);
    int i = 0;
    for (auto _ : state)
        g_form->Orvane4Ctl1_PlotMouseMove(1, 0, s->Left() + s->Width() / 2, s->Top() + s->Height() * ((++i & 1) ? 0.4f : 0.6f));
    g_form->MoveDataPointsMode = false;
    g_form->DraggingDataPoint = false;
}

void BM_Grid(benchmark::State& state)
{
    chart().SetCrosshairs(true);
    chart().SetCrosshairsPosition(2500.5, 0, 1, 1);
    g_form->CrosshairValuesGridMode = true;
    for (auto _ : state)
        g_form->UpdateCrosshairValuesGrid();
    g_form->CrosshairValuesGridMode = false;
    chart().SetCrosshairs(false);
}

BENCHMARK(BM_Refresh)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Redraw)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Snap)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SetCrosshairs)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Nearest)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Hover)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DragPoint)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Grid)->Unit(benchmark::kMillisecond)->MinTime(1.0);

RatioReporter reporter;

void printRatios()
{
    const auto t = [&](const char* name) {
        for (const auto& [key, seconds] : reporter.times)
            if (key.rfind(name, 0) == 0 && (key.size() == std::strlen(name) || key[std::strlen(name)] == '/'))
                return seconds;
        return 0.0;
    };
    std::printf("snap step / Refresh       %.3f (goal <= 0.25)\n", t("BM_Snap") / t("BM_Refresh"));
    std::printf("search alone / Refresh    %.3f\n", t("BM_Nearest") / t("BM_Refresh"));
    std::printf("chart's SetCrosshairsPosition / Refresh %.3f\n", t("BM_SetCrosshairs") / t("BM_Refresh"));
    std::printf("hover move / Redraw       %.3f (goal <= 0.05)\n", t("BM_Hover") / t("BM_Redraw"));
    std::printf("drag step / Redraw        %.3f (goal <= 1.1)\n", t("BM_DragPoint") / t("BM_Redraw"));
    std::printf("value grid / Refresh      %.3f (goal <= 0.1)\n", t("BM_Grid") / t("BM_Refresh"));
    g_form.reset();
}

BENCH_HOOKS({.before = makeForm, .after = printRatios, .reporter = &reporter});

} // namespace bench_demo_hosttools
