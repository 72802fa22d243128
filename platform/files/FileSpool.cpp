/*
 * Writes a save's content into a file and, when that file's disk fills, carries on in another one.
 * A put goes through putHere to writeAt; on a full disk moveOn takes the next spool file, copies
 * over what is already written, and the put is repeated there. The spool files come one at a time
 * from the function spoolFiles returns: the target's folder, then the temporary folder, then
 * memory. The first error a sink cannot move away from stays in it, and fill raises it at the end.
 */
#include "platform/files/FileSpool.h"

#include "platform/files/FileErrors.h"
#include "platform/RuntimeError.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace platform::file {

namespace {
// The system's answer to a write into a file, on a disk that answers a full disk with
// EPERM or not (see writeAt).
int writeError(int error, bool deniedIsFull)
{
    return error == EPERM && deniedIsFull ? ENOSPC : error;
}
} // namespace

int writeAt(int fd, const char* bytes, std::size_t size, off_t at, bool deniedIsFull)
{
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, bytes, size, at);
        if (n < 0 && errno == EINTR)
            continue;
        // A write that takes nothing counts as a full disk; looping on 0 would never end.
        if (n <= 0)
            return n < 0 ? writeError(errno, deniedIsFull) : ENOSPC;
        bytes += n;
        size -= std::size_t(n);
        at += n;
    }
    return 0;
}

// The system copies within itself where it can; between file
// systems it cannot copy across, or where it answers 0 before the end (some file
// systems do), the rest goes through a block of memory.
int copyFile(int from, int to, off_t length, off_t start, bool deniedIsFull)
{
    // `length` is the offset to stop at, not a count: start 4096 and length 10000 copy 5904 bytes,
    // to the same offsets.
    off_t in = start, out = start;
    while (in < length) {
        const ssize_t n = ::copy_file_range(from, &in, to, &out, std::size_t(length - in), 0);
        if (n > 0 || (n < 0 && errno == EINTR))
            continue;
        if (n == 0)
            break;
        if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            return writeError(errno, deniedIsFull);
        break;
    }
    // The system call has moved both offsets past what it copied, so the block goes on from there;
    // nothing is allocated where no bytes remain.
    std::vector<char> block(in < length ? std::size_t(1) << 20 : 0);
    while (in < length) {
        const ssize_t n = ::pread(from, block.data(), std::size_t(std::min<off_t>(off_t(block.size()), length - in)), in);
        if (n < 0 && errno == EINTR)
            continue;
        // The source ended before `length`: EIO, since a shorter copy must not pass for the whole.
        if (n <= 0)
            return n < 0 ? errno : EIO;
        if (const int error = writeAt(to, block.data(), std::size_t(n), out, deniedIsFull))
            return error;
        in += n;
        out += n;
    }
    return 0;
}

int FileSink::putHere(const char* data, std::size_t size, off_t at) const
{
    // A negative room means no limit. The check comes before the write, so a put that would cross
    // the limit writes nothing.
    return m_room >= 0 && at + off_t(size) > m_room ? ENOSPC : writeAt(m_fd, data, size, at, m_deniedIsFull);
}

int FileSink::moveOn()
{
    while (m_next) {
        SpoolFile next = m_next();
        if (!next.fd.valid())
            break;
        if (next.room >= 0 && m_end > next.room)
            continue;
        if (const int copied = copyFile(m_fd, next.fd.get(), m_end)) {
            if (isFull(copied))
                continue;
            return copied;
        }
        // The descriptor is read before the move below empties `next`.
        m_fd = next.fd.get();
        m_deniedIsFull = false; // spool files are unnamed, which fusefat makes none of
        m_room = next.room;
        m_owned = std::move(next.fd);
        return 0;
    }
    return ENOSPC;
}

bool FileSink::put(const char* data, std::size_t size, off_t at)
{
    if (m_error)
        return false;
    // m_end grows only after a whole put, so a put cut short is not counted, and is written again
    // in full at the same offset after a move.
    int error = putHere(data, size, at);
    while (isFull(error) && m_next && (error = moveOn()) == 0)
        error = putHere(data, size, at);
    m_error = error;
    if (!error)
        m_end = std::max(m_end, at + off_t(size));
    return error == 0;
}

void fill(FileSink& sink, const std::function<bool(QIODevice&)>& write)
{
    // The sink is finished even where the writer gave up, so that its own error, if any, is raised
    // rather than the general one.
    const bool written = write(sink);
    const int error = sink.finish();
    if (!written || error)
        throw RuntimeError(error ? writeFailure(error) : err::DeviceIOError);
}

bool mayHaveRoomFor(int fd, off_t bytes, bool free)
{
    struct statvfs disk {};
    if (::fstatvfs(fd, &disk) != 0 || disk.f_frsize == 0 || disk.f_blocks == 0 || bytes <= 0)
        return true;
    // Rounds up to whole blocks: 4097 bytes on blocks of 4096 need 2. Where the disk tells nothing
    // useful the answer is yes, and the write itself decides.
    const off_t block = off_t(disk.f_frsize);
    return (bytes + block - 1) / block <= off_t(free ? disk.f_bfree : disk.f_bavail);
}

bool onOneDisk(int one, int other)
{
    struct stat a {}, b {};
    return ::fstat(one, &a) == 0 && ::fstat(other, &b) == 0 && a.st_dev == b.st_dev;
}

void sync(int fd, Durability durability)
{
    // A file system that cannot be synced (EINVAL) has nothing further to force.
    if (durability == Durability::Synced && ::fsync(fd) != 0 && errno != EINVAL)
        throw RuntimeError(writeFailure(errno));
}

constexpr off_t kMemorySpool = off_t(16) << 20;

SpoolFiles spoolFiles(int folder)
{
    // `step` lives in the function object, so each call goes on after the last place tried, and
    // once all are used up returns an invalid file, which ends moveOn. `folder` is held as a bare
    // number and must still be open at the first call.
    return [folder, step = folder < 0 ? 1 : 0]() mutable {
        for (SpoolFile file; step < 3; file = {}) {
            switch (step++) {
            case 0:
                file.fd.reset(::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
                break;
            case 1:
                file.fd.reset(::open(QFile::encodeName(QDir::tempPath()).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
                break;
            default:
                file.fd.reset(::memfd_create("orvane-spool", MFD_CLOEXEC));
                file.room = kMemorySpool;
            }
            if (file.fd.valid())
                return file;
        }
        return SpoolFile{};
    };
}

} // namespace platform::file
