// The trend append at strip-chart rates: 8 profiles with windows of 5,000 samples
// taking 1 or 100 new rows, through the public AddData with a plain double block
// (the host's road) and through the control's handler with a ready Variant block
// (the shift and staging alone, without building the block).

#include "BenchMain.h"
#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/OrvaneCtlInternal.h"
#include "state/ProfileClassInternal.h"
#include "face/TrendAppend.h"
#include "platform/MessageBox.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace bench_trend {

BENCH_FILE();

using namespace Orvane4_4;

constexpr int kProfiles = 8;
constexpr int kWindow = 5000;

void setUp(ChartState& s)
{
    s.NumProfiles = kProfiles;
    s.Profile.resize(kProfiles);
    s.m_ChartData.resize(kProfiles);
    for (int q = 0; q < kProfiles; ++q) {
        auto& p = s.Profile[std::size_t(q)];
        if (!p)
            p = std::make_shared<ProfileClass>();
        p->setNumSamples(kWindow);
        ProfileClass::Internal::Class_ResetNumSamplesChanged(*p);
        s.m_ChartData[std::size_t(q)].X.assign(kWindow, 1.0);
        s.m_ChartData[std::size_t(q)].Y.assign(kWindow, 2.0);
    }
    s.m_Trend->setEnable(true);
}

std::vector<double> rowsOf(int rows)
{
    std::vector<double> flat(std::size_t(rows) * 2 * kProfiles);
    for (std::size_t i = 0; i < flat.size(); ++i)
        flat[i] = double(i);
    return flat;
}

void PublicAddData(benchmark::State& state)
{
    Orvane4Ctl ctl;
    ChartState& s = Orvane4Ctl::Internal::state(ctl);
    setUp(s);
    const int rows = int(state.range(0));
    const auto flat = rowsOf(rows);
    for (auto _ : state) {
        ctl.Trend()->AddData(rows, flat, 2 * kProfiles);
        benchmark::DoNotOptimize(s.m_ChartData[0].X.data());
    }
    state.SetItemsProcessed(state.iterations() * rows * kProfiles);
}
BENCHMARK(PublicAddData)->Arg(1)->Arg(100);

void HandlerWithVariantBlock(benchmark::State& state)
{
    Orvane4Ctl ctl;
    ChartState& s = Orvane4Ctl::Internal::state(ctl);
    setUp(s);
    const int rows = int(state.range(0));
    const auto flat = rowsOf(rows);
    auto a = std::make_shared<platform::VariantArray>(1, rows, 1, 2 * kProfiles);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 2 * kProfiles; ++c)
            a->at(r + 1, c + 1) = platform::Variant(flat[std::size_t(r * 2 * kProfiles + c)]);
    const platform::Variant block(a);
    for (auto _ : state) {
        m_Trend_TrendDataAdded(s, rows, block);
        benchmark::DoNotOptimize(s.m_ChartData[0].X.data());
    }
    state.SetItemsProcessed(state.iterations() * rows * kProfiles);
}
BENCHMARK(HandlerWithVariantBlock)->Arg(1)->Arg(100);

// Message boxes the control raises are recorded rather than shown.
std::unique_ptr<platform::RecordingMessageSink> g_boxes;

BENCH_HOOKS({.before = [] { g_boxes = std::make_unique<platform::RecordingMessageSink>(); },
             .after = [] { g_boxes.reset(); }});

} // namespace bench_trend
