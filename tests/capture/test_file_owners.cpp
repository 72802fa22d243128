// What the system refuses a user, every file writer refuses that user: run by a user
// who is not root, in folders that user may write, the data export, the bitmap, the
// metafile and the property bag replace a file only where opening it for appending
// (`echo x >> file`) would be allowed; elsewhere they report 70 and the file keeps
// its content, owner and mode. New files and files the user may write are written.
// The files are laid out by root; the writing is done by a child process that has
// given up root.
#include "Writers.h"

#include "support/AsUser.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace capture_test {
namespace {

using testsupport::kNobody;
using testsupport::kNoGroup;

// One file, "f" and the writer's extension, in a folder of its own named after the case.
struct OwnerCase {
    const char* name;
    mode_t folderMode; // the folder belongs to root
    bool exists;       // a file is there before
    uid_t owner;
    gid_t group;
    mode_t mode;
    std::optional<int> error; // none: written
};

const OwnerCase kCases[] = {
    // A file of root's that others may only read, in a folder anyone may write.
    {"OthersFileTheUserMayOnlyRead", 0777, true, 0, 0, 0644, 70},
    // Kept read-only to the user's group: the group's bits hold, not the others'.
    {"OthersFileReadOnlyToTheUsersGroup", 0777, true, 0, kNoGroup, 0646, 70},
    {"OthersFileTheUsersGroupMayWrite", 0777, true, 0, kNoGroup, 0664, std::nullopt},
    {"OthersFileAnyoneMayWrite", 0777, true, 0, 0, 0666, std::nullopt},
    {"OthersFileNobodyMayRead", 0777, true, 0, 0, 0600, 70},
    {"TheUsersOwnFile", 0777, true, kNobody, kNoGroup, 0644, std::nullopt},
    // The owner's bits hold for the owner, whatever the others may do.
    {"TheUsersOwnFileReadOnlyToTheOwner", 0777, true, kNobody, kNoGroup, 0466, 70},
    {"TheUsersOwnFileWithoutAnyWriteBit", 0777, true, kNobody, kNoGroup, 0444, 70},
    {"ANewFile", 0777, false, 0, 0, 0, std::nullopt},
    {"ANewFileInAFolderTheUserMayNotWrite", 0755, false, 0, 0, 0, 70},
};

constexpr char kOld[] = "DATA\n";
constexpr char kFolderVariable[] = "ORVANE_TEST_OWNERS_DIR";

class WritersAsAnotherUser : public WriterTest, public ::testing::WithParamInterface<Writer> {
protected:
    std::string fileOf(const std::string& root, const OwnerCase& c) const
    {
        return root + "/" + c.name + "/f" + GetParam().extension;
    }

    // The other user's part: each writer's answer, set beside the system's.
    void writeAsTheUser(const std::string& root)
    {
        for (const OwnerCase& c : kCases) {
            SCOPED_TRACE(c.name);
            const std::string file = fileOf(root, c);
            if (c.exists) {
                // What the system allows this user: open for appending, without writing.
                const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
                const bool systemMayAppend = fd >= 0;
                if (fd >= 0)
                    ::close(fd);
                EXPECT_EQ(systemMayAppend, !c.error) << "the layout is not what the case says";
            }
            EXPECT_EQ(save(GetParam(), QString::fromStdString(file)), c.error) << boxText();
        }
    }
};

TEST_P(WritersAsAnotherUser, ReplaceOnlyWhatTheUserMayWrite)
{
    if (testsupport::inUserChild()) {
        ASSERT_NE(::geteuid(), 0u);
        writeAsTheUser(std::getenv(kFolderVariable));
        return;
    }
    if (!testsupport::canRunAsAnotherUser())
        GTEST_SKIP() << "only root can run a child as another user";

    const std::string root = dir.path().toStdString();
    ASSERT_EQ(::chmod(root.c_str(), 0755), 0);
    for (const OwnerCase& c : kCases) {
        const std::string folder = root + "/" + c.name;
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
        if (!c.exists)
            continue;
        const std::string file = fileOf(root, c);
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, kOld, sizeof kOld - 1), ssize_t(sizeof kOld - 1));
        ::close(fd);
        ASSERT_EQ(::chown(file.c_str(), c.owner, c.group), 0);
        ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
    }

    const testsupport::UserRunResult run = testsupport::rerunAsUser({.env = {{kFolderVariable, root}}});
    ASSERT_TRUE(run.started) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;

    for (const OwnerCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string file = fileOf(root, c);
        struct stat st {};
        const bool there = ::stat(file.c_str(), &st) == 0;
        const QByteArray content = fileBytes(QString::fromStdString(file));
        if (c.error) {
            // Refused: as it was, or still not there.
            EXPECT_EQ(there, c.exists);
            if (c.exists) {
                EXPECT_EQ(content, QByteArray(kOld));
                EXPECT_EQ(st.st_uid, c.owner);
                EXPECT_EQ(st.st_gid, c.group);
                EXPECT_EQ(st.st_mode & 07777, c.mode);
            }
        } else {
            ASSERT_TRUE(there);
            EXPECT_TRUE(content.startsWith(GetParam().starts)) << "no whole file of the writer's";
            if (c.exists) {
                EXPECT_EQ(st.st_mode & 07777, c.mode) << "a replaced file keeps its permissions";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CaptureTest, WritersAsAnotherUser, ::testing::ValuesIn(kWriters),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace capture_test
