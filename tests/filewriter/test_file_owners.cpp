// Every file writer (the data export, the bitmap, the metafile and the property bag)
// writes what the system lets its user write, and writing over a file changes its
// content and nothing else, as opening it for writing (`echo x >> file`) does: the
// file keeps its owner, group, mode, access list and every other name. Where the
// system refuses the user a file, the writers report 70 and the file stays as it was.
// A file of one name that a new file can stand in for whole is still replaced by a
// rename, so that a crash never leaves it half written; any other is written itself.
// The files are laid out by root. Root's cases are written by this process; the
// user's by a child process that has given up root and runs as "nobody", a member of
// the group "users" too.
#include "FolderSnapshot.h"
#include "Writers.h"

#include "support/AsUser.h"
#include "support/ParamName.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace file_writer_test::file_owners {

using testsupport::kNobody;
using testsupport::kNoGroup;

constexpr gid_t kUsers = 100; // a group that the user is a member of

enum class Who { Root, User };
// How a written file that was there comes to hold its new content.
enum class Road { New, Renamed, InPlace };

// One file, "f" and the writer's extension, in a folder of its own named after the case.
struct OwnerCase {
    const char* name;
    Who who;
    mode_t folderMode; // the folder belongs to root
    bool exists;       // a file is there before
    uid_t owner;
    gid_t group;
    mode_t mode;
    std::optional<int> error; // none: written
    Road road = Road::New;
    bool userMayWriteByList = false; // an access list lets the user read and write it
    bool secondName = false;         // a hard link "g" names it too
};

constexpr auto kRenamed = Road::Renamed;
constexpr auto kInPlace = Road::InPlace;

const OwnerCase kCases[] = {
    // A file of root's that others may only read, in a folder anyone may write.
    {"OthersFileTheUserMayOnlyRead", Who::User, 0777, true, 0, 0, 0644, 70},
    // Kept read-only to the user's group: the group's bits hold, not the others'.
    {"OthersFileReadOnlyToTheUsersGroup", Who::User, 0777, true, 0, kNoGroup, 0646, 70},
    {"OthersFileTheUsersGroupMayWrite", Who::User, 0777, true, 0, kNoGroup, 0664, std::nullopt, kInPlace},
    // A group the user is a member of besides its own keeps its shared file.
    {"TheGroupsSharedFile", Who::User, 0777, true, 0, kUsers, 0660, std::nullopt, kInPlace},
    {"OthersFileAnyoneMayWrite", Who::User, 0777, true, 0, 0, 0666, std::nullopt, kInPlace},
    {"OthersFileAnyoneMayWriteInAStickyFolder", Who::User, 01777, true, 0, 0, 0666, std::nullopt, kInPlace},
    {"OthersFileNobodyMayRead", Who::User, 0777, true, 0, 0, 0600, 70},
    {"OthersFileItsAccessListLetsTheUserWrite", Who::User, 0777, true, 0, 0, 0644, std::nullopt, kInPlace, true},
    {"TheUsersOwnFile", Who::User, 0777, true, kNobody, kNoGroup, 0644, std::nullopt, kRenamed},
    {"TheUsersOwnFileInAFolderOfRoots", Who::User, 0755, true, kNobody, kNoGroup, 0644, std::nullopt, kInPlace},
    // The owner's bits hold for the owner, whatever the others may do.
    {"TheUsersOwnFileReadOnlyToTheOwner", Who::User, 0777, true, kNobody, kNoGroup, 0466, 70},
    {"TheUsersOwnFileWithoutAnyWriteBit", Who::User, 0777, true, kNobody, kNoGroup, 0444, 70},
    {"ANewFile", Who::User, 0777, false, 0, 0, 0, std::nullopt},
    {"ANewFileInAFolderTheUserMayNotWrite", Who::User, 0755, false, 0, 0, 0, 70},
    {"RootsOwnFile", Who::Root, 0755, true, 0, 0, 0644, std::nullopt, kRenamed},
    {"RootWritesAUsersFile", Who::Root, 0777, true, kNobody, kNoGroup, 0664, std::nullopt, kRenamed},
    {"RootWritesAFileWithASecondName", Who::Root, 0755, true, 0, 0, 0644, std::nullopt, kInPlace, false, true},
    {"RootWritesAFileWithAnAccessList", Who::Root, 0755, true, 0, 0, 0644, std::nullopt, kInPlace, true},
    // Refused for every user, root included.
    {"RootWritesAFileWithoutAnyWriteBit", Who::Root, 0755, true, kNobody, kNoGroup, 0444, 70},
};

constexpr char kFolderVariable[] = "ORVANE_TEST_OWNERS_DIR";

// An access list granting the user read and write beside the mode 0644:
// user::rw- user:<user>:rw- group::r-- mask::rw- other::r--.
std::string userMayWriteList()
{
    return accessList({{kAclUserObj, 6, kAclAny}, {kAclUser, 6, kNobody}, {kAclGroupObj, 4, kAclAny}, {kAclMask, 6, kAclAny}, {kAclOther, 4, kAclAny}});
}

struct Kept {
    struct stat st {};
    std::string list;
};

class WritersAsAnotherUser : public WriterTest, public ::testing::WithParamInterface<Writer> {
protected:
    std::string fileOf(const std::string& root, const OwnerCase& c) const
    {
        return root + "/" + c.name + "/f" + GetParam().extension;
    }

    // Each writer's answer for the cases of one user, set beside the system's.
    void writeAs(Who who, const std::string& root)
    {
        for (const OwnerCase& c : kCases) {
            if (c.who != who)
                continue;
            SCOPED_TRACE(c.name);
            const std::string file = fileOf(root, c);
            if (c.exists) {
                // What the system allows this user: open for appending, without writing.
                const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
                const bool systemMayAppend = fd >= 0;
                if (fd >= 0)
                    ::close(fd);
                // Root may append to a file without any write bit; the writers refuse it.
                if (c.mode & 0222) {
                    EXPECT_EQ(systemMayAppend, !c.error) << "the layout is not what the case says";
                }
            }
            EXPECT_EQ(save(GetParam(), QString::fromStdString(file)), c.error) << boxText();
        }
    }

    // Lays out a case's folder and file as root, and gives what the file is before.
    Kept lay(const std::string& root, const OwnerCase& c)
    {
        Kept before;
        const std::string folder = root + "/" + c.name;
        EXPECT_EQ(::mkdir(folder.c_str(), 0700), 0);
        EXPECT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
        if (!c.exists)
            return before;
        const std::string file = fileOf(root, c);
        EXPECT_TRUE(makeOld(file, 0600)) << file;
        EXPECT_EQ(::chown(file.c_str(), c.owner, c.group), 0);
        EXPECT_EQ(::chmod(file.c_str(), c.mode), 0);
        if (c.userMayWriteByList) {
            const std::string list = userMayWriteList();
            EXPECT_EQ(::setxattr(file.c_str(), kAccessList, list.data(), list.size(), 0), 0) << std::strerror(errno);
        }
        if (c.secondName) {
            EXPECT_EQ(::link(file.c_str(), (folder + "/g").c_str()), 0);
        }
        ::stat(file.c_str(), &before.st);
        before.list = accessListOf(file);
        return before;
    }
};

TEST_P(WritersAsAnotherUser, WriteWhatTheSystemLetsTheUserWriteAndKeepWhatIsTheFilesOwn)
{
    if (testsupport::inUserChild()) {
        ASSERT_NE(::geteuid(), 0u);
        writeAs(Who::User, std::getenv(kFolderVariable));
        return;
    }
    if (!testsupport::canRunAsAnotherUser())
        GTEST_SKIP() << "only root can run a child as another user";

    const testsupport::ReachableFolder shared;
    ASSERT_TRUE(shared.isValid());
    const std::string root = shared.path();
    std::vector<Kept> before;
    for (const OwnerCase& c : kCases)
        before.push_back(lay(root, c));
    ASSERT_FALSE(HasFailure()) << "the layout could not be made";

    const testsupport::UserRunResult run =
        testsupport::rerunAsUser({.groups = {kUsers}, .env = {{kFolderVariable, root}}});
    ASSERT_TRUE(run.started) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    writeAs(Who::Root, root);

    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        const OwnerCase& c = kCases[i];
        SCOPED_TRACE(c.name);
        const std::string file = fileOf(root, c);
        struct stat st {};
        const bool there = ::stat(file.c_str(), &st) == 0;
        const QByteArray content = fileBytes(QString::fromStdString(file));
        EXPECT_EQ(there, c.exists || !c.error);
        if (!there)
            continue;
        if (c.error) {
            EXPECT_EQ(content, QByteArray(kOld));
        } else {
            EXPECT_TRUE(content.startsWith(GetParam().starts)) << "no whole file of the writer's";
        }
        if (!c.exists) {
            EXPECT_EQ(st.st_uid, c.who == Who::Root ? 0u : kNobody) << "a new file is the writer's";
            continue;
        }
        // What is the file's own is as it was, written or not.
        const Kept& was = before[i];
        EXPECT_EQ(st.st_uid, was.st.st_uid);
        EXPECT_EQ(st.st_gid, was.st.st_gid);
        EXPECT_EQ(st.st_mode & 07777, was.st.st_mode & 07777);
        EXPECT_EQ(accessListOf(file), was.list);
        EXPECT_EQ(st.st_nlink, was.st.st_nlink);
        if (c.secondName) {
            EXPECT_EQ(digest(readAll(root + "/" + c.name + "/g")), digest(content.toStdString())) << "both names show one file";
        }
        if (!c.error) {
            EXPECT_EQ(st.st_ino != was.st.st_ino, c.road == Road::Renamed) << "a new file took its place, or it was written itself";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FileWriter, WritersAsAnotherUser, ::testing::ValuesIn(kWriters),
                         testsupport::ParamName());

// A full disk stops each writer with 61 and leaves the old content whole, whether the
// file is written itself (it has a second name) or a new file was to take its place.
class WritersOnAFullDisk : public WriterTest, public ::testing::WithParamInterface<std::tuple<Writer, bool>> {};

TEST_P(WritersOnAFullDisk, LeaveTheOldContentWhole)
{
    const auto& [writer, secondName] = GetParam();
    const std::string disk = dir.filePath(QStringLiteral("disk")).toStdString();
    if (const std::string why = mountSmallDisk(disk, "size=256k"); !why.empty())
        GTEST_SKIP() << why;
    const Unmount unmount{disk};

    const std::string file = disk + "/f" + writer.extension;
    ASSERT_TRUE(makeOld(file, 0644));
    if (secondName) {
        ASSERT_EQ(::link(file.c_str(), (disk + "/g").c_str()), 0);
    }
    // The rest of the disk is taken.
    const int filler = ::open((disk + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(filler, 0);
    const std::string block(4096, 'x');
    while (::write(filler, block.data(), block.size()) > 0) {
    }
    ::close(filler);

    EXPECT_EQ(save(writer, QString::fromStdString(file)), 61) << boxText();
    EXPECT_EQ(digest(readAll(file)), digest(kOld)) << "the old content whole";
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_nlink, secondName ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(FileWriter, WritersOnAFullDisk, ::testing::Combine(::testing::ValuesIn(kWriters), ::testing::Bool()),
                         WriterAndChoiceName("WrittenItself", "Replaced"));

// A name that a rename cannot replace (another file is mounted on it) is written as
// opening it writes: the mounted file gets the new content, and the name stays.
class WritersOverAMountedFile : public WriterTest, public ::testing::WithParamInterface<Writer> {};

TEST_P(WritersOverAMountedFile, WriteTheFileTheSystemReaches)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can mount a file";
    const std::string file = path(QStringLiteral("f")).toStdString() + GetParam().extension;
    const std::string mounted = path(QStringLiteral("mounted")).toStdString();
    ASSERT_TRUE(makeOld(file, 0644));
    ASSERT_TRUE(makeOld(mounted, 0644));
    if (::mount(mounted.c_str(), file.c_str(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "no file can be mounted here: " << std::strerror(errno);
    {
        const Unmount unmount{file};
        EXPECT_EQ(save(GetParam(), QString::fromStdString(file)), std::nullopt) << boxText();
        EXPECT_TRUE(fileBytes(QString::fromStdString(file)).startsWith(GetParam().starts));
    }
    EXPECT_TRUE(fileBytes(QString::fromStdString(mounted)).startsWith(GetParam().starts));
    EXPECT_EQ(digest(readAll(file)), digest(kOld)) << "the name under the mount is left alone";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "nothing left beside";
}

INSTANTIATE_TEST_SUITE_P(FileWriter, WritersOverAMountedFile, ::testing::ValuesIn(kWriters),
                         testsupport::ParamName());

// In a folder whose default access list gives another user everything, a file that
// has no access list keeps having none when a writer writes it, as when the system
// writes it: the other user may read it no more than before. A new file gets what the
// system gives a file it makes there: the folder's default list, with the mode.
constexpr uid_t kListedUser = 1234;

class WritersInAFolderWithADefaultList : public WriterTest, public ::testing::WithParamInterface<Writer> {
protected:
    void SetUp() override
    {
        WriterTest::SetUp();
        folder = path(QStringLiteral("listed")).toStdString();
        ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
        // user::rwx user:1234:rwx group::r-x mask::rwx other::r-x
        const std::string list = accessList({{kAclUserObj, 7, kAclAny}, {kAclUser, 7, kListedUser}, {kAclGroupObj, 5, kAclAny},
                                             {kAclMask, 7, kAclAny}, {kAclOther, 5, kAclAny}});
        if (::setxattr(folder.c_str(), kDefaultAccessList, list.data(), list.size(), 0) != 0)
            GTEST_SKIP() << "no access lists here: " << std::strerror(errno);
    }

    std::string folder;
};

TEST_P(WritersInAFolderWithADefaultList, AnExistingFileKeepsHavingNoList)
{
    const std::string file = folder + "/f" + GetParam().extension;
    ASSERT_TRUE(makeOld(file, 0600));
    // Made here, it took the folder's list: it is taken away to leave a file without one.
    ASSERT_EQ(::removexattr(file.c_str(), kAccessList), 0) << std::strerror(errno);
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);

    EXPECT_EQ(save(GetParam(), QString::fromStdString(file)), std::nullopt) << boxText();

    EXPECT_TRUE(fileBytes(QString::fromStdString(file)).startsWith(GetParam().starts));
    EXPECT_EQ(accessListOf(file), "") << "no access list, as before";
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_P(WritersInAFolderWithADefaultList, ANewFileGetsWhatTheSystemGivesOne)
{
    const std::string made = folder + "/made";
    const int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    ASSERT_GE(fd, 0);
    ::close(fd);
    const std::string file = folder + "/f" + GetParam().extension;

    EXPECT_EQ(save(GetParam(), QString::fromStdString(file)), std::nullopt) << boxText();

    struct stat written {}, system {};
    ASSERT_EQ(::stat(file.c_str(), &written), 0);
    ASSERT_EQ(::stat(made.c_str(), &system), 0);
    EXPECT_EQ(written.st_mode & 07777, system.st_mode & 07777);
    EXPECT_NE(accessListOf(made), "");
    EXPECT_EQ(accessListOf(file), accessListOf(made));
}

INSTANTIATE_TEST_SUITE_P(FileWriter, WritersInAFolderWithADefaultList, ::testing::ValuesIn(kWriters), testsupport::ParamName());

} // namespace file_writer_test::file_owners
