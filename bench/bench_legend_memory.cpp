// Resident memory over many Refreshes of a chart that shows its legend: the growth
// per 10,000 Refreshes with one and with eight profiles (counter "growth_kB"), which
// stays flat once the legend's sample pictures are reused and painted directly.

#include "BenchMain.h"
#include "Orvane4_4.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace bench_legend_memory {

BENCH_FILE();

using namespace Orvane4_4;

// Resident set size of this process in kB (Linux).
long residentKb()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            return value;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

void BM_RefreshWithLegend(benchmark::State& state)
{
    const int profiles = int(state.range(0));
    Orvane4Ctl ctl;
    ctl.resize(640, 480);
    ctl.setNumProfiles(short(profiles));
    for (short p = 1; p <= profiles; ++p)
        ctl.Profile(p)->setDisplayInLegend(true);
    ctl.Legend()->setVisible(true);
    ctl.show();
    auto refreshes = [&](int n) {
        for (int i = 0; i < n; ++i) {
            ctl.Refresh();
            QApplication::processEvents(); // the grid paints its rows
        }
    };
    refreshes(500); // caches and pools reach their working size first
    const long before = residentKb();
    long done = 0;
    for (auto _ : state) {
        refreshes(1000);
        done += 1000;
    }
    const long growth = residentKb() - before;
    state.counters["growth_kB"] = double(growth);
    state.counters["growth_kB_per_10k"] = done ? double(growth) * 10000.0 / double(done) : 0.0;
}
BENCHMARK(BM_RefreshWithLegend)->Arg(1)->Arg(8)->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace bench_legend_memory
