// Data export: 8 profiles x 1,000,000 samples written to a file, against writing
// the same doubles with std::to_chars (general, 15 digits) and the same
// delimiters into 1 MiB blocks; the clipboard text of 8 x 100,000 samples against
// the file path per sample; and the growth of resident memory while a file export
// runs. Prints the ratios at the end.
#include "BenchMain.h"
#include "Orvane4_4.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace bench_export {

// Times the control's own export against a plain loop over the same array. makeData fills one
// row-major array, makeControl hands it to a control, and Setup keeps the two together; big() and
// small() each build one Setup at first use and share it between the benchmarks and printRatios.
// Files are named through tempPath, where a name stands for one path during the whole run, so
// fileBytes measures what the last write left there. The memory figures come from Linux's /proc
// and depend on the order reset, read, export, read peak.
BENCH_FILE();

using namespace Orvane4_4;

constexpr int kProfiles = 8;

// Row-major X, Y pairs: X a time base, Y mixing smooth curves with values that
// span many magnitudes.
std::vector<double> makeData(int rows)
{
    std::vector<double> v(std::size_t(rows) * 2 * kProfiles);
    std::uint64_t seed = 12345;
    for (int r = 0; r < rows; ++r) {
        for (int p = 0; p < kProfiles; ++p) {
            // The generator steps for each cell, even where the sine is used, and its fixed seed
            // gives every run the same values. The top 53 bits over 2^53 make a noise from 0 to
            // just under 1.
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            const double noise = double(seed >> 11) / double(1ULL << 53);
            double* cell = &v[(std::size_t(r) * kProfiles + std::size_t(p)) * 2];
            cell[0] = r * 0.001;
            // For even p the exponent runs from -12 to 11: noise 0.75 gives 0.25 * 10^6 = 250000,
            // noise 0.25 gives -0.25 * 10^-6 = -2.5e-7.
            cell[1] = p % 2 ? std::sin(r * 1e-4 + p) * 100 : (noise - 0.5) * std::pow(10.0, int(noise * 24) - 12);
        }
    }
    return v;
}

std::unique_ptr<Orvane4Ctl> makeControl(int rows, const std::vector<double>& data)
{
    auto ctl = std::make_unique<Orvane4Ctl>();
    ctl->setNumProfiles(kProfiles);
    for (short p = 1; p <= kProfiles; ++p)
        ctl->Profile(p)->setNumSamples(rows);
    // The 16 columns are an X and a Y for each of the 8 profiles, in the order makeData writes
    // them.
    ctl->setChartData(data.data(), rows, 2 * kProfiles);
    return ctl;
}

QString tempPath(const char* name)
{
    // Static, so that all calls share one directory, which is removed with its files when the
    // process exits normally.
    static QTemporaryDir dir;
    return dir.filePath(QString::fromLatin1(name));
}

// The baseline: the same doubles and delimiters, to_chars into 1 MiB blocks.
void writeToChars(const std::vector<double>& data, int rows, const QString& path)
{
    std::FILE* f = std::fopen(path.toLocal8Bit().constData(), "wb");
    // The spare 4096 bytes take the row that crosses the 1 MiB mark, because the fill is tested
    // only after a whole row. A row is 16 numbers of 15 digits with their delimiters, well under
    // 500 bytes; more profiles or digits must still fit.
    std::vector<char> block((1 << 20) + 4096);
    std::size_t used = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < 2 * kProfiles; ++c) {
            if (c)
                block[used++] = '\t';
            const auto res = std::to_chars(block.data() + used, block.data() + block.size(), data[std::size_t(r) * 2 * kProfiles + std::size_t(c)],
                                           std::chars_format::general, 15);
            used = std::size_t(res.ptr - block.data());
        }
        block[used++] = '\r';
        block[used++] = '\n';
        if (used >= (1 << 20)) {
            std::fwrite(block.data(), 1, used, f);
            used = 0;
        }
    }
    std::fwrite(block.data(), 1, used, f);
    std::fclose(f);
}

long fileBytes(const QString& path)
{
    return long(QFile(path).size());
}

// Peak resident memory in KiB since the last reset.
long peakRssKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    // Looks for the line that starts with the key; stol then skips the blanks before the number
    // and stops at the unit. Without such a line the result is 0.
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

long currentRssKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

void resetPeakRss()
{
    // Makes the kernel lower the recorded peak to the current resident size.
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The order of the members matters: data is built before ctl, which is filled from it, and
// outlives it on destruction.
struct Setup {
    int rows;
    std::vector<double> data;
    std::unique_ptr<Orvane4Ctl> ctl;
    explicit Setup(int r) : rows(r), data(makeData(r)), ctl(makeControl(r, data)) {}
};

Setup& big()
{
    static Setup s(1000000);
    return s;
}

Setup& small()
{
    static Setup s(100000);
    return s;
}

void BM_ExportFile8x1M(benchmark::State& state)
{
    const QString path = tempPath("export.txt");
    // Fetched before the loop, so that building the million rows is not timed.
    Setup& b = big();
    for (auto _ : state)
        b.ctl->SaveChartDataToFile(path);
    state.SetBytesProcessed(state.iterations() * fileBytes(path));
}
BENCHMARK(BM_ExportFile8x1M)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ToCharsFile8x1M(benchmark::State& state)
{
    const QString path = tempPath("baseline.txt");
    Setup& b = big();
    for (auto _ : state)
        writeToChars(b.data, b.rows, path);
    state.SetBytesProcessed(state.iterations() * fileBytes(path));
}
BENCHMARK(BM_ToCharsFile8x1M)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ExportClipboard8x100k(benchmark::State& state)
{
    Setup& s = small();
    for (auto _ : state)
        s.ctl->SaveChartDataToClipboard();
}
BENCHMARK(BM_ExportClipboard8x100k)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExportFile8x100k(benchmark::State& state)
{
    const QString path = tempPath("small.txt");
    Setup& s = small();
    for (auto _ : state)
        s.ctl->SaveChartDataToFile(path);
}
BENCHMARK(BM_ExportFile8x100k)->Unit(benchmark::kMillisecond)->Iterations(3);

void printRatios()
{
    const QString path = tempPath("export.txt");
    const QString basePath = tempPath("baseline.txt");
    Setup& b = big();
    const double exportS = BestSeconds([&] { b.ctl->SaveChartDataToFile(path); });
    const double baseS = BestSeconds([&] { writeToChars(b.data, b.rows, basePath); });
    const double mb = double(fileBytes(path)) / 1e6;
    std::printf("\nfile 8 x 1,000,000: export %.3f s (%.1f MB/s, %.1f MB)  to_chars %.3f s (%.1f MB/s)  ratio %.3f (goal <= 1.5)\n", exportS,
                mb / exportS, mb, baseS, double(fileBytes(basePath)) / 1e6 / baseS, exportS / baseS);

    // The reset comes first, or the peak of the earlier exports would count as growth of this one.
    resetPeakRss();
    const long before = currentRssKiB();
    b.ctl->SaveChartDataToFile(path);
    const long peak = peakRssKiB();
    std::printf("resident memory growth during a file export: %.1f MiB (resident %.1f MiB before, peak %.1f MiB; goal <= 32)\n",
                double(peak - before) / 1024.0, before / 1024.0, peak / 1024.0);

    Setup& s = small();
    const QString smallPath = tempPath("small.txt");
    // Both sides export the same 100,000 rows, so the ratio of the times is also the ratio per
    // sample.
    const double clipS = BestSeconds([&] { s.ctl->SaveChartDataToClipboard(); });
    const double fileS = BestSeconds([&] { s.ctl->SaveChartDataToFile(smallPath); });
    std::printf("8 x 100,000: clipboard %.1f ms  file %.1f ms  ratio %.3f (goal <= 1.5)\n", clipS * 1e3, fileS * 1e3, clipS / fileS);
}

BENCH_HOOKS({.after = [] {
    if (!std::getenv("BENCH_NO_RATIOS"))
        printRatios();
}});

} // namespace bench_export
