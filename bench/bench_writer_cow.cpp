// What the file writer writes to a btrfs (a file system that writes every block anew)
// to save 50 MiB over a file of 50 MiB, against `cp` of the same content over it: the
// bytes the disk's loop device was given (its count of sectors written, once everything
// is on the disk). A file of one name (a new file takes its place) and one with a
// second name (cut and written, its old content kept meanwhile), with room on the disk
// for the content beside the file, and with 30 MiB only, where the writer fills that
// room before it finds that the content does not fit there and keeps it off the disk.
// Needs root, mkfs.btrfs and a loop device; where they are missing the benchmarks say so
// and measure nothing. Prints the MiB each wrote and the writer's as a multiple of cp's.
#include "BenchMain.h"
#include "WriterBench.h"

#include "platform/files/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace writer_cow {

BENCH_FILE();

constexpr qint64 kMiB = qint64(1) << 20;
constexpr qint64 kBytes = 50 * kMiB;

// The cases: a second name or not, the room left beside the file (0: plenty).
struct Case {
    const char* name;
    bool secondName;
    qint64 free;
};
const Case kCases[] = {{"one name, room beside", false, 0},
                       {"one name, 30 MiB free", false, 30 * kMiB},
                       {"second name, room beside", true, 0},
                       {"second name, 30 MiB free", true, 30 * kMiB}};

// A btrfs of 400 MB (data and metadata apart) in the scratch folder, mounted through a
// loop device whose writes are counted.
struct Disk {
    std::string why; // empty where mounted
    std::string point, file, second, filler, source, counts; // counts: the device's /sys stat
    double written[2][4] = {}; // MiB, by [writer, cp][case]
    bool mounted = false;

    Disk()
    {
        const std::string here = QDir::currentPath().toStdString();
        point = here + "/btrfs";
        file = point + "/f.bin";
        second = point + "/g.bin";
        filler = point + "/filler";
        source = here + "/source.bin";
        if (::geteuid() != 0 || !bench::programFound("mkfs.btrfs")) {
            why = "needs root and mkfs.btrfs";
            return;
        }
        const QString image = QString::fromStdString(here + "/btrfs.img");
        {
            QFile img(image);
            if (!img.open(QIODevice::WriteOnly) || !img.resize(400 * kMiB)) {
                why = "no room for the btrfs image";
                return;
            }
        }
        if (QProcess::execute(QStringLiteral("mkfs.btrfs"), {"-q", "-f", image}) != 0 || ::mkdir(point.c_str(), 0755) != 0 ||
            QProcess::execute(QStringLiteral("mount"), {"-o", "loop", image, QString::fromStdString(point)}) != 0) {
            why = "the btrfs image could not be made and mounted";
            return;
        }
        mounted = true;
        // The loop device's own counts (off for loop devices unless asked for). btrfs
        // gives its files a device number of its own: the mount names the device.
        QProcess findmnt;
        findmnt.start(QStringLiteral("findmnt"), {"-n", "-o", "SOURCE", QString::fromStdString(point)});
        findmnt.waitForFinished();
        const std::string device = "/sys/block/" + QFileInfo(QString::fromLocal8Bit(findmnt.readAllStandardOutput().trimmed())).fileName().toStdString();
        counts = device + "/stat";
        QFile iostats(QString::fromStdString(device + "/queue/iostats"));
        if (!iostats.open(QIODevice::WriteOnly) || iostats.write("1") != 1) {
            why = "the loop device's writes cannot be counted";
            return;
        }
        bench::writeLikeCat(source, kBytes);
    }
    ~Disk() { unmount(); }

    void unmount()
    {
        if (mounted)
            ::umount2(point.c_str(), MNT_DETACH);
        mounted = false;
        why = "unmounted";
    }

    // The bytes the device was given so far, once everything is on the disk.
    double bytesWritten() const
    {
        ::sync();
        QFile stat(QString::fromStdString(counts));
        if (!stat.open(QIODevice::ReadOnly))
            return 0;
        const QList<QByteArray> fields = stat.readAll().simplified().split(' ');
        return fields.size() > 6 ? fields[6].toDouble() * 512 : 0; // sectors written
    }

    // The file of 50 MiB as the case has it, with the room it leaves.
    void setUp(const Case& c)
    {
        for (const std::string& name : {file, second, filler})
            ::unlink(name.c_str());
        bench::writeLikeCat(file, kBytes);
        if (c.secondName)
            ::link(file.c_str(), second.c_str());
        ::sync();
        if (c.free > 0) {
            struct statvfs room {};
            ::statvfs(point.c_str(), &room);
            const qint64 size = qint64(room.f_bavail) * qint64(room.f_frsize) - c.free;
            const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            if (fd >= 0 && size > 0)
                ::fallocate(fd, 0, 0, size);
            if (fd >= 0)
                ::close(fd);
            ::sync();
        }
    }
};

Disk& disk()
{
    static Disk d;
    return d;
}

void writerSaves()
{
    static const QByteArray block(kMiB, 'n');
    platform::writeWholeFile(QString::fromStdString(disk().file), [](QIODevice& out) {
        for (qint64 at = 0; at < kBytes; at += block.size())
            if (out.write(block) != block.size())
                return false;
        return true;
    });
}

void cpCopies()
{
    QProcess::execute(QStringLiteral("cp"), {QString::fromStdString(disk().source), QString::fromStdString(disk().file)});
}

// range(0): the case. One save a run, its MiB written kept for the summary.
template <int Who, typename Save>
void bytesOnBtrfs(benchmark::State& state, Save save)
{
    if (!disk().why.empty())
        return state.SkipWithError(disk().why.c_str());
    const int i = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        disk().setUp(kCases[i]);
        const double before = disk().bytesWritten();
        state.ResumeTiming();
        save();
        state.PauseTiming();
        disk().written[Who][i] = (disk().bytesWritten() - before) / double(kMiB);
        state.ResumeTiming();
    }
    state.counters["MiB_written"] = disk().written[Who][i];
}

void BM_WriterBytesOnBtrfs(benchmark::State& state)
{
    bytesOnBtrfs<0>(state, writerSaves);
}

void BM_CpBytesOnBtrfs(benchmark::State& state)
{
    bytesOnBtrfs<1>(state, cpCopies);
}

BENCHMARK(BM_CpBytesOnBtrfs)->ArgName("case")->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_WriterBytesOnBtrfs)->ArgName("case")->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void printWritten()
{
    if (!disk().why.empty())
        return;
    std::printf("\nMiB written to the btrfs to save 50 MiB over 50 MiB:\n");
    for (int i = 0; i < 4; ++i)
        std::printf("  %-26s cp %.1f, writer %.1f (%.2f x cp)\n", kCases[i].name, disk().written[1][i], disk().written[0][i],
                    disk().written[1][i] > 0 ? disk().written[0][i] / disk().written[1][i] : 0.0);
}

BENCH_HOOKS({.after = [] {
    printWritten();
    disk().unmount();
}});

} // namespace writer_cow
