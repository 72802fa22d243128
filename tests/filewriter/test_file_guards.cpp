// The system guards sticky folders that others may write (as /tmp): with
// fs.protected_symlinks on it does not follow a link in the last place of a path that
// another user put there, and with fs.protected_regular on it does not open for
// writing with create an existing file that another user put there, unless that user
// is the folder's owner. Every file writer (the data export, the bitmap, the metafile
// and the property bag) refuses with 70, changing nothing anywhere, exactly where the
// system refuses the same user the same path, and writes where it writes. The cases
// are written by root, whom the guards bind too.
//
// The settings hold for the whole machine: the test turns them on only for its own
// run, puts them back however it ends, and runs alone (a ctest entry of its own).
#include "FolderSnapshot.h"
#include "Writers.h"

#include "support/AsUser.h"
#include "support/ParamName.h"
#include "support/ScopedPlatform.h"

#include "platform/TextFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

namespace capture_test::guard_test {
namespace {

// The system's settings as they were, written back when the guard goes or when a fatal
// signal ends the program first (from the handler, with plain system calls). The
// setting files are held open from the start, so that they are set and put back in a
// process that has since lost its view of /proc.
constexpr const char* kSettingFiles[] = {"/proc/sys/fs/protected_symlinks", "/proc/sys/fs/protected_regular"};
constexpr int kFatalSignals[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTERM, SIGINT};
char savedSettings[2][16];
int settingFds[2] = {-1, -1};

void writeSetting(int i, const char* value)
{
    [[maybe_unused]] const ssize_t n = ::pwrite(settingFds[i], value, std::strlen(value), 0);
}

void putBackSettings()
{
    for (int i = 0; i < 2; ++i)
        writeSetting(i, savedSettings[i]);
}

void putBackAndDie(int signal)
{
    putBackSettings();
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

class GuardSettings {
public:
    // Whether the settings can be read and written here (as root, /proc/sys writable).
    static bool available()
    {
        for (const char* file : kSettingFiles)
            if (::access(file, R_OK | W_OK) != 0)
                return false;
        return true;
    }

    GuardSettings()
    {
        for (int i = 0; i < 2; ++i) {
            settingFds[i] = ::open(kSettingFiles[i], O_RDWR | O_CLOEXEC);
            const ssize_t n = settingFds[i] < 0 ? 0 : ::pread(settingFds[i], savedSettings[i], sizeof savedSettings[i] - 1, 0);
            savedSettings[i][std::max<ssize_t>(n, 0)] = '\0';
        }
        struct sigaction action {};
        action.sa_handler = putBackAndDie;
        for (std::size_t i = 0; i < std::size(kFatalSignals); ++i)
            ::sigaction(kFatalSignals[i], &action, &m_handlers[i]);
    }
    ~GuardSettings()
    {
        putBackSettings();
        for (std::size_t i = 0; i < std::size(kFatalSignals); ++i)
            ::sigaction(kFatalSignals[i], &m_handlers[i], nullptr);
        for (int& fd : settingFds) {
            if (fd >= 0)
                ::close(fd);
            fd = -1;
        }
    }
    GuardSettings(const GuardSettings&) = delete;
    GuardSettings& operator=(const GuardSettings&) = delete;

    void set(int links, int files)
    {
        writeSetting(0, std::to_string(links).c_str());
        writeSetting(1, std::to_string(files).c_str());
    }

private:
    struct sigaction m_handlers[std::size(kFatalSignals)] {};
};

constexpr uid_t kOther = 1234; // another user, who planted what the folder holds

// What the other user (or root) put in the sticky folder "s" of a case. Root's file
// "private/secret{e}" lies in a folder of root's alone.
enum class Planted {
    LinkToTheFile,      // s/link{e} -> the secret file
    File,               // s/planted{e}, mode 0666
    LinkToTheFolder,    // s/dl -> the private folder; written as s/dl/secret{e}
    LinkToANewFile,     // s/link{e} -> private/new{e}, not there yet
    RootsLinkToTheLink, // root's s/first{e} -> s/link{e} -> the secret file
};

struct GuardCase {
    const char* name;
    int links, files; // the settings
    mode_t folderMode;
    uid_t folderOwner;
    Planted planted;
    uid_t owner; // of what was planted
    bool refused;
};

constexpr mode_t kOpenSticky = 01777;
constexpr mode_t kGroupSticky = 01770;

const GuardCase kCases[] = {
    {"AnotherUsersLinkToRootsFile", 1, 1, kOpenSticky, 0, Planted::LinkToTheFile, kOther, true},
    {"AnotherUsersFile", 1, 1, kOpenSticky, 0, Planted::File, kOther, true},
    {"RootsOwnLinkToRootsFile", 1, 1, kOpenSticky, 0, Planted::LinkToTheFile, 0, false},
    {"AnotherUsersLinkToANewFile", 1, 1, kOpenSticky, 0, Planted::LinkToANewFile, kOther, true},
    // Each link reached in the last place is the guard's, the last of a chain too.
    {"RootsLinkToAnotherUsersLink", 1, 1, kOpenSticky, 0, Planted::RootsLinkToTheLink, kOther, true},
    // The guard covers the last place only: a link in the folder part is followed.
    {"AnotherUsersLinkInTheFolderPart", 1, 1, kOpenSticky, 0, Planted::LinkToTheFolder, kOther, false},
    // What the folder's owner put there is followed and written.
    {"ALinkOfTheFoldersOwner", 1, 1, kOpenSticky, kOther, Planted::LinkToTheFile, kOther, false},
    {"AFileOfTheFoldersOwner", 1, 1, kOpenSticky, kOther, Planted::File, kOther, false},
    // A sticky folder that only its group may write is guarded at 2, not at 1.
    {"AnotherUsersFileInAGroupFolderAtOne", 1, 1, kGroupSticky, 0, Planted::File, kOther, false},
    {"AnotherUsersFileInAGroupFolderAtTwo", 1, 2, kGroupSticky, 0, Planted::File, kOther, true},
    {"AnotherUsersLinkWithTheGuardsOff", 0, 0, kOpenSticky, 0, Planted::LinkToTheFile, kOther, false},
    {"AnotherUsersFileWithTheGuardsOff", 0, 0, kOpenSticky, 0, Planted::File, kOther, false},
};

class WritersBesideTheSystemsGuards : public WriterTest, public ::testing::WithParamInterface<Writer> {
protected:
    // Lays a case out in a folder of its own; gives the path handed to the writer and
    // sets the file that is written when the system lets it.
    std::string lay(const GuardCase& c, std::string& written)
    {
        const std::string e = GetParam().extension;
        const std::string root = path(QString::fromLatin1(c.name)).toStdString();
        const std::string priv = root + "/private", s = root + "/s", secret = priv + "/secret" + e;
        EXPECT_EQ(::mkdir(root.c_str(), 0755), 0);
        EXPECT_EQ(::mkdir(priv.c_str(), 0700), 0);
        EXPECT_EQ(::mkdir(s.c_str(), 0700), 0);
        EXPECT_EQ(::chown(s.c_str(), c.folderOwner, 0), 0);
        EXPECT_EQ(::chmod(s.c_str(), c.folderMode), 0);
        EXPECT_TRUE(makeOld(secret, 0600));
        const auto link = [&](const std::string& target, const std::string& name, uid_t owner) {
            EXPECT_EQ(::symlink(target.c_str(), name.c_str()), 0) << name;
            EXPECT_EQ(::lchown(name.c_str(), owner, owner), 0);
        };
        written = secret;
        switch (c.planted) {
        case Planted::LinkToTheFile:
            link(secret, s + "/link" + e, c.owner);
            return s + "/link" + e;
        case Planted::File:
            written = s + "/planted" + e;
            EXPECT_TRUE(makeOld(written, 0600));
            EXPECT_EQ(::chown(written.c_str(), c.owner, c.owner), 0);
            EXPECT_EQ(::chmod(written.c_str(), 0666), 0);
            return written;
        case Planted::LinkToTheFolder:
            link(priv, s + "/dl", c.owner);
            return s + "/dl/secret" + e;
        case Planted::LinkToANewFile:
            written = priv + "/new" + e;
            link(written, s + "/link" + e, c.owner);
            return s + "/link" + e;
        case Planted::RootsLinkToTheLink:
            link(secret, s + "/link" + e, c.owner);
            link("link" + e, s + "/first" + e, 0);
            return s + "/first" + e;
        }
        return {};
    }

    // Lays out every case, sets the guards as it says, and holds each writer's answer
    // and what it changed beside the system's answer.
    void checkEveryCase(GuardSettings& settings)
    {
        for (const GuardCase& c : kCases) {
            SCOPED_TRACE(c.name);
            std::string written;
            const std::string given = lay(c, written);
            ASSERT_FALSE(HasFailure()) << "the layout could not be made";
            const QString root = path(QString::fromLatin1(c.name));
            const bool wasThere = ::access(written.c_str(), F_OK) == 0;
            settings.set(c.links, c.files);

            // The system's answer first, as `echo x >> path` opens the path.
            const int fd = ::open(given.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
            const int systemError = fd < 0 ? errno : 0;
            if (fd >= 0)
                ::close(fd);
            if (fd >= 0 && !wasThere)
                ::unlink(written.c_str());
            ASSERT_EQ(systemError, c.refused ? EACCES : 0) << "the system does not answer as the case says: " << std::strerror(systemError);
            const Snapshot before = snapshot(root);

            const std::optional<int> error = save(GetParam(), QString::fromStdString(given));
            settings.set(0, 0);

            EXPECT_EQ(error, c.refused ? std::optional<int>(70) : std::nullopt) << boxText();
            Snapshot expected = before;
            if (!c.refused) {
                const std::string content = readAll(written);
                EXPECT_EQ(content.rfind(GetParam().starts.toStdString(), 0), 0u) << "no whole file of the writer's at " << written;
                expected[written.substr(root.size() + 1)] = digest(content);
            }
            EXPECT_EQ(snapshot(root), expected) << "links kept, every other file as it was, nothing left beside";
        }
    }
};

TEST_P(WritersBesideTheSystemsGuards, RefuseExactlyWhereTheSystemRefuses)
{
    if (::geteuid() != 0 || !GuardSettings::available())
        GTEST_SKIP() << "only root can turn the system's guards on and off";
    GuardSettings settings;
    checkEveryCase(settings);
}

// Without /proc (a container, a chroot) the process cannot read the settings, and the
// writers still refuse what the system refuses: the case table again, in a child that
// has a view of the file systems of its own without /proc.
TEST_P(WritersBesideTheSystemsGuards, RefuseExactlyWhereTheSystemRefusesWithoutProc)
{
    if (::geteuid() != 0 || !GuardSettings::available())
        GTEST_SKIP() << "only root can turn the system's guards on and off";
    if (testsupport::inRerunChild()) {
        GuardSettings settings;
        ASSERT_EQ(leaveProc(), "");
        checkEveryCase(settings);
        return;
    }
    const testsupport::UserRunResult run = testsupport::rerunWithEnvironment(childWithoutProc());
    ASSERT_TRUE(run.started) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

INSTANTIATE_TEST_SUITE_P(CaptureTest, WritersBesideTheSystemsGuards, ::testing::ValuesIn(kWriters), testsupport::ParamName());

// A root process that checks files as another user (setfsuid, as file servers do) is
// refused by the system as that user, by the guards and by the file's permission alike,
// and so by the writers.
struct FileSystemUserCase {
    const char* name;
    int links, files; // the settings
    // Lays the case out in the folder, as root, and gives the path to write.
    std::string (*lay)(const std::string& root);
};

constexpr uid_t kFileSystemUser = testsupport::kNobody;

std::string stickyFolderOfAnothers(const std::string& root)
{
    const std::string s = root + "/s";
    EXPECT_EQ(::mkdir(s.c_str(), 0700), 0);
    EXPECT_EQ(::chown(s.c_str(), kOther, kOther), 0);
    EXPECT_EQ(::chmod(s.c_str(), kOpenSticky), 0);
    return s;
}

const FileSystemUserCase kFileSystemUserCases[] = {
    // Root's file, anyone may write it, in a sticky folder of another's.
    {"RootsFileInAStickyFolder", 0, 1,
     [](const std::string& root) {
         const std::string file = stickyFolderOfAnothers(root) + "/f.txt";
         EXPECT_TRUE(makeOld(file, 0600));
         EXPECT_EQ(::chmod(file.c_str(), 0666), 0);
         return file;
     }},
    // Root's link in a sticky folder of another's, to a file the user may write.
    {"RootsLinkInAStickyFolder", 1, 0,
     [](const std::string& root) {
         const std::string file = root + "/f.txt";
         EXPECT_TRUE(makeOld(file, 0600));
         EXPECT_EQ(::chown(file.c_str(), kFileSystemUser, kFileSystemUser), 0);
         const std::string link = stickyFolderOfAnothers(root) + "/link.txt";
         EXPECT_EQ(::symlink(file.c_str(), link.c_str()), 0);
         return link;
     }},
    // The user's own file that its owner may only read, though its group may write it.
    {"TheUsersFileReadOnlyToItsOwner", 0, 0,
     [](const std::string& root) {
         const std::string file = root + "/f.txt";
         EXPECT_TRUE(makeOld(file, 0600));
         EXPECT_EQ(::chown(file.c_str(), kFileSystemUser, 0), 0);
         EXPECT_EQ(::chmod(file.c_str(), 0464), 0);
         return file;
     }},
};

TEST(WritersBesideTheSystemsGuardsAsAnotherFileSystemUser, AreRefusedWhatTheSystemRefusesThatUser)
{
    if (::geteuid() != 0 || !GuardSettings::available())
        GTEST_SKIP() << "only root can turn the system's guards on and off";
    GuardSettings settings;
    for (const FileSystemUserCase& c : kFileSystemUserCases) {
        SCOPED_TRACE(c.name);
        const testsupport::ReachableFolder shared;
        ASSERT_TRUE(shared.isValid());
        const std::string given = c.lay(shared.path());
        ASSERT_FALSE(::testing::Test::HasFailure()) << "the layout could not be made";
        const Snapshot before = snapshot(QString::fromStdString(shared.path()));
        settings.set(c.links, c.files);

        ::setfsuid(kFileSystemUser);
        const int fd = ::open(given.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
        const int systemError = fd < 0 ? errno : 0;
        const int error = testsupport::errorNumber([&] {
            platform::writeWholeFile(QString::fromStdString(given), [](QIODevice& out) { return out.write("NEW", 3) == 3; });
        });
        ::setfsuid(0);
        settings.set(0, 0);
        if (fd >= 0)
            ::close(fd);

        EXPECT_EQ(systemError, EACCES) << "the system does not refuse as the case says";
        EXPECT_EQ(error, 70);
        EXPECT_EQ(snapshot(QString::fromStdString(shared.path())), before);
    }
}

} // namespace
} // namespace capture_test::guard_test
