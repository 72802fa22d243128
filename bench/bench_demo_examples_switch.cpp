// Showing the examples of the Introduction, Lines & Markers, Crosshairs & Hatching
// and first Scales branches again, each against one Refresh of the chart it leaves,
// with the chart about 1800 x 1000 pixels; and HatchRectangle against the Refresh
// after it. Prints each as a multiple of that Refresh (goals: re-selecting <= 1.3,
// the 8000-profile example <= 3, hatching <= 0.02).

#include "BenchMain.h"
#include "DemoForm.h"
#include "shell/ExampleRegistry.h"
#include "shell/Hatching.h"
#include "shell/SetupFrame.h"
#include "shell/frmMain.h"

#include "Orvane4_4.h"

#include "RatioReporter.h"

#include <QApplication>

#include <cstdio>
#include <memory>
#include <string>

namespace bench_demo_examples_switch {

BENCH_FILE();

const short kExamples[] = {1, 2, 3, 21, 22, 23, 24, 25, 26, 27, 41, 42, 43, 61, 62, 63, 64, 65, 66, 67};

std::unique_ptr<tallowby::frmMain> g_form;

tallowby::frmMain& Form()
{
    if (!g_form)
        g_form = MakeChartOnlyForm();
    return *g_form;
}

void BM_Show(benchmark::State& state)
{
    tallowby::frmMain& form = Form();
    const short n = short(state.range(0));
    form.ShowExample(n);
    for (auto _ : state)
        form.ShowExample(n);
}

// The dispatcher alone: its reset and the description's colouring around a set-up
// that does nothing.
void BM_Dispatch(benchmark::State& state)
{
    tallowby::frmMain& form = Form();
    form.ShowExample(1);
    const tallowby::ScopedExample empty(1, [](tallowby::frmMain&) {});
    for (auto _ : state)
        form.ShowExample(1);
}

void BM_Refresh(benchmark::State& state)
{
    tallowby::frmMain& form = Form();
    form.ShowExample(short(state.range(0)));
    for (auto _ : state)
        form.Orvane4Ctl1->Refresh();
}

// C001's data handed over again, then a Refresh: what the set-up's own Refresh
// costs, with new data to scale.
void BM_DataRefresh(benchmark::State& state)
{
    tallowby::frmMain& form = Form();
    form.ShowExample(1);
    const tallowby::DataArray& data = form.Data001;
    for (auto _ : state) {
        form.Orvane4Ctl1->setChartData(data.data(), data.rows, data.columns);
        form.Orvane4Ctl1->Refresh();
    }
}

void BM_Hatch(benchmark::State& state)
{
    tallowby::frmMain& form = Form();
    form.ShowExample(43);
    const double left = 0, right = 6.28318530717958, bottom = 0.5, top = 1;
    for (auto _ : state)
        tallowby::HatchRectangle(*form.Orvane4Ctl1, 1, 1, left, right, bottom, top);
}

void Register()
{
    for (short n : kExamples) {
        benchmark::RegisterBenchmark("Refresh", BM_Refresh)->Arg(n)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("Show", BM_Show)->Arg(n)->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("DataRefresh", BM_DataRefresh)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Dispatch", BM_Dispatch)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("HatchRectangle", BM_Hatch)->Unit(benchmark::kMillisecond);
}

RatioReporter reporter(RatioReporter::Clock::Wall);

void PrintRatios()
{
    const QSize chart = Form().Orvane4Ctl1->size();
    std::printf("\nChart %d x %d pixels. Showing an example again, as a multiple of one Refresh of its chart:\n",
                chart.width(), chart.height());
    for (short n : kExamples) {
        // The names are built onto their prefix: prepending "/" to the number's text
        // makes GCC see a copy of unbounded length (-Wstringop-overflow).
        const std::string number = std::to_string(n);
        const double show = reporter.times["Show/" + number];
        const double refresh = reporter.times["Refresh/" + number];
        if (show > 0 && refresh > 0)
            std::printf("  C%03d  %.2f  (goal <= %s)\n", n, show / refresh, n == 26 ? "3" : "1.3");
    }
    const double dispatch = reporter.times["Dispatch"];
    const double refresh1 = reporter.times["Refresh/1"];
    if (dispatch > 0 && refresh1 > 0)
        std::printf("  The dispatcher alone (reset, no set-up)  %.2f of C001's Refresh\n", dispatch / refresh1);
    const double dataRefresh = reporter.times["DataRefresh"];
    if (dataRefresh > 0 && refresh1 > 0)
        std::printf("  C001's data handed over again and refreshed  %.2f of C001's Refresh\n", dataRefresh / refresh1);
    const double hatch = reporter.times["HatchRectangle"];
    const double refresh43 = reporter.times["Refresh/43"];
    if (hatch > 0 && refresh43 > 0)
        std::printf("  HatchRectangle  %.4f of the Hatching chart's Refresh  (goal <= 0.02)\n", hatch / refresh43);
    g_form.reset();
}

BENCH_HOOKS({.registration = Register, .after = PrintRatios, .reporter = &reporter});

} // namespace bench_demo_examples_switch
