#pragma once
// Where a writer's content goes while it is written: a file open for writing as a
// device, gathered into blocks, and the unnamed files that hold content on its way into
// an existing file.

#include "platform/files/FileDescriptor.h"
#include "platform/files/WholeFile.h"

#include <QIODevice>

#include <sys/types.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>

namespace platform::file {

// Writes the bytes whole at the offset: 0, or the system's error number (ENOSPC for a
// write that takes nothing). `deniedIsFull`: the file lies on a disk that answers a
// write for which it finds no room with EPERM (FAT through fusefat: WriteTarget::fusefat),
// which a write there means nothing else by (whether the file may be written was
// answered when it was opened): ENOSPC then.
int writeAt(int fd, const char* bytes, std::size_t size, off_t at, bool deniedIsFull = false);

// Copies the first `length` bytes of one file over the start of another, from `start`
// on (the same place in both): 0, or the system's error number (`deniedIsFull`: the
// other file's disk, as for writeAt).
int copyFile(int from, int to, off_t length, off_t start = 0, bool deniedIsFull = false);

// A file to spool content into, and the room it offers: the disk's (-1), or a bound
// of its own, past which it counts as full.
struct SpoolFile {
    FileDescriptor fd;
    off_t room = -1;
};
using SpoolFiles = std::function<SpoolFile()>;

// A file open for writing as the device a writer writes to. Writes shorter than a block
// are gathered into whole blocks (a piece that does not fit fills the block up and
// starts the next), a block or more is written at once; a write goes where the device
// stands, so a writer may go back over what it wrote. It keeps the system's reason for a failed write, so that a full disk is
// told from another failure even where a write first fell short. Given spool files, it
// owns the one it writes to, and a full one moves what was written so far to the next
// one they give, and the writing goes on there.
class FileSink final : public QIODevice {
public:
    // Writes into a file that another owns (on a disk that answers a full disk with
    // EPERM where `deniedIsFull`, as for writeAt); where its disk fills, into the spool
    // files that `next` gives, if any.
    explicit FileSink(int fd, SpoolFiles next = {}, bool deniedIsFull = false)
        : m_fd(fd), m_deniedIsFull(deniedIsFull), m_next(std::move(next))
    {
        QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    // Writes into the first spool file, which holds `length` bytes written already.
    FileSink(SpoolFile first, SpoolFiles next, off_t length = 0)
        : m_fd(first.fd.get()), m_room(first.room), m_next(std::move(next)), m_end(length)
    {
        m_owned = std::move(first.fd);
        QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    int fd() const { return m_fd; }
    off_t length() const { return m_end; }
    // Writes what is gathered: 0, or the system's error number of the first failure.
    int finish() { return drain() ? 0 : m_error; }
    // Moves what was written to the next spool file that has room for it, and gives up
    // the one it was in (an unnamed file's room is the disk's again): 0, or the system's
    // error number (ENOSPC where no spool file is left that takes it).
    int moveOn();
    // The spool file it writes to, given up to the caller (none where it writes into a
    // file that another owns).
    SpoolFile take() { return {std::move(m_owned), m_room}; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        const off_t at = off_t(pos());
        if (at != m_start + off_t(m_gathered) && !drain())
            return -1;
        if (size >= kBlock)
            return drain() && put(data, std::size_t(size), at) ? size : -1;
        // A small piece fills the block up, and what is left of it starts the next one:
        // every block but the last goes out whole, never beside a piece of its own.
        if (!m_block)
            m_block = std::make_unique_for_overwrite<char[]>(std::size_t(kBlock));
        for (qint64 done = 0; done < size;) {
            if (m_gathered == 0)
                m_start = at + off_t(done);
            const qint64 n = std::min(size - done, kBlock - m_gathered);
            std::memcpy(m_block.get() + m_gathered, data + done, std::size_t(n));
            m_gathered += n;
            done += n;
            if (m_gathered == kBlock && !drain())
                return -1;
        }
        return size;
    }

private:
    // Pieces shorter than a block are gathered into blocks of kBlock bytes, so that a
    // writer that hands over lines or rows costs one call a block: each call costs more
    // than copying the piece (on a disk in user space a call is a round trip). A block
    // or more is written as it comes.
    static constexpr qsizetype kBlock = qsizetype(1) << 17;

    bool drain()
    {
        const bool written = m_gathered == 0 ? m_error == 0 : put(m_block.get(), std::size_t(m_gathered), m_start);
        m_gathered = 0;
        return written;
    }

    int putHere(const char* data, std::size_t size, off_t at) const;
    bool put(const char* data, std::size_t size, off_t at);

    FileDescriptor m_owned; // the spool file written to, if any
    int m_fd;
    bool m_deniedIsFull = false; // the file written to answers a full disk with EPERM
    off_t m_room = -1;
    SpoolFiles m_next;
    off_t m_end = 0; // the length written
    std::unique_ptr<char[]> m_block; // the block being gathered, made at the first small piece
    qint64 m_gathered = 0;           // the bytes gathered in it
    off_t m_start = 0;               // where they go
    int m_error = 0;
};

// Runs the write into the sink: 61 when the disk is full, 57 for another failure or a
// write that fell short by itself.
void fill(FileSink& sink, const std::function<bool(QIODevice&)>& write);

// Whether the disk of the file or folder may have room for `bytes` more: false only
// where it tells its blocks and all of them cannot hold them. A part of a block takes a
// whole one. `free` counts every free block, those kept for the privileged included;
// otherwise only those an unprivileged write may take (a file system in user space may
// write as any user, so where room cannot be reserved only these are sure).
bool mayHaveRoomFor(int fd, off_t bytes, bool free);

// Whether the two files lie on one disk.
bool onOneDisk(int one, int other);

// Forces the file to the disk where it is to be synced: 61 or 57 when that fails.
void sync(int fd, Durability durability);

// Unnamed files for content on its way into an existing file, in turn: one in the
// file's own folder (held open as `folder`; none for -1), one in the temporary folder,
// one in memory, which holds no more than 16 MiB (past it the content is a full disk's,
// 61). None is ever seen by name, and each goes when it is closed.
SpoolFiles spoolFiles(int folder);

} // namespace platform::file
