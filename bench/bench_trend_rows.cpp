// A live strip chart as a host keeps it: 8 profiles of 1,000 samples on a 1200 x 700
// chart with its legend, trend on, new rows handed through the public AddData and
// drawn by a Redraw (the road that keeps the user's modes). Rows come one at a time
// and in blocks of 10 and 100; each run counts its rows ("rows_per_second") and the
// summary after the runs prints the CPU time of one row as a share of a full Refresh
// of the same chart, measured in the same run.
//
// Old against new: build another tree (git archive <commit> | tar -x -C /tmp/old, a
// BUILD_DIR there, this file copied in) and run both programs in turns with the
// filter TrendRows.

#include "BenchMain.h"
#include "RatioReporter.h"
#include "Orvane4_4.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace bench_trend_rows {

BENCH_FILE();

using namespace Orvane4_4;

constexpr int kProfiles = 8;
constexpr int kWindow = 1000;

std::unique_ptr<Orvane4Ctl> makeChart(bool dates)
{
    auto ctl = std::make_unique<Orvane4Ctl>();
    ctl->resize(1200, 700);
    ctl->setNumProfiles(kProfiles);
    ctl->Legend()->setVisible(true);
    ctl->Trend()->setEnable(true);
    if (dates) {
        ctl->XScale(1)->setFormatStyle(fsDateTime);
        ctl->XScale(1)->setDateTimeFormat(QStringLiteral("hh:mm:ss"));
    }
    std::mt19937_64 rng(3);
    std::uniform_real_distribution<double> u(-1, 1);
    const double step = dates ? 1.0 / 86400.0 : 1.0;
    const double x0 = dates ? 45000.0 : 0.0;
    std::vector<double> rows(std::size_t(kWindow) * 2 * kProfiles);
    for (int p = 0; p < kProfiles; ++p)
        ctl->Profile(short(p + 1))->setNumSamples(kWindow);
    for (int r = 0; r < kWindow; ++r)
        for (int p = 0; p < kProfiles; ++p) {
            rows[std::size_t((r * kProfiles + p) * 2)] = x0 + r * step;
            rows[std::size_t((r * kProfiles + p) * 2 + 1)] = p + u(rng);
        }
    ctl->Trend()->setDisplayLength(kWindow * step * 0.8);
    ctl->Trend()->AddData(kWindow, rows, 2 * kProfiles);
    ctl->Refresh();
    return ctl;
}

// New rows continuing the chart's X, each profile at its own height.
struct Feed {
    bool dates = false;
    std::vector<double> rows;
    std::mt19937_64 rng{5};
    std::uniform_real_distribution<double> u{-1, 1};
    long long next = kWindow;
    const std::vector<double>& make(int count)
    {
        rows.resize(std::size_t(count) * 2 * kProfiles);
        const double step = dates ? 1.0 / 86400.0 : 1.0;
        const double x0 = dates ? 45000.0 : 0.0;
        for (int r = 0; r < count; ++r, ++next)
            for (int p = 0; p < kProfiles; ++p) {
                rows[std::size_t((r * kProfiles + p) * 2)] = x0 + double(next) * step;
                rows[std::size_t((r * kProfiles + p) * 2 + 1)] = p + u(rng);
            }
        return rows;
    }
};

// One append of `count` rows, drawn by a Redraw where `draw` says so; out of line so
// that a profiler can collect it alone
// (valgrind --toggle-collect='bench_trend_rows::appendRows*').
[[gnu::noinline]] void appendRows(Orvane4Ctl& ctl, int count, const std::vector<double>& rows, bool draw)
{
    ctl.Trend()->AddData(count, rows, 2 * kProfiles);
    if (draw)
        ctl.Redraw();
}

[[gnu::noinline]] void fullRefresh(Orvane4Ctl& ctl)
{
    ctl.Refresh();
}

// One run on the chart: `untimed` (new rows made, or appended) outside the time, then
// `timed`, once an iteration.
template <class Untimed, class Timed>
void runOnChart(benchmark::State& state, bool dates, Untimed&& untimed, Timed&& timed)
{
    auto ctl = makeChart(dates);
    Feed feed;
    feed.dates = dates;
    for (auto _ : state) {
        state.PauseTiming();
        untimed(*ctl, feed);
        state.ResumeTiming();
        timed(*ctl, feed);
    }
    state.SetLabel(dates ? "dates" : "numbers");
}

// Arguments: rows a block, date-time X scale (1) or numeric (0), drawn by a Redraw
// (1) or the append alone (0).
void TrendRows_Append(benchmark::State& state)
{
    const int count = int(state.range(0));
    const bool draw = state.range(2) != 0;
    runOnChart(
        state, state.range(1) != 0, [&](Orvane4Ctl&, Feed& feed) { feed.make(count); },
        [&](Orvane4Ctl& ctl, const Feed& feed) { appendRows(ctl, count, feed.rows, draw); });
    state.counters["rows_per_second"] = benchmark::Counter(double(state.iterations()) * count, benchmark::Counter::kIsRate);
}
BENCHMARK(TrendRows_Append)
    ->ArgsProduct({{1, 10, 100}, {0, 1}, {0, 1}})
    ->ArgNames({"rows", "dates", "draw"})
    ->Unit(benchmark::kMicrosecond);

// The same chart drawn whole: the Refresh that follows new samples (a row appended
// before each, outside the time).
void TrendRows_Refresh(benchmark::State& state)
{
    runOnChart(
        state, state.range(0) != 0, [](Orvane4Ctl& ctl, Feed& feed) { ctl.Trend()->AddData(1, feed.make(1), 2 * kProfiles); },
        [](Orvane4Ctl& ctl, const Feed&) { fullRefresh(ctl); });
}
BENCHMARK(TrendRows_Refresh)->ArgName("dates")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

RatioReporter g_reporter;

void summary()
{
    const auto& t = g_reporter.times;
    for (int dates = 0; dates <= 1; ++dates) {
        const auto refresh = t.find("TrendRows_Refresh/dates:" + std::to_string(dates));
        if (refresh == t.end() || refresh->second <= 0)
            continue;
        for (int draw = 0; draw <= 1; ++draw)
            for (int count : {1, 10, 100}) {
                const auto run = t.find("TrendRows_Append/rows:" + std::to_string(count) + "/dates:" + std::to_string(dates)
                                        + "/draw:" + std::to_string(draw));
                if (run == t.end())
                    continue;
                std::printf("%s, %s, blocks of %3d: %8.1f us a row, %.4f of a full Refresh (%.1f us)\n", dates ? "dates  " : "numbers",
                            draw ? "with Redraw" : "append only", count, run->second / count, run->second / count / refresh->second,
                            refresh->second);
            }
    }
}

BENCH_HOOKS({.after = summary, .reporter = &g_reporter});

} // namespace bench_trend_rows
