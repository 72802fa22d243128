// An assignment full of bad cells with the error log enabled: the time of the
// assignment and the size of the log it leaves ("log_kB"). Only the first lines of
// one assignment are written, through one open file, then one line with the count.

#include "BenchMain.h"
#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/OrvaneCtlInternal.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace bench_bad_cells {

BENCH_FILE();

using namespace Orvane4_4;

void BM_ChartDataAllCellsBad(benchmark::State& state)
{
    const int rows = int(state.range(0));
    platform::RecordingMessageSink boxes;
    QTemporaryDir dir;
    Orvane4Ctl ctl;
    ChartState& s = Orvane4Ctl::Internal::state(ctl);
    s.log.LogFolder = dir.path();
    ctl.LogFile()->setEnable(true);
    ctl.Profile(1)->setNumSamples(rows);
    auto a = std::make_shared<platform::VariantArray>(1, rows, 1, 2);
    for (int r = 1; r <= rows; ++r) {
        a->at(r, 1) = platform::Variant(QStringLiteral("x"));
        a->at(r, 2) = platform::Variant(QStringLiteral("y"));
    }
    const platform::Variant data(a);
    for (auto _ : state) {
        ctl.setChartData(data);
        boxes.clear();
    }
    const QString log = dir.path() + QStringLiteral("/OrvaneERR.log");
    state.counters["log_kB"] = double(QFileInfo(log).size()) / 1024.0 / double(state.iterations());
    state.counters["cells"] = 2.0 * rows;
}
BENCHMARK(BM_ChartDataAllCellsBad)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace bench_bad_cells
