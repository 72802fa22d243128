// Which road a writer takes over an existing file, as a user meets it: a file whose
// every extended attribute a new file made beside gets from the system too (an access
// list taken from the folder's default one) is replaced whole, so that a program
// holding it open keeps reading the old content while the name shows the new; a file
// with an attribute the system does not give a new file is written itself and keeps
// it.
#include "FolderSnapshot.h"
#include "Writers.h"

#include "support/ParamName.h"
#include "support/ScopedPlatform.h"

#include "platform/files/WholeFile.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <latch>
#include <mutex>
#include <set>
#include <string>
#include <thread>

// Stand-ins for two of the system's calls, for the library: fsync records every file
// forced to the disk (by its device and number) and forces it; copy_file_range, while
// copyStopsShort is set, answers 0 at once, as some file systems answer before the end
// of a file.
namespace file_roads_shims {
std::mutex guard;
std::set<std::pair<dev_t, ino_t>> synced;
std::atomic<bool> copyStopsShort{false};
} // namespace file_roads_shims

extern "C" int fsync(int fd)
{
    static const auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    struct stat st {};
    if (::fstat(fd, &st) == 0) {
        const std::lock_guard<std::mutex> lock(file_roads_shims::guard);
        file_roads_shims::synced.insert({st.st_dev, st.st_ino});
    }
    return real(fd);
}

extern "C" ssize_t copy_file_range(int in, off64_t* inAt, int out, off64_t* outAt, std::size_t size, unsigned flags)
{
    using Copy = ssize_t (*)(int, off64_t*, int, off64_t*, std::size_t, unsigned);
    static const auto real = reinterpret_cast<Copy>(::dlsym(RTLD_NEXT, "copy_file_range"));
    return file_roads_shims::copyStopsShort ? 0 : real(in, inAt, out, outAt, size, flags);
}

namespace file_writer_test::file_roads {
namespace {

// What a program that opened the file before the save reads from it afterwards.
std::string readFrom(int fd)
{
    std::string bytes;
    char buffer[4096];
    for (ssize_t n; (n = ::pread(fd, buffer, sizeof buffer, off_t(bytes.size()))) > 0;)
        bytes.append(buffer, std::size_t(n));
    return bytes;
}

struct Held {
    int fd = -1;
    ~Held()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

class WriterRoads : public WriterTest, public ::testing::WithParamInterface<Writer> {
protected:
    std::string file() const { return path(QStringLiteral("f")).toStdString() + GetParam().extension; }
};

TEST_P(WriterRoads, AFileMadeInAFolderWithADefaultListIsReplacedWhole)
{
    const std::string folder = path(QStringLiteral("listed")).toStdString();
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    // user::rwx user:1234:rwx group::r-x mask::rwx other::r-x
    const std::string list = accessList({{kAclUserObj, 7, kAclAny}, {kAclUser, 7, 1234}, {kAclGroupObj, 5, kAclAny},
                                         {kAclMask, 7, kAclAny}, {kAclOther, 5, kAclAny}});
    if (::setxattr(folder.c_str(), kDefaultAccessList, list.data(), list.size(), 0) != 0)
        GTEST_SKIP() << "no access lists here: " << std::strerror(errno);
    const std::string file = folder + "/f" + GetParam().extension;
    ASSERT_TRUE(makeOld(file, 0666));
    const std::string listBefore = accessListOf(file);
    ASSERT_NE(listBefore, "") << "the file took the folder's list";
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    const Held reader{::open(file.c_str(), O_RDONLY | O_CLOEXEC)};
    ASSERT_GE(reader.fd, 0);

    EXPECT_EQ(save(GetParam(), QString::fromStdString(file)), std::nullopt) << boxText();

    EXPECT_EQ(digest(readFrom(reader.fd)), digest(kOld)) << "the reader keeps the old file whole";
    EXPECT_EQ(readAll(file).rfind(GetParam().starts.toStdString(), 0), 0u) << "the name shows the new file";
    EXPECT_EQ(accessListOf(file), listBefore);
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
}

TEST_P(WriterRoads, AnAttributeANewFileWouldNotGetKeepsTheFileWrittenItself)
{
    const std::string file = this->file();
    ASSERT_TRUE(makeOld(file, 0644));
    if (::setxattr(file.c_str(), "user.x", "kept", 4, 0) != 0)
        GTEST_SKIP() << "no user attributes here: " << std::strerror(errno);
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    const Held reader{::open(file.c_str(), O_RDONLY | O_CLOEXEC)};
    ASSERT_GE(reader.fd, 0);

    EXPECT_EQ(save(GetParam(), QString::fromStdString(file)), std::nullopt) << boxText();

    const std::string content = readAll(file);
    EXPECT_EQ(content.rfind(GetParam().starts.toStdString(), 0), 0u);
    EXPECT_EQ(digest(readFrom(reader.fd)), digest(content)) << "the file itself was written";
    char value[16] = {};
    EXPECT_EQ(::getxattr(file.c_str(), "user.x", value, sizeof value), 4);
    EXPECT_STREQ(value, "kept");
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
}

// A file that takes an existing one's place is forced to the disk first, whichever
// writer wrote it, so that a power loss leaves the old file or the whole new one.
TEST_P(WriterRoads, AFileThatReplacesAnotherIsOnTheDiskFirst)
{
    const std::string file = this->file();
    ASSERT_TRUE(makeOld(file, 0644));
    {
        const std::lock_guard<std::mutex> lock(file_roads_shims::guard);
        file_roads_shims::synced.clear();
    }

    EXPECT_EQ(save(GetParam(), QString::fromStdString(file)), std::nullopt) << boxText();

    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    const std::lock_guard<std::mutex> lock(file_roads_shims::guard);
    EXPECT_TRUE(file_roads_shims::synced.contains({st.st_dev, st.st_ino}));
}

// A file written itself is copied whole even where the system's copy within itself
// answers 0 before the end: the rest goes by reading and writing.
TEST_P(WriterRoads, AFileWrittenItselfIsWholeWhereTheSystemsCopyStopsShort)
{
    const std::string file = this->file();
    ASSERT_TRUE(makeOld(file, 0644));
    ASSERT_EQ(::link(file.c_str(), path(QStringLiteral("g")).toStdString().c_str()), 0);
    file_roads_shims::copyStopsShort = true;
    const std::optional<int> error = save(GetParam(), QString::fromStdString(file));
    file_roads_shims::copyStopsShort = false;
    EXPECT_EQ(error, std::nullopt) << boxText();
    const std::string written = readAll(file);
    EXPECT_EQ(written.rfind(GetParam().starts.toStdString(), 0), 0u);
    EXPECT_GT(written.size(), std::size(kOld));
}

INSTANTIATE_TEST_SUITE_P(FileWriter, WriterRoads, ::testing::ValuesIn(kWriters), testsupport::ParamName());

// A file that another program (or another save) makes at the name while a new file is
// written there is written as an existing file is, as `cat new > name` would write it,
// whether the folder only grows or not; nothing is left beside it.
class ANameThatAppearsMeanwhile : public WriterTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ANameThatAppearsMeanwhile, IsWrittenAsAnExistingFile)
{
    const std::string folder = path(QStringLiteral("folder")).toStdString();
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    struct Grows {
        const std::string& folder;
        ~Grows() { setOnlyGrows(folder, false); }
    } clearing{folder};
    if (GetParam() && !setOnlyGrows(folder, true))
        GTEST_SKIP() << "no folder here can be made to only grow: " << std::strerror(errno);
    const std::string file = folder + "/new.txt";

    const int error = testsupport::errorNumber([&] {
        platform::writeWholeFile(QString::fromStdString(file), [&](QIODevice& out) {
            EXPECT_TRUE(makeOld(file, 0644));
            return out.write("NEW", 3) == 3;
        });
    });

    EXPECT_EQ(error, 0);
    EXPECT_EQ(readAll(file), "NEW");
    EXPECT_EQ(snapshot(QString::fromStdString(folder)).size(), 1u) << "nothing left beside";
}

INSTANTIATE_TEST_SUITE_P(FileWriter, ANameThatAppearsMeanwhile, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "InAFolderThatOnlyGrows" : "InAFolder"); });

// Two saves of one file with two names (each written itself) that overlap leave one
// of the two versions whole, never one cut at the other's length.
TEST(OverlappingSaves, LeaveOneWholeVersion)
{
    QTemporaryDir dir;
    const std::string one = dir.filePath(QStringLiteral("one.txt")).toStdString();
    const std::string two = dir.filePath(QStringLiteral("two.txt")).toStdString();
    ASSERT_TRUE(makeOld(one, 0644));
    ASSERT_EQ(::link(one.c_str(), two.c_str()), 0);
    const QByteArray longer(4 << 20, 'L'), shorter(1 << 20, 'S');
    for (int round = 0; round < 20; ++round) {
        // Both contents are whole before either goes into the file, so that the copies overlap.
        std::latch written(2);
        const auto save = [&written](const std::string& name, const QByteArray& content) {
            return testsupport::errorNumber([&] {
                platform::writeWholeFile(QString::fromStdString(name), [&](QIODevice& out) {
                    const bool whole = out.write(content) == content.size();
                    written.arrive_and_wait();
                    return whole;
                });
            });
        };
        int first = -1;
        std::thread other([&] { first = save(one, longer); });
        const int second = save(two, shorter);
        other.join();
        ASSERT_EQ(first, 0);
        ASSERT_EQ(second, 0);
        const std::string content = readAll(one);
        ASSERT_TRUE(content == longer.toStdString() || content == shorter.toStdString()) << "round " << round << ": " << digest(content);
    }
}

} // namespace
} // namespace file_writer_test::file_roads
