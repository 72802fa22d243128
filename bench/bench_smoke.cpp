// Cost of the default double-to-text conversion, which every tick label and
// exported value goes through.

#include "BenchMain.h"
#include "platform/Str.h"

#include <benchmark/benchmark.h>

namespace bench_smoke {

BENCH_FILE();

void BM_DoubleToTextMixed(benchmark::State& state)
{
    const double values[] = {0.1 + 0.2, -1234.5, 1.5e-7, 1.79e308, 123456789012345.0, 42.0};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::doubleToText(values[i]));
        i = (i + 1) % std::size(values);
    }
}
BENCHMARK(BM_DoubleToTextMixed);

} // namespace bench_smoke
