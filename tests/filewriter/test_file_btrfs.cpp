// The file writers on a nearly full btrfs, a file system that writes every block anew
// (copy on write): overwriting a block takes a new one, and room reserved over a file's
// own blocks is no room. A save over an existing file works wherever `cp` of the same
// content over it works (cutting the file frees its blocks), and where `cp` fails it
// reports a full disk and leaves the old content whole. The disk is a btrfs of 32 MB
// (data and metadata mixed), made in a file and mounted by root for the suite; elsewhere
// the tests are skipped. Near full, it tells some 1.6 MB more room than a file can take
// (kept for its own trees): the room left is given as it tells it.
#include "FolderSnapshot.h"
#include "Writers.h"

#include "support/ParamName.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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
    int error; // 0 where `cp` works
};

const OverCase kOverCases[] = {
    {"FourOverFour", 4 * kMiB, 4 * kMiB, 2 * kMiB, false, 0},
    {"FourOverTwo", 2 * kMiB, 4 * kMiB, 9 * kMiB / 2, false, 0},
    // Cutting a file whose blocks a clone shares frees none: `cp` fails too.
    {"FourOverFourCloned", 4 * kMiB, 4 * kMiB, 2 * kMiB, true, 61},
};

// The file is replaced (a new file was to take its place) or written itself (it has a
// second name, which sees the new content too, as with `cp`).
class ASaveOnANearlyFullBtrfs : public OnBtrfs, public ::testing::WithParamInterface<std::tuple<OverCase, bool>> {};

TEST_P(ASaveOnANearlyFullBtrfs, WorksWhereCpWorksAndElseKeepsTheOldContent)
{
    const auto& [c, secondName] = GetParam();
    disk->leaveFree(16 * kMiB);
    const std::string file = folder + "/f.txt";
    ASSERT_TRUE(makeFile(file, c.old, 'o'));
    if (c.cloned) {
        ASSERT_TRUE(cloneInto(file, folder + "/copy.txt")) << std::strerror(errno);
    }
    if (secondName) {
        ASSERT_EQ(::link(file.c_str(), (folder + "/g.txt").c_str()), 0);
    }
    disk->leaveFree(c.free);
    ASSERT_LE(disk->freeBytes(), c.free + kMiB / 4);
    const QString where = QString::fromStdString(folder);
    const Snapshot before = snapshot(where);

    EXPECT_EQ(writeContent(file, c.content), c.error);

    if (c.error) {
        EXPECT_EQ(snapshot(where), before) << "the old content whole, nothing left beside";
        return;
    }
    const std::string written(std::size_t(c.content), 'n');
    EXPECT_TRUE(readAll(file) == written) << "the new content whole";
    if (secondName) {
        EXPECT_TRUE(readAll(folder + "/g.txt") == written) << "the second name sees the new content";
    }
    EXPECT_EQ(snapshot(where).size(), before.size()) << "nothing left beside";
}

INSTANTIATE_TEST_SUITE_P(FileWriter, ASaveOnANearlyFullBtrfs, ::testing::Combine(::testing::ValuesIn(kOverCases), ::testing::Bool()),
                         [](const auto& info) { return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "SecondName" : "OneName"); });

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
