#include "support/AsUser.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testsupport {
namespace {

constexpr char kChildMark[] = "ORVANE_TEST_USER_CHILD";
constexpr char kRerunMark[] = "ORVANE_TEST_RERUN_CHILD";
// The word a child's reachable folders carry in their names, given by its parent, which
// finds by it what the child left behind.
constexpr char kFoldersMark[] = "ORVANE_TEST_CHILD_FOLDERS";
constexpr char kTemporaryFolder[] = "/tmp";

// A fresh folder in the system's temporary folder, which every user can reach. In a
// child its name carries the word its parent gave it.
QString reachableTemplate(const char* name)
{
    const char* child = std::getenv(kFoldersMark);
    return QStringLiteral("%1/orvane-%2%3-XXXXXX")
        .arg(QLatin1String(kTemporaryFolder), child && *child ? QString::fromLocal8Bit(child) + QLatin1Char('-') : QString(),
             QLatin1String(name));
}

// The word for the next child's folders: this process' id and a count, so that no two
// children of any test program share it.
std::string nextChildFoldersWord()
{
    static int children = 0;
    return "child" + std::to_string(::getpid()) + "." + std::to_string(++children);
}

// Fails the current test for each folder a child left in the temporary folder, and
// removes them: a child ended by a crash or by _exit runs no destructor, and one that
// ran as another user leaves what it made where this process' cleanup does not look.
void removeWhatTheChildLeft(const std::string& word)
{
    const std::string head = "orvane-" + word + "-";
    std::error_code error;
    std::vector<std::filesystem::path> left;
    for (const auto& entry : std::filesystem::directory_iterator(kTemporaryFolder, error))
        if (entry.path().filename().string().rfind(head, 0) == 0)
            left.push_back(entry.path());
    for (const std::filesystem::path& folder : left) {
        ADD_FAILURE() << "the child left " << folder.string() << " behind";
        std::filesystem::remove_all(folder, error);
    }
}

bool startsWith(const std::string& text, const char* head)
{
    return text.rfind(head, 0) == 0;
}

// The shared objects this process loaded from outside the system's folders: the
// control's library, and whatever else the build tree holds.
std::vector<std::string> ownLibraries()
{
    std::vector<std::string> found;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            const std::string name = info->dlpi_name ? info->dlpi_name : "";
            if (startsWith(name, "/") && !startsWith(name, "/usr/") && !startsWith(name, "/lib"))
                static_cast<std::vector<std::string>*>(data)->push_back(name);
            return 0;
        },
        &found);
    return found;
}

// Copies the file (a link's target, under the link's name) into the folder.
bool copyInto(const std::string& file, const QString& folder)
{
    const QString from = QString::fromStdString(file);
    return QFile::copy(from, folder + QLatin1Char('/') + QFileInfo(from).fileName());
}

UserRunResult notStarted(std::string why)
{
    UserRunResult result;
    result.output = std::move(why);
    return result;
}

void writeText(int fd, const char* text)
{
    [[maybe_unused]] const ssize_t n = ::write(fd, text, std::strlen(text));
}

// Runs the current test again in `exe` (this program or a copy of it) with the
// parent's environment changed by `own`, as `user` when given (else as this process'
// user), in `workdir` when given, and waits for it to end.
UserRunResult runTestAgain(const std::string& exe, const std::vector<std::pair<std::string, std::string>>& own, const UserRun* user,
                           const std::string& workdir)
{
    // Everything the child needs is made before the fork: after it only system calls.
    UserRunResult result;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!test) {
        result.output = "no test is running";
        return result;
    }
    std::vector<std::string> args = {exe,
                                     std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name(),
                                     "--gtest_color=no"};
    // The parent's environment, but for the variables in `own`, for another user the
    // runtime folder, which belongs to root, and GoogleTest's shard of the parent's run
    // (a ctest entry may run one shard of a program): the child runs its one test
    // whatever shard the parent is, where it would otherwise find it in another shard
    // and run nothing.
    const auto replaced = [&own, user](const std::string& entry) {
        const std::string name = entry.substr(0, entry.find('='));
        return (user && name == "XDG_RUNTIME_DIR") || name == "GTEST_TOTAL_SHARDS" || name == "GTEST_SHARD_INDEX" ||
               name == "GTEST_SHARD_STATUS_FILE" ||
               std::any_of(own.begin(), own.end(), [&](const auto& variable) { return variable.first == name; });
    };
    // The word of the child's folders is its own, never its parent's.
    const std::string foldersWord = nextChildFoldersWord();
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (!replaced(*e) && std::string(*e).rfind(std::string(kFoldersMark) + "=", 0) != 0)
            env.push_back(*e);
    for (const auto& [name, value] : own)
        env.push_back(name + "=" + value);
    env.push_back(std::string(kFoldersMark) + "=" + foldersWord);
    std::vector<char*> argv, envp;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        result.output = "no pipe";
        return result;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(out[0]);
        ::close(out[1]);
        result.output = "no fork";
        return result;
    }
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(out[1], STDERR_FILENO);
        // Raw calls: the child has one thread, and these change only the calling one.
        if (user && (::syscall(SYS_setgroups, user->groups.size(), user->groups.data()) != 0 ||
                     ::syscall(SYS_setresgid, user->gid, user->gid, user->gid) != 0 ||
                     ::syscall(SYS_setresuid, user->uid, user->uid, user->uid) != 0)) {
            writeText(STDERR_FILENO, "could not give up root\n");
            ::_exit(126);
        }
        if (!workdir.empty() && ::chdir(workdir.c_str()) != 0)
            ::_exit(126);
        ::execve(exe.c_str(), argv.data(), envp.data());
        writeText(STDERR_FILENO, "could not start the program again: ");
        writeText(STDERR_FILENO, std::strerror(errno));
        ::_exit(127);
    }
    ::close(out[1]);
    result.started = true;

    // The child's output until it closes. No time limit of its own: a child's run takes
    // as long as the machine's load makes it (minutes for a scaled demonstration on a
    // busy machine). ctest's timeout of the entry guards a hang; the child shares its
    // parent's process group, and ctest stops the whole group.
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        result.output.append(buffer, std::size_t(n));
    }
    ::close(out[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    } else {
        result.output += "\n[the child ended by signal " + std::to_string(WTERMSIG(status)) + "]\n";
    }
    removeWhatTheChildLeft(foldersWord);
    return result;
}

} // namespace

bool inUserChild()
{
    return std::getenv(kChildMark) != nullptr;
}

bool inRerunChild()
{
    return std::getenv(kRerunMark) != nullptr;
}

bool canRunAsAnotherUser()
{
    return ::geteuid() == 0;
}

UserRunResult rerunAsUser(const UserRun& run)
{
    // The program and its own libraries, in a folder that root owns.
    QTemporaryDir programDir(reachableTemplate("as-user"));
    QTemporaryDir home(reachableTemplate("home"));
    const QString program = QCoreApplication::applicationFilePath();
    if (!programDir.isValid() || !home.isValid() || !copyInto(program.toStdString(), programDir.path()))
        return notStarted("the program could not be copied");
    for (const std::string& library : ownLibraries())
        if (!copyInto(library, programDir.path()))
            return notStarted("could not copy " + library);
    const std::string folder = programDir.path().toStdString();
    const std::string homeFolder = home.path().toStdString();
    if (::chmod(folder.c_str(), mode_t(run.programFolderMode)) != 0 ||
        ::chown(homeFolder.c_str(), run.uid, run.gid) != 0)
        return notStarted(std::string("could not prepare the child's folders: ") + std::strerror(errno));

    // The parent's environment, but for the variables set anew here and the runtime
    // folder, which belongs to root.
    const char* libraryPath = std::getenv("LD_LIBRARY_PATH");
    std::vector<std::pair<std::string, std::string>> own = {
        {"HOME", homeFolder},
        {"TMPDIR", homeFolder},
        {"LD_LIBRARY_PATH", folder + (libraryPath && *libraryPath ? std::string(":") + libraryPath : "")},
        {kChildMark, "1"}};
    own.insert(own.end(), run.env.begin(), run.env.end());
    return runTestAgain(folder + "/" + QFileInfo(program).fileName().toStdString(), own, &run, homeFolder);
}

UserRunResult rerunWithEnvironment(const std::vector<std::pair<std::string, std::string>>& env)
{
    std::vector<std::pair<std::string, std::string>> own = {{kRerunMark, "1"}};
    own.insert(own.end(), env.begin(), env.end());
    return runTestAgain(QCoreApplication::applicationFilePath().toStdString(), own, nullptr, std::string());
}

ReachableFolder::ReachableFolder() : m_dir(reachableTemplate("shared"))
{
    if (m_dir.isValid())
        ::chmod(QFile::encodeName(m_dir.path()).constData(), 0755);
}

} // namespace testsupport
