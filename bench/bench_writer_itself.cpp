// The file writer over a file it writes itself (in place) on a file system in user
// space, where it keeps the old content whole first (a copy in the temporary folder, on
// another disk), against `cp` of the same content over a file of the same length:
// - bindfs over a tmpfs folder, the file with a second name (`cp` over the same file);
// - FAT through fusefat, the file on an image with room for half of it beside (no room
//   for a whole new file). `cp` over an existing file fails through fusefat (it finds no
//   cluster after the cut, whatever the room), so its time is that of removing a file of
//   the same length and copying the content to its name, on an image with room for it:
//   the time of writing the content once through fusefat.
// 1, 10 and 50 MiB. Needs root, /dev/fuse, bindfs, fusefat and mkfs.fat
// (scripts/deps.sh); where they are missing the benchmarks say so and measure nothing.
// Prints each one's best wall-clock time, `cp` and the writer run in turns, as a
// multiple of `cp`'s.
#include "BenchMain.h"
#include "WriterBench.h"

#include "platform/files/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace writer_itself {

BENCH_FILE();

constexpr qint64 kMiB = qint64(1) << 20;
constexpr int kSizes[] = {1, 10, 50}; // MiB
const char* const kDiskNames[] = {"bindfs, a second name", "fusefat, no room beside"};

// The disks, on a tmpfs in the scratch folder: a folder there mounted again through
// bindfs, and for each size two FAT images through fusefat, one nearly full (the
// writer's), one with room (cp's). Each holds the files of every size.
struct Disks {
    std::string why[2]; // empty where the disk is there
    std::string tmpfs, under, bindfs, source;
    std::string full[3], roomy[3]; // the fusefat mount points, by size
    bool tmpfsMounted = false, bindfsMounted = false;

    Disks()
    {
        const std::string here = QDir::currentPath().toStdString();
        tmpfs = here + "/tmpfs";
        under = tmpfs + "/under";
        bindfs = here + "/bindfs";
        source = tmpfs + "/source";
        if (::geteuid() != 0 || ::access("/dev/fuse", R_OK | W_OK) != 0) {
            why[0] = why[1] = "needs root and /dev/fuse";
            return;
        }
        ::mkdir(tmpfs.c_str(), 0755);
        tmpfsMounted = ::mount("tmpfs", tmpfs.c_str(), "tmpfs", 0, "size=1g") == 0;
        if (!tmpfsMounted) {
            why[0] = why[1] = "no tmpfs could be mounted";
            return;
        }
        ::mkdir(under.c_str(), 0755);
        ::mkdir(bindfs.c_str(), 0755);
        if (!bench::programFound("bindfs"))
            why[0] = "needs bindfs";
        else if (QProcess::execute(QStringLiteral("bindfs"), {QString::fromStdString(under), QString::fromStdString(bindfs)}) != 0)
            why[0] = "bindfs could not mount the folder";
        else
            bindfsMounted = true;
        for (int size : kSizes) {
            bench::writeLikeCat(under + "/f" + std::to_string(size), size * kMiB);
            ::link((under + "/f" + std::to_string(size)).c_str(), (under + "/g" + std::to_string(size)).c_str());
            bench::writeLikeCat(under + "/cp" + std::to_string(size), size * kMiB);
            bench::writeLikeCat(source + std::to_string(size), size * kMiB);
        }
        if (!bench::programFound("fusefat") || !bench::programFound("mkfs.fat")) {
            why[1] = "needs fusefat and mkfs.fat";
            return;
        }
        for (int i = 0; i < 3; ++i) {
            const qint64 size = kSizes[i] * kMiB;
            // Room for the file and half of it beside; for a whole copy beside, for cp.
            if (!makeFat(full[i], "full" + std::to_string(i), size + size / 2 + 2 * kMiB, size) ||
                !makeFat(roomy[i], "roomy" + std::to_string(i), 3 * size + 2 * kMiB, size)) {
                why[1] = "fusefat could not mount an image";
                return;
            }
        }
    }
    ~Disks() { unmount(); }

    // An image of `bytes` through fusefat at `point` (named `name`), holding a file "f"
    // of `size` bytes; false where it cannot be had.
    bool makeFat(std::string& point, const std::string& name, qint64 bytes, qint64 size)
    {
        const std::string image = tmpfs + "/" + name + ".img";
        point = QDir::current().filePath(QString::fromStdString(name)).toStdString();
        QFile file(QString::fromStdString(image));
        if (!file.open(QIODevice::WriteOnly) || !file.resize(bytes))
            return false;
        file.close();
        if (QProcess::execute(QStringLiteral("mkfs.fat"), {QString::fromStdString(image)}) != 0 ||
            ::mkdir(point.c_str(), 0755) != 0 ||
            QProcess::execute(QStringLiteral("fusefat"), {"-o", "rw+", QString::fromStdString(image), QString::fromStdString(point)}) != 0) {
            point.clear();
            return false;
        }
        bench::writeLikeCat(point + "/f", size);
        return true;
    }

    void unmount()
    {
        for (int i = 0; i < 3; ++i)
            for (std::string* point : {&full[i], &roomy[i]})
                if (!point->empty())
                    ::umount2(point->c_str(), MNT_DETACH), point->clear();
        if (bindfsMounted)
            ::umount2(bindfs.c_str(), MNT_DETACH), bindfsMounted = false;
        if (tmpfsMounted)
            ::umount2(tmpfs.c_str(), MNT_DETACH), tmpfsMounted = false;
        why[0] = why[1] = "unmounted";
    }
};

Disks& disks()
{
    static Disks d;
    return d;
}

// The file the writer saves over, and the one cp copies over, on the disk, by size.
std::string writersFile(int disk, int i)
{
    return disk == 0 ? disks().bindfs + "/f" + std::to_string(kSizes[i]) : disks().full[i] + "/f";
}

std::string cpsFile(int disk, int i)
{
    return disk == 0 ? disks().bindfs + "/f" + std::to_string(kSizes[i]) : disks().roomy[i] + "/f";
}

void writerSaves(int disk, int i)
{
    static const QByteArray block(kMiB, 'n');
    const qint64 bytes = kSizes[i] * kMiB;
    platform::writeWholeFile(QString::fromStdString(writersFile(disk, i)), [bytes](QIODevice& out) {
        for (qint64 at = 0; at < bytes; at += block.size())
            if (out.write(block) != block.size())
                return false;
        return true;
    });
}

void cpCopies(int disk, int i)
{
    if (disk == 1)
        ::unlink(cpsFile(disk, i).c_str());
    QProcess::execute(QStringLiteral("cp"), {QString::fromStdString(disks().source + std::to_string(kSizes[i])),
                                             QString::fromStdString(cpsFile(disk, i))});
}

// range(0): the disk (0 bindfs, 1 fusefat); range(1): the size's place in kSizes.
template <typename Save>
void savesOnDisk(benchmark::State& state, Save save)
{
    const int disk = int(state.range(0)), i = int(state.range(1));
    if (!disks().why[disk].empty())
        return state.SkipWithError(disks().why[disk].c_str());
    for (auto _ : state)
        save(disk, i);
    state.SetBytesProcessed(state.iterations() * kSizes[i] * kMiB);
}

void BM_WriterSavesAFileItself(benchmark::State& state)
{
    savesOnDisk(state, writerSaves);
}

void BM_CpCopiesOverAFile(benchmark::State& state)
{
    savesOnDisk(state, cpCopies);
}

void sizeArguments(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"bindfs_fusefat", "size"});
    for (int disk = 0; disk < 2; ++disk)
        for (int i = 0; i < 3; ++i)
            b->Args({disk, i});
}

BENCHMARK(BM_WriterSavesAFileItself)->Apply(sizeArguments)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_CpCopiesOverAFile)->Apply(sizeArguments)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Each disk's best wall-clock times of five turns of `cp` and the writer.
void printRatios()
{
    for (int disk = 0; disk < 2; ++disk) {
        if (!disks().why[disk].empty())
            continue;
        std::printf("\n%s:\n", kDiskNames[disk]);
        for (int i = 0; i < 3; ++i) {
            double cp = 1e300, writer = 1e300;
            for (int turn = 0; turn < 5; ++turn) {
                cp = std::min(cp, BestSeconds([&] { cpCopies(disk, i); }, 1));
                writer = std::min(writer, BestSeconds([&] { writerSaves(disk, i); }, 1));
            }
            std::printf("  %2d MiB over %2d MiB: cp %.1f ms, writer %.1f ms (%.2f x cp)\n", kSizes[i], kSizes[i], cp * 1e3,
                        writer * 1e3, writer / cp);
        }
    }
}

BENCH_HOOKS({.after = [] {
    if (!std::getenv("BENCH_NO_RATIOS"))
        printRatios();
    disks().unmount();
}});

} // namespace writer_itself
