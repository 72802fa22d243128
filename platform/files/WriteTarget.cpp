#include "platform/files/WriteTarget.h"

#include "platform/files/FileErrors.h"
#include "platform/RuntimeError.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace platform::file {
namespace {
constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;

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
        target.throughALink = links > 0;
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

// Opens the existing file of the target for writing as `echo x >> file` opens it (with
// create): see writableTarget.
void openExisting(WriteTarget& target, Opening opening)
{
    // Made here only where the file went meanwhile: then it is an empty file of this
    // user's, as a new file is, and written as the existing one.
    // On fusefat it is opened for reading too where it may be, so that its last byte can
    // be written again before it grows (showFusefatTheEnd).
    const int flags = (opening == Opening::Append ? O_APPEND : 0) | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
    if (target.fusefat)
        target.file.reset(::openat(target.folder.get(), target.name.constData(), O_RDWR | flags, 0666));
    if (!target.file.valid())
        target.file.reset(::openat(target.folder.get(), target.name.constData(), O_WRONLY | flags, 0666));
    if (!target.file.valid() || ::fstat(target.file.get(), &target.fileStat) != 0)
        throw RuntimeError(openFailure(errno));
    if (!S_ISREG(target.fileStat.st_mode))
        throw RuntimeError(err::PathFileAccessError);
    target.held = Held::Open;
}
} // namespace

// The file to write for the path, checked before anything is written: 52 for an
// empty name or one holding a NUL character, 70 for a file or a folder without any
// write permission bit (refused for every user, root included), and for what the system
// refuses when the existing file is opened for writing as `echo x >> file` opens it
// (with create): its permission for the file-system user, access lists, append-only and
// immutable flags, a running program, the security modules, and the guard in sticky
// folders for files (fs.protected_regular). A new file that takes the old one's place
// by a rename asks only for the folder's permission; the file is opened first so that a
// file its user may not change is not replaced either, and so that the file written
// itself is the one that was checked. Where an open harms a reader (Held::Named), the
// system answers for the file by its permission for this user instead (faccessat),
// and the open's own checks come when it is written itself.
WriteTarget writableTarget(const QString& path, Opening opening)
{
    if (path.isEmpty() || path.contains(QChar(0)))
        throw RuntimeError(err::BadFileName);
    WriteTarget target = resolveWriteTarget(QFile::encodeName(path));
    if (!(target.folderStat.st_mode & kAnyWrite) || (target.exists && !(target.fileStat.st_mode & kAnyWrite)))
        throw RuntimeError(err::PermissionDenied);
    target.fusefat = onFusefat(target.folder.get());
    if (!target.exists)
        return target;
    if (opening == Opening::Write && target.fusefat) {
        // An open on FAT through fusefat harms a program that reads the file meanwhile:
        // each open there drops the kernel's cached pages of the file, and a reader whose
        // pages went while it read asks for them again, which fusefat answers from where
        // that reader's handle stopped, not from where it asks: bytes past the file's end
        // (zeros, or another file's) in place of its content. There the file is held as a
        // place only, the system asked whether this user may write it, and it is opened
        // only where it is written itself (holdOpen). One that went meanwhile is no file.
        if (::faccessat(target.folder.get(), target.name.constData(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0 && errno != ENOENT)
            throw RuntimeError(openFailure(errno));
        target.file.reset(::openat(target.folder.get(), target.name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!target.file.valid() && errno == ENOENT) {
            target.exists = false;
            return target;
        }
        if (!target.file.valid() || ::fstat(target.file.get(), &target.fileStat) != 0)
            throw RuntimeError(openFailure(errno));
        if (!S_ISREG(target.fileStat.st_mode))
            throw RuntimeError(err::PathFileAccessError);
        target.held = Held::Named;
    } else {
        openExisting(target, opening);
    }
    struct statfs disk {};
    target.fileSystem = ::fstatfs(target.file.get(), &disk) == 0 ? disk.f_type : 0;
    return target;
}

bool holdOpen(WriteTarget& target)
{
    if (target.held == Held::Open)
        return true;
    const FileId named = idOf(target.fileStat);
    openExisting(target, Opening::Write);
    return idOf(target.fileStat) == named;
}

bool reaches(const QString& path, const FileId& file)
{
    try {
        const WriteTarget now = resolveWriteTarget(QFile::encodeName(path));
        return now.exists && idOf(now.fileStat) == file;
    } catch (const RuntimeError&) {
        // A path that leads nowhere now reaches nothing; trying again tells why.
        return false;
    }
}

bool nameBeside(const WriteTarget& target, const char* before, const char* after, QByteArray& name,
                const std::function<bool(const QByteArray&)>& make)
{
    constexpr qsizetype kMaxName = NAME_MAX - 8;
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray unique(6, Qt::Uninitialized);
        for (char& c : unique)
            c = kChars[QRandomGenerator::global()->bounded(int(sizeof kChars) - 1)];
        name = before + target.name.left(kMaxName) + after + unique;
        if (make(name))
            return true;
        if (errno != EEXIST)
            break;
    }
    name.clear();
    return false;
}

bool onFusefat(int fd)
{
    constexpr __fsword_t kFuse = 0x65735546;
    struct statfs disk {};
    struct stat st {};
    QFile mounts(QStringLiteral("/proc/self/mountinfo"));
    if (::fstatfs(fd, &disk) != 0 || disk.f_type != kFuse || ::fstat(fd, &st) != 0 || !mounts.open(QIODevice::ReadOnly))
        return false;
    const QByteArray device = QByteArray::number(major(st.st_dev)) + ':' + QByteArray::number(minor(st.st_dev));
    for (QByteArray line; !(line = mounts.readLine()).isEmpty();) {
        // "id parent major:minor root point options [optional...] - type source options"
        const QList<QByteArray> fields = line.split(' ');
        const qsizetype dash = fields.indexOf("-");
        if (fields.size() > 2 && fields[2] == device && dash > 0 && dash + 1 < fields.size() && fields[dash + 1] == "fuse.fusefat")
            return true;
    }
    return false;
}

void showFusefatTheEnd(int fd)
{
    struct stat st {};
    char last = 0;
    if (::fstat(fd, &st) != 0 || st.st_size == 0 || ::pread(fd, &last, 1, st.st_size - 1) != 1)
        return;
    // A file open for appending writes where it is told only once that is taken away.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ((flags & O_APPEND) && ::fcntl(fd, F_SETFL, flags & ~O_APPEND) != 0))
        return;
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, &last, 1, st.st_size - 1);
    if (flags & O_APPEND)
        ::fcntl(fd, F_SETFL, flags);
}

bool onlyGrows(const WriteTarget& target)
{
    struct statx st {};
    return ::statx(target.folder.get(), "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT, STATX_TYPE, &st) == 0 &&
           (st.stx_attributes_mask & STATX_ATTR_APPEND) && (st.stx_attributes & STATX_ATTR_APPEND);
}

} // namespace platform::file
