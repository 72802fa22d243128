// Switching examples: every registered example selected again (the dispatcher's
// reset and the set-up) against one Refresh of the chart it leaves, with the chart at
// 1800 x 1000 pixels in the "Chart" view. Prints one table row per example.

#include "BenchMain.h"
#include "DemoForm.h"

#include "shell/ExampleRegistry.h"
#include "shell/frmMain.h"

#include "Orvane4_4.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QStatusBar>

#include <cstdio>
#include <map>
#include <memory>

namespace bench_demo_switching {

BENCH_FILE();

std::unique_ptr<tallowby::frmMain> g_form;
std::unique_ptr<platform::RecordingMessageSink> g_boxes;
std::map<int, double> g_select, g_refresh; // ns per iteration

// The window sized so that the chart gets 1800 x 1000 pixels in the "Chart" view,
// with the sample data, so that every example runs its whole set-up.
void makeForm()
{
    g_form = MakeChartOnlyForm();
}

void SelectTimed(benchmark::State& state)
{
    const short number = short(state.range(0));
    for (auto _ : state)
        g_form->ShowExample(number);
}

void RefreshTimed(benchmark::State& state)
{
    const int number = int(state.range(0));
    g_form->ShowExample(short(number));
    for (auto _ : state)
        g_form->Orvane4Ctl1->Refresh();
}

class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            const int number = std::atoi(name.substr(name.find('/') + 1).c_str());
            (name.rfind("SelectExample", 0) == 0 ? g_select : g_refresh)[number] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

Collector reporter;

void registerExamples()
{
    for (int number : tallowby::RegisteredExamples()) {
        benchmark::RegisterBenchmark("SelectExample", SelectTimed)->Arg(number)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("RefreshExample", RefreshTimed)->Arg(number)->Unit(benchmark::kMillisecond);
    }
}

void printTable()
{
    std::printf("\nexample  select (ms)  refresh (ms)  ratio\n");
    for (const auto& [number, select] : g_select) {
        const double refresh = g_refresh.count(number) ? g_refresh[number] : 0;
        std::printf("C%03d     %10.2f  %12.2f  %5.2f\n", number, select, refresh, refresh > 0 ? select / refresh : 0.0);
    }
    if (g_select.empty())
        std::printf("(no example registered)\n");
    g_form.reset();
    g_boxes.reset();
}

BENCH_HOOKS({.registration = registerExamples,
             .before =
                 [] {
                     g_boxes = std::make_unique<platform::RecordingMessageSink>();
                     makeForm();
                 },
             .after = printTable,
             .reporter = &reporter});

} // namespace bench_demo_switching
