// The file writers on a file system in user space that makes no unnamed file, no second
// name for a file and no rename with flags, as a USB stick with FAT is mounted on many
// desktops: a FAT image mounted through fusefat. Every writer makes a new file there
// wherever `cp` makes one, and saves over an existing one, with nothing left beside.
// The image is made and mounted by root for the suite (mkfs.fat, fusefat, /dev/fuse);
// elsewhere the tests are skipped, saying what is missing.
#include "FolderSnapshot.h"
#include "Writers.h"

#include "support/ParamName.h"

#include <QProcess>
#include <QStandardPaths>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace file_writer_test::fuse_test {
namespace {

// A FAT image of 8 MB mounted through fusefat on a folder of its own; unmounted and
// removed when it goes.
class FatThroughFuse {
public:
    // Makes and mounts it: empty, or why it cannot be had here.
    std::string make()
    {
        if (::geteuid() != 0)
            return "only root mounts a file system in user space here";
        if (::access("/dev/fuse", R_OK | W_OK) != 0)
            return "no /dev/fuse";
        for (const char* program : {"mkfs.fat", "fusefat"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(program), {"/usr/sbin", "/usr/bin", "/sbin", "/bin"}).isEmpty())
                return std::string("no ") + program + " (scripts/deps.sh installs dosfstools and fusefat)";
        if (!m_folder.isValid())
            return "no temporary folder";
        const QString image = m_folder.filePath(QStringLiteral("image"));
        mountPoint = m_folder.filePath(QStringLiteral("fat")).toStdString();
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(8 << 20))
            return "no room for the image";
        file.close();
        if (QProcess::execute(QStringLiteral("mkfs.fat"), {image}) != 0)
            return "mkfs.fat could not make the file system";
        if (::mkdir(mountPoint.c_str(), 0755) != 0 ||
            QProcess::execute(QStringLiteral("fusefat"), {"-o", "rw+", image, QString::fromStdString(mountPoint)}) != 0)
            return "fusefat could not mount the image";
        m_mounted = true;
        struct statfs st {};
        if (::statfs(mountPoint.c_str(), &st) != 0 || st.f_type != kFuseMagic)
            return "the image is not mounted through FUSE";
        return {};
    }
    ~FatThroughFuse()
    {
        if (m_mounted && ::umount2(mountPoint.c_str(), 0) != 0)
            ::umount2(mountPoint.c_str(), MNT_DETACH);
    }

    std::string mountPoint;

private:
    static constexpr long kFuseMagic = 0x65735546;
    QTemporaryDir m_folder;
    bool m_mounted = false;
};

class WritersOnFatThroughFuse : public OnAFileSystem<FatThroughFuse>, public ::testing::WithParamInterface<Writer> {};

TEST_P(WritersOnFatThroughFuse, MakeANewFileAndSaveOverIt)
{
    const std::string file = folder + "/chart" + GetParam().extension;
    const std::string starts = GetParam().starts.toStdString();
    for (const char* what : {"a new file", "an existing file"}) {
        SCOPED_TRACE(what);
        EXPECT_EQ(save(GetParam(), QString::fromStdString(file)), std::nullopt) << boxText();
        EXPECT_EQ(readAll(file).rfind(starts, 0), 0u) << "the name holds the saved content";
        EXPECT_EQ(snapshot(QString::fromStdString(folder)).size(), 1u) << "nothing left beside";
    }
}

INSTANTIATE_TEST_SUITE_P(FileWriter, WritersOnFatThroughFuse, ::testing::ValuesIn(kWriters), testsupport::ParamName());

} // namespace
} // namespace file_writer_test::fuse_test
