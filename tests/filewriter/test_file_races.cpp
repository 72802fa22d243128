// Another program acting on the name while a save runs. A save reports success only
// when, at its end, the name holds what it wrote: where a name appears while the new
// file is being named (a folder, a link, a file of another user, a plain file), or the
// file is taken away and something else put at its name before the rename or while it
// is written itself, the writer does what `cat new > name` does with what then stands
// there (a folder is the system's error, a link is followed, a file is written as an
// existing file is), and never answers "saved" with another's content at the name.
// The races are forced: the writer's naming call (linkat, renameat2) or its lock
// (flock) is held while another process makes the name, then let go. Each of the three
// naming roads is forced in turn: an unnamed file linked through /proc, linked by its
// descriptor, and a file with a hidden name renamed without replacing.
#include "FolderSnapshot.h"
#include "Writers.h"

#include "support/AsUser.h"
#include "support/ParamName.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <deque>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>

// Stand-ins for the system's calls that name a file and lock one, for the library. The
// races armed for a name run in turn, one in each call that names a file so (linkat,
// renameat2, renameat), or one in each lock taken (flock), before the call itself; a
// race armed at the plain rename runs only in renameat. Three switches force the roads
// the writer takes where /proc is missing or the file system lacks a call:
// `procLinksFail` makes linking through /proc/self/fd find no file (the writer links by
// the descriptor); `procHidden` makes /proc/self/fd look missing and unnamed files
// refused (the writer names its new file from the start and renames it without
// replacing); `swapRefused` refuses the swap of two names (RENAME_EXCHANGE), as file
// systems without it do; `linksRefused` refuses every link (ENOENT), as where a
// process without the privilege to name a file by its descriptor has no /proc;
// `linksDenied` refuses every link (EPERM), as a security module's policy that lets a
// program make and rename files but not link them.
namespace race_shims {
std::mutex guard;
std::string armedName; // empty: no race armed at a name
enum class At { Name, Lock, PlainRename } armedAt = At::Name;
std::deque<std::function<void()>> races;
std::atomic<bool> procLinksFail{false};
std::atomic<bool> procHidden{false};
std::atomic<bool> swapRefused{false};
std::atomic<bool> linksRefused{false};
std::atomic<bool> linksDenied{false};

void runRace(const char* name, At at)
{
    std::function<void()> run;
    {
        const std::lock_guard<std::mutex> hold(guard);
        if (races.empty() || (armedAt == At::Lock) != (at == At::Lock) || (armedAt == At::PlainRename && at != At::PlainRename) ||
            (at != At::Lock && (!name || armedName != name)))
            return;
        run = std::move(races.front());
        races.pop_front();
    }
    const int saved = errno;
    run();
    errno = saved;
}
} // namespace race_shims

extern "C" int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) noexcept
{
    using Link = int (*)(int, const char*, int, const char*, int);
    static const auto real = reinterpret_cast<Link>(::dlsym(RTLD_NEXT, "linkat"));
    if (race_shims::linksRefused ||
        (race_shims::procLinksFail && fromFolder == AT_FDCWD && std::strncmp(from, "/proc/self/fd/", 14) == 0)) {
        errno = ENOENT;
        return -1;
    }
    if (race_shims::linksDenied) {
        errno = EPERM;
        return -1;
    }
    race_shims::runRace(to, race_shims::At::Name);
    return real(fromFolder, from, toFolder, to, flags);
}

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) noexcept
{
    using Rename = int (*)(int, const char*, int, const char*, unsigned);
    static const auto real = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "renameat2"));
    race_shims::runRace(to, race_shims::At::Name);
    if (race_shims::swapRefused && (flags & RENAME_EXCHANGE)) {
        errno = EINVAL;
        return -1;
    }
    return real(fromFolder, from, toFolder, to, flags);
}

extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to) noexcept
{
    using Rename = int (*)(int, const char*, int, const char*);
    static const auto real = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "renameat"));
    race_shims::runRace(to, race_shims::At::PlainRename);
    return real(fromFolder, from, toFolder, to);
}

extern "C" int faccessat(int folder, const char* path, int mode, int flags) noexcept
{
    using Access = int (*)(int, const char*, int, int);
    static const auto real = reinterpret_cast<Access>(::dlsym(RTLD_NEXT, "faccessat"));
    if (race_shims::procHidden && std::strncmp(path, "/proc/self/fd", 13) == 0) {
        errno = ENOENT;
        return -1;
    }
    return real(folder, path, mode, flags);
}

// glibc declares openat without noexcept (it is a cancellation point), and clang
// refuses a definition whose noexcept differs from the declaration.
extern "C" int openat(int folder, const char* path, int flags, ...)
{
    using Open = int (*)(int, const char*, int, ...);
    static const auto real = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "openat"));
    mode_t mode = 0;
    if (flags & (O_CREAT | __O_TMPFILE)) {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, mode_t);
        va_end(arguments);
    }
    if (race_shims::procHidden && (flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return real(folder, path, flags, mode);
}

extern "C" int flock(int fd, int operation) noexcept
{
    using Lock = int (*)(int, int);
    static const auto real = reinterpret_cast<Lock>(::dlsym(RTLD_NEXT, "flock"));
    if (operation & LOCK_EX)
        race_shims::runRace(nullptr, race_shims::At::Lock);
    return real(fd, operation);
}

namespace file_writer_test::file_races {
namespace {

using testsupport::kNobody;
using testsupport::kNoGroup;

// Runs the action in another process, as root or as another user, and waits for it.
void inAnotherProcess(uid_t uid, const std::function<bool()>& action)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Plain system calls: the child of a process with threads gives up root alone.
        if (uid != 0 && (::syscall(SYS_setgroups, 0, nullptr) != 0 || ::syscall(SYS_setresgid, kNoGroup, kNoGroup, kNoGroup) != 0 ||
                         ::syscall(SYS_setresuid, uid, uid, uid) != 0))
            ::_exit(2);
        ::_exit(action() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process could not act";
}

// Arms races: at the writer's calls that name `name` (or at its locks, or at its plain
// renames), the actions run in turn, one in each call.
struct ArmedRace {
    ArmedRace(const std::string& name, race_shims::At at, std::initializer_list<std::function<void()>> actions)
    {
        const std::lock_guard<std::mutex> hold(race_shims::guard);
        race_shims::armedName = name;
        race_shims::armedAt = at;
        race_shims::races.assign(actions.begin(), actions.end());
    }
    ArmedRace(const std::string& name, bool atLock, std::function<void()> action)
        : ArmedRace(name, atLock ? race_shims::At::Lock : race_shims::At::Name, {std::move(action)})
    {
    }
    ~ArmedRace()
    {
        const std::lock_guard<std::mutex> hold(race_shims::guard);
        race_shims::races.clear();
        race_shims::armedName.clear();
        race_shims::armedAt = race_shims::At::Name;
    }
    // Whether every race ran.
    static bool ran()
    {
        const std::lock_guard<std::mutex> hold(race_shims::guard);
        return race_shims::races.empty();
    }
};

// The road by which the writer names a new file.
struct NamingRoad {
    const char* name;
    bool procLinksFail, procHidden;
};

const NamingRoad kNamingRoads[] = {
    {"LinkedThroughProc", false, false},
    {"LinkedByItsDescriptor", true, false},
    {"RenamedWithoutReplacing", false, true},
};

void PrintTo(const NamingRoad& road, std::ostream* os)
{
    *os << road.name;
}

struct ForcedRoad {
    explicit ForcedRoad(const NamingRoad& road)
    {
        race_shims::procLinksFail = road.procLinksFail;
        race_shims::procHidden = road.procHidden;
    }
    ~ForcedRoad()
    {
        race_shims::procLinksFail = false;
        race_shims::procHidden = false;
    }
};

// What another program makes at the name while the save runs. The writer meets it as
// `cat new > name` does.
struct Appearing {
    const char* name;
    uid_t by; // who makes it
    // Makes it at `at`, in its folder; `elsewhere` is a free name in that folder.
    bool (*make)(const std::string& at, const std::string& elsewhere);
    std::optional<int> error; // none: saved, the name reaching the saved content
    bool link = false;        // the name stays a link, and its target is written
    mode_t mode = 0;          // of the file at the name after the save (0: not checked)
    uid_t owner = 0;
};

const Appearing kAppearing[] = {
    {"AFolder", 0, [](const std::string& at, const std::string&) { return ::mkdir(at.c_str(), 0755) == 0; }, 75},
    {"ALinkToANewName", 0, [](const std::string& at, const std::string& elsewhere) { return ::symlink(elsewhere.c_str(), at.c_str()) == 0; },
     std::nullopt, true},
    {"AFileOfAnotherUser", kNobody, [](const std::string& at, const std::string&) { return makeOld(at, 0644); }, std::nullopt, false, 0644,
     kNobody},
    {"APlainFile", 0, [](const std::string& at, const std::string&) { return makeOld(at, 0600); }, std::nullopt, false, 0600, 0},
};

void PrintTo(const Appearing& appearing, std::ostream* os)
{
    *os << appearing.name;
}

// A save into a folder of its own ("case", open to every user, in a folder every user
// can reach), checked against what stands at the name at its end.
class RaceTest : public WriterTest {
protected:
    void SetUp() override
    {
        WriterTest::SetUp();
        ASSERT_TRUE(reachable.isValid());
        folder = reachable.path() + "/case";
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    }
    void TearDown() override { setOnlyGrows(folder, false); }

    std::string nameOf(const Writer& writer) const { return std::string("f") + writer.extension; }

    // The other program of a race acts as root or as another user, which only root can
    // run: empty, or why the race cannot be run here.
    static std::string whyNoOtherProgram()
    {
        return ::geteuid() == 0 ? std::string() : "only root can run the other program as root or as another user";
    }

    // Saves with the race armed, and checks the answer and what the name holds.
    void saveDuringRace(const Writer& writer, const Appearing& appearing, bool atLock, const std::function<bool()>& before = {},
                        const std::optional<int>& expected = std::nullopt)
    {
        const std::string name = nameOf(writer);
        const std::string file = folder + "/" + name;
        const std::string elsewhere = std::string("elsewhere") + writer.extension;
        std::optional<int> error;
        {
            const ArmedRace armed(name, atLock, [&] {
                inAnotherProcess(appearing.by, [&] { return (!before || before()) && appearing.make(file, elsewhere); });
            });
            error = save(writer, QString::fromStdString(file));
            EXPECT_TRUE(ArmedRace::ran()) << "the race never ran";
        }
        check(writer, appearing, file, folder + "/" + elsewhere, error, expected ? expected : appearing.error);
    }

    void check(const Writer& writer, const Appearing& appearing, const std::string& file, const std::string& elsewhere,
               const std::optional<int>& error, const std::optional<int>& expected)
    {
        EXPECT_EQ(error, expected) << boxText();
        struct stat self {}, followed {};
        ASSERT_EQ(::lstat(file.c_str(), &self), 0) << "nothing at the name";
        if (expected) {
            if (*expected == 75) {
                EXPECT_TRUE(S_ISDIR(self.st_mode)) << "the folder stays";
            }
        } else {
            const std::string content = readAll(file);
            EXPECT_EQ(content.rfind(writer.starts.toStdString(), 0), 0u) << "the name does not hold the saved content: " << digest(content);
            EXPECT_EQ(S_ISLNK(self.st_mode), appearing.link);
            if (appearing.link) {
                EXPECT_EQ(readAll(elsewhere), content) << "the link's target holds it";
            }
            ASSERT_EQ(::stat(file.c_str(), &followed), 0);
            if (appearing.mode) {
                EXPECT_EQ(followed.st_mode & 07777, appearing.mode);
                EXPECT_EQ(followed.st_uid, appearing.owner);
            }
        }
        for (const auto& [node, what] : snapshot(QString::fromStdString(folder))) {
            EXPECT_NE(node.front(), '.') << "left beside: " << node;
        }
    }

    testsupport::ReachableFolder reachable;
    std::string folder;
};

// A name made while the new file is being named.
class ANameMadeWhileTheNewFileIsNamed : public RaceTest,
                                        public ::testing::WithParamInterface<std::tuple<Writer, NamingRoad, Appearing>> {};

TEST_P(ANameMadeWhileTheNewFileIsNamed, IsWrittenAsAnExistingFileOrRefused)
{
    if (const std::string why = whyNoOtherProgram(); !why.empty())
        GTEST_SKIP() << why;
    const auto& [writer, road, appearing] = GetParam();
    const ForcedRoad forced(road);
    saveDuringRace(writer, appearing, false);
}

INSTANTIATE_TEST_SUITE_P(FileWriter, ANameMadeWhileTheNewFileIsNamed,
                         ::testing::Combine(::testing::ValuesIn(kWriters), ::testing::ValuesIn(kNamingRoads), ::testing::ValuesIn(kAppearing)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name + std::get<2>(info.param).name;
                         });

// The same in a folder that only grows, where a new file is made unnamed and named
// when whole (linked through /proc, or by its descriptor).
class ANameMadeInAFolderThatOnlyGrows : public RaceTest,
                                        public ::testing::WithParamInterface<std::tuple<Writer, NamingRoad, Appearing>> {};

TEST_P(ANameMadeInAFolderThatOnlyGrows, IsWrittenAsAnExistingFileOrRefused)
{
    const auto& [writer, road, appearing] = GetParam();
    if (!setOnlyGrows(folder, true))
        GTEST_SKIP() << "no folder here can be made to only grow: " << std::strerror(errno);
    const ForcedRoad forced(road);
    saveDuringRace(writer, appearing, false);
}

INSTANTIATE_TEST_SUITE_P(FileWriter, ANameMadeInAFolderThatOnlyGrows,
                         ::testing::Combine(::testing::ValuesIn(kWriters), ::testing::ValuesIn(kNamingRoads, kNamingRoads + 2),
                                            ::testing::ValuesIn(kAppearing)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name + std::get<2>(info.param).name;
                         });

// An existing file taken away, and something else made at its name, before the new
// file takes its place (the rename), or while the file is written itself (it has a
// second name; the race runs at its lock). Taken away and nothing made: a new file.
const Appearing kNothing{"Nothing", 0, [](const std::string&, const std::string&) { return true; }, std::nullopt};

class AFileReplacedBeforeTheSave : public RaceTest, public ::testing::WithParamInterface<std::tuple<Writer, bool, Appearing>> {};

TEST_P(AFileReplacedBeforeTheSave, IsNotTakenForTheFileSaved)
{
    if (const std::string why = whyNoOtherProgram(); !why.empty())
        GTEST_SKIP() << why;
    const auto& [writer, secondName, appearing] = GetParam();
    const std::string file = folder + "/" + nameOf(writer);
    ASSERT_TRUE(makeOld(file, 0644));
    if (secondName) {
        ASSERT_EQ(::link(file.c_str(), (folder + "/g").c_str()), 0);
    }
    saveDuringRace(writer, appearing, secondName, [&] { return ::unlink(file.c_str()) == 0; });
    if (secondName && appearing.error) {
        EXPECT_EQ(readAll(folder + "/g").rfind(writer.starts.toStdString(), 0), 0u) << "the file checked was written";
    }
}

const Appearing kAppearingOrNothing[] = {kAppearing[0], kAppearing[1], kAppearing[2], kAppearing[3], kNothing};

INSTANTIATE_TEST_SUITE_P(FileWriter, AFileReplacedBeforeTheSave,
                         ::testing::Combine(::testing::ValuesIn(kWriters), ::testing::Bool(), ::testing::ValuesIn(kAppearingOrNothing)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "WrittenItself" : "Replaced") +
                                    std::get<2>(info.param).name;
                         });

// Another program acts twice on an existing file's name: it puts a file of its own
// there (X) just before the save swaps its new file in, and, between that swap and the
// swap that puts X back, takes the name away or puts another file (Z) or a link there.
// Nothing of the other program's is left under a hidden name: X goes back to the name
// and the save meets it as `cat` would; a Z that cannot go back too is kept beside the
// name where a user sees it, and the save says so (70).
struct BetweenTheSwaps {
    const char* name;
    // Acts on the name, which holds the saving file; `other` is a free name beside it.
    bool (*act)(const std::string& at, const std::string& other);
    bool keptBeside; // what it put there is kept beside the name, the save answers 70
};

constexpr char kTheirs[] = "THEIRS\n";

const BetweenTheSwaps kBetweenTheSwaps[] = {
    {"TakesTheNameAway", [](const std::string& at, const std::string&) { return ::unlink(at.c_str()) == 0; }, false},
    {"PutsAFileThere",
     [](const std::string& at, const std::string& other) {
         const int fd = ::open(other.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
         const bool written = fd >= 0 && ::write(fd, kTheirs, sizeof kTheirs - 1) == ssize_t(sizeof kTheirs - 1);
         if (fd >= 0)
             ::close(fd);
         return written && ::rename(other.c_str(), at.c_str()) == 0;
     },
     true},
    {"PutsALinkThere",
     [](const std::string& at, const std::string& other) {
         return ::symlink("elsewhere", other.c_str()) == 0 && ::rename(other.c_str(), at.c_str()) == 0;
     },
     true},
};

void PrintTo(const BetweenTheSwaps& act, std::ostream* os)
{
    *os << act.name;
}

class AnotherProgramBetweenTheSwaps : public RaceTest, public ::testing::WithParamInterface<std::tuple<Writer, bool, BetweenTheSwaps>> {};

TEST_P(AnotherProgramBetweenTheSwaps, LeavesNothingOfItsUnderAHiddenName)
{
    if (const std::string why = whyNoOtherProgram(); !why.empty())
        GTEST_SKIP() << why;
    // Named apart, not bound: a lambda below uses them.
    const auto& writer = std::get<0>(GetParam());
    const bool asAnotherUser = std::get<1>(GetParam());
    const auto& act = std::get<2>(GetParam());
    const uid_t by = asAnotherUser ? kNobody : 0;
    const std::string name = nameOf(writer);
    const std::string file = folder + "/" + name;
    ASSERT_TRUE(makeOld(file, 0644));
    std::optional<int> error;
    {
        const ArmedRace armed(name, race_shims::At::Name,
                              {[&] {
                                   inAnotherProcess(by, [&] { return ::unlink(file.c_str()) == 0 && makeOld(file, 0600); });
                               },
                               [&] {
                                   inAnotherProcess(by, [&] { return act.act(file, folder + "/other"); });
                               }});
        error = save(writer, QString::fromStdString(file));
        EXPECT_TRUE(ArmedRace::ran()) << "the races never ran";
    }
    std::string keptAs;
    for (const auto& [node, what] : snapshot(QString::fromStdString(folder))) {
        EXPECT_NE(node.front(), '.') << "left under a hidden name: " << node;
        if (node != name)
            keptAs = node;
    }
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, by) << "the file at the name is the other program's";
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    if (act.keptBeside) {
        EXPECT_EQ(error, 70) << boxText();
        EXPECT_EQ(digest(readAll(file)), digest(kOld)) << "the file it found went back to the name";
        ASSERT_EQ(keptAs.rfind(name + "~", 0), 0u) << "what it put there is kept beside, where a user sees it: " << keptAs;
        EXPECT_NE(toldOf().find(keptAs), std::string::npos) << "the save says where: " << toldOf();
        struct stat kept {};
        ASSERT_EQ(::lstat((folder + "/" + keptAs).c_str(), &kept), 0);
        EXPECT_EQ(kept.st_uid, by);
    } else {
        EXPECT_EQ(error, std::nullopt) << boxText();
        EXPECT_EQ(readAll(file).rfind(writer.starts.toStdString(), 0), 0u) << "the name holds the saved content";
        EXPECT_EQ(keptAs, "");
    }
}

INSTANTIATE_TEST_SUITE_P(FileWriter, AnotherProgramBetweenTheSwaps,
                         ::testing::Combine(::testing::ValuesIn(kWriters), ::testing::Bool(), ::testing::ValuesIn(kBetweenTheSwaps)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "AsAnotherUser" : "AsRoot") +
                                    std::get<2>(info.param).name;
                         });

// Where the system makes unnamed files but a policy lets no file be linked, a new file
// is still saved, under its name and whole, with nothing left beside: the unnamed file,
// which cannot be named, is copied into one with a hidden name that is then renamed.
class WhereLinksAreDenied : public RaceTest, public ::testing::WithParamInterface<Writer> {};

TEST_P(WhereLinksAreDenied, ANewFileIsSaved)
{
    const Writer& writer = GetParam();
    const std::string file = folder + "/" + nameOf(writer);
    race_shims::linksDenied = true;
    const std::optional<int> error = save(writer, QString::fromStdString(file));
    race_shims::linksDenied = false;

    EXPECT_EQ(error, std::nullopt) << boxText();
    EXPECT_EQ(readAll(file).rfind(writer.starts.toStdString(), 0), 0u) << "the name holds the saved content";
    EXPECT_EQ(snapshot(QString::fromStdString(folder)).size(), 1u) << "nothing left beside";
}

INSTANTIATE_TEST_SUITE_P(FileWriter, WhereLinksAreDenied, ::testing::ValuesIn(kWriters), testsupport::ParamName());

// A file system that cannot swap two names (refused here as such file systems refuse
// it). An existing file of one name is replaced by a plain rename after a look at the
// name, so that a crash leaves the old file or the new one; what another program put at
// the name before the look (here a file of another user, with another mode, put there
// while the save takes its locks) is not replaced but met as `cat` meets it. A file the
// path reaches through a link is replaced so too, in the folder it lies in, and the link
// stays.
class WithoutTheSwap : public RaceTest, public ::testing::WithParamInterface<Writer> {
protected:
    struct Refused {
        Refused() { race_shims::swapRefused = true; }
        ~Refused() { race_shims::swapRefused = false; }
    };
};

TEST_P(WithoutTheSwap, AFileOfOneNameIsReplacedAfterALook)
{
    if (const std::string why = whyNoOtherProgram(); !why.empty())
        GTEST_SKIP() << why;
    const Writer& writer = GetParam();
    const std::string name = nameOf(writer);
    const std::string file = folder + "/" + name;
    ASSERT_TRUE(makeOld(file, 0600));
    const Refused refused;
    std::optional<int> error;
    {
        SCOPED_TRACE("another user's file put at the name before the look");
        const Appearing& theirs = kAppearing[2];
        const ArmedRace armed(name, true, [&] {
            inAnotherProcess(theirs.by, [&] { return ::unlink(file.c_str()) == 0 && theirs.make(file, ""); });
        });
        error = save(writer, QString::fromStdString(file));
        EXPECT_TRUE(ArmedRace::ran()) << "the race never ran";
        check(writer, theirs, file, "", error, std::nullopt);
    }
    SCOPED_TRACE("nothing put there");
    struct stat before {}, after {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    EXPECT_EQ(save(writer, QString::fromStdString(file)), std::nullopt) << boxText();
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "a new file took the name";
    EXPECT_EQ(readAll(file).rfind(writer.starts.toStdString(), 0), 0u);
    EXPECT_EQ(snapshot(QString::fromStdString(folder)).size(), 1u) << "nothing left beside";
}

TEST_P(WithoutTheSwap, AFileReachedThroughALinkIsReplacedAfterALookInItsOwnFolder)
{
    if (const std::string why = whyNoOtherProgram(); !why.empty())
        GTEST_SKIP() << why;
    const Writer& writer = GetParam();
    const std::string real = folder + "/real";
    ASSERT_EQ(::mkdir(real.c_str(), 0755), 0);
    const std::string file = real + "/" + nameOf(writer);
    const std::string link = folder + "/link" + writer.extension;
    ASSERT_TRUE(makeOld(file, 0600));
    ASSERT_EQ(::symlink(("real/" + nameOf(writer)).c_str(), link.c_str()), 0);
    struct stat before {}, after {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    const Refused refused;

    EXPECT_EQ(save(writer, QString::fromStdString(link)), std::nullopt) << boxText();

    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "a new file took the name";
    EXPECT_EQ(after.st_mode & 07777, 0600u);
    EXPECT_EQ(readAll(file).rfind(writer.starts.toStdString(), 0), 0u);
    const Snapshot nodes = snapshot(QString::fromStdString(folder));
    EXPECT_EQ(nodes.size(), 3u) << "nothing left beside";
    EXPECT_EQ(nodes.at("link" + std::string(writer.extension)), "Lreal/" + nameOf(writer)) << "the link stays";
}

INSTANTIATE_TEST_SUITE_P(FileWriter, WithoutTheSwap, ::testing::ValuesIn(kWriters), testsupport::ParamName());

// A save on a nearly full disk (no room for a copy beside the file, room for the new
// content in its place) whose name is given another file while it writes the old one
// itself: it tries again with the content it kept, finds no room for that either beside
// the other file, and writes that file itself, as `cp` would. The old file stays open
// elsewhere, so that its room is not the disk's again.
TEST(ASaveTriedAgainOnANearlyFullDisk, WritesTheFileAtTheNameItself)
{
    QTemporaryDir dir;
    const std::string disk = dir.filePath(QStringLiteral("disk")).toStdString();
    if (const std::string why = mountSmallDisk(disk, "size=8m"); !why.empty())
        GTEST_SKIP() << why;
    const Unmount unmount{disk};
    constexpr off_t kM = off_t(1) << 20;
    const std::string file = disk + "/f.txt", other = disk + "/other.txt";
    const auto fill = [](const std::string& name, off_t size) {
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        const bool made = fd >= 0 && ::ftruncate(fd, size) == 0 && ::fallocate(fd, 0, 0, size) == 0;
        ::close(fd);
        return made;
    };
    ASSERT_TRUE(fill(file, kM));
    ASSERT_TRUE(fill(other, 3 * kM / 2));
    const int filler = ::open((disk + "/filler").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    leaveFree(filler, 3 * kM / 2);
    const int held = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    ASSERT_EQ(::stat(other.c_str(), &st), 0);

    int error = -1;
    {
        const ArmedRace armed("f.txt", true, [&] { ::rename(other.c_str(), file.c_str()); });
        error = writeContent(file, 2 * kM);
        EXPECT_TRUE(ArmedRace::ran()) << "the race never ran";
    }
    ::close(held);
    ::close(filler);

    EXPECT_EQ(error, 0);
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, st.st_ino) << "the file at the name was written itself";
    EXPECT_TRUE(readAll(file) == std::string(std::size_t(2 * kM), 'n')) << "the new content whole";
}

} // namespace
} // namespace file_writer_test::file_races
