// The file writers on a real disk file system that fills: a full disk (no room, or no
// file slots left) stops every writer with 61 on either road, leaves the old content
// whole, gives back all the room the failed write took and leaves nothing beside the
// file; a folder that only grows (names may be added there, not removed or renamed)
// has its existing file written and a new one made, as the system does, with nothing
// left beside; a file written itself is written wherever its disk has room for the new
// content once, as root and as another user. The disk is an ext4 file system of 16 MB
// with 1 KiB blocks, made in a file and mounted by root for the suite; elsewhere the
// tests are skipped. A file's own flags (chattr), which the disk keeps, stay too.
#include "FolderSnapshot.h"
#include "Writers.h"

#include "support/AsUser.h"
#include "support/ParamName.h"
#include "support/ScopedPlatform.h"

#include "platform/files/TextFile.h"
#include "platform/files/WholeFile.h"


#include <dlfcn.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>

// A stand-in for the system's ioctl, for the library: while refuseSetFlags is set, it
// refuses to set a file's flags (FS_IOC_SETFLAGS), as the system refuses a user a flag
// that asks a privilege.
namespace flag_shims {
std::atomic<bool> refuseSetFlags{false};
} // namespace flag_shims

extern "C" int ioctl(int fd, unsigned long request, ...) noexcept
{
    using Control = int (*)(int, unsigned long, ...);
    static const auto real = reinterpret_cast<Control>(::dlsym(RTLD_NEXT, "ioctl"));
    va_list arguments;
    va_start(arguments, request);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    if (flag_shims::refuseSetFlags && request == FS_IOC_SETFLAGS) {
        errno = EPERM;
        return -1;
    }
    return real(fd, request, argument);
}

// While set, every link the library makes is refused, as where a process without the
// privilege has no /proc (the stand-in for linkat is in test_file_races.cpp).
namespace race_shims {
extern std::atomic<bool> linksRefused;
} // namespace race_shims

namespace file_writer_test::disk_test {
namespace {

// The ext4 file system of 16 MB with 1 KiB blocks and no blocks kept for the privileged.
class Ext4Disk : public LoopDisk {
public:
    Ext4Disk() : LoopDisk(QStringLiteral("mkfs.ext4"), {"-q", "-F", "-b", "1024", "-m", "0"}, 16 << 20) {}
};

// One disk for the suite; each test works in a folder of its own on it, removed after.
using RealDiskTest = OnAFileSystem<Ext4Disk>;

// Writers whose output is larger than the room left (the export of 5,000 samples).
const Writer kLargeWriters[] = {kWriters[0], kWriters[1], kWriters[2]};

// A nearly full disk: the old file is written itself (it has a second name) or a new
// file was to take its place.
class WritersOnANearlyFullDisk : public RealDiskTest, public ::testing::WithParamInterface<std::tuple<Writer, bool>> {};

TEST_P(WritersOnANearlyFullDisk, ReportAFullDiskAndGiveBackTheRoom)
{
    const auto& [writer, secondName] = GetParam();
    setSine(5000);
    const std::string file = folder + "/f" + writer.extension;
    ASSERT_TRUE(makeOld(file, 0644));
    if (secondName) {
        ASSERT_EQ(::link(file.c_str(), (folder + "/g").c_str()), 0);
    }
    disk->leaveFree(50 << 10);
    const QString where = QString::fromStdString(folder);
    const Snapshot before = snapshot(where);
    const off_t room = disk->freeBytes();
    ASSERT_GT(room, 0);

    EXPECT_EQ(save(writer, QString::fromStdString(file)), 61) << boxText();

    EXPECT_EQ(disk->freeBytes(), room) << "the room the write took is given back";
    EXPECT_EQ(snapshot(where), before) << "the old content whole, nothing left beside";
}

INSTANTIATE_TEST_SUITE_P(FileWriter, WritersOnANearlyFullDisk, ::testing::Combine(::testing::ValuesIn(kLargeWriters), ::testing::Bool()),
                         WriterAndChoiceName("WrittenItself", "Replaced"));

// A folder that only grows: an existing file is written, a new one made.
class WritersInAFolderThatOnlyGrows : public RealDiskTest, public ::testing::WithParamInterface<std::tuple<Writer, bool>> {};

TEST_P(WritersInAFolderThatOnlyGrows, WriteAsTheSystemDoesAndLeaveNothingBeside)
{
    const auto& [writer, exists] = GetParam();
    const std::string name = std::string("f") + writer.extension;
    const std::string file = folder + "/" + name;
    if (exists) {
        ASSERT_TRUE(makeOld(file, 0644));
    }
    disk->leaveFree(4 << 20);
    ASSERT_TRUE(setOnlyGrows(folder, true)) << std::strerror(errno);

    EXPECT_EQ(save(writer, QString::fromStdString(file)), std::nullopt) << boxText();

    const Snapshot after = snapshot(QString::fromStdString(folder));
    EXPECT_EQ(after.size(), 1u) << "nothing left beside";
    EXPECT_EQ(readAll(file).rfind(writer.starts.toStdString(), 0), 0u) << "no whole file of the writer's";
}

INSTANTIATE_TEST_SUITE_P(FileWriter, WritersInAFolderThatOnlyGrows, ::testing::Combine(::testing::ValuesIn(kWriters), ::testing::Bool()),
                         WriterAndChoiceName("ExistingFile", "NewFile"));

// A new file in a folder that only grows, where the system names no file without a
// name (no /proc and no privilege: every link refused), on a disk with room for its
// content once but not twice: the content is whole in a file without a name, and the
// name, which would stay for good, is not made for a copy the disk cannot hold. The
// save is a full disk's, and nothing is left.
class WritersInAFolderThatOnlyGrowsWithoutLinks : public RealDiskTest, public ::testing::WithParamInterface<Writer> {};

TEST_P(WritersInAFolderThatOnlyGrowsWithoutLinks, MakeNoNameForAFileTheDiskCannotHold)
{
    setSine(5000);
    disk->leaveFree(4 << 20);
    const std::string probe = folder + "/probe" + GetParam().extension;
    ASSERT_EQ(save(GetParam(), QString::fromStdString(probe)), std::nullopt) << boxText();
    const off_t length = off_t(readAll(probe).size());
    ASSERT_EQ(::unlink(probe.c_str()), 0) << std::strerror(errno);
    disk->leaveFree(length + length / 2);
    ASSERT_TRUE(setOnlyGrows(folder, true)) << std::strerror(errno);
    struct Refused {
        Refused() { race_shims::linksRefused = true; }
        ~Refused() { race_shims::linksRefused = false; }
    } refused;

    EXPECT_EQ(save(GetParam(), QString::fromStdString(folder + "/f" + GetParam().extension)), 61) << boxText();

    EXPECT_EQ(snapshot(QString::fromStdString(folder)), Snapshot()) << "no name made";
}

INSTANTIATE_TEST_SUITE_P(FileWriter, WritersInAFolderThatOnlyGrowsWithoutLinks, ::testing::ValuesIn(kLargeWriters), testsupport::ParamName());

// A disk with no file slots left (every inode used, the room not): a new file is
// refused as a full disk, and an existing one is written, as the system writes it.
class WritersWithNoFileSlotsLeft : public WriterTest, public ::testing::WithParamInterface<Writer> {};

TEST_P(WritersWithNoFileSlotsLeft, ReportAFullDiskForANewFile)
{
    const std::string disk = path(QStringLiteral("slots")).toStdString();
    if (const std::string why = mountSmallDisk(disk, "size=4m,nr_inodes=16"); !why.empty())
        GTEST_SKIP() << why;
    const Unmount unmount{disk};
    const std::string existing = disk + "/old" + GetParam().extension;
    ASSERT_TRUE(makeOld(existing, 0644));
    for (int i = 0;; ++i) {
        const int fd = ::open((disk + "/slot" + std::to_string(i)).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            ASSERT_EQ(errno, ENOSPC) << std::strerror(errno);
            break;
        }
        ::close(fd);
    }
    const QString where = QString::fromStdString(disk);
    Snapshot expected = snapshot(where);

    EXPECT_EQ(save(GetParam(), QString::fromStdString(disk + "/new" + GetParam().extension)), 61) << boxText();
    EXPECT_EQ(save(GetParam(), QString::fromStdString(existing)), std::nullopt) << boxText();

    const std::string content = readAll(existing);
    EXPECT_EQ(content.rfind(GetParam().starts.toStdString(), 0), 0u) << "no whole file of the writer's";
    expected["old" + std::string(GetParam().extension)] = digest(content);
    EXPECT_EQ(snapshot(where), expected) << "no new file, nothing left beside";
}

INSTANTIATE_TEST_SUITE_P(FileWriter, WritersWithNoFileSlotsLeft, ::testing::ValuesIn(kWriters), testsupport::ParamName());

// A file that must be written itself (it carries an attribute of the user's, which the
// system does not give a new file, or it has a second name) on a nearly full disk: it
// is written, whole and keeping what is its own, wherever the disk has room for the new
// content once, its own room counted (as cutting it and writing it would), though not
// for the content twice; with no room for the content once, the save is a full disk's
// and leaves the old content whole, the room given back and nothing beside. The
// temporary folder (the content's spool then) lies on another disk.
struct RoomCase {
    const char* name;
    off_t old;     // the old file's length
    off_t content; // the new content's length
    off_t free;    // the room left on the disk
    int error;
};

const RoomCase kRoomCases[] = {
    {"RoomOnce", 5, off_t(3) << 20, off_t(9) << 19, 0},
    {"RoomOnceWithTheOldFilesOwn", off_t(3) << 20, off_t(4) << 20, off_t(2) << 20, 0},
    {"NoRoom", 5, off_t(6) << 20, off_t(9) << 19, 61},
};

void PrintTo(const RoomCase& c, std::ostream* os)
{
    *os << c.name;
}

constexpr char kFileVariable[] = "ORVANE_TEST_ROOM_FILE";

class AFileWrittenItselfOnANearlyFullDisk : public RealDiskTest,
                                            public ::testing::WithParamInterface<std::tuple<RoomCase, bool, bool>> {
protected:
    void SetUp() override
    {
        // The child another user runs writes on the disk its parent mounted.
        if (testsupport::inUserChild())
            return WriterTest::SetUp();
        RealDiskTest::SetUp();
    }
};

TEST_P(AFileWrittenItselfOnANearlyFullDisk, IsWrittenWhereItsDiskHasRoomForTheNewContentOnce)
{
    const auto& [room, secondName, asAnotherUser] = GetParam();
    if (testsupport::inUserChild()) {
        ASSERT_NE(::geteuid(), 0u);
        EXPECT_EQ(writeContent(std::getenv(kFileVariable), room.content), room.error);
        return;
    }
    if (asAnotherUser && !testsupport::canRunAsAnotherUser())
        GTEST_SKIP() << "only root can run a child as another user";
    const std::string file = folder + "/f.txt";
    {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        const std::string old(std::size_t(room.old), 'o');
        const bool written = ::write(fd, old.data(), old.size()) == ssize_t(old.size());
        ::close(fd);
        ASSERT_TRUE(written);
    }
    if (secondName) {
        ASSERT_EQ(::link(file.c_str(), (folder + "/g.txt").c_str()), 0);
    } else {
        ASSERT_EQ(::setxattr(file.c_str(), "user.x", "kept", 4, 0), 0) << std::strerror(errno);
    }
    if (asAnotherUser) {
        ASSERT_EQ(::chown(folder.c_str(), testsupport::kNobody, testsupport::kNoGroup), 0);
        ASSERT_EQ(::chown(file.c_str(), testsupport::kNobody, testsupport::kNoGroup), 0);
    }
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    const std::string old = readAll(file);
    disk->leaveFree(room.free);
    const QString where = QString::fromStdString(folder);
    const Snapshot kept = snapshot(where);
    const off_t free = disk->freeBytes();
    ASSERT_LT(free, 2 * room.content) << "no room for the content twice";

    if (asAnotherUser) {
        const testsupport::UserRunResult run = testsupport::rerunAsUser({.env = {{kFileVariable, file}}});
        ASSERT_TRUE(run.started) << run.output;
        EXPECT_EQ(run.exitCode, 0) << run.output;
    } else {
        EXPECT_EQ(writeContent(file, room.content), room.error);
    }

    if (room.error) {
        EXPECT_TRUE(readAll(file) == old) << "the old content whole";
        EXPECT_EQ(snapshot(where), kept) << "nothing left beside";
        EXPECT_EQ(disk->freeBytes(), free) << "the room the write took is given back";
        return;
    }
    EXPECT_TRUE(readAll(file) == std::string(std::size_t(room.content), 'n')) << "the new content whole";
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file itself was written";
    EXPECT_EQ(after.st_nlink, before.st_nlink);
    EXPECT_EQ(after.st_uid, before.st_uid);
    if (!secondName) {
        char value[16] = {};
        EXPECT_EQ(::getxattr(file.c_str(), "user.x", value, sizeof value), 4);
        EXPECT_STREQ(value, "kept");
    }
    EXPECT_EQ(snapshot(where).size(), kept.size()) << "nothing left beside";
}

INSTANTIATE_TEST_SUITE_P(FileWriter, AFileWrittenItselfOnANearlyFullDisk,
                         ::testing::Combine(::testing::ValuesIn(kRoomCases), ::testing::Bool(), ::testing::Bool()), [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "SecondName" : "Attribute") +
                                    (std::get<2>(info.param) ? "AsAnotherUser" : "AsRoot");
                         });

// A file written itself whose content finds no room on its own disk nor in the
// temporary folder is held in memory only up to a bound: past it the save reports a
// full disk and leaves the old content whole. The old file is large, so that its own
// room would take the new content.
TEST(AFileWrittenItselfWithBothDisksFull, IsHeldInMemoryOnlyUpToABound)
{
    QTemporaryDir dir;
    const std::string disk = dir.filePath(QStringLiteral("disk")).toStdString();
    const std::string temp = dir.filePath(QStringLiteral("temp")).toStdString();
    if (const std::string why = mountSmallDisk(disk, "size=40m"); !why.empty())
        GTEST_SKIP() << why;
    const Unmount unmountDisk{disk};
    ASSERT_EQ(mountSmallDisk(temp, "size=64k"), "");
    const Unmount unmountTemp{temp};
    const auto fill = [](const std::string& file, off_t size) {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        const std::string block(1 << 16, 'o');
        for (off_t at = 0; fd >= 0 && (size < 0 || at < size); at += off_t(block.size()))
            if (::write(fd, block.data(), block.size()) <= 0)
                break;
        ::close(fd);
    };
    const std::string file = disk + "/f.txt";
    fill(file, off_t(20) << 20);
    ASSERT_EQ(::link(file.c_str(), (disk + "/g.txt").c_str()), 0);
    fill(disk + "/filler", off_t(8) << 20);
    fill(temp + "/filler", -1);
    const std::string old = readAll(file);
    const QByteArray tempBefore = qgetenv("TMPDIR");
    qputenv("TMPDIR", QByteArray::fromStdString(temp));

    const int error = testsupport::errorNumber([&] {
        platform::writeWholeFile(QString::fromStdString(file), [](QIODevice& out) {
            const QByteArray block(1 << 20, 'n');
            for (int i = 0; i < 24; ++i)
                if (out.write(block) != block.size())
                    return false;
            return true;
        });
    });
    qputenv("TMPDIR", tempBefore);

    EXPECT_EQ(error, 61);
    EXPECT_TRUE(readAll(file) == old) << "the old content whole";
}

// A file's own flags (chattr +d, +A, +S, +s, +j) stay when a writer writes over it,
// as they stay when `cat new > file` writes it: the new file that takes its place is
// given them, and one its folder gives and the file lacks is taken away; where the
// system does not let the user give one (+j asks a privilege the file's owner lacks, or
// the system refuses flags), the file is written itself and keeps it. As root, and as
// the file's owner.
struct FlagCase {
    const char* name;
    int flag;
    bool asTheOwner;     // else as root
    bool onTheFolder;    // the folder has the flag, the file has not
    bool flagsRefused;   // the system refuses to set flags
    bool replaced;       // else written itself
};

const FlagCase kFlagCases[] = {
    {"NotDumped", FS_NODUMP_FL, false, false, false, true},
    {"NoAccessTimes", FS_NOATIME_FL, false, false, false, true},
    {"Synchronous", FS_SYNC_FL, false, false, false, true},
    {"SecureDeletion", FS_SECRM_FL, false, false, false, true},
    {"DataJournalled", FS_JOURNAL_DATA_FL, false, false, false, true},
    {"NotDumpedAsTheOwner", FS_NODUMP_FL, true, false, false, true},
    {"DataJournalledAsTheOwner", FS_JOURNAL_DATA_FL, true, false, false, false},
    {"NotDumpedWhereFlagsAreRefused", FS_NODUMP_FL, false, false, true, false},
    {"NotDumpedFolderOfAFileWithout", FS_NODUMP_FL, false, true, false, true},
};

void PrintTo(const FlagCase& c, std::ostream* os)
{
    *os << c.name;
}

// A file's flags (FS_IOC_GETFLAGS); -1 where they cannot be read.
int flagsOf(const std::string& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    int flags = -1;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0)
        flags = -1;
    if (fd >= 0)
        ::close(fd);
    return flags;
}

// Sets or clears the flag of a file or a folder: whether it then has it so.
bool setFlag(const std::string& file, int flag, bool on)
{
    int flags = flagsOf(file);
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    const bool set = fd >= 0 && flags >= 0 && (flags = on ? flags | flag : flags & ~flag, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    if (fd >= 0)
        ::close(fd);
    return set && bool(flagsOf(file) & flag) == on;
}

constexpr char kFlaggedVariable[] = "ORVANE_TEST_FLAGGED_FILE";

class WritersOverAFileWithFlags : public RealDiskTest, public ::testing::WithParamInterface<std::tuple<Writer, FlagCase>> {
protected:
    void SetUp() override
    {
        // The child the owner runs writes on the disk its parent mounted.
        if (testsupport::inUserChild())
            return WriterTest::SetUp();
        RealDiskTest::SetUp();
    }
};

TEST_P(WritersOverAFileWithFlags, KeepThem)
{
    const auto& [writer, c] = GetParam();
    if (testsupport::inUserChild()) {
        ASSERT_NE(::geteuid(), 0u);
        EXPECT_EQ(save(writer, QString::fromStdString(std::getenv(kFlaggedVariable))), std::nullopt) << boxText();
        return;
    }
    if (c.asTheOwner && !testsupport::canRunAsAnotherUser())
        GTEST_SKIP() << "only root can run a child as another user";
    const std::string file = folder + "/f" + writer.extension;
    if (c.onTheFolder && !setFlag(folder, c.flag, true))
        GTEST_SKIP() << "the flag cannot be set here: " << std::strerror(errno);
    ASSERT_TRUE(makeOld(file, 0644));
    if (!setFlag(file, c.flag, !c.onTheFolder))
        GTEST_SKIP() << "the flag cannot be set here: " << std::strerror(errno);
    if (c.asTheOwner) {
        ASSERT_EQ(::chown(folder.c_str(), testsupport::kNobody, testsupport::kNoGroup), 0);
        ASSERT_EQ(::chown(file.c_str(), testsupport::kNobody, testsupport::kNoGroup), 0);
    }
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    const int flags = flagsOf(file);

    if (c.asTheOwner) {
        const testsupport::UserRunResult run = testsupport::rerunAsUser({.env = {{kFlaggedVariable, file}}});
        ASSERT_TRUE(run.started) << run.output;
        EXPECT_EQ(run.exitCode, 0) << run.output;
    } else {
        flag_shims::refuseSetFlags = c.flagsRefused;
        EXPECT_EQ(save(writer, QString::fromStdString(file)), std::nullopt) << boxText();
        flag_shims::refuseSetFlags = false;
    }

    EXPECT_EQ(readAll(file).rfind(writer.starts.toStdString(), 0), 0u) << "no whole file of the writer's";
    EXPECT_EQ(bool(flagsOf(file) & c.flag), !c.onTheFolder) << "the flag is not as it was";
    EXPECT_EQ(flagsOf(file), flags);
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino != before.st_ino, c.replaced) << "a new file took its place, or it was written itself";
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
}

INSTANTIATE_TEST_SUITE_P(FileWriter, WritersOverAFileWithFlags, ::testing::Combine(::testing::ValuesIn(kWriters), ::testing::ValuesIn(kFlagCases)),
                         [](const auto& info) { return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name; });

// A line appended to a log that only grows (chattr +a), which may not be cut, on a disk
// with no block left and the log 3 bytes short of a page's end: the disk is reported
// full and the log keeps no part of the line; once there is room, the next line is a
// line of its own.
TEST_F(RealDiskTest, ALineOnAFullDiskIsLeftOutOfALogThatOnlyGrows)
{
    const std::string log = folder + "/f.log";
    const std::string old = std::string(4091, 'o') + "\r\n";
    {
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, old.data(), old.size()), ssize_t(old.size()));
        ::close(fd);
    }
    if (!setFlag(log, FS_APPEND_FL, true))
        GTEST_SKIP() << "the log cannot be made to only grow here: " << std::strerror(errno);
    struct Clear {
        std::string log;
        ~Clear() { setFlag(log, FS_APPEND_FL, false); }
    } clear{log};
    disk->leaveFree(0);
    const std::string rest = folder + "/rest";
    {
        const int fd = ::open(rest.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        const std::string block(1024, 'f');
        while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
    }
    const QString path = QString::fromStdString(log);

    EXPECT_EQ(testsupport::errorNumber([&] { platform::appendLine(path, QStringLiteral("line")); }), 61);
    EXPECT_EQ(readAll(log), old) << "no part of the line";

    ::unlink(rest.c_str());
    disk->leaveFree(64 << 10);
    EXPECT_EQ(testsupport::errorNumber([&] { platform::appendLine(path, QStringLiteral("line")); }), 0);
    EXPECT_EQ(readAll(log), old + "line\r\n");
}

} // namespace
} // namespace file_writer_test::disk_test
