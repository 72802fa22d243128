// The file writer over a 50 MB file in a folder of the scratch disk mounted again
// through bindfs, which swaps no names, against what a user compares it with there:
// `cp` of the same content over the file, and a plain rename of a whole new file (made
// beside, forced to the disk, renamed over the name). The writer replaces a file of one
// name, and one reached through a link, after a look; on the disk itself it swaps the
// names. Needs root, /dev/fuse and bindfs (scripts/deps.sh); where
// they are missing the benchmarks say so and measure nothing.
#include "BenchMain.h"
#include "WriterBench.h"

#include "platform/files/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

namespace writer_mounts {

BENCH_FILE();

constexpr qint64 kBytes = qint64(50) << 20;

// The folder "under" on the scratch disk, mounted again at "bindfs"; the files.
struct Mounts {
    std::string why; // empty where mounted
    std::string under, through;
    Mounts()
    {
        if (::geteuid() != 0 || ::access("/dev/fuse", R_OK | W_OK) != 0 || QStandardPaths::findExecutable(QStringLiteral("bindfs")).isEmpty()) {
            why = "needs root, /dev/fuse and bindfs";
            return;
        }
        under = QDir::current().filePath(QStringLiteral("under")).toStdString();
        through = QDir::current().filePath(QStringLiteral("bindfs")).toStdString();
        if (::mkdir(under.c_str(), 0755) != 0 || ::mkdir(through.c_str(), 0755) != 0 ||
            QProcess::execute(QStringLiteral("bindfs"), {QString::fromStdString(under), QString::fromStdString(through)}) != 0)
            why = "bindfs could not mount the folder";
        for (const char* name : {"/one.txt", "/target.txt", "/cp.txt", "/renamed.txt"})
            writeWhole(under + name);
        ::symlink("target.txt", (under + "/link.txt").c_str());
    }
    ~Mounts() { unmount(); }
    void unmount()
    {
        if (why.empty())
            ::umount2(through.c_str(), MNT_DETACH);
        why = "unmounted";
    }
    // Writes 50 MB into the file as `cat` would.
    static void writeWhole(const std::string& file) { bench::writeLikeCat(file, kBytes); }
};

Mounts& mounts()
{
    static Mounts m;
    return m;
}

// Where a benchmark's file is: 0 on the disk, 1 through bindfs.
std::string folder(int where)
{
    return where ? mounts().through : mounts().under;
}

void saveWhole(const std::string& file)
{
    static const QByteArray block(1 << 20, 'n');
    platform::writeWholeFile(QString::fromStdString(file), [](QIODevice& out) {
        for (qint64 at = 0; at < kBytes; at += block.size())
            if (out.write(block) != block.size())
                return false;
        return true;
    });
}

// The writer over a file of one name (0, 1), or over a file reached through a link (2,
// through bindfs).
void BM_WriterSaves50MB(benchmark::State& state)
{
    if (!mounts().why.empty())
        return state.SkipWithError(mounts().why.c_str());
    const std::string file = state.range(0) == 2 ? folder(1) + "/link.txt" : folder(int(state.range(0))) + "/one.txt";
    for (auto _ : state)
        saveWhole(file);
}
BENCHMARK(BM_WriterSaves50MB)->ArgName("disk_bindfs_link")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

// `cp` of the same content, from the scratch disk, over the file.
void BM_CpCopies50MB(benchmark::State& state)
{
    if (!mounts().why.empty())
        return state.SkipWithError(mounts().why.c_str());
    const std::string source = QDir::current().filePath(QStringLiteral("source.txt")).toStdString();
    Mounts::writeWhole(source);
    const QString file = QString::fromStdString(folder(int(state.range(0))) + "/cp.txt");
    for (auto _ : state)
        QProcess::execute(QStringLiteral("cp"), {QString::fromStdString(source), file});
}
BENCHMARK(BM_CpCopies50MB)->ArgName("disk_bindfs")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// A whole new file made beside, forced to the disk and renamed over the name.
void BM_PlainRenameOf50MB(benchmark::State& state)
{
    if (!mounts().why.empty())
        return state.SkipWithError(mounts().why.c_str());
    const std::string here = folder(int(state.range(0)));
    for (auto _ : state) {
        const std::string beside = here + "/.renamed.txt.new";
        Mounts::writeWhole(beside);
        const int fd = ::open(beside.c_str(), O_RDONLY | O_CLOEXEC);
        ::fsync(fd);
        ::close(fd);
        ::rename(beside.c_str(), (here + "/renamed.txt").c_str());
    }
}
BENCHMARK(BM_PlainRenameOf50MB)->ArgName("disk_bindfs")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// Unmounted before the scratch folder is removed.
BENCH_HOOKS({.after = [] { mounts().unmount(); }});

} // namespace writer_mounts
