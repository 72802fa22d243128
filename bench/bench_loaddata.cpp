// Loading the 21 sample data files with LoadDataFiles against the least a loader
// must do: read the same files' bytes and convert every number with std::from_chars.
// Prints the loader's processor time as a multiple of that baseline (goal: <= 2).

#include "shell/DataFileShapes.h"
#include "shell/DataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "BenchMain.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench_loaddata {

BENCH_FILE();

const QString kDataDir = QStringLiteral(TALLOWBY_DATA_DIR);

void BM_LoadDataFiles(benchmark::State& state)
{
    for (auto _ : state) {
        tallowby::SampleDataArrays arrays;
        const auto faults = tallowby::LoadDataFiles(arrays, {kDataDir});
        if (!faults.isEmpty())
            state.SkipWithError("a data file failed to load");
        benchmark::DoNotOptimize(arrays.Data084.values.data());
    }
}

// Reads each file whole and converts its numbers in order, skipping the separators.
void BM_FromCharsBaseline(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<std::vector<double>> arrays;
        for (const tallowby::DataFileShape& shape : tallowby::kDataFileShapes) {
            QFile file(QDir(kDataDir).filePath(QLatin1String(shape.fileName)));
            if (!file.open(QIODevice::ReadOnly))
                state.SkipWithError("a data file failed to open");
            const QByteArray bytes = file.readAll();
            std::vector<double>& values = arrays.emplace_back(std::size_t(shape.rows) * shape.columns);
            const char* p = bytes.constData();
            const char* end = p + bytes.size();
            for (double& v : values) {
                while (p != end && (*p == ',' || *p == '\r' || *p == '\n' || *p == ' '))
                    ++p;
                p = std::from_chars(p, end, v).ptr;
            }
        }
        benchmark::DoNotOptimize(arrays.back().data());
    }
}

BENCHMARK(BM_FromCharsBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDataFiles)->Unit(benchmark::kMillisecond);

RatioReporter reporter;

void printRatio()
{
    const double base = reporter.times["BM_FromCharsBaseline"];
    const double load = reporter.times["BM_LoadDataFiles"];
    if (base > 0 && load > 0)
        std::printf("\nLoadDataFiles as a multiple of reading and from_chars (goal <= 2): %.2f\n", load / base);
}

BENCH_HOOKS({.after = printRatio, .reporter = &reporter});

} // namespace bench_loaddata
