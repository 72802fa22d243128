#include "platform/files/KeptContent.h"

#include "platform/files/FileErrors.h"
#include "platform/files/FileSpool.h"
#include "platform/RuntimeError.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace platform::file {
namespace {

// Puts the kept old content back into the file, which keeps all that is its own: by a
// clone of its blocks where the file system makes one (which takes no room), else by a
// copy. Whether the file holds it whole.
bool putBack(int fd, int kept, off_t length, bool deniedIsFull)
{
    if (::ftruncate(fd, 0) != 0)
        return false;
    // The blocks the failed write took are the disk's again once the cut is on the
    // disk: a file system that writes every block anew frees them no sooner.
    ::syncfs(fd);
    struct stat st {};
    if (::ioctl(fd, FICLONE, kept) == 0 && ::fstat(fd, &st) == 0 && st.st_size == length)
        return true;
    return ::ftruncate(fd, 0) == 0 && copyFile(kept, fd, length, 0, deniedIsFull) == 0;
}

} // namespace

// Makes the file under a name beside the target's, in the folder (held open as
// `folder`): false where it cannot be made.
bool KeptContent::make(const WriteTarget& target, int folder)
{
    m_folder = folder;
    return nameBeside(target, "", "~", m_name, [this](const QByteArray& name) {
        fd.reset(::openat(m_folder, name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        return fd.valid();
    });
}

// Makes the file hold what it was made to keep: the old file's owner and permissions
// where this user may give them (so that its user can read it after a kill), and on the
// disk. A copy in the shared temporary folder keeps its owner's permissions only: the
// old file's folder may have kept others from reading it, the temporary folder does
// not. False where it is not so, and it goes.
bool KeptContent::hold(const struct stat& old, bool besideTheFile)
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

bool KeptContent::cloneBeside(const WriteTarget& target, int reading, const struct stat& old)
{
    if (!make(target, target.folder.get()))
        return false;
    if (::ioctl(fd.get(), FICLONE, reading) != 0) {
        drop();
        return false;
    }
    return hold(old, true);
}

bool KeptContent::copy(const WriteTarget& target, int reading, const struct stat& old, bool besideTheFile)
{
    if (!make(target, besideTheFile ? target.folder.get() : m_temporary.get()))
        return false;
    if (copyFile(reading, fd.get(), old.st_size, 0, besideTheFile && target.fusefat) != 0) {
        drop();
        return false;
    }
    return hold(old, besideTheFile);
}

bool KeptContent::copyOffTheDisk(const WriteTarget& target, int reading, const struct stat& old)
{
    m_temporary.reset(::open(QFile::encodeName(QDir::tempPath()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    return m_temporary.valid() && !onOneDisk(m_temporary.get(), reading) && copy(target, reading, old, false);
}

bool KeptContent::copyBeside(const WriteTarget& target, int reading, const struct stat& old)
{
    return copy(target, reading, old, true);
}

void KeptContent::restore(const WriteTarget& target, const struct stat& old, int error)
{
    const int file = target.file.get();
    struct stat now {};
    const bool beside = m_folder == target.folder.get();
    const bool put = putBack(file, fd.get(), old.st_size, target.fusefat) ||
                     (beside && ::fstat(file, &now) == 0 && now.st_nlink == 1 &&
                      ::fstatat(target.folder.get(), target.name.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
                      idOf(now) == idOf(old) &&
                      ::renameat(m_folder, m_name.constData(), target.folder.get(), target.name.constData()) == 0 &&
                      (m_name.clear(), true));
    const int number = writeFailure(error);
    if (put)
        throw RuntimeError(number);
    const QByteArray where = beside ? m_name : QFile::encodeName(QDir::tempPath()) + '/' + m_name;
    // The file stays under its name, as the old content's only copy.
    m_name.clear();
    throw RuntimeError(number, RuntimeError::describe(number) + QStringLiteral(": the old content of ") + QFile::decodeName(target.name) +
                                   QStringLiteral(" is kept whole as ") + QFile::decodeName(where));
}

FileDescriptor openTheOldForReading(const WriteTarget& target)
{
    FileDescriptor reading(::openat(target.folder.get(), target.name.constData(), O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    struct stat old {}, st {};
    if (reading.valid() && (::fstat(target.file.get(), &old) != 0 || ::fstat(reading.get(), &st) != 0 || idOf(st) != idOf(old)))
        reading.reset();
    return reading;
}

void KeptContent::drop()
{
    struct stat mine {}, named {};
    if (!m_name.isEmpty() && ::fstat(fd.get(), &mine) == 0 &&
        ::fstatat(m_folder, m_name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 && idOf(mine) == idOf(named))
        ::unlinkat(m_folder, m_name.constData(), 0);
    m_name.clear();
    fd.reset();
}

} // namespace platform::file
