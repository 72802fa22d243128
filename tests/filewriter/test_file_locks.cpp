// Another program holds a lock on a file that a writer saves over: a shared flock, as a
// backup tool or `flock -s` takes, or a shared lock on a range as fcntl takes it. One
// rule holds on every road, whether the file has one name (a new file takes its place)
// or two (it is written itself): the writer does not wait for the lock without bound; a
// lock held long is waited for a short while, then the save reports 70 and leaves the
// file whole and in its place; a lock let go within that while is waited for, and the
// file saved.
#include "FolderSnapshot.h"
#include "Writers.h"

#include "support/Waits.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <tuple>

namespace file_writer_test::file_locks {
namespace {

// A child process holds a shared lock on the file, as another program would: a flock,
// or an fcntl lock; the file has a second name or not.
class ALockOfAnotherProgram : public WriterTest, public ::testing::WithParamInterface<std::tuple<Writer, bool, bool>> {
protected:
    // A child process holding a shared lock on the file for `seconds`; gone with this.
    struct Holder {
        pid_t pid = -1;
        ~Holder()
        {
            if (pid > 0) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
            }
        }
    };

    void hold(Holder& holder, const std::string& file, double seconds)
    {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        holder.pid = ::fork();
        ASSERT_GE(holder.pid, 0);
        if (holder.pid == 0) {
            ::close(ready[0]);
            const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
            struct flock range {};
            range.l_type = F_RDLCK;
            range.l_whence = SEEK_SET;
            if (fd < 0 || (byFcntl() ? ::fcntl(fd, F_SETLK, &range) : ::flock(fd, LOCK_SH)) != 0)
                ::_exit(2);
            [[maybe_unused]] const ssize_t n = ::write(ready[1], "l", 1);
            const struct timespec rest = {time_t(seconds), long((seconds - double(time_t(seconds))) * 1e9)};
            ::nanosleep(&rest, nullptr);
            ::_exit(0);
        }
        ::close(ready[1]);
        char mark = 0;
        ASSERT_EQ(::read(ready[0], &mark, 1), 1) << "the other program took no lock";
        ::close(ready[0]);
    }

    const Writer& writer() const { return std::get<0>(GetParam()); }
    bool secondName() const { return std::get<1>(GetParam()); }
    bool byFcntl() const { return std::get<2>(GetParam()); }
    std::string file() const { return path(QStringLiteral("f")).toStdString() + writer().extension; }

    // The old file, with a second name where the case asks for one.
    void makeTheFile(const std::string& file)
    {
        ASSERT_TRUE(makeOld(file, 0644));
        if (secondName()) {
            ASSERT_EQ(::link(file.c_str(), path(QStringLiteral("g")).toStdString().c_str()), 0);
        }
    }
};

TEST_P(ALockOfAnotherProgram, HeldLongIsNotWaitedFor)
{
    const std::string file = this->file();
    makeTheFile(file);
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    // The other program holds the lock until it is stopped (at the end of the test),
    // or for as long as a hang takes: the save must give up while it still holds it.
    Holder holder;
    hold(holder, file, std::chrono::duration<double>(testsupport::kHangGuard).count());

    const std::optional<int> error = save(writer(), QString::fromStdString(file));

    EXPECT_EQ(::waitpid(holder.pid, nullptr, WNOHANG), 0) << "the save waited for the other program's lock";
    EXPECT_EQ(error, 70) << (error ? "the save reported another failure: " + boxText()
                                   : std::string("the save wrote over the file while another program held its lock"));
    EXPECT_EQ(digest(readAll(file)), digest(kOld)) << "the file does not stay whole (its length and hash, then the old ones')";
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file locked stays at its name";
}

TEST_P(ALockOfAnotherProgram, LetGoSoonIsWaitedFor)
{
    const std::string file = this->file();
    makeTheFile(file);
    Holder holder;
    hold(holder, file, 0.3);

    EXPECT_EQ(save(writer(), QString::fromStdString(file)), std::nullopt)
        << "the save gave up on a lock let go within the wait: " << boxText();
    EXPECT_EQ(readAll(file).rfind(writer().starts.toStdString(), 0), 0u) << "the name does not hold the saved content";
}

INSTANTIATE_TEST_SUITE_P(FileWriter, ALockOfAnotherProgram,
                         ::testing::Combine(::testing::ValuesIn(kWriters), ::testing::Bool(), ::testing::Bool()), [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "TwoNames" : "OneName") +
                                    (std::get<2>(info.param) ? "Fcntl" : "Flock");
                         });

} // namespace
} // namespace file_writer_test::file_locks
