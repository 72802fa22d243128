// The system guards sticky folders that others may write (as /tmp): with
// fs.protected_symlinks on it does not follow a link in the last place of a path that
// another user put there, and with fs.protected_regular on it does not open for
// writing with create an existing file that another user put there, unless that user
// is the folder's owner. Every file writer (the data export, the bitmap, the metafile
// and the property bag) refuses with 70, changing nothing anywhere, exactly where the
// system refuses the same user the same path, and writes where it writes. The cases
// are written by root, whom the guards bind too, and by another user.
//
// The settings hold for the whole machine: the test turns them on only for its own
// run, puts them back however it ends, and runs alone (a ctest entry of its own, and
// a lock that other runs of the program on the machine wait for).
#include "FolderSnapshot.h"
#include "Writers.h"

#include "support/AsUser.h"
#include "support/ParamName.h"
#include "support/ScopedPlatform.h"

#include "platform/files/WholeFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace file_writer_test::guard_test {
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
        // Another run of this program (another build tree) that sets them meanwhile
        // would turn the guards under this one's cases, and could put back this one's.
        m_lock = ::open("/tmp/orvane-test-guard-settings.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        while (m_lock >= 0 && ::flock(m_lock, LOCK_EX) != 0 && errno == EINTR) {
        }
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
        if (m_lock >= 0)
            ::close(m_lock);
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
    int m_lock = -1;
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

// Who writes the cases: root, or another user in a group of its own. What a case gives
// as root's (its secret file, its folders, its own links) is the writer's.
struct Who {
    uid_t uid;
    gid_t group;
};
constexpr Who kRoot{0, 0};
constexpr Who kAnotherUser{testsupport::kNobody, 100}; // a group it is made a member of

// For the other user's run: the folder the cases were laid out in, and the settings
// of the cases the child writes (links and files, as "1 2").
constexpr char kFolderVariable[] = "ORVANE_TEST_GUARDS_DIR";
constexpr char kSettingsVariable[] = "ORVANE_TEST_GUARDS_SETTINGS";

class WritersBesideTheSystemsGuards : public WriterTest, public ::testing::WithParamInterface<Writer> {
protected:
    // The path handed to the writer in a case laid out in `root`, and the file that is
    // written when the system lets it.
    struct Paths {
        std::string given, written;
    };
    Paths pathsOf(const GuardCase& c, const std::string& root) const
    {
        const std::string e = GetParam().extension;
        const std::string s = root + "/s", secret = root + "/private/secret" + e;
        switch (c.planted) {
        case Planted::LinkToTheFile:
            return {s + "/link" + e, secret};
        case Planted::File:
            return {s + "/planted" + e, s + "/planted" + e};
        case Planted::LinkToTheFolder:
            return {s + "/dl/secret" + e, secret};
        case Planted::LinkToANewFile:
            return {s + "/link" + e, root + "/private/new" + e};
        case Planted::RootsLinkToTheLink:
            return {s + "/first" + e, secret};
        }
        return {};
    }

    // Lays a case out in the folder `root`, as root, for the writer `who`.
    Paths lay(const GuardCase& c, const std::string& root, Who who)
    {
        const std::string e = GetParam().extension;
        const std::string priv = root + "/private", s = root + "/s", secret = priv + "/secret" + e;
        const auto owner = [who](uid_t uid) { return uid == 0 ? who.uid : uid; };
        const auto group = [who](uid_t uid) { return uid == 0 ? who.group : gid_t(uid); };
        EXPECT_EQ(::mkdir(root.c_str(), 0755), 0);
        EXPECT_EQ(::mkdir(priv.c_str(), 0700), 0);
        EXPECT_EQ(::chown(priv.c_str(), who.uid, who.group), 0);
        EXPECT_EQ(::mkdir(s.c_str(), 0700), 0);
        EXPECT_EQ(::chown(s.c_str(), owner(c.folderOwner), who.group), 0);
        EXPECT_EQ(::chmod(s.c_str(), c.folderMode), 0);
        EXPECT_TRUE(makeOld(secret, 0600));
        EXPECT_EQ(::chown(secret.c_str(), who.uid, who.group), 0);
        const auto link = [&](const std::string& target, const std::string& name, uid_t uid) {
            EXPECT_EQ(::symlink(target.c_str(), name.c_str()), 0) << name;
            EXPECT_EQ(::lchown(name.c_str(), owner(uid), group(uid)), 0);
        };
        const Paths paths = pathsOf(c, root);
        switch (c.planted) {
        case Planted::LinkToTheFile:
        case Planted::LinkToANewFile:
            link(paths.written, paths.given, c.owner);
            break;
        case Planted::File:
            EXPECT_TRUE(makeOld(paths.written, 0600));
            EXPECT_EQ(::chown(paths.written.c_str(), owner(c.owner), group(c.owner)), 0);
            EXPECT_EQ(::chmod(paths.written.c_str(), 0666), 0);
            break;
        case Planted::LinkToTheFolder:
            link(priv, s + "/dl", c.owner);
            break;
        case Planted::RootsLinkToTheLink:
            link(secret, s + "/link" + e, c.owner);
            link("link" + e, paths.given, 0);
            break;
        }
        return paths;
    }

    // Lays out every case, sets the guards as it says, and holds each writer's answer
    // and what it changed beside the system's answer.
    void checkEveryCase(GuardSettings& settings)
    {
        for (const GuardCase& c : kCases) {
            SCOPED_TRACE(c.name);
            const std::string root = path(QString::fromLatin1(c.name)).toStdString();
            const Paths paths = lay(c, root, kRoot);
            ASSERT_FALSE(HasFailure()) << "the layout could not be made";
            settings.set(c.links, c.files);
            check(c, root, paths);
            settings.set(0, 0);
        }
    }

    // Writes a case laid out in `caseRoot` with the guards set as it says: the system's
    // answer first, then the writer's, and what it changed.
    void check(const GuardCase& c, const std::string& caseRoot, const Paths& paths)
    {
        const QString root = QString::fromStdString(caseRoot);
        const bool wasThere = ::access(paths.written.c_str(), F_OK) == 0;

        // The system's answer first, as `echo x >> path` opens the path.
        const int fd = ::open(paths.given.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
        const int systemError = fd < 0 ? errno : 0;
        if (fd >= 0)
            ::close(fd);
        if (fd >= 0 && !wasThere)
            ::unlink(paths.written.c_str());
        ASSERT_EQ(systemError, c.refused ? EACCES : 0) << "the system does not answer as the case says: " << std::strerror(systemError);
        const Snapshot before = snapshot(root);

        const std::optional<int> error = save(GetParam(), QString::fromStdString(paths.given));

        EXPECT_EQ(error, c.refused ? std::optional<int>(70) : std::nullopt) << boxText();
        Snapshot expected = before;
        if (!c.refused) {
            const std::string content = readAll(paths.written);
            EXPECT_EQ(content.rfind(GetParam().starts.toStdString(), 0), 0u) << "no whole file of the writer's at " << paths.written;
            expected[paths.written.substr(caseRoot.size() + 1)] = digest(content);
        }
        EXPECT_EQ(snapshot(root), expected) << "links kept, every other file as it was, nothing left beside";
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

// The case table again, written by another user: the cases are laid out by root, and
// for each setting of the guards a child run as that user writes the cases of that
// setting.
TEST_P(WritersBesideTheSystemsGuards, RefuseExactlyWhereTheSystemRefusesAnotherUser)
{
    if (testsupport::inUserChild()) {
        ASSERT_NE(::geteuid(), 0u);
        const std::string root = std::getenv(kFolderVariable);
        int links = -1, files = -1;
        ASSERT_EQ(std::sscanf(std::getenv(kSettingsVariable), "%d %d", &links, &files), 2);
        for (const GuardCase& c : kCases) {
            if (c.links != links || c.files != files)
                continue;
            SCOPED_TRACE(c.name);
            const std::string caseRoot = root + "/" + c.name;
            check(c, caseRoot, pathsOf(c, caseRoot));
        }
        return;
    }
    if (::geteuid() != 0 || !GuardSettings::available() || !testsupport::canRunAsAnotherUser())
        GTEST_SKIP() << "only root can turn the system's guards on and off and run a child as another user";
    const testsupport::ReachableFolder shared;
    ASSERT_TRUE(shared.isValid());
    testsupport::UserRun run{.groups = {kAnotherUser.group}, .env = {{kFolderVariable, shared.path()}}};
    for (const GuardCase& c : kCases)
        lay(c, shared.path() + "/" + c.name, kAnotherUser);
    ASSERT_FALSE(HasFailure()) << "the layout could not be made";
    std::set<std::pair<int, int>> settingsOfTheCases;
    for (const GuardCase& c : kCases)
        settingsOfTheCases.insert({c.links, c.files});
    GuardSettings settings;
    for (const auto& [links, files] : settingsOfTheCases) {
        SCOPED_TRACE(std::to_string(links) + " " + std::to_string(files));
        run.env.emplace_back(kSettingsVariable, std::to_string(links) + " " + std::to_string(files));
        settings.set(links, files);
        const testsupport::UserRunResult result = testsupport::rerunAsUser(run);
        settings.set(0, 0);
        run.env.pop_back();
        ASSERT_TRUE(result.started) << result.output;
        EXPECT_EQ(result.exitCode, 0) << result.output;
    }
}

INSTANTIATE_TEST_SUITE_P(FileWriter, WritersBesideTheSystemsGuards, ::testing::ValuesIn(kWriters), testsupport::ParamName());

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
} // namespace file_writer_test::guard_test
