#include "platform/files/TextFile.h"

#include "platform/files/FileErrors.h"
#include "platform/RuntimeError.h"
#include "platform/files/WriteTarget.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {
// A file or folder with no write permission bit at all counts as read-only for
// writing and deletion, whoever runs the process: the mode bits are read, not the
// access of the current user (root may write anything).
bool isReadOnly(const QFileInfo& fi)
{
    constexpr QFileDevice::Permissions anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return fi.exists() && !(fi.permissions() & anyWrite);
}

// How many times a file is opened where the name changes under it, before it reports.
constexpr int kOpenTries = 4;

// Opens the file for appending, made when missing, through the writers' checks
// (file::writableTarget): what is not a regular file is refused at once, never opened
// (a FIFO would wait for a reader), and what the writers refuse is refused. A new file
// is made only where nothing has the name; where a name appeared meanwhile, what now
// stands there is checked again. Tells whether an existing file lies on FAT through
// fusefat.
FileDescriptor openAppend(const QString& path, bool* fusefat = nullptr)
{
    for (int tries = 1;; ++tries) {
        file::WriteTarget target = file::writableTarget(path, file::Opening::Append);
        if (fusefat)
            *fusefat = target.fusefat;
        if (target.exists)
            return std::move(target.file);
        FileDescriptor fd(::openat(target.folder.get(), target.name.constData(),
                                   O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0666));
        if (fd.valid())
            return fd;
        if (errno != EEXIST || tries == kOpenTries)
            throw RuntimeError(file::openFailure(errno));
    }
}
} // namespace

LineAppender::LineAppender(const QString& path) : m_file(openAppend(path, &m_fusefat)) {}

void LineAppender::append(const QString& text)
{
    QByteArray bytes = text.toLocal8Bit();
    bytes += "\r\n";
    // The room for the whole line is reserved at the end first, where the file system
    // reserves room (a reservation past the end, which keeps the length, is allowed in a
    // file that only grows too): a full disk then leaves the line out, not a part of it.
    // A short write is a failure, not a lost line. A line that cannot be written whole
    // all the same (no reservation, another program appending at the same time) is cut
    // away again, so that the log ends where it ended and the next line starts a line
    // of its own: where nothing was appended after it meanwhile, and where the file may
    // be cut (a file that only grows may not).
    const int fd = m_file.get();
    if (m_fusefat)
        file::showFusefatTheEnd(fd);
    struct stat end {};
    if (::fstat(fd, &end) == 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, end.st_size, off_t(bytes.size())) != 0) {
        if (const int error = errno; file::isFull(error))
            throw RuntimeError(file::writeFailure(error));
    }
    off_t start = -1;
    for (qsizetype at = 0; at < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + at, std::size_t(bytes.size() - at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            struct stat st {};
            if (start >= 0 && ::fstat(fd, &st) == 0 && st.st_size == start + at)
                ::ftruncate(fd, start);
            throw RuntimeError(file::writeFailure(error));
        }
        // Appended at the end, wherever that was: the line starts where the first part
        // went.
        if (at == 0)
            start = ::lseek(fd, 0, SEEK_CUR) - n;
        at += n;
    }
}

void appendLine(const QString& path, const QString& text)
{
    LineAppender(path).append(text);
}

void touchAppend(const QString& path)
{
    openAppend(path);
}

void deleteFileNoForce(const QString& path)
{
    QFileInfo fi(path);
    if (!fi.exists() || fi.isDir())
        throw RuntimeError(err::FileNotFound);
    // Unlinking depends only on the folder here (and always succeeds for root), so
    // a read-only file is refused before it is tried.
    if (isReadOnly(fi))
        throw RuntimeError(err::PermissionDenied);
    if (!QFile::remove(path))
        throw RuntimeError(err::PermissionDenied);
}

} // namespace platform
