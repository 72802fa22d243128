// Tallowby's trend examples tick by tick and its 100,000-point example, on a chart of
// 1800 x 1000 pixels driven by the real handlers offscreen.
//
// Prints, after the runs: each trend example's tick time as a share of its update
// interval and as a multiple of a Refresh of the same chart, and the 100,000-point
// switch and a zoomed step-1 Redraw as multiples of a bare clipped drawPolyline of
// the same points.

#include <QApplication>

#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "DemoForm.h"
#include "RatioReporter.h"

#include "shell/SetupFrame.h"
#include "shell/TrendPanel.h"
#include "shell/frmMain.h"

#include "Orvane4_4.h"

#include <QImage>
#include <QPainter>
#include <QEventLoop>
#include <QPolygonF>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace bench_demo_trend {

BENCH_FILE();

using tallowby::frmMain;

std::unique_ptr<frmMain> g_form;
constexpr int ChartWidth = 1800;
constexpr int ChartHeight = 1000;

// The window in the chart-only view, sized so that the chart is 1800 x 1000.
void MakeForm()
{
    g_form = MakeChartOnlyForm(QSize(ChartWidth, ChartHeight));
}

// Shows `example` with `interval` in the update-time box, as a user would.
void StartExample(short example, int interval)
{
    g_form->ShowExample(example);
    g_form->cmdStopTrend->setValue(true);
    g_form->cbTrendUpdateTime->setText(QString::number(interval));
    g_form->cmdStartTrend->setValue(true);
}

void BM_TrendTick(benchmark::State& state)
{
    const auto example = short(state.range(0));
    const int interval = int(state.range(1));
    StartExample(example, interval);
    for (auto _ : state) {
        tallowby::Timer1_Timer(*g_form);
        if (!g_form->Timer1->Enabled()) { // a replay reached its end: start it again
            state.PauseTiming();
            StartExample(example, interval);
            state.ResumeTiming();
        }
    }
    g_form->cmdStopTrend->setValue(true);
}

// A Refresh of the chart as a trend example leaves it after a few ticks, with its
// data marked as changed (one sample written back as it is), as after a tick.
void BM_TrendRefresh(benchmark::State& state)
{
    StartExample(short(state.range(0)), 1000);
    for (int i = 0; i < 5; ++i)
        tallowby::Timer1_Timer(*g_form);
    Orvane4_4::Orvane4Ctl& chart = *g_form->Orvane4Ctl1;
    chart.setRow(chart.Profile(1)->NumSamples());
    chart.setColumn(2);
    for (auto _ : state) {
        chart.setData(chart.Data());
        chart.Refresh();
    }
    g_form->cmdStopTrend->setValue(true);
}

void TrendArguments(benchmark::internal::Benchmark* b)
{
    for (int example : {81, 82, 83, 84, 85, 86, 87})
        for (int interval : {50, 100, 500, 1000, 2000})
            if ((example != 85 && example != 87) || interval == 1000)
                b->Args({example, interval});
}

BENCHMARK(BM_TrendTick)->Apply(TrendArguments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrendRefresh)->DenseRange(81, 87)->Unit(benchmark::kMillisecond);

// The 40,000-point replay at 50 ms driven by the real timer for 10 s: the ticks it
// keeps per second (goal: at least 95 % of 20). A replay that ends starts again.
void BM_RealTimer84(benchmark::State& state)
{
    for (auto _ : state) {
        StartExample(84, 50);
        int ticks = 0;
        const auto counter = QObject::connect(g_form->Timer1, &tallowby::Timer::Tick, g_form.get(), [&ticks] {
            ++ticks;
            if (!g_form->Timer1->Enabled())
                QTimer::singleShot(0, g_form.get(), [] { StartExample(84, 50); });
        });
        QEventLoop loop;
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        QObject::disconnect(counter);
        g_form->cmdStopTrend->setValue(true);
        state.counters["ticks_per_s"] = ticks / 10.0;
    }
}

BENCHMARK(BM_RealTimer84)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The 100,000-point example chosen: samples generated, handed over, refreshed.
void BM_Switch101(benchmark::State& state)
{
    for (auto _ : state)
        g_form->ShowExample(101);
}

// The 100,000-point example zoomed to 19 % of its X range, redrawn with step 1.
void BM_Redraw101Step1(benchmark::State& state)
{
    g_form->ShowExample(101);
    Orvane4_4::Orvane4Ctl& chart = *g_form->Orvane4Ctl1;
    chart.SetZoom(true);
    chart.SetZoomWindow(0, 19000, 1, 0, 1000, 1);
    chart.SetZoom(false);
    chart.Profile(1)->setSampleStep(1);
    for (auto _ : state)
        chart.Redraw();
}

// A bare drawPolyline of the example's samples with X from 1 to `count`, mapped onto
// a clipped 1800 x 1000 image: what any drawing of them must at least do.
void BM_PolylineBaseline(benchmark::State& state)
{
    const int count = int(state.range(0));
    g_form->ShowExample(101);
    const auto x = g_form->Orvane4Ctl1->ProfileXDataView(1);
    const auto y = g_form->Orvane4Ctl1->ProfileYDataView(1);
    QImage image(ChartWidth, ChartHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPolygonF points(count);
        for (int i = 0; i < count; ++i)
            points[i] = QPointF(x[i] * ChartWidth / count, ChartHeight - y[i] * ChartHeight / 1000);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.setClipRect(QRect(0, 0, ChartWidth, ChartHeight));
        painter.setPen(QPen(Qt::blue, 1));
        painter.drawPolyline(points);
        benchmark::DoNotOptimize(image.constBits());
    }
}

BENCHMARK(BM_Switch101)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Redraw101Step1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PolylineBaseline)->Arg(100000)->Arg(19000)->Unit(benchmark::kMillisecond);

void PrintRatios(const RatioReporter& reporter)
{
    const auto time = [&](const std::string& name) {
        const auto it = reporter.times.find(name);
        return it == reporter.times.end() ? 0.0 : it->second;
    };
    std::printf("\nChart %d x %d pixels\n", g_form->Orvane4Ctl1->width(), g_form->Orvane4Ctl1->height());
    std::printf("%-8s %9s %10s %9s %12s\n", "example", "interval", "ms/tick", "share %", "x Refresh");
    for (int example = 81; example <= 87; ++example) {
        const double refresh = time("BM_TrendRefresh/" + std::to_string(example));
        for (int interval : {50, 100, 500, 1000, 2000}) {
            const double tick = time("BM_TrendTick/" + std::to_string(example) + "/" + std::to_string(interval));
            if (tick > 0)
                std::printf("%-8d %9d %10.3f %9.2f %12.2f\n", example, interval, tick, 100 * tick / interval,
                            refresh > 0 ? tick / refresh : 0);
        }
    }
    const double line100k = time("BM_PolylineBaseline/100000");
    const double line19k = time("BM_PolylineBaseline/19000");
    if (line100k > 0)
        std::printf("\nSwitch to 100,000 points as a multiple of drawPolyline of 100,000 points: %.2f\n",
                    time("BM_Switch101") / line100k);
    if (line19k > 0)
        std::printf("Step-1 Redraw of a 19 %% view as a multiple of drawPolyline of its 19,000 points: %.2f\n",
                    time("BM_Redraw101Step1") / line19k);
}

RatioReporter reporter;

BENCH_HOOKS({.before = MakeForm,
             .after =
                 [] {
                     PrintRatios(reporter);
                     g_form.reset();
                 },
             .reporter = &reporter});

} // namespace bench_demo_trend
