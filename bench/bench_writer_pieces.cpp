// The file writer over an existing 50 MB file, its content handed over in pieces as the
// control's writers hand it (rows of a bitmap, lines of an export), against what a user
// compares it with: `cp` of the same 50 MB over the file (spawned, from a file on the
// same disk), and QSaveFile given the same pieces. Pieces of 64 KiB, 4 KiB, 1 KiB and
// 65,537 bytes; on a tmpfs, the same tmpfs through bindfs (which swaps no names and makes no
// unnamed files) and an ext4 file system in a file on it. The disks are mounted by root
// in the scratch folder; where root, /dev/fuse, bindfs or mkfs.ext4 are missing, those
// benchmarks say so and measure nothing. Prints each one's best time as a multiple of
// `cp`'s on the same disk.
#include "BenchMain.h"
#include "WriterBench.h"

#include "platform/files/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace writer_pieces {

BENCH_FILE();

constexpr qint64 kBytes = qint64(50) << 20;
constexpr int kPieces[] = {1 << 16, 1 << 12, 1 << 10, (1 << 16) + 1};
const char* const kDiskNames[] = {"tmpfs", "bindfs", "ext4"};

// The three disks, each with a source file for `cp` and a target file.
struct Disks {
    std::string why[3]; // empty where the disk is there
    std::string folder[3];
    bool mounted[3] = {};
    std::string tmpfs, bindfs, ext4, image;

    Disks()
    {
        const std::string here = QDir::currentPath().toStdString();
        tmpfs = here + "/tmpfs";
        bindfs = here + "/bindfs";
        ext4 = here + "/ext4";
        image = tmpfs + "/ext4.img";
        if (::geteuid() != 0) {
            for (std::string& w : why)
                w = "needs root to mount the disks";
            return;
        }
        ::mkdir(tmpfs.c_str(), 0755);
        mounted[0] = ::mount("tmpfs", tmpfs.c_str(), "tmpfs", 0, "size=1g") == 0;
        if (!mounted[0]) {
            for (std::string& w : why)
                w = "no tmpfs could be mounted";
            return;
        }
        folder[0] = tmpfs + "/files";
        ::mkdir(folder[0].c_str(), 0755);
        ::mkdir(bindfs.c_str(), 0755);
        if (::access("/dev/fuse", R_OK | W_OK) != 0 || !bench::programFound("bindfs"))
            why[1] = "needs /dev/fuse and bindfs";
        else if (QProcess::execute(QStringLiteral("bindfs"), {QString::fromStdString(folder[0]), QString::fromStdString(bindfs)}) != 0)
            why[1] = "bindfs could not mount the folder";
        else
            mounted[1] = true, folder[1] = bindfs;
        ::mkdir(ext4.c_str(), 0755);
        QFile img(QString::fromStdString(image));
        if (!bench::programFound("mkfs.ext4"))
            why[2] = "needs mkfs.ext4";
        else if (!img.open(QIODevice::WriteOnly) || !img.resize(qint64(320) << 20) ||
                 (img.close(), QProcess::execute(QStringLiteral("mkfs.ext4"), {"-q", "-F", QString::fromStdString(image)})) != 0 ||
                 QProcess::execute(QStringLiteral("mount"), {"-o", "loop", QString::fromStdString(image), QString::fromStdString(ext4)}) != 0)
            why[2] = "no ext4 file system could be made and mounted";
        else
            mounted[2] = true, folder[2] = ext4;
        for (int d = 0; d < 3; ++d)
            if (why[d].empty())
                for (const char* name : {"/source.bin", "/writer.bin", "/qsavefile.bin", "/cp.bin"})
                    writeWhole(folder[d] + name);
    }
    ~Disks() { unmount(); }
    void unmount()
    {
        for (int d : {2, 1, 0})
            if (mounted[d])
                ::umount2(d == 0 ? tmpfs.c_str() : d == 1 ? bindfs.c_str() : ext4.c_str(), MNT_DETACH);
        for (int d = 0; d < 3; ++d)
            mounted[d] = false, why[d] = "unmounted";
    }

    // Writes 50 MB into the file as `cat` would.
    static void writeWhole(const std::string& file) { bench::writeLikeCat(file, kBytes); }
};

Disks& disks()
{
    static Disks d;
    return d;
}

// 50 MB handed to the device in pieces of the size.
bool writePieces(QIODevice& out, int piece)
{
    static const QByteArray bytes((1 << 16) + 1, 'n');
    for (qint64 at = 0; at < kBytes; at += piece)
        if (out.write(bytes.constData(), std::min<qint64>(piece, kBytes - at)) <= 0)
            return false;
    return true;
}

void writerSaves(int disk, int piece)
{
    platform::writeWholeFile(QString::fromStdString(disks().folder[disk] + "/writer.bin"),
                             [piece](QIODevice& out) { return writePieces(out, piece); });
}

void qsavefileSaves(int disk, int piece)
{
    QSaveFile file(QString::fromStdString(disks().folder[disk] + "/qsavefile.bin"));
    if (file.open(QIODevice::WriteOnly) && writePieces(file, piece))
        file.commit();
}

void cpCopies(int disk)
{
    const std::string& here = disks().folder[disk];
    QProcess::execute(QStringLiteral("cp"), {QString::fromStdString(here + "/source.bin"), QString::fromStdString(here + "/cp.bin")});
}

// Runs `save` for each iteration on the disk of range(0) (0 tmpfs, 1 bindfs, 2 ext4),
// counting the file's bytes; a disk that could not be made skips the run.
template <typename Save>
void savesOnDisk(benchmark::State& state, Save save)
{
    const int disk = int(state.range(0));
    if (!disks().why[disk].empty())
        return state.SkipWithError(disks().why[disk].c_str());
    for (auto _ : state)
        save(disk);
    state.SetBytesProcessed(state.iterations() * kBytes);
}

// range(1): the piece's size.
void BM_WriterSavesPieces(benchmark::State& state)
{
    savesOnDisk(state, [&state](int disk) { writerSaves(disk, int(state.range(1))); });
}

void BM_QSaveFileSavesPieces(benchmark::State& state)
{
    savesOnDisk(state, [&state](int disk) { qsavefileSaves(disk, int(state.range(1))); });
}

void BM_CpCopiesTheFile(benchmark::State& state) { savesOnDisk(state, cpCopies); }

void pieceArguments(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"tmpfs_bindfs_ext4", "piece"});
    for (int disk = 0; disk < 3; ++disk)
        for (int piece : kPieces)
            b->Args({disk, piece});
}

BENCHMARK(BM_WriterSavesPieces)->Apply(pieceArguments)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_QSaveFileSavesPieces)->Apply(pieceArguments)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CpCopiesTheFile)->ArgName("tmpfs_bindfs_ext4")->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(5);

// Each disk's best times of seven runs, as multiples of `cp`'s there.
void printRatios()
{
    for (int disk = 0; disk < 3; ++disk) {
        if (!disks().why[disk].empty())
            continue;
        const double cp = BestSeconds([&] { cpCopies(disk); }, 7);
        std::printf("\n%s: cp of 50 MB %.1f ms\n", kDiskNames[disk], cp * 1e3);
        for (int piece : kPieces) {
            const double writer = BestSeconds([&] { writerSaves(disk, piece); }, 7);
            const double saveFile = BestSeconds([&] { qsavefileSaves(disk, piece); }, 7);
            std::printf("  pieces of %6d bytes: writer %.1f ms (%.2f x cp), QSaveFile %.1f ms (%.2f x cp) (goal: writer <= 1.2 x cp)\n",
                        piece, writer * 1e3, writer / cp, saveFile * 1e3, saveFile / cp);
        }
    }
}

BENCH_HOOKS({.after = [] {
    if (!std::getenv("BENCH_NO_RATIOS"))
        printRatios();
    disks().unmount();
}});

} // namespace writer_pieces
