#include "platform/TextFile.h"

#include "platform/RuntimeError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <map>
#include <vector>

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

bool isFull(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

// The run-time error every writer raises for the system's answer: where the path leads
// nowhere, what is refused, a folder, a full disk; `otherwise` for the rest.
int runtimeError(int systemError, int otherwise)
{
    switch (systemError) {
    case ENOSPC:
    case EDQUOT:
        return err::DiskFull;
    case ENOENT:
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
        return err::PathNotFound;
    case EISDIR:
        return err::PathFileAccessError;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        return err::PermissionDenied;
    default:
        return otherwise;
    }
}

// A file that could not be opened, made or named.
int openFailure(int error)
{
    return runtimeError(error, err::PermissionDenied);
}

int writeFailure(int error)
{
    return runtimeError(error, err::DeviceIOError);
}

// The file a writer makes or replaces, as the system reaches it: the real folder it
// lies in (held open, so that every later step works in that folder whatever becomes
// of the path) and its name there, as the bytes the file system holds; and an existing
// file, held open for writing.
struct WriteTarget {
    FileDescriptor folder; // opened as a place only (O_PATH)
    QByteArray name;
    struct stat folderStat {};
    bool exists = false;
    FileDescriptor file; // the existing file, open for writing
    struct stat fileStat {};
};

// A link's text, byte for byte as it is stored. The room is that of the longest path,
// not the size the link reports, which some file systems give as 0.
QByteArray linkText(int folder, const QByteArray& name)
{
    QByteArray text(PATH_MAX + 1, Qt::Uninitialized);
    const ssize_t n = ::readlinkat(folder, name.constData(), text.data(), std::size_t(text.size()));
    // A link gone meanwhile, or longer than any path, is not followed.
    if (n < 0 || n >= text.size())
        throw RuntimeError(err::PathNotFound);
    text.truncate(n);
    return text;
}

// Finds the file that opening the path for writing reaches, the way the system reaches
// it, and lets the system answer at each step. The folder part is opened by the system
// (links, then ".." from where each link really leads); a link in the last place is
// opened once as the system follows it, which answers whether this user may follow it
// at all (the guard in sticky folders, fs.protected_symlinks, for the file-system user)
// and whether the chain ends anywhere, and is then read and followed one hop at a time
// from the folder it lies in, whether or not a file is there yet, so that the links stay
// links (a file put in place by a rename over a link would replace it). A path that the
// system cannot follow (a missing folder, a file used as a folder, a link to a name
// ending in "/", a chain longer than the system follows, a loop) leads nowhere: 76.
// What the system refuses (a folder this user may not search, a link the guard does not
// let this user follow) is 70.
WriteTarget resolveWriteTarget(QByteArray path)
{
    constexpr int kMaxLinks = 40; // what the system follows in one path
    FileDescriptor base;          // the folder the path is read from; none: the current one
    for (int links = 0;; ++links) {
        const int from = base.valid() ? base.get() : AT_FDCWD;
        const qsizetype slash = path.lastIndexOf('/');
        const QByteArray name = path.mid(slash + 1);
        // A name ending in "/", "." or ".." can only be a folder.
        if (name.isEmpty() || name == "." || name == "..") {
            struct stat st {};
            throw RuntimeError(::fstatat(from, path.constData(), &st, 0) == 0 && S_ISDIR(st.st_mode) ? err::PathFileAccessError
                                                                                                    : err::PathNotFound);
        }
        // The folder part is opened as a part of the path, not as its end: "/." after it
        // keeps a link at its end from being taken for a link in the last place.
        const QByteArray given = slash < 0 ? QByteArray(".") : path.left(slash) + "/.";
        WriteTarget target;
        target.folder.reset(::openat(from, given.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!target.folder.valid() || ::fstat(target.folder.get(), &target.folderStat) != 0)
            throw RuntimeError(runtimeError(errno, err::PathNotFound));
        target.name = name;
        struct stat st {};
        if (::fstatat(target.folder.get(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT)
                return target;
            throw RuntimeError(runtimeError(errno, err::PermissionDenied));
        }
        if (S_ISLNK(st.st_mode)) {
            if (links == kMaxLinks)
                throw RuntimeError(err::PathNotFound);
            // A link to nothing yet opens as no file; every other refusal is the system's.
            if (FileDescriptor(::openat(target.folder.get(), name.constData(), O_PATH | O_CLOEXEC)).valid() || errno == ENOENT) {
                path = linkText(target.folder.get(), name);
                base = std::move(target.folder);
                continue;
            }
            throw RuntimeError(runtimeError(errno, err::PathNotFound));
        }
        if (!S_ISREG(st.st_mode))
            throw RuntimeError(err::PathFileAccessError);
        target.exists = true;
        target.fileStat = st;
        return target;
    }
}

// The file to write for the path, checked before anything is written: 52 for an
// empty name or one holding a NUL character, 70 for a file or a folder without any
// write permission bit (refused for every user, root included), and for what the system
// refuses when the existing file is opened for writing as `echo x >> file` opens it
// (with create): its permission for the file-system user, access lists, append-only and
// immutable flags, a running program, the security modules, and the guard in sticky
// folders for files (fs.protected_regular). A new file that takes the old one's place
// by a rename asks only for the folder's permission; the file is opened first so that a
// file its user may not change is not replaced either, and so that the file written
// itself is the one that was checked.
WriteTarget writableTarget(const QString& path)
{
    if (path.isEmpty() || path.contains(QChar(0)))
        throw RuntimeError(err::BadFileName);
    WriteTarget target = resolveWriteTarget(QFile::encodeName(path));
    if (!(target.folderStat.st_mode & kAnyWrite) || (target.exists && !(target.fileStat.st_mode & kAnyWrite)))
        throw RuntimeError(err::PermissionDenied);
    if (target.exists) {
        // Made here only where the file went meanwhile: then it is an empty file of this
        // user's, as a new file is, and written as the existing one.
        target.file.reset(::openat(target.folder.get(), target.name.constData(),
                                   O_WRONLY | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0666));
        if (!target.file.valid() || ::fstat(target.file.get(), &target.fileStat) != 0)
            throw RuntimeError(openFailure(errno));
        if (!S_ISREG(target.fileStat.st_mode))
            throw RuntimeError(err::PathFileAccessError);
    }
    return target;
}

// Whether the folder only grows: names may be added there, but not removed or renamed
// (the append-only attribute), so that no file may be made beside the target.
bool onlyGrows(const WriteTarget& target)
{
    struct statx st {};
    return ::statx(target.folder.get(), "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT, STATX_TYPE, &st) == 0 &&
           (st.stx_attributes_mask & STATX_ATTR_APPEND) && (st.stx_attributes & STATX_ATTR_APPEND);
}

// Gives an unnamed file (O_TMPFILE) a name in the folder: true, or false with the
// system's error (EEXIST where the name is taken: a name is never replaced). Through the
// process' own view of its descriptors where /proc is there; elsewhere by the
// descriptor itself, which the system allows some processes only.
bool giveName(int fd, int folder, const QByteArray& name)
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    if (::linkat(AT_FDCWD, self.constData(), folder, name.constData(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    if (errno != ENOENT)
        return false;
    return ::linkat(fd, "", folder, name.constData(), AT_EMPTY_PATH) == 0;
}

// A hidden name beside the target that no other file has yet: the target's (shortened to
// leave room within the system's limit of a name) with a dot before and six random
// characters after. `make` makes the file or names it, and gives false with errno.
bool nameBeside(const WriteTarget& target, QByteArray& name, const std::function<bool(const QByteArray&)>& make)
{
    constexpr qsizetype kMaxName = NAME_MAX - 8;
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray unique = ".XXXXXX";
        for (qsizetype i = 1; i < unique.size(); ++i)
            unique[i] = kChars[QRandomGenerator::global()->bounded(int(sizeof kChars) - 1)];
        name = '.' + target.name.left(kMaxName) + unique;
        if (make(name))
            return true;
        if (errno != EEXIST)
            break;
    }
    name.clear();
    return false;
}

// A new file beside the target, to take its place when whole. Where the system offers
// it, the file has no name while it is written (O_TMPFILE), so that a save that is
// killed leaves nothing; it is named only to be put in place. Elsewhere it has a hidden
// name beside the target from the start, and a save killed before the rename leaves it
// there. It is made with the mode a new file gets (the process' mask and the folder's
// default access list applied), or with none for others while it stands in for an
// existing file, and opened for reading too, so that its content can be written into
// the existing file where it cannot take that file's place. Whatever name it was given
// goes with it unless it took the target's place.
class NewFile {
public:
    explicit NewFile(const WriteTarget& target) : m_folder(target.folder.get())
    {
        const mode_t mode = target.exists ? 0600 : 0666;
        // Naming an unnamed file is open to every user through /proc; without it the file
        // is named from the start.
        if (::faccessat(AT_FDCWD, "/proc/self/fd", X_OK, 0) == 0) {
            fd.reset(::openat(m_folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
            // Anything but a file system without unnamed files is the system's answer.
            if (fd.valid() || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
                return;
        }
        nameBeside(target, m_name, [this, mode](const QByteArray& name) {
            fd.reset(::openat(m_folder, name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
            return fd.valid();
        });
    }
    ~NewFile()
    {
        if (!m_name.isEmpty())
            ::unlinkat(m_folder, m_name.constData(), 0);
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    // Gives the file the target's name where nothing has it: true when it took it, false
    // with the system's error (EEXIST for a name that is there) otherwise. A file system
    // that cannot rename without replacing gets a second name for the file and the
    // first taken away.
    bool putInPlaceOfNothing(const QByteArray& name)
    {
        if (m_name.isEmpty())
            return giveName(fd.get(), m_folder, name);
        if (::renameat2(m_folder, m_name.constData(), m_folder, name.constData(), RENAME_NOREPLACE) != 0) {
            if ((errno != EINVAL && errno != ENOSYS) || ::linkat(m_folder, m_name.constData(), m_folder, name.constData(), 0) != 0)
                return false;
            ::unlinkat(m_folder, m_name.constData(), 0);
        }
        m_name.clear();
        return true;
    }

    // Puts the file in the existing target's place: true, or false where the system
    // refuses (a file is mounted on the name). An unnamed file is first named beside it,
    // for as short a time as a rename takes.
    bool replace(const WriteTarget& target)
    {
        if (m_name.isEmpty() && !nameBeside(target, m_name, [this](const QByteArray& name) { return giveName(fd.get(), m_folder, name); }))
            return false;
        if (::renameat(m_folder, m_name.constData(), m_folder, target.name.constData()) != 0)
            return false;
        m_name.clear();
        return true;
    }

    FileDescriptor fd;

private:
    int m_folder;
    QByteArray m_name; // its name beside the target, empty while it has none
};

// Whether the existing file has another name: a new file put in its place would leave
// the old content under that name.
bool hasAnotherName(const WriteTarget& target)
{
    return target.fileStat.st_nlink > 1;
}

// A file's extended attributes, each name with its value; none where the file system
// keeps none. False when they cannot be read (the list changing meanwhile included).
using Attributes = std::map<QByteArray, QByteArray>;

bool readAttributes(const std::function<ssize_t(char*, std::size_t)>& list,
                    const std::function<ssize_t(const char*, char*, std::size_t)>& get, Attributes& attributes)
{
    const ssize_t size = list(nullptr, 0);
    if (size < 0)
        return errno == ENOTSUP;
    QByteArray names(size, Qt::Uninitialized);
    if (list(names.data(), std::size_t(size)) != size)
        return false;
    for (const QByteArray& name : names.split('\0')) {
        if (name.isEmpty())
            continue;
        const ssize_t length = get(name.constData(), nullptr, 0);
        if (length < 0)
            return false;
        QByteArray value(length, Qt::Uninitialized);
        if (get(name.constData(), value.data(), std::size_t(length)) != length)
            return false;
        attributes[name] = value;
    }
    return true;
}

bool attributesOf(int fd, Attributes& attributes)
{
    return readAttributes([fd](char* names, std::size_t size) { return ::flistxattr(fd, names, size); },
                          [fd](const char* name, char* value, std::size_t size) { return ::fgetxattr(fd, name, value, size); },
                          attributes);
}

// Gives the new file the existing one's mode, and tells whether it now carries all that
// is that file's own: its owner and group (given before it was written), its mode, and
// every extended attribute with the same value. What the system gave the new file and
// the old one lacks (an access list taken from the folder's default one, where the old
// file's was taken away) is taken away where the system lets it; an attribute of the old
// file's that the system does not give a new file (a user's own, an access list set on
// the file) is not copied: the file is written itself and keeps it.
bool carriesWhatIsTheFilesOwn(int fd, const WriteTarget& target)
{
    const struct stat& old = target.fileStat;
    struct stat st {};
    if (::fchmod(fd, old.st_mode & 07777) != 0 || ::fstat(fd, &st) != 0 || st.st_uid != old.st_uid ||
        st.st_gid != old.st_gid || (st.st_mode & 07777) != (old.st_mode & 07777))
        return false;
    Attributes had, has;
    if (!attributesOf(target.file.get(), had) || !attributesOf(fd, has))
        return false;
    for (const auto& [name, value] : has)
        if (!had.contains(name) && ::fremovexattr(fd, name.constData()) != 0)
            return false;
    for (const auto& [name, value] : had) {
        const auto given = has.find(name);
        if (given == has.end() || given->second != value)
            return false;
    }
    return true;
}

// Writes the bytes whole at the offset: 0, or the system's error number (ENOSPC for a
// write that takes nothing).
int writeAt(int fd, const char* bytes, std::size_t size, off_t at)
{
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, bytes, size, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : ENOSPC;
        bytes += n;
        size -= std::size_t(n);
        at += n;
    }
    return 0;
}

// Copies the first `length` bytes of one file over the start of another: 0, or the
// system's error number. The system copies within itself where it can; between file
// systems it cannot copy across, or where it answers 0 before the end (some file
// systems do), the rest goes through a block of memory.
int copyFile(int from, int to, off_t length)
{
    off_t in = 0, out = 0;
    while (in < length) {
        const ssize_t n = ::copy_file_range(from, &in, to, &out, std::size_t(length - in), 0);
        if (n > 0 || (n < 0 && errno == EINTR))
            continue;
        if (n == 0)
            break;
        if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            return errno;
        break;
    }
    std::vector<char> block(in < length ? std::size_t(1) << 20 : 0);
    while (in < length) {
        const ssize_t n = ::pread(from, block.data(), std::size_t(std::min<off_t>(off_t(block.size()), length - in)), in);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        if (const int error = writeAt(to, block.data(), std::size_t(n), out))
            return error;
        in += n;
        out += n;
    }
    return 0;
}

// A file to spool content into, and the room it offers: the disk's (-1), or a bound
// of its own, past which it counts as full.
struct SpoolFile {
    FileDescriptor fd;
    off_t room = -1;
};
using SpoolFiles = std::function<SpoolFile()>;

// A file open for writing as the device a writer writes to. Small writes are gathered
// into blocks; a write goes where the device stands, so a writer may go back over what
// it wrote. It keeps the system's reason for a failed write, so that a full disk is
// told from another failure even where a write first fell short. Given spool files, it
// owns the one it writes to, and a full one moves what was written so far to the next
// one they give, and the writing goes on there.
class FileSink final : public QIODevice {
public:
    // Writes into a file that another owns.
    explicit FileSink(int fd) : m_fd(fd) { QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    FileSink(SpoolFile first, SpoolFiles next) : m_fd(first.fd.get()), m_room(first.room), m_next(std::move(next))
    {
        m_owned = std::move(first.fd);
        QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    int fd() const { return m_fd; }
    off_t length() const { return m_end; }
    // Writes what is gathered: 0, or the system's error number of the first failure.
    int finish() { return drain() ? 0 : m_error; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        const off_t at = off_t(pos());
        if (at != m_start + off_t(m_gathered.size()) && !drain())
            return -1;
        if (m_gathered.isEmpty())
            m_start = at;
        if (m_gathered.size() + size <= kBlock) {
            m_gathered.append(data, size);
            return size;
        }
        return drain() && put(data, std::size_t(size), at) ? size : -1;
    }

private:
    static constexpr qsizetype kBlock = qsizetype(1) << 16;

    bool drain()
    {
        const bool written = m_gathered.isEmpty() ? m_error == 0 : put(m_gathered.constData(), std::size_t(m_gathered.size()), m_start);
        m_gathered.resize(0);
        return written;
    }

    int putHere(const char* data, std::size_t size, off_t at) const
    {
        return m_room >= 0 && at + off_t(size) > m_room ? ENOSPC : writeAt(m_fd, data, size, at);
    }

    bool put(const char* data, std::size_t size, off_t at)
    {
        if (m_error)
            return false;
        int error = putHere(data, size, at);
        while (isFull(error) && m_next) {
            SpoolFile next = m_next();
            if (!next.fd.valid())
                break;
            if (next.room >= 0 && m_end > next.room)
                continue;
            if (const int copied = copyFile(m_fd, next.fd.get(), m_end)) {
                if (isFull(copied))
                    continue;
                error = copied;
                break;
            }
            m_fd = next.fd.get();
            m_room = next.room;
            m_owned = std::move(next.fd);
            error = putHere(data, size, at);
        }
        m_error = error;
        if (!error)
            m_end = std::max(m_end, at + off_t(size));
        return error == 0;
    }

    FileDescriptor m_owned; // the spool file written to, if any
    int m_fd;
    off_t m_room = -1;
    SpoolFiles m_next;
    QByteArray m_gathered;
    off_t m_start = 0; // where the gathered bytes go
    off_t m_end = 0;   // the length written
    int m_error = 0;
};

// Runs the write into the sink: 61 when the disk is full, 57 for another failure or a
// write that fell short by itself.
void fill(FileSink& sink, const std::function<bool(QIODevice&)>& write)
{
    const bool written = write(sink);
    const int error = sink.finish();
    if (!written || error)
        throw RuntimeError(error ? writeFailure(error) : err::DeviceIOError);
}

void sync(int fd, Durability durability)
{
    // A file system that cannot be synced (EINVAL) has nothing further to force.
    if (durability == Durability::Synced && ::fsync(fd) != 0 && errno != EINVAL)
        throw RuntimeError(writeFailure(errno));
}

// Unnamed files for content on its way into an existing file, in turn: one in the
// file's own folder, one in the temporary folder, one in memory, which holds no more
// than kMemorySpool (past it the content is a full disk's, 61). None is ever seen by
// name, and each goes when it is closed.
constexpr off_t kMemorySpool = off_t(16) << 20;

SpoolFiles spoolFiles(int folder)
{
    return [folder, step = 0]() mutable {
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

// Writes the first `length` bytes of the source over the existing file itself, through
// the descriptor it was checked with, so that it keeps its owner, group, mode, extended
// attributes and every other name. Room for the whole content is reserved before the
// old content is cut, so that a full disk leaves the old content whole (61) and the
// room that was taken is given back; a file system that cannot reserve room is
// written without. The file is locked for the copy (an advisory lock, as other saves
// of it take), so that two saves that overlap leave one whole version, not one cut at
// the other's length.
void writeInPlace(const WriteTarget& target, int source, off_t length, Durability durability)
{
    const int fd = target.file.get();
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat old {};
    if (length > 0 && ::fstat(fd, &old) == 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, length) != 0 && isFull(errno)) {
        // What was reserved past the old end before the disk filled is given back.
        ::ftruncate(fd, old.st_size);
        throw RuntimeError(err::DiskFull);
    }
    if (const int error = copyFile(source, fd, length))
        throw RuntimeError(writeFailure(error));
    if (::ftruncate(fd, length) != 0)
        throw RuntimeError(writeFailure(errno));
    sync(fd, durability);
    // Closing the descriptor lets the lock go.
}

// The content is written whole into an unnamed file first (spoolFiles), so that its
// length is known before the old content is cut and it is never held in memory where
// a file can hold it, then into the existing file itself.
void writeThroughSpool(const WriteTarget& target, const std::function<bool(QIODevice&)>& write, Durability durability)
{
    const SpoolFiles next = spoolFiles(target.folder.get());
    SpoolFile first = next();
    if (!first.fd.valid())
        throw RuntimeError(writeFailure(errno));
    FileSink spool(std::move(first), next);
    fill(spool, write);
    writeInPlace(target, spool.fd(), spool.length(), durability);
}

// A new file in a folder that only grows is made unnamed there, filled, and named only
// when whole, so that a failure leaves nothing (a name given there stays for good).
// Where the process cannot name an unnamed file (no /proc, no privilege), the file is
// made at its name when the content is whole and the content copied in: a failure then
// leaves the file there, as far as it was written.
void writeNewNamedWhenWhole(const WriteTarget& target, const std::function<bool(QIODevice&)>& write, Durability durability)
{
    const FileDescriptor fd(::openat(target.folder.get(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666));
    if (!fd.valid())
        throw RuntimeError(openFailure(errno));
    FileSink sink(fd.get());
    fill(sink, write);
    sync(fd.get(), durability);
    if (giveName(fd.get(), target.folder.get(), target.name))
        return;
    // A name that appeared meanwhile is another save's, as in writeWholeFile.
    if (errno == EEXIST)
        return;
    if (errno != ENOENT && errno != EPERM)
        throw RuntimeError(openFailure(errno));
    const FileDescriptor named(::openat(target.folder.get(), target.name.constData(),
                                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666));
    if (!named.valid()) {
        if (errno == EEXIST)
            return;
        throw RuntimeError(openFailure(errno));
    }
    if (const int error = copyFile(fd.get(), named.get(), sink.length()))
        throw RuntimeError(writeFailure(error));
    sync(named.get(), durability);
}

// Opens the file for appending, made when missing, as the system opens it.
FileDescriptor openAppend(const QString& path)
{
    FileDescriptor fd(::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666));
    if (!fd.valid())
        throw RuntimeError(openFailure(errno));
    return fd;
}
} // namespace

LineAppender::LineAppender(const QString& path) : m_file(openAppend(path)) {}

void LineAppender::append(const QString& text)
{
    QByteArray bytes = text.toLocal8Bit();
    bytes += "\r\n";
    // A short write is a failure, not a lost line.
    for (qsizetype at = 0; at < bytes.size();) {
        const ssize_t n = ::write(m_file.get(), bytes.constData() + at, std::size_t(bytes.size() - at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw RuntimeError(writeFailure(n < 0 ? errno : ENOSPC));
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

void writeWholeFile(const QString& path, const std::function<bool(QIODevice&)>& write, Durability durability)
{
    const WriteTarget target = writableTarget(path);
    // A file that a new file cannot stand in for is written itself.
    if (target.exists && hasAnotherName(target))
        return writeThroughSpool(target, write, durability);
    // In a folder that only grows, a file made beside could never go again.
    if (onlyGrows(target))
        return target.exists ? writeThroughSpool(target, write, durability) : writeNewNamedWhenWhole(target, write, durability);
    // Otherwise a new file beside the target takes its place only when it is whole.
    NewFile made(target);
    if (!made.fd.valid()) {
        if (!target.exists)
            throw RuntimeError(openFailure(errno));
        return writeThroughSpool(target, write, durability);
    }
    const int fd = made.fd.get();
    // The new file belongs to the existing one's owner and group from the start; a user
    // who may not give it them writes the existing file itself.
    if (target.exists && ::fchown(fd, target.fileStat.st_uid, target.fileStat.st_gid) != 0)
        return writeThroughSpool(target, write, durability);
    FileSink file(fd);
    fill(file, write);
    // A file that takes another's place is on the disk before it does, whatever the
    // writer asked, so that a power loss leaves the old file or the whole new one.
    sync(fd, target.exists ? Durability::Synced : durability);
    if (!target.exists) {
        // A name that appeared meanwhile is another save's, or another program's: it
        // stays as it is, and this save counts as done before that one.
        if (!made.putInPlaceOfNothing(target.name) && errno != EEXIST)
            throw RuntimeError(openFailure(errno));
        return;
    }
    if (carriesWhatIsTheFilesOwn(fd, target) && made.replace(target))
        return;
    // Where the whole new file cannot take the existing one's place as that file (a
    // file is mounted on its name, or the rename is refused), its content is written
    // into that file.
    writeInPlace(target, fd, file.length(), durability);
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
