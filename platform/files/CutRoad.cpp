#include "platform/files/CutRoad.h"

#include "platform/files/FileErrors.h"
#include "platform/files/KeptContent.h"
#include "platform/RuntimeError.h"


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

// The file systems that write every block anew.
constexpr __fsword_t kCopyOnWrite[] = {__fsword_t(BTRFS_SUPER_MAGIC), __fsword_t(0xca451a4e) /* bcachefs */,
                                       __fsword_t(0x2fc12fc1) /* zfs */};

// Whether the target's file lies on a file system of one of the types.
template <std::size_t N>
bool onFileSystemOf(const WriteTarget& target, const __fsword_t (&types)[N])
{
    return std::find(std::begin(types), std::end(types), target.fileSystem) != std::end(types);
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

bool overwritesInPlace(const WriteTarget& target, bool shared)
{
    if (shared)
        return false;
    if (!onFileSystemOf(target, kCopyOnWrite))
        return true;
    int flags = 0;
    return ::ioctl(target.file.get(), FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_NOCOW_FL);
}

bool reservationHolds(const WriteTarget& target)
{
    constexpr __fsword_t kReserving[] = {__fsword_t(EXT4_SUPER_MAGIC), __fsword_t(TMPFS_MAGIC), __fsword_t(XFS_SUPER_MAGIC)};
    return onFileSystemOf(target, kReserving) || onFileSystemOf(target, kCopyOnWrite);
}

bool writeOverKeepingTheOld(const WriteTarget& target, FileSink& content, bool shared, Durability durability)
{
    const int fd = target.file.get();
    const off_t length = content.length();
    struct stat old {}, st {};
    const FileDescriptor reading = openTheOldForReading(target);
    if (!reading.valid() || ::fstat(fd, &old) != 0)
        return false;
    KeptContent kept;
    // The new content whole on the file's disk: the file takes its blocks by a clone.
    const bool cloneIn = onOneDisk(content.fd(), fd) && kept.cloneBeside(target, reading.get(), old);
    if (!cloneIn) {
        // The content fits only in the room the file's own blocks free; the disk has
        // less than it tells where blocks are shared or lie among its records. The room
        // a failed write beside took is the disk's again once that is on the disk.
        ::syncfs(fd);
        const off_t freed = shared ? 0 : roomACutFrees(reading.get());
        if (freed == 0 || !mayHaveRoomFor(fd, length - freed, false) || !kept.copyOffTheDisk(target, reading.get(), old) ||
            (onOneDisk(content.fd(), fd) && content.moveOn() != 0))
            throw RuntimeError(err::DiskFull);
    }
    if (::ftruncate(fd, 0) != 0)
        throw RuntimeError(writeFailure(errno));
    int error = 0;
    if (cloneIn) {
        if (::ioctl(fd, FICLONE, content.fd()) != 0 || ::fstat(fd, &st) != 0 || st.st_size != length)
            error = ::ftruncate(fd, 0) == 0 ? copyFile(content.fd(), fd, length, 0, target.fusefat) : errno;
    } else {
        // The cut's blocks are the disk's once it is on the disk; the room for the
        // content is reserved where the file has no block, which holds even where every
        // block is written anew. Where the file system cannot reserve all of it at once
        // (btrfs with data and records mixed) the content is written as `cp` writes it.
        ::syncfs(fd);
        ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, length);
        error = copyFile(content.fd(), fd, length, 0, target.fusefat);
    }
    if (error)
        kept.restore(target, old, error);
    sync(fd, durability);
    return true;
}

} // namespace platform::file
