// Cost of an unchanged Refresh of a chart of many profiles, where the check of what
// the shown ranges were made from runs once per Refresh over every profile and scale:
// 1, 1,000 and 8,000 profiles of 2 samples each, on a 400 x 300 control.

#include "BenchMain.h"
#include "Orvane4_4.h"

#include <benchmark/benchmark.h>

namespace bench_range_inputs {

BENCH_FILE();

using namespace Orvane4_4;

void BM_RefreshManyProfiles(benchmark::State& state)
{
    const int profiles = int(state.range(0));
    Orvane4Ctl ctl;
    ctl.resize(400, 300);
    ctl.setNumProfiles(short(profiles));
    for (short p = 1; p <= profiles; ++p) {
        const double rows[] = {0, double(p), 1, double(p) + 1};
        ctl.Profile(p)->setNumSamples(2);
        ctl.setProfileData(p, rows, 2);
    }
    ctl.Refresh();
    for (auto _ : state)
        ctl.Refresh();
}
BENCHMARK(BM_RefreshManyProfiles)->Arg(1)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond);

} // namespace bench_range_inputs
