/*
 * Exercises the text-file calls against real files in a temporary folder: appending a line,
 * touching a file, and deleting without force. Each test builds its own starting state, makes the
 * call, then reads the raw bytes back, so line ends and encoding are compared exactly. Failures
 * are compared as error numbers through errorNumber, where 0 stands for a call that raised
 * nothing.
 */
#include "platform/RuntimeError.h"
#include "platform/files/TextFile.h"
#include "platform/files/WholeFile.h"

#include "support/ScopedPlatform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace text_file {

using namespace platform;
using testsupport::errorNumber;

namespace {

// A file that can't be opened gives the same empty array as an empty file, so a test that must
// tell the two apart also asks QFileInfo::exists.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE returns only from this helper: if the open fails the failure is recorded, but the
// calling test runs on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// gtest builds a new fixture for each test, so names such as log.txt never collide between tests,
// and the folder goes with the fixture.
class TextFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

} // namespace

TEST_F(TextFile, AppendCreatesTheFileAndEndsEachLineWithCrLf)
{
    const QString p = path(QStringLiteral("log.txt"));
    appendLine(p, QStringLiteral("first"));
    appendLine(p, QStringLiteral("Größe 5 µm"));
    appendLine(p, QString());
    // The literal is split after \x9f because a hex escape takes every hex digit that follows, and
    // the "e" of the word would be read as one. The null QString gives the last, bare \r\n.
    EXPECT_EQ(readAll(p), QByteArray("first\r\nGr\xc3\xb6\xc3\x9f" "e 5 \xc2\xb5m\r\n\r\n"));
}

TEST_F(TextFile, AppendKeepsWhatIsThere)
{
    const QString p = path(QStringLiteral("log.txt"));
    writeFile(p, "old\r\n");
    appendLine(p, QStringLiteral("new"));
    EXPECT_EQ(readAll(p), QByteArray("old\r\nnew\r\n"));

    touchAppend(p); // opens and closes, writes nothing
    EXPECT_EQ(readAll(p), QByteArray("old\r\nnew\r\n"));
    const QString fresh = path(QStringLiteral("fresh.log"));
    touchAppend(fresh);
    EXPECT_TRUE(QFileInfo::exists(fresh));
    EXPECT_EQ(QFileInfo(fresh).size(), 0);
}

// A log that only grows (chattr +a) takes lines as `echo line >> log` appends them,
// though no writer may write it whole.
TEST_F(TextFile, AppendToAFileThatOnlyGrows)
{
    const QString p = path(QStringLiteral("log.txt"));
    writeFile(p, "old\r\n");
    const int fd = ::open(QFile::encodeName(p).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    int flags = 0;
    // The flags are read first and the new one is added to them, so the others stay set; a failure
    // of either ioctl leaves grows false.
    const bool grows = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags |= FS_APPEND_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    // Declared before the skip, so that the descriptor is closed on that path too. The flag has to
    // come off before the fixture removes its folder, since an append-only file can't be unlinked.
    struct Clear {
        int fd;
        ~Clear()
        {
            int flags = 0;
            if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_APPEND_FL)) {
                flags &= ~FS_APPEND_FL;
                ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
            }
            ::close(fd);
        }
    } clear{fd};
    if (!grows)
        GTEST_SKIP() << "no file here can be made to only grow";

    EXPECT_EQ(errorNumber([&] { appendLine(p, QStringLiteral("new")); }), 0);
    EXPECT_EQ(readAll(p), QByteArray("old\r\nnew\r\n"));
    EXPECT_EQ(errorNumber([&] { writeWholeFile(p, [](QIODevice& out) { return out.write("x", 1) == 1; }); }), 70);
    EXPECT_EQ(readAll(p), QByteArray("old\r\nnew\r\n"));
}

TEST_F(TextFile, AppendFailures)
{
    EXPECT_EQ(errorNumber([&] { appendLine(path(QStringLiteral("missing/log.txt")), QStringLiteral("x")); }), err::PathNotFound);
    EXPECT_EQ(errorNumber([&] { touchAppend(path(QStringLiteral("missing/log.txt"))); }), err::PathNotFound);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    EXPECT_EQ(errorNumber([&] { appendLine(path(QStringLiteral("folder")), QStringLiteral("x")); }), err::PathFileAccessError);
}

TEST_F(TextFile, DeleteWithoutForcing)
{
    const QString plain = path(QStringLiteral("plain.log"));
    writeFile(plain, "x");
    EXPECT_EQ(errorNumber([&] { deleteFileNoForce(plain); }), 0);
    EXPECT_FALSE(QFileInfo::exists(plain));

    EXPECT_EQ(errorNumber([&] { deleteFileNoForce(plain); }), err::FileNotFound);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    EXPECT_EQ(errorNumber([&] { deleteFileNoForce(path(QStringLiteral("folder"))); }), err::FileNotFound);

    // Read-only: no write permission bit at all. Refused even when the process
    // could unlink it (as root, or with a writable folder).
    const QString readOnly = path(QStringLiteral("readonly.log"));
    writeFile(readOnly, "keep");
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // Caught by hand because the description is checked as well as the number.
    try {
        deleteFileNoForce(readOnly);
        FAIL() << "a read-only file was deleted";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 70);
        EXPECT_EQ(e.description(), "Permission denied");
    }
    EXPECT_EQ(readAll(readOnly), QByteArray("keep"));
}

} // namespace text_file
