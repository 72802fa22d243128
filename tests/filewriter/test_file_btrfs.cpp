// The file writers on a nearly full btrfs, a file system that writes every block anew
// (copy on write): overwriting a block takes a new one, and room reserved over a file's
// own blocks is no room. A save over an existing file works wherever `cp` of the same
// content over it works (cutting the file frees its blocks), and where `cp` fails it
// reports a full disk and leaves the old content whole. The disk is a btrfs of 32 MB
// (data and metadata mixed), made in a file and mounted by root for the suite, and for
// a disk full to its last block also one of 114 MB with its data and metadata apart;
// elsewhere the tests are skipped. Near full, it tells some 1.6 MB more room than a file can take
// (kept for its own trees): the room left is given as it tells it.
#include "FolderSnapshot.h"
#include "KilledSaves.h"
#include "Writers.h"

#include "support/ParamName.h"

#include <QProcess>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <cstring>
#include <ostream>
#include <string>
#include <tuple>

namespace file_writer_test::btrfs_test {
namespace {

using testsupport::PrintTo;

class BtrfsDisk : public LoopDisk {
public:
    BtrfsDisk() : LoopDisk(QStringLiteral("mkfs.btrfs"), {"-q", "-f", "--mixed"}, 32 << 20) {}
};

using OnBtrfs = OnAFileSystem<BtrfsDisk>;

using OnBtrfsWithATemporaryFolder = WithATemporaryFolder<OnBtrfs>;

// Makes the file holding `length` bytes of `byte`.
bool makeFile(const std::string& file, off_t length, char byte)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    const std::string content(std::size_t(length), byte);
    const bool written = fd >= 0 && ::write(fd, content.data(), content.size()) == ssize_t(content.size());
    if (fd >= 0)
        ::close(fd);
    return written;
}

// Gives `copy` the blocks of `file` (a clone, as `cp --reflink` makes it).
bool cloneInto(const std::string& file, const std::string& copy)
{
    const int from = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    const int to = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    const bool cloned = from >= 0 && to >= 0 && ::ioctl(to, FICLONE, from) == 0;
    for (const int fd : {from, to})
        if (fd >= 0)
            ::close(fd);
    return cloned;
}

constexpr off_t kMiB = off_t(1) << 20;

// A save of `content` bytes over a file of `old` bytes with `free` bytes left on the
// disk, the file's blocks its own or shared with a clone beside it.
struct OverCase {
    const char* name;
    off_t old;
    off_t content;
    off_t free;
    bool cloned;
};

const OverCase kOverCases[] = {
    {"FourOverFour", 4 * kMiB, 4 * kMiB, 2 * kMiB, false},
    {"FourOverTwo", 2 * kMiB, 4 * kMiB, 9 * kMiB / 2, false},
    {"OneOverOneWithAHalfFree", kMiB, kMiB, kMiB / 2, false},
    {"OneOverAHalf", kMiB / 2, kMiB, kMiB / 4, false},
    {"TenOverFive", 5 * kMiB, 10 * kMiB, kMiB / 4, false},
    // Cutting a file whose blocks a clone shares frees none.
    {"FourOverFourCloned", 4 * kMiB, 4 * kMiB, 2 * kMiB, true},
    {"OneOverOneWithAHalfFreeCloned", kMiB, kMiB, kMiB / 2, true},
    {"TenOverFiveCloned", 5 * kMiB, 10 * kMiB, kMiB / 4, true},
};

void PrintTo(const OverCase& c, std::ostream* os)
{
    *os << c.name;
}

// The file is replaced (a new file was to take its place) or written itself (it has a
// second name, which sees the new content too, as with `cp`). Where `cp` of the same
// content over the same file works, the save works; else it reports a full disk and
// leaves the old content whole, nothing beside.
class ASaveOnANearlyFullBtrfs : public OnBtrfsWithATemporaryFolder, public ::testing::WithParamInterface<std::tuple<OverCase, bool>> {};

TEST_P(ASaveOnANearlyFullBtrfs, WorksWhereCpWorksAndElseKeepsTheOldContent)
{
    const auto& [c, secondName] = GetParam();
    const std::string file = folder + "/f.txt";
    const std::string spooled = path(QStringLiteral("content")).toStdString();
    ASSERT_TRUE(makeFile(spooled, c.content, 'n'));
    // The file, its clone and its second name as the case has them, with the room left.
    const auto setUp = [&] {
        for (const char* name : {"/f.txt", "/copy.txt", "/g.txt"})
            ::unlink((folder + name).c_str());
        disk->leaveFree(16 * kMiB);
        ASSERT_TRUE(makeFile(file, c.old, 'o'));
        if (c.cloned) {
            ASSERT_TRUE(cloneInto(file, folder + "/copy.txt")) << std::strerror(errno);
        }
        if (secondName) {
            ASSERT_EQ(::link(file.c_str(), (folder + "/g.txt").c_str()), 0);
        }
        disk->leaveFree(c.free);
    };
    setUp();
    const bool cpWorks = QProcess::execute(QStringLiteral("cp"), {QString::fromStdString(spooled), QString::fromStdString(file)}) == 0;
    setUp();
    const QString where = QString::fromStdString(folder);
    const Snapshot before = snapshot(where);

    const int error = writeContent(file, c.content);

    EXPECT_TRUE(snapshot(QString::fromStdString(temporary)).empty()) << "nothing left in the temporary folder";
    if (!cpWorks) {
        EXPECT_EQ(error, 61);
        EXPECT_EQ(snapshot(where), before) << "the old content whole, nothing left beside";
        return;
    }
    EXPECT_EQ(error, 0);
    const std::string written(std::size_t(c.content), 'n');
    EXPECT_TRUE(readAll(file) == written) << "the new content whole";
    if (secondName) {
        EXPECT_TRUE(readAll(folder + "/g.txt") == written) << "the second name sees the new content";
    }
    EXPECT_EQ(snapshot(where).size(), before.size()) << "nothing left beside";
}

INSTANTIATE_TEST_SUITE_P(FileWriter, ASaveOnANearlyFullBtrfs, ::testing::Combine(::testing::ValuesIn(kOverCases), ::testing::Bool()),
                         [](const auto& info) { return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "SecondName" : "OneName"); });

// Takes every block the disk has left, down to the last, while it lives: a file grows
// by ever smaller steps until not a byte more fits. It goes with its room.
class ToTheLastBlock {
public:
    explicit ToTheLastBlock(const std::string& folder) : m_file(folder + "/last")
    {
        const int fd = ::open(m_file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        const std::string block(std::size_t(1) << 20, 'f');
        for (std::size_t step = block.size(); step > 0; step /= 2)
            while (::write(fd, block.data(), step) == ssize_t(step)) {
            }
        ::fsync(fd);
        ::close(fd);
    }
    ~ToTheLastBlock()
    {
        const int fd = ::open(m_file.c_str(), O_RDONLY | O_CLOEXEC);
        ::unlink(m_file.c_str());
        ::syncfs(fd);
        ::close(fd);
    }

private:
    std::string m_file;
};

// A save on a disk full to its last block, over files small enough to lie among the
// file system's own records (4 and 100 bytes) and over larger ones: it fails (a full
// disk) and leaves every old content whole, nothing beside. On the mixed disk, and on
// one whose data and records lie apart (mkfs.btrfs's default), where the data is full
// but the records have room: there cutting a small file works, and writing it again
// does not (each write asks room among the data, even one that ends up among the
// records).
template <class Disk>
class FullToItsLastBlock : public OnAFileSystem<Disk>, public ::testing::WithParamInterface<std::tuple<off_t, bool>> {
protected:
    // The disk's room back for the next test's folder.
    void TearDown() override
    {
        this->disk->leaveFree(16 * kMiB);
        OnAFileSystem<Disk>::TearDown();
    }

    void expectTheOldContentWhole()
    {
        const auto& [old, secondName] = this->GetParam();
        const std::string& folder = this->folder;
        const std::string file = folder + "/f.txt";
        this->disk->leaveFree(4 * kMiB);
        ASSERT_TRUE(makeFile(file, old, 'o'));
        if (secondName) {
            ASSERT_EQ(::link(file.c_str(), (folder + "/g.txt").c_str()), 0);
        }
        this->disk->leaveFree(kMiB);
        const ToTheLastBlock full(folder);
        const QString where = QString::fromStdString(folder);
        const Snapshot before = snapshot(where);

        const int error = writeContent(file, 300000);

        if (error == 0) {
            EXPECT_TRUE(readAll(file) == std::string(300000, 'n')) << "the new content whole";
            return;
        }
        EXPECT_EQ(error, 61);
        EXPECT_EQ(snapshot(where), before) << "the old content whole, nothing left beside";
    }
};

// The smallest btrfs whose data and records lie apart.
class SplitBtrfsDisk : public LoopDisk {
public:
    SplitBtrfsDisk() : LoopDisk(QStringLiteral("mkfs.btrfs"), {"-q", "-f"}, 114 << 20) {}
};

using ASaveOnABtrfsFullToItsLastBlock = FullToItsLastBlock<BtrfsDisk>;
using ASaveOnASplitBtrfsFullToItsLastBlock = FullToItsLastBlock<SplitBtrfsDisk>;

TEST_P(ASaveOnABtrfsFullToItsLastBlock, LeavesTheOldContentWhole)
{
    expectTheOldContentWhole();
}

TEST_P(ASaveOnASplitBtrfsFullToItsLastBlock, LeavesTheOldContentWhole)
{
    expectTheOldContentWhole();
}

const auto kFullToItsLastBlock = ::testing::Combine(::testing::Values(off_t(4), off_t(100), off_t(9000), off_t(200000)), ::testing::Bool());

std::string fullToItsLastBlockName(const ::testing::TestParamInfo<std::tuple<off_t, bool>>& info)
{
    return "Old" + std::to_string(std::get<0>(info.param)) + (std::get<1>(info.param) ? "SecondName" : "OneName");
}

INSTANTIATE_TEST_SUITE_P(FileWriter, ASaveOnABtrfsFullToItsLastBlock, kFullToItsLastBlock, fullToItsLastBlockName);
INSTANTIATE_TEST_SUITE_P(FileWriter, ASaveOnASplitBtrfsFullToItsLastBlock, kFullToItsLastBlock, fullToItsLastBlockName);

// A save over an existing file that is cut and written as `cp` writes it, killed at
// random instants (30 times, fewer where a save is slow): after every kill the name
// holds the old content or the new one, whole, or the old content lies whole where the
// writer keeps it meanwhile (beside the file as "name~XXXXXX", or in the temporary
// folder under that name where the disk had no room for it beside). The file is cut
// where it has a second name (written itself) and where the disk has no room for a new
// file beside it. The saves alternate between two contents of different lengths, so
// that a file torn or cut shows.
struct KillCase {
    const char* name;
    bool secondName;
    off_t free;
    int kills;
};

void PrintTo(const KillCase& c, std::ostream* os)
{
    *os << c.name;
}

class AKilledSaveOnBtrfs : public OnBtrfsWithATemporaryFolder, public ::testing::WithParamInterface<KillCase> {};

TEST_P(AKilledSaveOnBtrfs, LeavesTheOldContentFindable)
{
    const KillCase& c = GetParam();
    disk->leaveFree(16 * kMiB);
    ASSERT_TRUE(makeFile(folder + "/f.txt", 2 * kMiB, 'a'));
    if (c.secondName) {
        ASSERT_EQ(::link((folder + "/f.txt").c_str(), (folder + "/g.txt").c_str()), 0);
    }
    disk->leaveFree(c.free);
    const KilledSaves saves{folder, "f.txt", temporary, {std::string(2 * kMiB, 'a'), std::string(2 * kMiB + 5000, 'b')},
                            c.secondName ? std::vector<std::string>{"g.txt"} : std::vector<std::string>{},
                            c.kills, [&c] { disk->leaveFree(c.free); }};
    int kept = 0;
    killSavesAtRandomInstants(saves, kept);
    std::cout << "[          ] " << kept << " of " << c.kills << " kills left the old content kept beside\n";
}

const KillCase kKillCases[] = {
    {"ASecondName", true, 8 * kMiB, 30},
    // A save there spends most of a second finding no room beside (the disk's slowest
    // answer) before it cuts: fewer kills.
    {"NoRoomBeside", false, 3 * kMiB, 6},
};

INSTANTIATE_TEST_SUITE_P(FileWriter, AKilledSaveOnBtrfs, ::testing::ValuesIn(kKillCases), testsupport::ParamName());

// The control's data export over a file as large as it, and over one half as large,
// with room told for a half or the whole of the export (some 1.6 MB less a file takes):
// the export is written.
struct ExportCase {
    const char* name;
    int oldQuarters;  // the old file's length, in quarters of the export's
    int freeQuarters; // the room left
};

const ExportCase kExportCases[] = {{"OverAFileAsLarge", 4, 2}, {"OverAFileHalfAsLarge", 2, 4}};

class AnExportOnANearlyFullBtrfs : public OnBtrfs, public ::testing::WithParamInterface<ExportCase> {};

TEST_P(AnExportOnANearlyFullBtrfs, IsWrittenWhereCpWorks)
{
    const Writer& writer = kWriters[0];
    setSine(150000);
    disk->leaveFree(16 * kMiB);
    const std::string probe = folder + "/probe.txt";
    ASSERT_EQ(save(writer, QString::fromStdString(probe)), std::nullopt) << boxText();
    const std::string exported = readAll(probe);
    ASSERT_EQ(::unlink(probe.c_str()), 0);
    const off_t quarter = off_t(exported.size()) / 4;
    ASSERT_GT(quarter, kMiB / 2) << "an export of some megabytes";
    const std::string file = folder + "/f.txt";
    ASSERT_TRUE(makeFile(file, GetParam().oldQuarters * quarter, 'o'));
    disk->leaveFree(GetParam().freeQuarters * quarter);

    EXPECT_EQ(save(writer, QString::fromStdString(file)), std::nullopt) << boxText();

    EXPECT_TRUE(readAll(file) == exported) << "the export whole";
    EXPECT_EQ(snapshot(QString::fromStdString(folder)).size(), 1u) << "nothing left beside";
}

INSTANTIATE_TEST_SUITE_P(FileWriter, AnExportOnANearlyFullBtrfs, ::testing::ValuesIn(kExportCases), testsupport::ParamName());

} // namespace
} // namespace file_writer_test::btrfs_test
