#pragma once
// The four file writers a host reaches (the data export, the bitmap, the metafile and
// the property bag), and a fixture that writes as a host does and tells the error
// number the host is told of.

#include "capture/CaptureFixture.h"

#include "platform/PropertyBag.h"
#include "platform/RuntimeError.h"
#include "platform/files/WholeFile.h"

#include "support/AsUser.h"
#include "support/ScopedPlatform.h"

#include <QProcess>

#include <fcntl.h>
#include <sched.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace file_writer_test {

struct Writer {
    const char* name;
    const char* extension; // every one is four bytes long
    QByteArray starts;     // how a written file begins
    // The control's method reporting a failure; none for the bag, which raises it.
    const char* procedure;
    std::function<void(Orvane4_4::Orvane4Ctl&, const QString&)> write;
};

inline const Writer kWriters[] = {
    {"Export", ".txt", "Time (s)", "SaveChartDataToFile", [](Orvane4_4::Orvane4Ctl& c, const QString& path) { c.SaveChartDataToFile(path); }},
    {"Bitmap", ".bmp", "BM", "SaveChartImageToBitmap", [](Orvane4_4::Orvane4Ctl& c, const QString& path) { c.SaveChartImageToBitmap(path); }},
    {"Metafile", ".emf", QByteArray("\x01\0\0\0", 4), "SaveChartImageToMetafile",
     [](Orvane4_4::Orvane4Ctl& c, const QString& path) { c.SaveChartImageToMetafile(path); }},
    {"PropertyBag", ".bag", "OrvanePropertyBag", nullptr,
     [](Orvane4_4::Orvane4Ctl&, const QString& path) {
         // Larger than a block of the disk, as the other writers' files are, so that
         // a full disk stops it too.
         platform::PropertyBag bag;
         bag.WriteProperty(QStringLiteral("Label"), platform::Variant(QStringLiteral("Pressure ").repeated(600)), platform::Variant(""));
         bag.saveFile(path);
     }},
};

inline void PrintTo(const Writer& w, std::ostream* os)
{
    *os << w.name;
}

// Names the cases of a writer and a yes or no by the writer's name and a word for each.
struct WriterAndChoiceName {
    WriterAndChoiceName(const char* yes, const char* no) : yes(yes), no(no) {}
    const char* yes;
    const char* no;
    std::string operator()(const ::testing::TestParamInfo<std::tuple<Writer, bool>>& info) const
    {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? yes : no);
    }
};

// Writes as a host does and gives the error number the host is told of, if any: the
// control reports a failure in one box and a line of its method in the error log; the
// bag raises it.
class WriterTest : public capture_test::CaptureTest {
protected:
    std::optional<int> save(const Writer& writer, const QString& path)
    {
        // The control shows one box until a host clears it; each write here starts afresh.
        s().log.ErrorMsgShown = false;
        boxes.clear();
        raised.clear();
        QFile::remove(dir.filePath(QStringLiteral("OrvaneERR.log")));
        try {
            writer.write(*ctl, path);
        } catch (const platform::RuntimeError& e) {
            EXPECT_FALSE(writer.procedure) << "the control reports, it does not raise";
            raised = e.description();
            return e.number();
        }
        if (boxes.calls().isEmpty())
            return std::nullopt;
        EXPECT_EQ(boxes.calls().size(), 1) << boxText();
        EXPECT_TRUE(writer.procedure && logged(QString::fromLatin1(writer.procedure)));
        for (const int n : {52, 57, 61, 70, 75, 76})
            if (reported(n))
                return n;
        ADD_FAILURE() << "unexpected report: " << boxText();
        return -1;
    }

    // What the host was told of the last save's failure: the box's text, or the
    // description of what the bag raised.
    std::string toldOf() const { return boxText() + raised.toStdString(); }

    QString raised; // the description of what the bag raised
};

// What a file holds before a writer writes over it.
constexpr char kOld[] = "DATA\n";

// Makes a new file holding the old content, with the mode (the process' mask applied).
inline bool makeOld(const std::string& file, mode_t mode)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, kOld, sizeof kOld - 1) == ssize_t(sizeof kOld - 1);
    ::close(fd);
    return written;
}

constexpr char kAccessList[] = "system.posix_acl_access";
constexpr char kDefaultAccessList[] = "system.posix_acl_default";

// The tags of an access list's entries, and the id of an entry that names nobody.
constexpr std::uint32_t kAclUserObj = 0x01, kAclUser = 0x02, kAclGroupObj = 0x04, kAclMask = 0x10, kAclOther = 0x20;
constexpr std::uint32_t kAclAny = 0xFFFFFFFF;

// The bytes of an access list as the system keeps it in its extended attribute: the
// version 2, then each entry's tag, permissions (r 4, w 2, x 1) and id, little-endian,
// in the order of their tags.
inline std::string accessList(std::initializer_list<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>> entries)
{
    std::string bytes;
    const auto put = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes += char((value >> (8 * i)) & 0xFF);
    };
    put(2, 4);
    for (const auto& [tag, perm, id] : entries) {
        put(tag, 2);
        put(perm, 2);
        put(id, 4);
    }
    return bytes;
}

// The access list of a file (its extended attribute's bytes), empty for none.
inline std::string accessListOf(const std::string& file, const char* attribute = kAccessList)
{
    std::string bytes(1024, '\0');
    const ssize_t n = ::getxattr(file.c_str(), attribute, bytes.data(), bytes.size());
    bytes.resize(std::size_t(std::max<ssize_t>(n, 0)));
    return bytes;
}

// Mounts a small tmpfs with the options on a new folder (as root): empty, or why it
// cannot be had here.
inline std::string mountSmallDisk(const std::string& at, const char* options)
{
    if (::geteuid() != 0)
        return "only root can mount a small file system";
    if (::mkdir(at.c_str(), 0755) != 0)
        return "no folder to mount it on";
    if (::mount("tmpfs", at.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options) != 0)
        return std::string("no small file system can be mounted here: ") + std::strerror(errno);
    return {};
}

// The room a user may take on the disk of the file, as the system tells it once
// everything is on the disk.
inline off_t freeBytes(int fd)
{
    ::syncfs(fd);
    struct statvfs st {};
    ::fstatvfs(fd, &st);
    return off_t(st.f_bavail) * off_t(st.f_frsize);
}

// Grows or cuts the filler file so that about `bytes` are left free on its disk.
inline void leaveFree(int filler, off_t bytes)
{
    for (int pass = 0; pass < 2; ++pass) {
        struct stat st {};
        ::fstat(filler, &st);
        const off_t size = std::max<off_t>(st.st_size + freeBytes(filler) - bytes, 0);
        if (size < st.st_size)
            ::ftruncate(filler, size);
        else if (size > st.st_size && ::fallocate(filler, 0, 0, size) != 0)
            // A file system that cannot take it at once (btrfs near full) takes it in steps.
            for (off_t at = st.st_size; at < size && ::fallocate(filler, 0, at, std::min<off_t>(size - at, 1 << 20)) == 0;)
                at += std::min<off_t>(size - at, 1 << 20);
    }
}

// Writes content of the length ('n' bytes) through the file writer: the error number,
// 0 for none.
inline int writeContent(const std::string& file, off_t length)
{
    return testsupport::errorNumber([&] {
        platform::writeWholeFile(QString::fromStdString(file), [length](QIODevice& out) {
            const QByteArray block(1 << 16, 'n');
            for (off_t at = 0; at < length; at += block.size())
                if (out.write(block.constData(), std::min<off_t>(block.size(), length - at)) <= 0)
                    return false;
            return true;
        });
    });
}

// Unmounts what a test mounted when it goes, whatever the test's end.
struct Unmount {
    std::string at;
    ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
};

// A file system made by `mkfs` (with its options) in an image file of `size` bytes,
// mounted by root through a loop device in a temporary folder of its own that another
// user can reach, with a filler file that takes all the room but what a test leaves
// free. Unmounted and removed when it goes.
class LoopDisk {
public:
    LoopDisk(const QString& mkfs, const QStringList& options, qint64 size) : m_mkfs(mkfs), m_options(options), m_size(size) {}
    LoopDisk(const LoopDisk&) = delete;
    LoopDisk& operator=(const LoopDisk&) = delete;
    ~LoopDisk()
    {
        if (m_filler >= 0)
            ::close(m_filler);
        if (m_mounted)
            ::umount2(mountPoint.c_str(), MNT_DETACH);
    }

    // Makes and mounts it: empty, or why it cannot be had here.
    std::string make()
    {
        if (::geteuid() != 0)
            return "only root can mount a file system";
        if (!m_folder.isValid())
            return "no temporary folder";
        const QString image = QString::fromStdString(m_folder.path() + "/image");
        mountPoint = m_folder.path() + "/disk";
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(m_size))
            return "no room for the image";
        file.close();
        if (QProcess::execute(m_mkfs, m_options + QStringList{image}) != 0)
            return m_mkfs.toStdString() + " could not make the file system (is it installed? scripts/deps.sh installs it)";
        if (::mkdir(mountPoint.c_str(), 0755) != 0 ||
            QProcess::execute(QStringLiteral("mount"), {"-o", "loop", image, QString::fromStdString(mountPoint)}) != 0)
            return "the image could not be mounted";
        m_mounted = true;
        m_filler = ::open((mountPoint + "/filler").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        return m_filler >= 0 ? std::string() : "no filler";
    }

    // The room a user may take, as the system tells it once everything is on the disk.
    off_t freeBytes() const { return file_writer_test::freeBytes(m_filler); }

    // Grows or cuts the filler so that about `bytes` are left free.
    void leaveFree(off_t bytes) { file_writer_test::leaveFree(m_filler, bytes); }

    std::string mountPoint;

private:
    QString m_mkfs;
    QStringList m_options;
    qint64 m_size;
    testsupport::ReachableFolder m_folder;
    bool m_mounted = false;
    int m_filler = -1;
};

// Sets or clears the attribute that lets a folder only grow.
inline bool setOnlyGrows(const std::string& folder, bool on)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int flags = 0;
    const bool set = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                     (flags = on ? flags | FS_APPEND_FL : flags & ~FS_APPEND_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    if (fd >= 0)
        ::close(fd);
    return set;
}

// A file system made and mounted once for a suite (`Disk`: its make() answers empty, or
// why it cannot be had here; its mountPoint), each test working in a folder of its own
// on it, removed after; elsewhere the tests are skipped. A test's child run as another
// user works on the disk its parent mounted and makes none.
template <class Disk>
class OnAFileSystem : public WriterTest {
protected:
    static void SetUpTestSuite()
    {
        if (testsupport::inUserChild()) {
            unavailable = "the child works on its parent's disk";
            return;
        }
        disk = std::make_unique<Disk>();
        unavailable = disk->make();
    }
    static void TearDownTestSuite() { disk.reset(); }

    void SetUp() override
    {
        WriterTest::SetUp();
        if (!unavailable.empty())
            GTEST_SKIP() << unavailable;
        folder = disk->mountPoint + "/case";
        ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0) << std::strerror(errno);
    }
    void TearDown() override
    {
        if (!folder.empty()) {
            setOnlyGrows(folder, false);
            std::filesystem::remove_all(folder);
        }
    }

    static inline std::unique_ptr<Disk> disk;
    static inline std::string unavailable;
    std::string folder;
};

// For a test run again in a child that gives up its view of /proc (unshare the mounts,
// then take /proc away): the child's environment, with the leak check off, which reads
// /proc to stop the program's threads.
inline std::vector<std::pair<std::string, std::string>> childWithoutProc()
{
    const char* options = std::getenv("ASAN_OPTIONS");
    return {{"ASAN_OPTIONS", std::string(options ? options : "") + ":detect_leaks=0"}};
}

// In that child: a view of the file systems of its own, without /proc. Empty, or why not.
inline std::string leaveProc()
{
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::umount2("/proc", MNT_DETACH) != 0)
        return std::strerror(errno);
    return ::access("/proc/self", F_OK) == 0 ? "/proc is still there" : "";
}

} // namespace file_writer_test
