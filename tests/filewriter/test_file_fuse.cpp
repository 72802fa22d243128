// The file writers on file systems in user space. One makes no unnamed file, no second
// name for a file and no rename with flags, as a USB stick with FAT is mounted on many
// desktops: a FAT image mounted through fusefat. Every writer makes a new file there
// wherever `cp` makes one, and saves over an existing one, with nothing left beside.
// Another passes a folder through without the swap of two names, as many FUSE and
// network file systems do: a small tmpfs mounted again through bindfs. A save killed
// at any instant there leaves the old file or the new one whole at the name, and a
// reader never reads a mix; on a nearly full disk, a save works wherever `cp` of the
// same content works. The file systems are made and mounted by root for the suite
// (mkfs.fat, fusefat, bindfs, /dev/fuse); elsewhere the tests are skipped, saying what
// is missing.
#include "FolderSnapshot.h"
#include "KilledSaves.h"
#include "Writers.h"

#include "support/AsUser.h"
#include "support/ParamName.h"

#include "platform/files/TextFile.h"
#include "platform/files/WholeFile.h"

#include <QProcess>
#include <QStandardPaths>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <tuple>

namespace file_writer_test::fuse_test {
namespace {

constexpr long kFuseMagic = 0x65735546;

// Whether root may mount through FUSE here and the programs are there: empty, or why not.
std::string fuseUnavailable(std::initializer_list<const char*> programs)
{
    if (::geteuid() != 0)
        return "only root mounts a file system in user space here";
    if (::access("/dev/fuse", R_OK | W_OK) != 0)
        return "no /dev/fuse";
    for (const char* program : programs)
        if (QStandardPaths::findExecutable(QString::fromLatin1(program), {"/usr/sbin", "/usr/bin", "/sbin", "/bin"}).isEmpty())
            return std::string("no ") + program + " (scripts/deps.sh installs dosfstools, fusefat and bindfs)";
    return {};
}

// Whether the folder is mounted through FUSE.
bool throughFuse(const std::string& folder)
{
    struct statfs st {};
    return ::statfs(folder.c_str(), &st) == 0 && st.f_type == kFuseMagic;
}

// Writes the bytes as the whole content of the file: whether all were written.
bool writeFile(const std::string& file, const std::string& bytes)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool written = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    if (fd >= 0)
        ::close(fd);
    return written;
}

// What a program reading a file in a loop met: how many reads it made, how many found no
// name or an empty file, and how many read something other than a content whole.
struct Reads {
    long made = 0, missing = 0, neither = 0;
};

// A program that reads the whole file in a loop, from its start, until it is stopped.
class ReaderInALoop {
public:
    ReaderInALoop(const std::string& file, const std::function<bool(const std::string&)>& whole)
    {
        if (::pipe(m_stop) != 0 || ::pipe(m_counts) != 0 || (m_reader = ::fork()) < 0)
            return;
        if (m_reader == 0) {
            ::close(m_stop[1]);
            Reads reads;
            for (struct pollfd stopped{m_stop[0], POLLIN, 0}; ::poll(&stopped, 1, 0) == 0; ++reads.made) {
                const std::string got = readAll(file);
                if (got.empty())
                    ++reads.missing;
                else if (!whole(got))
                    ++reads.neither;
            }
            ::_exit(::write(m_counts[1], &reads, sizeof reads) == ssize_t(sizeof reads) ? 0 : 1);
        }
        ::close(m_stop[0]);
        ::close(m_counts[1]);
    }
    ~ReaderInALoop() { stop(); }
    ReaderInALoop(const ReaderInALoop&) = delete;
    ReaderInALoop& operator=(const ReaderInALoop&) = delete;

    bool started() const { return m_reader > 0; }

    // Stops it and tells what it met: nothing where it told nothing.
    std::optional<Reads> stop()
    {
        if (m_reader <= 0)
            return std::nullopt;
        ::close(m_stop[1]);
        Reads reads;
        const bool told = ::read(m_counts[0], &reads, sizeof reads) == ssize_t(sizeof reads);
        ::close(m_counts[0]);
        ::waitpid(m_reader, nullptr, 0);
        m_reader = -1;
        return told ? std::optional<Reads>(reads) : std::nullopt;
    }

private:
    int m_stop[2] = {-1, -1}, m_counts[2] = {-1, -1};
    pid_t m_reader = -1;
};

// Runs `onHang` where it is not let go within the limit: a guard against a file system
// in user space that stops answering, so that a test fails instead of hanging the suite.
// It is made only once its thread waits: a thread still starting may hold a lock of the
// memory allocator, which a child forked then (a reader, a saver to kill) would inherit
// held and wait on for ever at its first allocation (seen under the address sanitizer).
class HangGuard {
public:
    HangGuard(std::chrono::seconds limit, std::function<void()> onHang)
        : m_thread([this, limit, onHang = std::move(onHang)] {
              std::unique_lock lock(m_mutex);
              m_waiting = true;
              m_started.notify_one();
              if (!m_done.wait_for(lock, limit, [this] { return m_letGo; })) {
                  m_fired = true;
                  onHang();
              }
          })
    {
        std::unique_lock lock(m_mutex);
        m_started.wait(lock, [this] { return m_waiting; });
    }
    ~HangGuard()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_letGo = true;
        }
        m_done.notify_one();
        m_thread.join();
    }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

    bool fired() const { return m_fired; }

private:
    std::mutex m_mutex;
    std::condition_variable m_done, m_started;
    bool m_letGo = false, m_waiting = false;
    std::atomic<bool> m_fired = false;
    std::thread m_thread; // last: started once the rest is made
};

// A FAT image of 8 MB mounted through fusefat on a folder of its own; unmounted and
// removed when it goes.
class FatThroughFuse {
public:
    // Of 8 MB as mkfs.fat makes it by default, or with clusters of `sectors` sectors of
    // 512 bytes each.
    explicit FatThroughFuse(int sectors = 0) : m_sectors(sectors) {}

    // Makes and mounts it: empty, or why it cannot be had here.
    std::string make()
    {
        if (std::string why = fuseUnavailable({"mkfs.fat", "fusefat"}); !why.empty())
            return why;
        if (!m_folder.isValid())
            return "no temporary folder";
        const QString image = m_folder.filePath(QStringLiteral("image"));
        mountPoint = m_folder.filePath(QStringLiteral("fat")).toStdString();
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(8 << 20))
            return "no room for the image";
        file.close();
        const QStringList options = m_sectors > 0 ? QStringList{"-s", QString::number(m_sectors)} : QStringList{};
        if (QProcess::execute(QStringLiteral("mkfs.fat"), options + QStringList{image}) != 0)
            return "mkfs.fat could not make the file system";
        // In the foreground, so that a hang can be ended by ending it.
        QProcess fusefat;
        fusefat.setProgram(QStringLiteral("fusefat"));
        fusefat.setArguments({"-f", "-o", "rw+", image, QString::fromStdString(mountPoint)});
        fusefat.setStandardOutputFile(QProcess::nullDevice());
        fusefat.setStandardErrorFile(QProcess::nullDevice());
        qint64 pid = 0;
        if (::mkdir(mountPoint.c_str(), 0755) != 0 || !fusefat.startDetached(&pid))
            return "fusefat could not be started";
        m_daemon = pid_t(pid);
        for (int wait = 0; wait < 100 && !throughFuse(mountPoint) && ::kill(m_daemon, 0) == 0; ++wait)
            ::usleep(100000);
        m_mounted = throughFuse(mountPoint);
        return m_mounted ? std::string() : "fusefat could not mount the image";
    }
    ~FatThroughFuse() { unmount(); }

    // Unmounts it and waits for fusefat to end, the image kept until it goes.
    void unmount()
    {
        if (m_mounted && ::umount2(mountPoint.c_str(), 0) != 0)
            ::umount2(mountPoint.c_str(), MNT_DETACH);
        m_mounted = false;
        // Unmounted, it ends by itself.
        for (int wait = 0; m_daemon > 0 && wait < 50 && ::kill(m_daemon, 0) == 0; ++wait)
            ::usleep(100000);
        end();
    }

    // What fsck.fat finds wrong in the image, unmounted: empty where nothing.
    std::string faults()
    {
        unmount();
        QProcess fsck;
        fsck.start(QStringLiteral("fsck.fat"), {"-n", m_folder.filePath(QStringLiteral("image"))});
        fsck.waitForFinished(60000);
        return fsck.exitCode() == 0 ? std::string() : fsck.readAllStandardOutput().toStdString();
    }

    // Ends fusefat where it still runs: whatever waits on it fails at once.
    void end() const
    {
        if (m_daemon > 0 && ::kill(m_daemon, 0) == 0)
            ::kill(m_daemon, SIGKILL);
    }

    std::string mountPoint;

private:
    int m_sectors;
    QTemporaryDir m_folder;
    bool m_mounted = false;
    pid_t m_daemon = -1;
};

class WritersOnFatThroughFuse : public OnAFileSystem<FatThroughFuse>, public ::testing::WithParamInterface<Writer> {};

TEST_P(WritersOnFatThroughFuse, MakeANewFileAndSaveOverIt)
{
    const std::string file = folder + "/chart" + GetParam().extension;
    const std::string starts = GetParam().starts.toStdString();
    for (const char* what : {"a new file", "an existing file"}) {
        SCOPED_TRACE(what);
        EXPECT_EQ(save(GetParam(), QString::fromStdString(file)), std::nullopt) << boxText();
        EXPECT_EQ(readAll(file).rfind(starts, 0), 0u) << "the name holds the saved content";
        EXPECT_EQ(snapshot(QString::fromStdString(folder)).size(), 1u) << "nothing left beside";
    }
}

// FAT gives a new file the owner and mode the old one has and answers ENOSYS to any
// change of owner: the new file needs none, and takes the old one's place by a rename
// after a look (a file of another number at the name), not by writing the old one.
TEST_P(WritersOnFatThroughFuse, ReplaceAnExistingFileByARename)
{
    const std::string file = folder + "/chart" + GetParam().extension;
    ASSERT_TRUE(makeOld(file, 0644));
    struct stat before {}, after {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);

    EXPECT_EQ(save(GetParam(), QString::fromStdString(file)), std::nullopt) << boxText();

    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "the old file was written itself";
    EXPECT_EQ(readAll(file).rfind(GetParam().starts.toStdString(), 0), 0u);
    EXPECT_EQ(snapshot(QString::fromStdString(folder)).size(), 1u) << "nothing left beside";
}

INSTANTIATE_TEST_SUITE_P(FileWriter, WritersOnFatThroughFuse, ::testing::ValuesIn(kWriters), testsupport::ParamName());

class OnFatThroughFuse : public OnAFileSystem<FatThroughFuse> {};

// A program that reads a small file in a loop while it is saved over a few hundred
// times reads the old content or the new one, whole, every time. On fusefat any open of
// a file drops the kernel's cached pages of it, and a reader whose pages went while it
// read is answered from past the file's end (zeros, or another file's bytes): the save
// does not open the file there. It cannot keep every read from missing the name: a
// reader that found the old file just before the rename finds it gone, as beside `cp`
// and `mv` (some reads in a hundred here, however the file is replaced).
TEST_F(OnFatThroughFuse, AReaderBesideTheSavesReadsTheOldOrTheNewContent)
{
    constexpr int kSaves = 300;
    const std::string file = folder + "/chart.txt";
    const std::string contents[] = {std::string(1000, 'a'), std::string(1000, 'b')};
    ASSERT_TRUE(writeFile(file, contents[0]));
    // fusefat can stop answering: ended past the limit, whatever waits on it fails.
    const HangGuard guard(std::chrono::seconds(90), [] { disk->end(); });

    ReaderInALoop reader(file, [&contents](const std::string& read) { return read == contents[0] || read == contents[1]; });
    ASSERT_TRUE(reader.started());
    int failed = 0;
    for (int turn = 1; turn <= kSaves; ++turn)
        failed += testsupport::errorNumber([&] {
            const std::string& content = contents[turn % 2];
            platform::writeWholeFile(QString::fromStdString(file), [&content](QIODevice& out) {
                return out.write(content.data(), qint64(content.size())) == qint64(content.size());
            });
        }) != 0;
    const std::optional<Reads> reads = reader.stop();

    ASSERT_FALSE(guard.fired()) << "fusefat stopped answering";
    EXPECT_EQ(failed, 0) << "saves that failed";
    ASSERT_TRUE(reads) << "the reader told nothing";
    EXPECT_GT(reads->made, 0) << "reads made";
    EXPECT_EQ(reads->neither, 0) << "reads of neither content, of " << reads->made;
    std::cout << "[          ] " << reads->missing << " of " << reads->made << " reads found no name\n";
    EXPECT_EQ(readAll(file), contents[kSaves % 2]);
    EXPECT_EQ(snapshot(QString::fromStdString(folder)).size(), 1u) << "nothing left beside";
}

// Where no file can be made beside an existing file (a full disk, a full folder), a
// save writes the file itself, which it opens only then: the new content whole.
TEST_F(OnFatThroughFuse, ASaveWhereNoFileCanBeMadeBesideWritesTheFileItself)
{
    const std::string file = folder + "/chart.txt";
    ASSERT_TRUE(writeFile(file, std::string(100000, 'o')));
    struct statvfs room {};
    ASSERT_EQ(::statvfs(folder.c_str(), &room), 0);
    ASSERT_TRUE(writeFile(folder + "/filler", std::string(std::size_t(room.f_bavail * room.f_frsize), 'f')));
    int names = 0;
    while (names < 1000 && writeFile(folder + "/" + std::to_string(names), {}))
        ++names;
    ASSERT_LT(names, 1000) << "the folder never filled";
    struct stat before {}, after {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);

    EXPECT_EQ(writeContent(file, 90000), 0);

    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced, not written itself";
    EXPECT_TRUE(readAll(file) == std::string(90000, 'n')) << "the new content whole";
}

// A disk mounted at `under` and again through bindfs at `mountPoint`, in a folder of its
// own that another user can reach, with a filler file on the disk that takes all the
// room but what a test leaves free. Unmounted and removed when it goes.
class ThroughBindfs {
protected:
    testsupport::ReachableFolder m_folder; // made first: the paths are in it

public:
    ~ThroughBindfs()
    {
        if (m_filler >= 0)
            ::close(m_filler);
        if (m_bindfs && ::umount2(mountPoint.c_str(), 0) != 0)
            ::umount2(mountPoint.c_str(), MNT_DETACH);
        if (m_under)
            ::umount2(under.c_str(), MNT_DETACH);
    }

    off_t freeBytes() const { return file_writer_test::freeBytes(m_filler); }
    void leaveFree(off_t bytes) { file_writer_test::leaveFree(m_filler, bytes); }

    std::string mountPoint, under;

protected:
    ThroughBindfs() : mountPoint(m_folder.path() + "/bindfs"), under(m_folder.path() + "/under") {}

    // Mounts `under` (mounted by the caller) again through bindfs, started through the
    // programs and arguments of `runner` first, if any: empty, or why it cannot be had.
    std::string mountThroughBindfs(QStringList runner = {})
    {
        m_under = true;
        runner << QStringLiteral("bindfs") << QString::fromStdString(under) << QString::fromStdString(mountPoint);
        const QString program = runner.takeFirst();
        if (::mkdir(mountPoint.c_str(), 0755) != 0 || QProcess::execute(program, runner) != 0)
            return "bindfs could not mount the folder";
        m_bindfs = true;
        if (!throughFuse(mountPoint))
            return "the folder is not mounted through FUSE";
        m_filler = ::open((under + "/filler").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        return m_filler >= 0 ? std::string() : "no filler";
    }

    // Makes a file system by `mkfs` (with its options) in an image of `size` bytes and
    // mounts it by a loop device at `under` (with the mount's options, if any): empty,
    // or why it cannot be had.
    std::string mountImage(const QString& mkfs, const QStringList& options, qint64 size, const QString& mountOptions = {})
    {
        const QString image = QString::fromStdString(m_folder.path() + "/image");
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(size))
            return "no room for the image";
        file.close();
        if (QProcess::execute(mkfs, options + QStringList{image}) != 0)
            return mkfs.toStdString() + " could not make the file system";
        const QString loop = mountOptions.isEmpty() ? QStringLiteral("loop") : "loop," + mountOptions;
        if (::mkdir(under.c_str(), 0755) != 0 || QProcess::execute(QStringLiteral("mount"), {"-o", loop, image, QString::fromStdString(under)}) != 0)
            return "the image could not be mounted";
        return {};
    }

private:
    bool m_under = false, m_bindfs = false;
    int m_filler = -1;
};

// A tmpfs of 16 MB mounted again through bindfs, which swaps no names and makes no
// unnamed files.
class TmpfsThroughBindfs : public ThroughBindfs {
public:
    // Makes and mounts it: empty, or why it cannot be had here.
    std::string make()
    {
        if (std::string why = fuseUnavailable({"bindfs"}); !why.empty())
            return why;
        if (std::string why = mountSmallDisk(under, "size=16m"); !why.empty())
            return why;
        return mountThroughBindfs();
    }
};

using OnBindfs = OnAFileSystem<TmpfsThroughBindfs>;

// A save of an existing file, killed at random instants, 30 times: after every kill
// the name holds the old content or the new one, whole; a reader that reads the name in
// a loop all the while never reads anything else. The saves alternate between two
// contents of different lengths, so that a file torn or cut at the other's length
// shows. A killed save may leave its new file beside under a hidden name.
TEST_F(OnBindfs, AKilledSaveLeavesTheOldFileOrTheNewOne)
{
    constexpr int kKills = 30;
    disk->leaveFree(off_t(12) << 20);
    const std::string file = folder + "/chart.txt";
    const std::string contents[] = {std::string(1 << 20, 'a'), std::string((1 << 20) + 5000, 'b')};
    const auto whole = [&contents](const std::string& read) { return read == contents[0] || read == contents[1]; };
    ASSERT_TRUE(writeFile(file, contents[0]));
    const auto save = [&file](const std::string& content) {
        platform::writeWholeFile(QString::fromStdString(file), [&content](QIODevice& out) {
            return out.write(content.data(), qint64(content.size())) == qint64(content.size());
        });
    };
    // How long one save takes here: the kills fall within the first three.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(testsupport::errorNumber([&] { save(contents[1]); }), 0);
    const auto oneSave = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);

    ReaderInALoop reader(file, whole);
    ASSERT_TRUE(reader.started());

    std::mt19937 random(20261217);
    std::uniform_int_distribution<long> instant(0, 3 * oneSave.count());
    for (int kill = 0; kill < kKills; ++kill) {
        const long wait = instant(random);
        killASaverAfter(wait, [&](int turn) { save(contents[turn % 2]); }, kill);
        if (HasFatalFailure())
            return;
        const std::string read = readAll(file);
        EXPECT_TRUE(whole(read)) << "kill " << kill << " after " << wait << " us: the name holds " << digest(read);
        for (const auto& [node, what] : snapshot(QString::fromStdString(folder))) {
            if (node.front() == '.')
                ::unlink((folder + "/" + node).c_str());
            else
                EXPECT_EQ(node, "chart.txt") << "left beside where a user sees it";
        }
    }
    const std::optional<Reads> reads = reader.stop();
    ASSERT_TRUE(reads) << "the reader told nothing";
    EXPECT_GT(reads->made, 0) << "the reader read nothing";
    EXPECT_EQ(reads->missing + reads->neither, 0) << "reads of neither content whole, of " << reads->made;
}

// Saves of a file written itself (in place), killed at random instants: after every
// kill the name holds the old content or the new one whole, or else the old content lies
// whole where the writer keeps it while it writes the file (a file system in user space
// may not hold the room it tells, so the old content is kept first). A file with a
// second name through bindfs, and a file on a FAT disk through fusefat with no room for
// a copy beside it.
using OnBindfsWithATemporaryFolder = WithATemporaryFolder<OnBindfs>;
using OnFatWithATemporaryFolder = WithATemporaryFolder<OnFatThroughFuse>;

const std::string kOneMegabyte(std::size_t(1) << 20, 'a');
const std::string kOneMegabyteAndMore((std::size_t(1) << 20) + 5000, 'b');

TEST_F(OnBindfsWithATemporaryFolder, AKilledSaveOfAFileWrittenItselfLeavesTheOldContentFindable)
{
    disk->leaveFree(off_t(12) << 20);
    ASSERT_TRUE(writeFile(folder + "/chart.txt", kOneMegabyte));
    ASSERT_EQ(::link((folder + "/chart.txt").c_str(), (folder + "/second.txt").c_str()), 0);
    int kept = 0;
    killSavesAtRandomInstants({folder, "chart.txt", temporary, {kOneMegabyte, kOneMegabyteAndMore}, {"second.txt"}, 30}, kept);
    std::cout << "[          ] " << kept << " of 30 kills left the old content kept only\n";
}

TEST_F(OnFatWithATemporaryFolder, AKilledSaveOfAFileWrittenItselfLeavesTheOldContentFindable)
{
    ASSERT_TRUE(writeFile(folder + "/chart.txt", kOneMegabyte));
    struct statvfs room {};
    ASSERT_EQ(::statvfs(folder.c_str(), &room), 0);
    ASSERT_TRUE(writeFile(folder + "/filler", std::string(std::size_t(room.f_bavail * room.f_frsize) - (std::size_t(512) << 10), 'f')));
    const HangGuard guard(std::chrono::seconds(120), [] { disk->end(); });
    int kept = 0;
    killSavesAtRandomInstants({folder, "chart.txt", temporary, {kOneMegabyte, kOneMegabyteAndMore}, {"filler"}, 20}, kept);
    ASSERT_FALSE(guard.fired()) << "fusefat stopped answering";
    std::cout << "[          ] " << kept << " of 20 kills left the old content kept only\n";
}

// What a save of `content` bytes of 'n' left, against what `cp` of the same content did
// on the same disk: where `cp` works, the new content whole and nothing beside; else a
// full disk reported, the folder as it was and the room the save took given back.
void expectWhatCpDid(bool cpWorks, int error, const std::string& file, off_t content, const QString& where,
                     const Snapshot& before, off_t free, off_t freeAfter)
{
    if (cpWorks) {
        EXPECT_EQ(error, 0);
        EXPECT_TRUE(readAll(file) == std::string(std::size_t(content), 'n')) << "the new content whole";
        EXPECT_EQ(snapshot(where).size(), before.size()) << "nothing left beside";
    } else {
        EXPECT_EQ(error, 61);
        EXPECT_EQ(snapshot(where), before) << "the old content whole, nothing left beside";
        EXPECT_EQ(freeAfter, free) << "the room the save took is given back";
    }
}

// A save of an existing file on a nearly full disk, through bindfs and on the tmpfs
// itself: it works wherever `cp` of the same content over the file works (the old
// file's room counts), writing the file itself where the disk has no room for a whole
// copy beside it. Where `cp` fails, the save reports a full disk, and the old content,
// the room and the folder stay as they were.
struct NearlyFull {
    const char* name;
    off_t old;     // the old file's length
    off_t content; // the new content's length
    off_t free;    // the room left on the disk
};

constexpr off_t kK = 1024;

const NearlyFull kNearlyFull[] = {
    {"ShorterWithNothingFree", 600 * kK, 400 * kK, 0},
    {"ShorterWith16kFree", 600 * kK, 500 * kK, 16 * kK},
    {"ShorterWith600kFree", 1000 * kK, 900 * kK, 600 * kK},
    {"GrownBy48kWith200kFree", 500 * kK, 548 * kK, 200 * kK},
    {"GrownPastTheRoom", 100 * kK, 400 * kK, 200 * kK},
    // Past the room by a part of a block: bindfs reserves no room, so only the count
    // of free blocks, a part of one taking a whole, can tell that the content does not fit.
    {"GrownPastTheRoomByAPartOfABlock", 4, 1025 * kK, 1020 * kK},
};

void PrintTo(const NearlyFull& c, std::ostream* os)
{
    *os << c.name;
}

class ASaveOnANearlyFullDisk : public OnBindfs, public ::testing::WithParamInterface<std::tuple<NearlyFull, bool>> {};

TEST_P(ASaveOnANearlyFullDisk, WorksWhereCpWorks)
{
    const auto& [c, throughBindfs] = GetParam();
    const std::string here = throughBindfs ? folder : disk->under + "/case";
    const std::string file = here + "/f.txt";
    const std::string old(std::size_t(c.old), 'o');
    const std::string spooled = path(QStringLiteral("content")).toStdString();
    ASSERT_TRUE(writeFile(spooled, std::string(std::size_t(c.content), 'n')));
    disk->leaveFree(off_t(8) << 20);
    ASSERT_TRUE(writeFile(file, old));
    disk->leaveFree(c.free);
    const bool cpWorks = QProcess::execute(QStringLiteral("cp"), {QString::fromStdString(spooled), QString::fromStdString(file)}) == 0;
    ASSERT_TRUE(writeFile(file, old));
    disk->leaveFree(c.free);
    const QString where = QString::fromStdString(here);
    const Snapshot before = snapshot(where);
    const off_t free = disk->freeBytes();

    const int error = writeContent(file, c.content);

    expectWhatCpDid(cpWorks, error, file, c.content, where, before, free, disk->freeBytes());
}

INSTANTIATE_TEST_SUITE_P(FileWriter, ASaveOnANearlyFullDisk, ::testing::Combine(::testing::ValuesIn(kNearlyFull), ::testing::Bool()),
                         [](const auto& info) { return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "ThroughBindfs" : "OnTheTmpfs"); });

// FAT through fusefat answers a write for which it finds no free cluster with EPERM, not
// ENOSPC: a save over an existing file on a nearly full FAT disk writes the file itself
// wherever the content fits in its room, and reports a full disk, the old content whole,
// where it does not. (`cp` fails there even where the content fits: after its cut,
// fusefat finds no cluster for the content.)
class ASaveOnANearlyFullFatDisk : public OnFatThroughFuse, public ::testing::WithParamInterface<NearlyFull> {
protected:
    // The room a user may take there.
    off_t freeBytes() const
    {
        struct statvfs room {};
        return ::statvfs(folder.c_str(), &room) == 0 ? off_t(room.f_bavail * room.f_frsize) : -1;
    }
};

TEST_P(ASaveOnANearlyFullFatDisk, WorksWhereTheContentFits)
{
    const NearlyFull& c = GetParam();
    const std::string file = folder + "/f.txt";
    ASSERT_TRUE(writeFile(file, std::string(std::size_t(c.old), 'o')));
    ASSERT_TRUE(writeFile(folder + "/filler", std::string(std::size_t(std::max<off_t>(freeBytes() - c.free, 0)), 'f')));
    const QString where = QString::fromStdString(folder);
    const Snapshot before = snapshot(where);
    const off_t free = freeBytes();
    // fusefat can stop answering: ended past the limit, whatever waits on it fails.
    const HangGuard guard(std::chrono::seconds(60), [] { disk->end(); });

    const int error = writeContent(file, c.content);

    ASSERT_FALSE(guard.fired()) << "fusefat stopped answering";
    expectWhatCpDid(c.content <= c.old, error, file, c.content, where, before, free, freeBytes());
}

// Where the new content may not fit in the old file's room on a nearly full FAT disk,
// the save writes it whole or reports a full disk with the old content whole, and the
// file system holds the file whole either way: its length and its chain of clusters
// agree, nothing lost (fusefat cuts the chain of a file grown from a length of whole
// clusters). Each case on a disk of its own, checked by fsck.fat once unmounted.
class ASaveGrownPastTheRoomOnAFullFatDisk : public WriterTest, public ::testing::WithParamInterface<NearlyFull> {};

TEST_P(ASaveGrownPastTheRoomOnAFullFatDisk, LeavesTheFileSystemWhole)
{
    const NearlyFull& c = GetParam();
    FatThroughFuse fat(1);
    if (const std::string why = fat.make(); !why.empty())
        GTEST_SKIP() << why;
    const std::string file = fat.mountPoint + "/f.txt";
    ASSERT_TRUE(writeFile(file, std::string(std::size_t(c.old), 'o')));
    // A file of the room to leave, a filler that takes all the rest (fusefat tells no
    // free blocks where the clusters are small: a write takes what fits), then the room
    // given back.
    const std::string room = fat.mountPoint + "/room";
    ASSERT_TRUE(c.free == 0 || writeFile(room, std::string(std::size_t(c.free), 'r')));
    {
        const std::string all(std::size_t(8) << 20, 'f');
        const int fd = ::open((fat.mountPoint + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_GT(::write(fd, all.data(), all.size()), 0);
        ::close(fd);
    }
    ::unlink(room.c_str());
    const HangGuard guard(std::chrono::seconds(60), [&fat] { fat.end(); });

    const int error = writeContent(file, c.content);

    ASSERT_FALSE(guard.fired()) << "fusefat stopped answering";
    if (error == 0) {
        EXPECT_TRUE(readAll(file) == std::string(std::size_t(c.content), 'n')) << "the new content whole";
    } else {
        EXPECT_EQ(error, 61);
        EXPECT_TRUE(readAll(file) == std::string(std::size_t(c.old), 'o')) << "the old content whole";
    }
    EXPECT_EQ(fat.faults(), "") << "the file system holds the file whole";
}

// A line appended to a log whose length is a whole number of clusters, on FAT through
// fusefat: the log keeps its lines and the file system its chain whole.
TEST_F(WriterTest, ALogOnFatThroughFuseGrowsWithItsChainWhole)
{
    FatThroughFuse fat(1);
    if (const std::string why = fat.make(); !why.empty())
        GTEST_SKIP() << why;
    const std::string log = fat.mountPoint + "/chart.log";
    const std::string lines(std::size_t(1) << 20, 'l');
    ASSERT_TRUE(writeFile(log, lines));
    const HangGuard guard(std::chrono::seconds(60), [&fat] { fat.end(); });

    EXPECT_EQ(testsupport::errorNumber([&] { platform::appendLine(QString::fromStdString(log), QStringLiteral("next")); }), 0);

    ASSERT_FALSE(guard.fired()) << "fusefat stopped answering";
    EXPECT_TRUE(readAll(log) == lines + "next\r\n") << "the lines whole";
    EXPECT_EQ(fat.faults(), "") << "the file system holds the log whole";
}

const NearlyFull kGrownPastTheFatRoom[] = {
    {"OneMegabyteGrownBy64kWith16kFree", 1024 * kK, 1088 * kK, 16 * kK},
    {"OneMegabyteGrownPastTheRoom", 1024 * kK, 2048 * kK, 512 * kK},
    {"SmallGrownPastTheRoom", 100 * kK, 400 * kK, 200 * kK},
};

// Clusters of 512 bytes, where fusefat tells no free blocks (the disk's other clusters
// are as ASaveOnANearlyFullFatDisk has them).
INSTANTIATE_TEST_SUITE_P(FileWriter, ASaveGrownPastTheRoomOnAFullFatDisk, ::testing::ValuesIn(kGrownPastTheFatRoom), testsupport::ParamName());

const NearlyFull kNearlyFullFat[] = {
    {"ShorterWithNothingFree", 600 * kK, 400 * kK, 0},
    {"AsLongWith16kFree", 600 * kK, 600 * kK, 16 * kK},
    {"GrownPastTheRoom", 100 * kK, 400 * kK, 200 * kK},
};

INSTANTIATE_TEST_SUITE_P(FileWriter, ASaveOnANearlyFullFatDisk, ::testing::ValuesIn(kNearlyFullFat), testsupport::ParamName());

// An ext4 file system of 16 MB as mkfs.ext4 makes it, with its blocks kept for the
// privileged, mounted again through bindfs that may not write into those blocks, as
// where bindfs runs as a user: the kept blocks belong to another user here (resuid), and
// bindfs runs without the privilege to take them. bindfs passes no fallocate, and the
// free blocks the disk tells include the kept ones. Root grows the filler to take all
// the room an ordinary write may take but what a test leaves.
class Ext4ThroughBindfs : public ThroughBindfs {
public:
    static constexpr uid_t kKeptFor = 54321;

    // Makes and mounts it: empty, or why it cannot be had here.
    std::string make()
    {
        if (std::string why = fuseUnavailable({"bindfs", "mkfs.ext4", "setpriv"}); !why.empty())
            return why;
        const QString kept = QString::number(kKeptFor);
        if (std::string why = mountImage(QStringLiteral("mkfs.ext4"), {"-q", "-F"}, 16 << 20, "resuid=" + kept + ",resgid=" + kept); !why.empty())
            return why;
        return mountThroughBindfs({"setpriv", "--inh-caps=-sys_resource", "--bounding-set=-sys_resource"});
    }

    // The free blocks past those an ordinary write may take, in bytes.
    off_t keptBytes() const
    {
        struct statvfs st {};
        ::statvfs(under.c_str(), &st);
        return off_t(st.f_bfree - st.f_bavail) * off_t(st.f_frsize);
    }
};

// A save of an existing file through bindfs over ext4 with its kept blocks free, as
// root and as another user: it works wherever `cp` of the same content over the file
// works, and elsewhere reports a full disk and leaves the old content whole, the room
// and the folder as they were. Another user may not give the new file root's owner:
// the file is written itself at once.
const NearlyFull kKeptBlocksFree[] = {
    {"ShorterWithNothingFree", 600 * kK, 400 * kK, 0},
    {"GrownBy48kWithNothingFree", 500 * kK, 548 * kK, 0},
    {"GrownBy48kWith24kFree", 500 * kK, 548 * kK, 24 * kK},
    {"GrownBy48kWith200kFree", 500 * kK, 548 * kK, 200 * kK},
};

constexpr char kSavedVariable[] = "ORVANE_TEST_SAVED_FILE";
constexpr char kLengthVariable[] = "ORVANE_TEST_SAVED_LENGTH";

class ASaveThroughBindfsOverExt4 : public OnAFileSystem<Ext4ThroughBindfs>,
                                   public ::testing::WithParamInterface<std::tuple<NearlyFull, bool>> {
protected:
    void SetUp() override
    {
        // The child another user runs saves on the disk its parent mounted.
        if (testsupport::inUserChild())
            return WriterTest::SetUp();
        OnAFileSystem::SetUp();
    }
};

TEST_P(ASaveThroughBindfsOverExt4, WorksWhereCpWorksAndElseKeepsTheOldContent)
{
    if (testsupport::inUserChild()) {
        ASSERT_NE(::geteuid(), 0u);
        // The answer is the exit code; nothing of the parent's (its mounts, its leak check) runs here.
        ::_exit(writeContent(std::getenv(kSavedVariable), std::atol(std::getenv(kLengthVariable))));
    }
    const auto& [c, asAnotherUser] = GetParam();
    if (asAnotherUser && !testsupport::canRunAsAnotherUser())
        GTEST_SKIP() << "only root can run a child as another user";
    const std::string file = folder + "/f.txt";
    const std::string old(std::size_t(c.old), 'o');
    const std::string spooled = path(QStringLiteral("content")).toStdString();
    ASSERT_TRUE(writeFile(spooled, std::string(std::size_t(c.content), 'n')));
    const std::string through = disk->mountPoint + "/case/f.txt";
    disk->leaveFree(off_t(8) << 20);
    ASSERT_TRUE(writeFile(file, old));
    disk->leaveFree(c.free);
    ASSERT_GT(disk->keptBytes(), c.content - c.old) << "the kept blocks alone would hold the content";
    const bool cpWorks = QProcess::execute(QStringLiteral("cp"), {QString::fromStdString(spooled), QString::fromStdString(through)}) == 0;
    ASSERT_TRUE(writeFile(file, old));
    if (asAnotherUser) {
        ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
        ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
    }
    disk->leaveFree(c.free);
    const QString where = QString::fromStdString(folder);
    const Snapshot before = snapshot(where);
    const off_t free = disk->freeBytes();

    int error = 0;
    if (asAnotherUser) {
        const testsupport::UserRunResult run =
            testsupport::rerunAsUser({.env = {{kSavedVariable, through}, {kLengthVariable, std::to_string(c.content)}}});
        ASSERT_TRUE(run.started) << run.output;
        error = run.exitCode;
    } else {
        error = writeContent(through, c.content);
    }

    expectWhatCpDid(cpWorks, error, file, c.content, where, before, free, disk->freeBytes());
}

INSTANTIATE_TEST_SUITE_P(FileWriter, ASaveThroughBindfsOverExt4, ::testing::Combine(::testing::ValuesIn(kKeptBlocksFree), ::testing::Bool()),
                         [](const auto& info) { return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "AsAnotherUser" : "AsRoot"); });

// A btrfs mounted again through bindfs: a file system that writes every block anew, seen
// through one that tells no file system type, reserves no room and shares no blocks, so
// that the writer cannot know that the room it finds holds. Data and metadata mixed (32
// MB), or apart as mkfs.btrfs makes them by default (114 MB, its least).
class BtrfsThroughBindfs : public ThroughBindfs {
public:
    // Makes and mounts it: empty, or why it cannot be had here.
    std::string make()
    {
        if (std::string why = fuseUnavailable({"bindfs", "mkfs.btrfs"}); !why.empty())
            return why;
        if (std::string why = mountImage(QStringLiteral("mkfs.btrfs"), m_options, m_size); !why.empty())
            return why;
        return mountThroughBindfs();
    }

protected:
    BtrfsThroughBindfs(QStringList options, qint64 size) : m_options(std::move(options)), m_size(size) {}

private:
    QStringList m_options;
    qint64 m_size;
};

class MixedBtrfsThroughBindfs : public BtrfsThroughBindfs {
public:
    MixedBtrfsThroughBindfs() : BtrfsThroughBindfs({"-q", "-f", "--mixed"}, 32 << 20) {}
};

class SplitBtrfsThroughBindfs : public BtrfsThroughBindfs {
public:
    SplitBtrfsThroughBindfs() : BtrfsThroughBindfs({"-q", "-f"}, 114 << 20) {}
};

// A save over a file of 1 MB on a nearly full btrfs through bindfs, of content as long or
// longer than the room: overwriting the old blocks there takes new ones, and cutting
// away what was written past the old end may itself find no room. The save writes the
// new content whole, or reports a full disk with the old content whole at the name, or
// else whole in the temporary folder, under the name its description gives. (`cp`
// works in some of these cases; where the writer cannot know that the room holds, the
// old content kept whole comes first.)
template <class Disk>
class ASaveThroughBindfsOnANearlyFullBtrfs : public WithATemporaryFolder<OnAFileSystem<Disk>>,
                                             public ::testing::WithParamInterface<NearlyFull> {
protected:
    void expectTheOldContentWholeOrTheNew()
    {
        const NearlyFull& c = this->GetParam();
        const std::string file = this->folder + "/f.txt";
        const std::string old(std::size_t(c.old), 'o');
        this->disk->leaveFree(off_t(8) << 20);
        ASSERT_TRUE(writeFile(file, old));
        this->disk->leaveFree(c.free);

        std::optional<platform::RuntimeError> failure;
        try {
            platform::writeWholeFile(QString::fromStdString(file), [&c](QIODevice& out) {
                const std::string content(std::size_t(c.content), 'n');
                return out.write(content.data(), qint64(content.size())) == qint64(content.size());
            });
        } catch (const platform::RuntimeError& e) {
            failure = e;
        }

        const Snapshot kept = snapshot(QString::fromStdString(this->temporary));
        if (!failure) {
            EXPECT_TRUE(readAll(file) == std::string(std::size_t(c.content), 'n')) << "the new content whole";
            EXPECT_TRUE(kept.empty()) << "nothing left in the temporary folder";
            return;
        }
        ASSERT_EQ(failure->number(), 61) << failure->description().toStdString();
        if (readAll(file) == old) {
            EXPECT_TRUE(kept.empty()) << "nothing left in the temporary folder";
            return;
        }
        ASSERT_EQ(kept.size(), 1u) << "the old content found nowhere: the name holds " << digest(readAll(file));
        const std::string where = this->temporary + "/" + kept.begin()->first;
        EXPECT_TRUE(readAll(where) == old) << "the old content whole where it is kept";
        EXPECT_TRUE(failure->description().contains(QString::fromStdString(where))) << failure->description().toStdString();
    }
};

using ASaveThroughBindfsOnANearlyFullMixedBtrfs = ASaveThroughBindfsOnANearlyFullBtrfs<MixedBtrfsThroughBindfs>;
using ASaveThroughBindfsOnANearlyFullSplitBtrfs = ASaveThroughBindfsOnANearlyFullBtrfs<SplitBtrfsThroughBindfs>;

TEST_P(ASaveThroughBindfsOnANearlyFullMixedBtrfs, LeavesTheOldContentWholeOrTheNew)
{
    expectTheOldContentWholeOrTheNew();
}

TEST_P(ASaveThroughBindfsOnANearlyFullSplitBtrfs, LeavesTheOldContentWholeOrTheNew)
{
    expectTheOldContentWholeOrTheNew();
}

const NearlyFull kOverAFullBtrfs[] = {
    {"AsLongWithAHalfFree", 1024 * kK, 1024 * kK, 512 * kK},
    {"GrownByAQuarterWithAHalfFree", 1024 * kK, 1280 * kK, 512 * kK},
    // What was written past the old end cannot be cut away again.
    {"DoubledWithAHalfFree", 1024 * kK, 2048 * kK, 512 * kK},
};

INSTANTIATE_TEST_SUITE_P(FileWriter, ASaveThroughBindfsOnANearlyFullMixedBtrfs, ::testing::ValuesIn(kOverAFullBtrfs), testsupport::ParamName());
INSTANTIATE_TEST_SUITE_P(FileWriter, ASaveThroughBindfsOnANearlyFullSplitBtrfs,
                         ::testing::ValuesIn(std::begin(kOverAFullBtrfs), std::end(kOverAFullBtrfs) - 1), testsupport::ParamName());

} // namespace
} // namespace file_writer_test::fuse_test
