// Every way of writing a file (appending a line, holding a file open for lines,
// making it empty, writing it whole) goes through the same checks and tells the same
// path's trouble with the same error number, as the system answers it: a link into a
// missing folder leads nowhere, as a missing folder does; a folder is not a file, nor is
// a FIFO, which is refused at once, never waited on for a reader; a file without any
// write bit is refused for every user, root included, and so is a name in a folder
// without any write bit (the system's own, /proc/self/fdinfo); a disk without a file
// slot left is full.
#include "FolderSnapshot.h"
#include "Writers.h"

#include "support/ParamName.h"
#include "support/ScopedPlatform.h"
#include "support/Waits.h"

#include "platform/files/TextFile.h"
#include "platform/files/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>
#include <utility>

namespace file_writer_test::file_errors {
namespace {

struct Way {
    const char* name;
    void (*write)(const QString& path);
};

const Way kWays[] = {
    {"AppendLine", [](const QString& path) { platform::appendLine(path, QStringLiteral("line")); }},
    {"LineAppender", [](const QString& path) { platform::LineAppender(path).append(QStringLiteral("line")); }},
    {"TouchAppend", [](const QString& path) { platform::touchAppend(path); }},
    {"WriteWholeFile", [](const QString& path) { platform::writeWholeFile(path, [](QIODevice& out) { return out.write("x", 1) == 1; }); }},
};

void PrintTo(const Way& way, std::ostream* os)
{
    *os << way.name;
}

struct Trouble {
    const char* name;
    // Lays the case out in the folder and gives the path to write.
    std::string (*lay)(const std::string& folder);
    int error;
};

const Trouble kTroubles[] = {
    {"LinkIntoAMissingFolder",
     [](const std::string& folder) {
         EXPECT_EQ(::symlink((folder + "/none/f.log").c_str(), (folder + "/link.log").c_str()), 0);
         return folder + "/link.log";
     },
     76},
    {"MissingFolder", [](const std::string& folder) { return folder + "/none/f.log"; }, 76},
    {"AFolder",
     [](const std::string& folder) {
         EXPECT_EQ(::mkdir((folder + "/sub").c_str(), 0755), 0);
         return folder + "/sub";
     },
     75},
    {"AFifoWithNoReader",
     [](const std::string& folder) {
         EXPECT_EQ(::mkfifo((folder + "/fifo.log").c_str(), 0666), 0);
         return folder + "/fifo.log";
     },
     75},
    {"AFileWithoutAnyWriteBit",
     [](const std::string& folder) {
         EXPECT_TRUE(makeOld(folder + "/locked.log", 0444));
         return folder + "/locked.log";
     },
     70},
    {"ANameInAFolderWithoutAnyWriteBit", [](const std::string&) { return std::string("/proc/self/fdinfo/x"); }, 70},
};

void PrintTo(const Trouble& trouble, std::ostream* os)
{
    *os << trouble.name;
}

class WaysOfWriting : public ::testing::TestWithParam<std::tuple<Way, Trouble>> {
protected:
    QTemporaryDir dir;
};

// Opens a FIFO at the path for reading when a write has waited on it for as long as a
// hang takes (kHangGuard), so that a way of writing that waits for a reader ends, and tells it.
class FifoWatch {
public:
    explicit FifoWatch(std::string path)
        : m_path(std::move(path)), m_watch([this] {
              std::unique_lock<std::mutex> lock(m_guard);
              if (m_woken.wait_for(lock, testsupport::kHangGuard, [this] { return m_done; }))
                  return;
              struct stat st {};
              if (::lstat(m_path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode)) {
                  m_reader = ::open(m_path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
                  waited = true;
              }
          })
    {
    }
    ~FifoWatch()
    {
        end();
        if (m_reader >= 0)
            ::close(m_reader);
    }
    void end()
    {
        {
            const std::lock_guard<std::mutex> lock(m_guard);
            m_done = true;
        }
        m_woken.notify_all();
        if (m_watch.joinable())
            m_watch.join();
    }

    bool waited = false;

private:
    std::string m_path;
    std::mutex m_guard;
    std::condition_variable m_woken;
    bool m_done = false;
    int m_reader = -1;
    std::thread m_watch;
};

TEST_P(WaysOfWriting, TellTheSamePathsTroubleAlike)
{
    const Way& way = std::get<0>(GetParam());
    const Trouble& trouble = std::get<1>(GetParam());
    const std::string path = trouble.lay(dir.path().toStdString());
    FifoWatch watch(path);
    EXPECT_EQ(testsupport::errorNumber([&] { way.write(QString::fromStdString(path)); }), trouble.error);
    watch.end();
    EXPECT_FALSE(watch.waited) << "it waited for a reader";
}

INSTANTIATE_TEST_SUITE_P(FileWriter, WaysOfWriting, ::testing::Combine(::testing::ValuesIn(kWays), ::testing::ValuesIn(kTroubles)),
                         [](const auto& info) { return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name; });

// A disk with no file slot left: a new file is refused as a full disk, by every way.
class WaysOfWritingOnAFullDisk : public ::testing::TestWithParam<Way> {
protected:
    QTemporaryDir dir;
};

TEST_P(WaysOfWritingOnAFullDisk, ReportItFull)
{
    const std::string disk = dir.filePath(QStringLiteral("slots")).toStdString();
    if (const std::string why = mountSmallDisk(disk, "size=1m,nr_inodes=4"); !why.empty())
        GTEST_SKIP() << why;
    const Unmount unmount{disk};
    for (int i = 0; makeOld(disk + "/slot" + std::to_string(i), 0644); ++i) {
    }
    EXPECT_EQ(testsupport::errorNumber([&] { GetParam().write(QString::fromStdString(disk + "/new.log")); }), 61);
}

INSTANTIATE_TEST_SUITE_P(FileWriter, WaysOfWritingOnAFullDisk, ::testing::ValuesIn(kWays), testsupport::ParamName());

// Lines appended to a file on a disk whose room runs out: the disk is reported full.
TEST(LinesOnAFullDisk, AreReportedAsAFullDisk)
{
    QTemporaryDir dir;
    const std::string disk = dir.filePath(QStringLiteral("room")).toStdString();
    if (const std::string why = mountSmallDisk(disk, "size=64k"); !why.empty())
        GTEST_SKIP() << why;
    const Unmount unmount{disk};
    platform::LineAppender lines(QString::fromStdString(disk + "/f.log"));
    const QString line(1000, QLatin1Char('x'));
    int error = 0;
    for (int i = 0; i < 1000 && !error; ++i)
        error = testsupport::errorNumber([&] { lines.append(line); });
    EXPECT_EQ(error, 61);
}

// A line that does not fit whole on a full disk, appended to a log that ends 3 bytes
// short of a block's end: the disk is reported full and the log stays as it was, with
// no part of the line; once there is room, the next line starts a line of its own.
class ALineOnAFullDisk : public ::testing::TestWithParam<Way> {
protected:
    QTemporaryDir dir;
};

TEST_P(ALineOnAFullDisk, LeavesTheLogAsItWas)
{
    const std::string disk = dir.filePath(QStringLiteral("room")).toStdString();
    if (const std::string why = mountSmallDisk(disk, "size=64k"); !why.empty())
        GTEST_SKIP() << why;
    const Unmount unmount{disk};
    const std::string log = disk + "/f.log";
    const std::string old = std::string(4091, 'o') + "\r\n";
    {
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        ASSERT_EQ(::write(fd, old.data(), old.size()), ssize_t(old.size()));
        ::close(fd);
        const std::string block(4096, 'f');
        const int filler = ::open((disk + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        while (::write(filler, block.data(), block.size()) > 0) {
        }
        ::close(filler);
    }

    EXPECT_EQ(testsupport::errorNumber([&] { GetParam().write(QString::fromStdString(log)); }), 61);
    EXPECT_EQ(readAll(log), old) << "no part of the line";

    ::unlink((disk + "/filler").c_str());
    EXPECT_EQ(testsupport::errorNumber([&] { GetParam().write(QString::fromStdString(log)); }), 0);
    EXPECT_EQ(readAll(log), old + "line\r\n");
}

INSTANTIATE_TEST_SUITE_P(FileWriter, ALineOnAFullDisk, ::testing::Values(kWays[0], kWays[1]), testsupport::ParamName());

} // namespace
} // namespace file_writer_test::file_errors
