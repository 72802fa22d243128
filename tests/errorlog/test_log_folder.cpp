/*
 * Checks which folder InitLogFolder stores for the error log, and that opening the debug log
 * creates the file without truncating one that is there. The folder tests change the current
 * folder, which belongs to the whole process, so each declares a CwdGuard first. Destruction runs
 * in reverse order of declaration: DeepFolder removes its chain, QTemporaryDir its folder, and the
 * guard goes back last.
 */
#include "state/ErrorLog.h"

#include "platform/MessageBox.h"
#include "platform/ModuleDirectory.h"
#include "platform/files/TextFile.h"

#include "support/ScopedPlatform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace Orvane4_4;

namespace {

// Puts the process back into the folder it was in, whatever the test did.
class CwdGuard {
public:
    CwdGuard() : m_saved(QDir::currentPath()) {}
    ~CwdGuard() { QDir::setCurrent(m_saved); }
    CwdGuard(const CwdGuard&) = delete;
    CwdGuard& operator=(const CwdGuard&) = delete;

private:
    QString m_saved;
};

// A chain of nested folders below `base`, entered one by one with relative
// paths so that its full path may exceed what one system call accepts. The
// destructor climbs out and removes it the same way.
class DeepFolder {
public:
    // Stops silently at the first failure, so tests check levels() or the length of path(). A
    // level counts once it is both made and entered, and the process is left standing in the
    // deepest one.
    DeepFolder(const QString& base, int levels, int nameLength)
        : m_name(std::size_t(nameLength), 'd'), m_path(base)
    {
        if (::chdir(QFile::encodeName(base).constData()) != 0)
            return;
        for (int i = 0; i < levels; ++i) {
            if (::mkdir(m_name.c_str(), 0755) != 0 || ::chdir(m_name.c_str()) != 0)
                return;
            ++m_levels;
            m_path += QLatin1Char('/') + QString::fromStdString(m_name);
        }
    }
    // Relies on the process still being in the deepest folder. Since rmdir takes only empty
    // folders, a file left at the bottom ends the climb and leaves the chain behind.
    ~DeepFolder()
    {
        for (; m_levels > 0; --m_levels) {
            if (::chdir("..") != 0 || ::rmdir(m_name.c_str()) != 0)
                break;
        }
    }
    DeepFolder(const DeepFolder&) = delete;
    DeepFolder& operator=(const DeepFolder&) = delete;

    int levels() const { return m_levels; }
    const QString& path() const { return m_path; }

private:
    std::string m_name;
    QString m_path;
    int m_levels = 0;
};

// The system reports the current folder with symbolic links resolved, so the expected path has to
// be resolved too.
QString canonical(const QTemporaryDir& dir)
{
    return QFileInfo(dir.path()).canonicalFilePath();
}

} // namespace

TEST(LogFolder, IsTheCurrentFolderAsTheSystemGivesIt)
{
    CwdGuard guard;
    QTemporaryDir dir;
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    ErrorLogState s;
    InitLogFolder(s);
    EXPECT_EQ(s.LogFolder, canonical(dir)); // no separator at the end
}

TEST(LogFolder, KeepsALongCurrentFolderWholeAndLogsThere)
{
    CwdGuard guard;
    QTemporaryDir dir;
    // Over 255 characters: two levels of 200.
    DeepFolder deep(canonical(dir), 2, 200);
    ASSERT_EQ(deep.levels(), 2);
    // Each level adds a slash and 200 letters, so two add 402 characters whatever the base is.
    ASSERT_GT(deep.path().size(), 400);

    ErrorLogState s;
    InitLogFolder(s);
    EXPECT_EQ(s.LogFolder, deep.path());

    platform::RecordingMessageSink boxes;
    s.m_LogFile = std::make_shared<LogClass>();
    s.m_LogFile->setEnable(true);
    LogErrorMessage(s, QStringLiteral("Let Title"), QStringLiteral("written"));
    QFile log(QStringLiteral("OrvaneERR.log")); // relative: the folder we are in
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().endsWith(" Error message: (Let Title) written\r\n"));
    log.close();
    // DeepFolder's destructor can only remove the folder once the log is out of it.
    QFile::remove(QStringLiteral("OrvaneERR.log"));
}

TEST(LogFolder, KeepsACurrentFolderLongerThanASystemPathWhole)
{
    CwdGuard guard;
    QTemporaryDir dir;
    // With a PATH_MAX of 4096 this gives 20 + 2 = 22 levels, or 4422 characters below the base.
    DeepFolder deep(canonical(dir), PATH_MAX / 200 + 2, 200);
    ASSERT_GT(deep.path().size(), PATH_MAX);
    ErrorLogState s;
    InitLogFolder(s);
    EXPECT_EQ(s.LogFolder, deep.path());
}

TEST(LogFolder, FallsBackToTheLibraryFolderWhenTheCurrentOneIsGone)
{
    CwdGuard guard;
    QTemporaryDir dir;
    const QString gone = dir.filePath(QStringLiteral("gone"));
    ASSERT_TRUE(QDir().mkdir(gone));
    ASSERT_TRUE(QDir::setCurrent(gone));
    // The process still stands in the removed folder, so the system has no path to give for it.
    ASSERT_TRUE(QDir().rmdir(gone));

    ErrorLogState s;
    InitLogFolder(s);
    EXPECT_EQ(s.LogFolder, platform::moduleDirectory());
    // The comparison above would also hold if both paths were empty.
    EXPECT_FALSE(s.LogFolder.isEmpty());
    EXPECT_TRUE(QFileInfo(s.LogFolder).isDir());
}

TEST(DebugLog, OpenCreatesItEmptyAndLeavesAnExistingOneAlone)
{
    const QString path = DebugLogPath();
    EXPECT_EQ(path, platform::moduleDirectory() + QStringLiteral("/OrvaneDBG.log"));

    // Keep whatever a real run left there.
    const bool existed = QFileInfo::exists(path);
    QByteArray saved;
    if (existed) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        saved = f.readAll();
    }
    QFile::remove(path);

    OpenDebugLog();
    CloseDebugLog();
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(QFileInfo(path).size(), 0);

    // Gives the second open some content to lose, which a truncating open would show.
    platform::appendLine(path, QStringLiteral("kept"));
    OpenDebugLog();
    CloseDebugLog();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("kept\r\n"));
    f.close();

    QFile::remove(path);
    if (existed) {
        QFile back(path);
        ASSERT_TRUE(back.open(QIODevice::WriteOnly));
        back.write(saved);
    }
}
