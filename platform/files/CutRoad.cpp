#include "platform/files/CutRoad.h"

#include "platform/files/FileErrors.h"
#include "platform/RuntimeError.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <iterator>
#include <linux/fiemap.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace platform::file {
namespace {

// Walks the file's extents as the system maps them (FIEMAP) until `each` answers false:
// false where it maps none.
bool walkExtents(int fd, const std::function<bool(const struct fiemap_extent&)>& each)
{
    constexpr unsigned kExtents = 32;
    alignas(struct fiemap) char buffer[sizeof(struct fiemap) + kExtents * sizeof(struct fiemap_extent)];
    auto* map = reinterpret_cast<struct fiemap*>(buffer);
    for (__u64 start = 0;;) {
        std::fill(std::begin(buffer), std::end(buffer), char(0));
        map->fm_start = start;
        map->fm_length = FIEMAP_MAX_OFFSET - start;
        map->fm_extent_count = kExtents;
        if (::ioctl(fd, FS_IOC_FIEMAP, map) != 0 || map->fm_mapped_extents == 0)
            return false;
        for (unsigned i = 0; i < map->fm_mapped_extents; ++i) {
            const struct fiemap_extent& extent = map->fm_extents[i];
            if (!each(extent) || (extent.fe_flags & FIEMAP_EXTENT_LAST))
                return true;
        }
        const struct fiemap_extent& last = map->fm_extents[map->fm_mapped_extents - 1];
        start = last.fe_logical + last.fe_length;
    }
}

// The room cutting the file gives its disk for file content: its blocks that no other
// file shares. A file small enough to lie among the file system's own records
// (inline) gives none.
off_t roomACutFrees(int fd)
{
    off_t freed = 0;
    walkExtents(fd, [&freed](const struct fiemap_extent& extent) {
        if (!(extent.fe_flags & (FIEMAP_EXTENT_SHARED | FIEMAP_EXTENT_DATA_INLINE)))
            freed += off_t(extent.fe_length);
        return true;
    });
    return freed;
}

// The old content of a file, kept whole under a name of its own while the file is cut
// and written. The name goes with it unless it is kept for good (keep).
class KeptContent {
public:
    KeptContent() = default;
    KeptContent(const KeptContent&) = delete;
    KeptContent& operator=(const KeptContent&) = delete;
    ~KeptContent() { drop(); }

    // Makes the file under a name beside the target's, in the folder (held open as
    // `folder`): false where it cannot be made.
    bool make(const WriteTarget& target, int folder)
    {
        m_folder = folder;
        return nameBeside(target, "", "~", m_name, [this](const QByteArray& name) {
            fd.reset(::openat(m_folder, name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
            return fd.valid();
        });
    }

    // Makes the file hold what it was made to keep: the old file's owner and permissions
    // where this user may give them (so that its user can read it after a kill), and on
    // the disk. A copy in the shared temporary folder keeps its owner's permissions only:
    // the old file's folder may have kept others from reading it, the temporary folder
    // does not. False where it is not so, and it goes.
    bool hold(const struct stat& old, bool besideTheFile)
    {
        struct stat st {};
        if (::fstat(fd.get(), &st) != 0 || st.st_size != old.st_size || ::fsync(fd.get()) != 0) {
            drop();
            return false;
        }
        if (::fchown(fd.get(), old.st_uid, old.st_gid) == 0)
            ::fchmod(fd.get(), old.st_mode & (besideTheFile ? 0777 : 0700));
        return true;
    }

    bool valid() const { return fd.valid(); }
    int folder() const { return m_folder; }
    const QByteArray& name() const { return m_name; }

    // The file stays under its name, as the old content's only copy.
    void keep() { m_name.clear(); }

    // Its name goes (where the name still holds it), and the file with it.
    void drop()
    {
        struct stat mine {}, named {};
        if (!m_name.isEmpty() && ::fstat(fd.get(), &mine) == 0 &&
            ::fstatat(m_folder, m_name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 && idOf(mine) == idOf(named))
            ::unlinkat(m_folder, m_name.constData(), 0);
        m_name.clear();
        fd.reset();
    }

    FileDescriptor fd;

private:
    int m_folder = -1;
    QByteArray m_name;
};

// Keeps the old content as a clone of its blocks beside the file: false where the file
// system makes no clone of it.
bool keepAClone(const WriteTarget& target, int reading, const struct stat& old, KeptContent& kept)
{
    if (!kept.make(target, target.folder.get()))
        return false;
    if (::ioctl(kept.fd.get(), FICLONE, reading) != 0) {
        kept.drop();
        return false;
    }
    return kept.hold(old, true);
}

// Keeps the old content as a copy in the temporary folder, where that lies on another
// disk than the file's and has room for it: false where it cannot.
bool keepACopyOffTheDisk(const WriteTarget& target, int reading, const struct stat& old, KeptContent& kept,
                         FileDescriptor& folder)
{
    folder.reset(::open(QFile::encodeName(QDir::tempPath()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid() || onOneDisk(folder.get(), reading) || !kept.make(target, folder.get()))
        return false;
    if (copyFile(reading, kept.fd.get(), old.st_size) != 0) {
        kept.drop();
        return false;
    }
    return kept.hold(old, false);
}

// Puts the kept old content back into the file, which keeps all that is its own: by a
// clone of its blocks where the file system makes one (which takes no room), else by a
// copy. Whether the file holds it whole.
bool putBack(int fd, int kept, off_t length)
{
    if (::ftruncate(fd, 0) != 0)
        return false;
    // The blocks the failed write took are the disk's again once the cut is on the
    // disk: a file system that writes every block anew frees them no sooner.
    ::syncfs(fd);
    struct stat st {};
    if (::ioctl(fd, FICLONE, kept) == 0 && ::fstat(fd, &st) == 0 && st.st_size == length)
        return true;
    return ::ftruncate(fd, 0) == 0 && copyFile(kept, fd, length) == 0;
}

// After a write that failed (the system's error number): the old content goes back
// under the file's name, into the file itself, else (a file of one name, whose name
// still holds it) by putting the kept file in its place. Raises what the write failed
// with; where the old content could not go back, it stays where it was kept, and the
// description says where.
[[noreturn]] void restore(const WriteTarget& target, KeptContent& kept, const struct stat& old, int error)
{
    const int fd = target.file.get();
    struct stat now {};
    const bool put = putBack(fd, kept.fd.get(), old.st_size) ||
                     (kept.folder() == target.folder.get() && ::fstat(fd, &now) == 0 && now.st_nlink == 1 &&
                      ::fstatat(target.folder.get(), target.name.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
                      idOf(now) == idOf(old) &&
                      ::renameat(kept.folder(), kept.name().constData(), target.folder.get(), target.name.constData()) == 0 &&
                      (kept.keep(), true));
    const int number = writeFailure(error);
    if (put)
        throw RuntimeError(number);
    const QByteArray where = kept.folder() == target.folder.get() ? kept.name() : QFile::encodeName(QDir::tempPath()) + '/' + kept.name();
    kept.keep();
    throw RuntimeError(number, RuntimeError::describe(number) + QStringLiteral(": the old content of ") + QFile::decodeName(target.name) +
                                   QStringLiteral(" is kept whole as ") + QFile::decodeName(where));
}

} // namespace

bool sharesBlocks(int fd)
{
    bool shared = false;
    walkExtents(fd, [&shared](const struct fiemap_extent& extent) {
        shared = extent.fe_flags & FIEMAP_EXTENT_SHARED;
        return !shared;
    });
    return shared;
}

bool overwritesInPlace(int fd, bool shared)
{
    constexpr __fsword_t kCopyOnWrite[] = {__fsword_t(BTRFS_SUPER_MAGIC), __fsword_t(0xca451a4e) /* bcachefs */,
                                           __fsword_t(0x2fc12fc1) /* zfs */};
    if (shared)
        return false;
    struct statfs disk {};
    if (::fstatfs(fd, &disk) != 0 || std::find(std::begin(kCopyOnWrite), std::end(kCopyOnWrite), disk.f_type) == std::end(kCopyOnWrite))
        return true;
    int flags = 0;
    return ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_NOCOW_FL);
}

bool writeOverKeepingTheOld(const WriteTarget& target, FileSink& content, bool shared, Durability durability)
{
    const int fd = target.file.get();
    const off_t length = content.length();
    struct stat old {}, st {};
    const FileDescriptor reading(::openat(target.folder.get(), target.name.constData(), O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (::fstat(fd, &old) != 0 || !reading.valid() || ::fstat(reading.get(), &st) != 0 || idOf(st) != idOf(old))
        return false;
    FileDescriptor keptIn; // the temporary folder, where the old content is kept there (outlives `kept`)
    KeptContent kept;
    // The new content whole on the file's disk: the file takes its blocks by a clone.
    const bool cloneIn = onOneDisk(content.fd(), fd) && keepAClone(target, reading.get(), old, kept);
    if (!cloneIn) {
        // The content fits only in the room the file's own blocks free; the disk has
        // less than it tells where blocks are shared or lie among its records. The room
        // a failed write beside took is the disk's again once that is on the disk.
        ::syncfs(fd);
        const off_t freed = shared ? 0 : roomACutFrees(reading.get());
        if (freed == 0 || !mayHaveRoomFor(fd, length - freed, false) || !keepACopyOffTheDisk(target, reading.get(), old, kept, keptIn) ||
            (onOneDisk(content.fd(), fd) && content.moveOn() != 0))
            throw RuntimeError(err::DiskFull);
    }
    if (::ftruncate(fd, 0) != 0)
        throw RuntimeError(writeFailure(errno));
    int error = 0;
    if (cloneIn) {
        if (::ioctl(fd, FICLONE, content.fd()) != 0 || ::fstat(fd, &st) != 0 || st.st_size != length)
            error = ::ftruncate(fd, 0) == 0 ? copyFile(content.fd(), fd, length) : errno;
    } else {
        // The cut's blocks are the disk's once it is on the disk; the room for the
        // content is reserved where the file has no block, which holds even where every
        // block is written anew. Where the file system cannot reserve all of it at once
        // (btrfs with data and records mixed) the content is written as `cp` writes it.
        ::syncfs(fd);
        ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, length);
        error = copyFile(content.fd(), fd, length);
    }
    if (error)
        restore(target, kept, old, error);
    sync(fd, durability);
    return true;
}

} // namespace platform::file
