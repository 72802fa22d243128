// The two roads of the file writer over an existing file: an export of 1,000,000
// points over a file of one name (a new file takes its place by a rename) against the
// same export over a file of two names (the file itself is written). Prints the time
// of the second as a multiple of the first, and the resident memory the second adds
// against the size of the file.
#include "BenchMain.h"
#include "Orvane4_4.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace writer_roads {

BENCH_FILE();

using namespace Orvane4_4;

constexpr int kPoints = 1000000;

// One profile: X a time base of full precision, Y mostly values of many magnitudes,
// with a smooth curve between.
std::unique_ptr<Orvane4Ctl> makeControl()
{
    static std::vector<double> xy = [] {
        std::vector<double> v(std::size_t(kPoints) * 2);
        std::uint64_t seed = 12345;
        for (int k = 0; k < kPoints; ++k) {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            const double noise = double(seed >> 11) / double(1ULL << 53);
            v[std::size_t(k) * 2] = (k + noise) / 7.0;
            v[std::size_t(k) * 2 + 1] = k % 4 ? (noise - 0.5) * std::pow(10.0, int(noise * 24) - 12) : std::sin(k * 1e-4) * 100;
        }
        return v;
    }();
    auto ctl = std::make_unique<Orvane4Ctl>();
    ctl->Profile(1)->setNumSamples(kPoints);
    ctl->setProfileData(1, xy.data(), kPoints);
    return ctl;
}

struct Setup {
    QTemporaryDir dir;
    std::unique_ptr<Orvane4Ctl> ctl = makeControl();
    QString oneName = dir.filePath(QStringLiteral("one.txt"));
    QString twoNames = dir.filePath(QStringLiteral("two.txt"));
    Setup()
    {
        ctl->SaveChartDataToFile(oneName);
        ctl->SaveChartDataToFile(twoNames);
        ::link(QFile::encodeName(twoNames).constData(), QFile::encodeName(dir.filePath(QStringLiteral("two-other.txt"))).constData());
    }
};

Setup& setup()
{
    static Setup s;
    return s;
}

long statusKiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    const std::string head = std::string(field) + ":";
    for (std::string line; std::getline(status, line);)
        if (line.rfind(head, 0) == 0)
            return std::stol(line.substr(head.size()));
    return 0;
}

// The resident memory that one export adds at its peak, in bytes.
double addedBytes(const QString& path)
{
    std::ofstream("/proc/self/clear_refs") << "5"; // the peak starts again from now
    const long before = statusKiB("VmRSS");
    setup().ctl->SaveChartDataToFile(path);
    return double(statusKiB("VmHWM") - before) * 1024.0;
}

// Over a file of one name or of two names.
void BM_ExportOverAFile(benchmark::State& state)
{
    Setup& s = setup();
    const QString& path = state.range(0) == 2 ? s.twoNames : s.oneName;
    for (auto _ : state)
        s.ctl->SaveChartDataToFile(path);
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}
BENCHMARK(BM_ExportOverAFile)->ArgName("names")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

void printRatios()
{
    Setup& s = setup();
    const double one = BestSeconds([&] { s.ctl->SaveChartDataToFile(s.oneName); }, 5);
    const double two = BestSeconds([&] { s.ctl->SaveChartDataToFile(s.twoNames); }, 5);
    const double size = double(QFile(s.twoNames).size());
    std::printf("\nexport of %d points (%.1f MB): one name %.3f s, two names %.3f s, ratio %.2f (goal <= 1.3)\n", kPoints, size / 1e6,
                one, two, two / one);
    const double addedOne = addedBytes(s.oneName);
    const double addedTwo = addedBytes(s.twoNames);
    std::printf("resident memory added: one name %.2f MB, two names %.2f MB, %.4f times the file (goal: a few MB, not growing with the file)\n",
                addedOne / 1e6, addedTwo / 1e6, addedTwo / size);
}

BENCH_HOOKS({.after = [] {
    if (!std::getenv("BENCH_NO_RATIOS"))
        writer_roads::printRatios();
}});

} // namespace writer_roads
