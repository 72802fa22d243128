#pragma once
// Saves of an existing file killed at random instants, and what each kill left: the
// name holds one of the two contents whole, or else the old one lies whole where the
// writer keeps it meanwhile ("name~XXXXXX", beside the file or in the temporary folder).

#include "FolderSnapshot.h"

#include "support/ScopedPlatform.h"

#include "platform/files/WholeFile.h"

#include <gtest/gtest.h>

#include <QString>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace file_writer_test {

// A fixture on a disk (Base), with a temporary folder of the test's own (on another
// disk), where the writer may keep an old content while it saves.
template <class Base>
class WithATemporaryFolder : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        const char* was = std::getenv("TMPDIR");
        m_tmpdir = was ? std::optional<std::string>(was) : std::nullopt;
        temporary = this->path(QStringLiteral("tmp")).toStdString();
        ASSERT_EQ(::mkdir(temporary.c_str(), 0700), 0);
        ::setenv("TMPDIR", temporary.c_str(), 1);
    }
    void TearDown() override
    {
        if (m_tmpdir)
            ::setenv("TMPDIR", m_tmpdir->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
        Base::TearDown();
    }

    std::string temporary;

private:
    std::optional<std::string> m_tmpdir;
};

// Saves in turn in a child (`save` of the turn, 0, 1, 2, ...) until it is killed, after
// `wait` microseconds from its start (the `kill`th kill).
inline void killASaverAfter(long wait, const std::function<void(int)>& save, int kill)
{
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t saver = ::fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
        [[maybe_unused]] const ssize_t n = ::write(ready[1], "s", 1);
        for (int turn = 0;; ++turn)
            if (testsupport::errorNumber([&] { save(turn); }) != 0)
                ::_exit(1);
    }
    ::close(ready[1]);
    char mark = 0;
    EXPECT_EQ(::read(ready[0], &mark, 1), 1);
    ::close(ready[0]);
    const struct timespec rest = {time_t(wait / 1000000), (wait % 1000000) * 1000};
    ::nanosleep(&rest, nullptr);
    ::kill(saver, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(saver, &status, 0), saver);
    EXPECT_TRUE(WIFSIGNALED(status)) << "kill " << kill << ": the saves stopped by themselves";
}

// Where and what the saves are.
struct KilledSaves {
    std::string folder;    // the file's folder
    std::string name;      // the file's name there
    std::string temporary; // the temporary folder the writer is given (TMPDIR)
    std::string contents[2];
    std::vector<std::string> beside; // the other files a user sees in the folder
    int kills;
    // Makes the disk as the case has it again, once the user has put the old content back.
    std::function<void()> again = [] {};
};

// Saves the two contents in turn in a child, over the file holding the first, and kills
// it at random instants within the time three saves take, `kills` times. After each
// kill: the name holds a content whole, or else the other one lies whole as the file's
// name with "~" and six characters after, beside it or in the temporary folder (there
// its owner's alone), which the user then puts back; nothing else is left where a user
// sees it (hidden files are cleared). `keptOnly` counts the kills after which the old
// content was found only where it was kept.
inline void killSavesAtRandomInstants(const KilledSaves& s, int& keptOnly)
{
    keptOnly = 0;
    const std::string file = s.folder + "/" + s.name;
    const auto whole = [&s](const std::string& read) { return read == s.contents[0] || read == s.contents[1]; };
    const auto save = [&file](const std::string& content) {
        platform::writeWholeFile(QString::fromStdString(file), [&content](QIODevice& out) {
            return out.write(content.data(), qint64(content.size())) == qint64(content.size());
        });
    };
    // How long one save takes here: the kills fall within the first three.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(testsupport::errorNumber([&] { save(s.contents[1]); }), 0);
    const auto oneSave = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    ASSERT_EQ(snapshot(QString::fromStdString(s.folder)).size(), s.beside.size() + 1) << "nothing left beside";

    std::mt19937 random(20261218);
    std::uniform_int_distribution<long> instant(0, 3 * oneSave.count());
    for (int kill = 0; kill < s.kills; ++kill) {
        const long wait = instant(random);
        killASaverAfter(wait, [&](int turn) { save(s.contents[turn % 2]); }, kill);
        if (::testing::Test::HasFatalFailure())
            return;
        // What the writer keeps meanwhile, beside the file or in the temporary folder.
        std::optional<std::string> keptContent;
        for (const std::string& where : {s.folder, s.temporary})
            for (const auto& [node, what] : snapshot(QString::fromStdString(where))) {
                const std::string at = where + "/" + node;
                if (node.rfind(s.name + "~", 0) == 0) {
                    // Others may read the temporary folder: a copy kept there is its owner's alone.
                    struct stat st {};
                    EXPECT_TRUE(where == s.folder || (::stat(at.c_str(), &st) == 0 && (st.st_mode & 077) == 0))
                        << "the copy kept at " << at << " is open to others";
                    keptContent = readAll(at);
                    ::unlink(at.c_str());
                } else if (node.front() == '.') {
                    ::unlink(at.c_str());
                } else {
                    EXPECT_TRUE(where == s.folder && (node == s.name || std::count(s.beside.begin(), s.beside.end(), node) > 0))
                        << "left at " << at;
                }
            }
        const std::string read = readAll(file);
        if (whole(read))
            continue;
        ++keptOnly;
        ASSERT_TRUE(keptContent && whole(*keptContent))
            << "kill " << kill << " after " << wait << " us: the name holds " << digest(read) << ", the old content found nowhere";
        // The user puts the old content back, over the file from its start (FAT through
        // fusefat finds no cluster for a file cut and written again on a full disk).
        const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
        EXPECT_TRUE(fd >= 0 && ::write(fd, keptContent->data(), keptContent->size()) == ssize_t(keptContent->size()) &&
                    (read.size() == keptContent->size() || ::ftruncate(fd, off_t(keptContent->size())) == 0))
            << std::strerror(errno);
        if (fd >= 0)
            ::close(fd);
        ASSERT_TRUE(readAll(file) == *keptContent) << "the old content put back";
        s.again();
    }
}

} // namespace file_writer_test
