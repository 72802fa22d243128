#include "platform/TextFile.h"

#include "platform/RuntimeError.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace platform {
namespace {
constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;

// A file or folder with no write permission bit at all counts as read-only for
// writing and deletion, whoever runs the process: the mode bits are read, not the
// access of the current user (root may write anything).
bool isReadOnly(const QFileInfo& fi)
{
    constexpr QFileDevice::Permissions anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return fi.exists() && !(fi.permissions() & anyWrite);
}

QByteArray joined(const QByteArray& folder, const QByteArray& name)
{
    return (folder == "/" ? QByteArray() : folder) + '/' + name;
}

// The file a writer makes or replaces, as the system reaches it: the real folder it
// lies in (every link and ".." in it resolved by the system) and its name there, both
// as the bytes the file system holds.
struct WriteTarget {
    QByteArray folder;
    QByteArray name;
    mode_t folderMode = 0;
    bool exists = false;
    struct stat file {}; // of the existing file

    QByteArray path() const { return joined(folder, name); }
};

// The mode of the folder at the path (links followed), or 0 when it is not a folder.
mode_t folderMode(const QByteArray& path)
{
    struct stat st {};
    return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) ? st.st_mode : 0;
}

// A link's text, byte for byte as it is stored. The room is that of the longest path,
// not the size the link reports, which some file systems give as 0.
QByteArray linkText(const QByteArray& link)
{
    QByteArray text(PATH_MAX + 1, Qt::Uninitialized);
    const ssize_t n = ::readlink(link.constData(), text.data(), std::size_t(text.size()));
    // A link gone meanwhile, or longer than any path, is not followed.
    if (n < 0 || n >= text.size())
        throw RuntimeError(err::PathNotFound);
    text.truncate(n);
    return text;
}

// Finds the file that opening the path for writing reaches, the way the system
// reaches it: the folder part is resolved by the system itself (links, then ".."
// from where each link really leads), and a link in the last place is read as the
// bytes it holds and followed from the real folder it lies in, whether or not a
// file is there yet, so that the links stay links (a file put in place by a rename
// over a link would replace it). A path that the system cannot follow (a missing
// folder, a file used as a folder, a link to a name ending in "/", a chain longer
// than the system follows, a loop) leads nowhere: 76.
WriteTarget resolveWriteTarget(QByteArray path)
{
    constexpr int kMaxLinks = 40; // what the system follows in one path
    for (int links = 0;; ++links) {
        const qsizetype slash = path.lastIndexOf('/');
        const QByteArray name = path.mid(slash + 1);
        // A name ending in "/", "." or ".." can only be a folder.
        if (name.isEmpty() || name == "." || name == "..")
            throw RuntimeError(folderMode(path) ? err::PathFileAccessError : err::PathNotFound);
        const QByteArray given = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
        char real[PATH_MAX];
        if (!::realpath(given.constData(), real))
            throw RuntimeError(errno == EACCES ? err::PermissionDenied : err::PathNotFound);
        WriteTarget target{real, name, folderMode(real)};
        if (!target.folderMode)
            throw RuntimeError(err::PathNotFound);
        const QByteArray file = joined(target.folder, name);
        struct stat st {};
        if (::lstat(file.constData(), &st) != 0) {
            if (errno == ENOENT)
                return target;
            throw RuntimeError(err::PermissionDenied);
        }
        if (S_ISLNK(st.st_mode)) {
            if (links == kMaxLinks)
                throw RuntimeError(err::PathNotFound);
            const QByteArray text = linkText(file);
            path = text.startsWith('/') ? text : joined(target.folder, text);
            continue;
        }
        if (!S_ISREG(st.st_mode))
            throw RuntimeError(err::PathFileAccessError);
        target.exists = true;
        target.file = st;
        return target;
    }
}

// The file to write for the path, checked before anything is written: 52 for an
// empty name or one holding a NUL character, 70 for a file or a folder without any
// write permission bit (refused for every user, root included), and 70 for an
// existing file that the user running the process may not write. The new file takes
// the old one's place by a rename, which asks only for the folder's permission; the
// file's own is asked here, as opening it for writing would ask it (owner, group,
// access lists), so that a file its user may not change is not replaced either.
WriteTarget writableTarget(const QString& path)
{
    if (path.isEmpty() || path.contains(QChar(0)))
        throw RuntimeError(err::BadFileName);
    WriteTarget target = resolveWriteTarget(QFile::encodeName(path));
    if (!(target.folderMode & kAnyWrite) || (target.exists && !(target.file.st_mode & kAnyWrite)))
        throw RuntimeError(err::PermissionDenied);
    if (target.exists && ::faccessat(AT_FDCWD, target.path().constData(), W_OK, AT_EACCESS) != 0)
        throw RuntimeError(err::PermissionDenied);
    return target;
}

// A new file, beside the target, that no other file has: its name is the target's
// (shortened to leave room within the system's limit of a name) with a dot before and
// six random characters after. It is made with the mode a new file gets (the process'
// mask applied), or with none for others while it takes an existing file's place, and
// opened for reading too, so that its content can be written into the existing file
// where it cannot take that file's place.
int createBeside(const WriteTarget& target, QByteArray& name)
{
    constexpr qsizetype kMaxName = NAME_MAX - 8;
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray unique = ".XXXXXX";
        for (qsizetype i = 1; i < unique.size(); ++i)
            unique[i] = kChars[QRandomGenerator::global()->bounded(int(sizeof kChars) - 1)];
        name = joined(target.folder, '.' + target.name.left(kMaxName) + unique);
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, target.exists ? 0600 : 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Whether the existing file holds something of its own that a new file put in its
// place would lose, beyond the owner, group and mode that the new file is given:
// another name (a hard link, which would keep the old content) or an extended
// attribute (an access list among them). Attributes that cannot be listed count as
// some; a file system without them has none.
bool hasMoreThanANewFileCarries(const WriteTarget& target)
{
    if (target.file.st_nlink > 1)
        return true;
    const ssize_t size = ::llistxattr(target.path().constData(), nullptr, 0);
    return size > 0 || (size < 0 && errno != ENOTSUP);
}

// Gives the new file the existing one's mode, and tells whether it now has that file's
// owner, group and mode (the owner and group were given before it was written).
bool carriesOwnerGroupAndMode(int fd, const struct stat& old)
{
    struct stat st {};
    return ::fchmod(fd, old.st_mode & 07777) == 0 && ::fstat(fd, &st) == 0 && st.st_uid == old.st_uid &&
           st.st_gid == old.st_gid && (st.st_mode & 07777) == (old.st_mode & 07777);
}

int writeFailure(int error)
{
    return error == ENOSPC || error == EDQUOT ? err::DiskFull : err::DeviceIOError;
}

// Closes a file descriptor when it goes.
struct Descriptor {
    int fd;
    ~Descriptor() { ::close(fd); }
};

// The whole content the write gives, held in memory: 57 when a write fell short.
QByteArray rendered(const std::function<bool(QIODevice&)>& write)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!write(buffer))
        throw RuntimeError(err::DeviceIOError);
    return buffer.data();
}

// The whole content of a file open for reading.
QByteArray contentOf(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        throw RuntimeError(err::DeviceIOError);
    QByteArray bytes(qsizetype(st.st_size), Qt::Uninitialized);
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::pread(fd, bytes.data() + done, std::size_t(bytes.size() - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw RuntimeError(err::DeviceIOError);
        done += n;
    }
    return bytes;
}

// Writes the content over the existing file itself, as opening it for writing does,
// so that it keeps its owner, group, mode, extended attributes and every other name.
// Room for the whole content is reserved before the old content is cut, so that a
// full disk leaves the old content whole (61); a file system that cannot reserve room
// is written without. Raises 70 when the file cannot be opened for writing.
void writeInPlace(const WriteTarget& target, const QByteArray& content, Durability durability)
{
    const int fd = ::open(target.path().constData(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        throw RuntimeError(err::PermissionDenied);
    const Descriptor closing{fd};
    const off_t size = off_t(content.size());
    if (size > 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && writeFailure(errno) == err::DiskFull)
        throw RuntimeError(err::DiskFull);
    for (off_t done = 0; done < size;) {
        const ssize_t n = ::pwrite(fd, content.constData() + done, std::size_t(size - done), done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw RuntimeError(writeFailure(n < 0 ? errno : ENOSPC));
        done += n;
    }
    if (::ftruncate(fd, size) != 0)
        throw RuntimeError(err::DeviceIOError);
    if (durability == Durability::Synced && ::fsync(fd) != 0 && errno != EINVAL)
        throw RuntimeError(writeFailure(errno));
}

void openAppend(QFile& f)
{
    QFileInfo fi(f.fileName());
    if (!fi.absoluteDir().exists())
        throw RuntimeError(err::PathNotFound);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        throw RuntimeError(fi.isDir() ? err::PathFileAccessError : err::PermissionDenied);
}
} // namespace

LineAppender::LineAppender(const QString& path) : m_file(path)
{
    openAppend(m_file);
}

void LineAppender::append(const QString& text)
{
    QByteArray bytes = text.toLocal8Bit();
    bytes += "\r\n";
    // A short write or a failing flush (disk full) is a failure, not a lost line.
    if (m_file.write(bytes) != bytes.size() || !m_file.flush())
        throw RuntimeError(err::DeviceIOError);
}

void appendLine(const QString& path, const QString& text)
{
    LineAppender(path).append(text);
}

void touchAppend(const QString& path)
{
    QFile f(path);
    openAppend(f);
    f.close();
}

void writeWholeFile(const QString& path, const std::function<bool(QIODevice&)>& write, Durability durability)
{
    const WriteTarget target = writableTarget(path);
    // A file that a new file cannot stand in for is written itself.
    if (target.exists && hasMoreThanANewFileCarries(target))
        return writeInPlace(target, rendered(write), durability);
    // Otherwise a new file beside the target takes its place only when it is whole.
    QByteArray name;
    const int fd = createBeside(target, name);
    if (fd < 0) {
        if (!target.exists)
            throw RuntimeError(err::PermissionDenied);
        return writeInPlace(target, rendered(write), durability);
    }
    // Closes the new file when it goes, and removes it unless it took the target's place.
    struct NewFile {
        int fd;
        const QByteArray& name;
        bool placed = false;
        ~NewFile()
        {
            ::close(fd);
            if (!placed)
                ::unlink(name.constData());
        }
    } made{fd, name};
    // The new file belongs to the existing one's owner and group from the start; a user
    // who may not give it them writes the existing file itself.
    if (target.exists && ::fchown(fd, target.file.st_uid, target.file.st_gid) != 0)
        return writeInPlace(target, rendered(write), durability);
    QFile file;
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        throw RuntimeError(err::PermissionDenied);
    const bool written = write(file) && file.flush();
    const bool full = file.error() == QFileDevice::ResourceError;
    if (!written)
        throw RuntimeError(full ? err::DiskFull : err::DeviceIOError);
    file.close();
    // A file system that cannot be synced (EINVAL) has nothing further to force.
    if (durability == Durability::Synced && ::fsync(fd) != 0 && errno != EINVAL)
        throw RuntimeError(writeFailure(errno));
    const bool carried = !target.exists || carriesOwnerGroupAndMode(fd, target.file);
    if (carried && ::rename(name.constData(), target.path().constData()) == 0) {
        made.placed = true;
        return;
    }
    if (!target.exists)
        throw RuntimeError(err::PermissionDenied);
    // Where the whole new file cannot take the existing one's place as that file (a
    // file is mounted on its name, or the rename is refused), its content is written
    // into that file.
    writeInPlace(target, contentOf(fd), durability);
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

QString moduleDirectory()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&moduleDirectory), &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    return QCoreApplication::applicationDirPath();
}

} // namespace platform
