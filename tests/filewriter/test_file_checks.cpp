// A save that is killed leaves nothing beside the file where the system can make a file
// without a name; without /proc the writers still write what the system lets them.
#include "FolderSnapshot.h"
#include "Writers.h"

#include "support/AsUser.h"
#include "support/ScopedPlatform.h"

#include "platform/files/WholeFile.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>

namespace file_writer_test::file_checks {
namespace {

// A save killed while it writes leaves the file as it was and nothing beside it, on
// each road: a new file, a file replaced, a file written itself (it has a second name).
enum class Target { New, Replaced, WrittenItself };

// Lays out the target in the folder, kills a save halfway through its content, and
// checks that the folder is as it was.
void killASaveOf(const QString& folder, Target target)
{
    const std::string file = folder.toStdString() + "/f.txt";
    if (target != Target::New) {
        ASSERT_TRUE(makeOld(file, 0644));
    }
    if (target == Target::WrittenItself) {
        ASSERT_EQ(::link(file.c_str(), (folder.toStdString() + "/g.txt").c_str()), 0);
    }
    const Snapshot before = snapshot(folder);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The save stops for good halfway through its content, and says so.
        platform::writeWholeFile(QString::fromStdString(file), [&](QIODevice& out) {
            const QByteArray half(1 << 20, 'x');
            out.write(half);
            [[maybe_unused]] const ssize_t n = ::write(ready[1], "w", 1);
            for (;;)
                ::pause();
            return false;
        });
        ::_exit(1);
    }
    ::close(ready[1]);
    char mark = 0;
    EXPECT_EQ(::read(ready[0], &mark, 1), 1);
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(snapshot(folder), before);
}

class AKilledSave : public ::testing::TestWithParam<Target> {
protected:
    QTemporaryDir dir;
};

TEST_P(AKilledSave, LeavesNothingBeside)
{
    killASaveOf(dir.path(), GetParam());
}

const char* nameOf(Target target)
{
    return target == Target::New ? "NewFile" : target == Target::Replaced ? "Replaced" : "WrittenItself";
}

void PrintTo(Target target, std::ostream* os)
{
    *os << nameOf(target);
}

INSTANTIATE_TEST_SUITE_P(FileWriter, AKilledSave, ::testing::Values(Target::New, Target::Replaced, Target::WrittenItself),
                         [](const auto& info) { return std::string(nameOf(info.param)); });

// In this process: runs the test again in a child that takes /proc away, checks how it
// ended, and answers false. In that child: answers true once /proc is gone.
bool runsWithoutProc()
{
    if (!testsupport::inRerunChild()) {
        const testsupport::UserRunResult run = testsupport::rerunWithEnvironment(childWithoutProc());
        EXPECT_TRUE(run.started) << run.output;
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return false;
    }
    const std::string left = leaveProc();
    EXPECT_EQ(left, "");
    return left.empty();
}

// Without /proc (a container, a chroot) the writers write as the system writes, in a
// folder that only grows too (a new file is made there, as `touch` makes it): a new
// file made, an existing one written, a file that appeared meanwhile at the name written
// as an existing one, and nothing beside.
TEST(WithoutProc, FilesAreWrittenAsTheSystemWritesThem)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can take /proc away";
    if (!runsWithoutProc())
        return;
    QTemporaryDir dir;
    for (const bool grows : {false, true}) {
        SCOPED_TRACE(grows ? "a folder that only grows" : "a folder");
        const std::string folder = dir.filePath(QString::number(grows)).toStdString();
        ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
        ASSERT_TRUE(makeOld(folder + "/old.txt", 0644));
        struct Grows {
            const std::string& folder;
            ~Grows() { setOnlyGrows(folder, false); }
        } clearing{folder};
        if (grows && !setOnlyGrows(folder, true))
            GTEST_SKIP() << "no folder here can be made to only grow: " << std::strerror(errno);

        for (const char* name : {"/new.txt", "/old.txt", "/appeared.txt"}) {
            SCOPED_TRACE(name);
            const std::string file = folder + name;
            const bool appears = std::string(name) == "/appeared.txt";
            EXPECT_EQ(testsupport::errorNumber([&] {
                          platform::writeWholeFile(QString::fromStdString(file), [&](QIODevice& out) {
                              if (appears) {
                                  EXPECT_TRUE(makeOld(file, 0644));
                              }
                              return out.write("NEW", 3) == 3;
                          });
                      }),
                      0);
            EXPECT_EQ(readAll(file), "NEW");
        }
        EXPECT_EQ(snapshot(QString::fromStdString(folder)).size(), 3u) << "nothing left beside";
    }
}

// Without /proc, root still makes and names files without a name (by their
// descriptor): a killed save of a new file or of a file replaced leaves nothing beside.
TEST(WithoutProc, AKilledSaveOfRootLeavesNothingBeside)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can take /proc away";
    if (!runsWithoutProc())
        return;
    for (const Target target : {Target::New, Target::Replaced}) {
        SCOPED_TRACE(target == Target::New ? "a new file" : "a file replaced");
        QTemporaryDir dir;
        killASaveOf(dir.path(), target);
    }
}

} // namespace
} // namespace file_writer_test::file_checks
