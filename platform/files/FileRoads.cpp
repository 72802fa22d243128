#include "platform/files/FileRoads.h"

#include "platform/files/CutRoad.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileSpool.h"
#include "platform/files/KeptContent.h"
#include "platform/RuntimeError.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <fcntl.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <map>
#include <optional>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>

namespace platform::file {
namespace {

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

// Whether this process can give an unnamed file a name: through /proc, or by the
// descriptor itself, which asks the privilege to search every folder.
bool mayNameUnnamedFiles()
{
    if (::faccessat(AT_FDCWD, "/proc/self/fd", X_OK, 0) == 0)
        return true;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    return ::syscall(SYS_capget, &header, data) == 0 && (data[CAP_TO_INDEX(CAP_DAC_READ_SEARCH)].effective & CAP_TO_MASK(CAP_DAC_READ_SEARCH));
}

// Whether the system's answer to a swap of two names (RENAME_EXCHANGE) says that the
// file system cannot swap names at all.
bool refusesTheSwap(int error)
{
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

// A hidden name beside the target: a dot before, a dot and six random characters after.
bool hiddenNameBeside(const WriteTarget& target, QByteArray& name, const std::function<bool(const QByteArray&)>& make)
{
    return nameBeside(target, ".", ".", name, make);
}

// Where another program's file is left when it cannot go back to the target's name: a
// name a user sees beside it, the target's with "~" and six random characters after.
// Raises 70, saying where the file is, or that it stays under its hidden name.
[[noreturn]] void keepAside(const WriteTarget& target, int folder, QByteArray& hidden)
{
    QByteArray kept;
    const bool moved = nameBeside(target, "", "~", kept, [&](const QByteArray& name) {
        return ::renameat2(folder, hidden.constData(), folder, name.constData(), RENAME_NOREPLACE) == 0;
    });
    const QByteArray where = moved ? kept : hidden;
    hidden.clear();
    throw RuntimeError(err::PermissionDenied,
                       RuntimeError::describe(err::PermissionDenied) + QStringLiteral(": what another program put at ") +
                           QFile::decodeName(target.name) + QStringLiteral(" while it was saved is kept beside it as ") +
                           QFile::decodeName(where));
}

// A new file beside the target, to take its place when whole. Where this process can
// name an unnamed file, the file has no name while it is written (O_TMPFILE), so that a
// save that is killed leaves nothing; it is named only to be put in place. Elsewhere it
// has a hidden name beside the target from the start, and a save killed before the
// rename leaves it there. It is made with the mode a new file gets (the process' mask
// and the folder's default access list applied), or with none for others while it
// stands in for an existing file (until it is given that file's), and opened for
// reading too, so that its content can be written into the existing file where it
// cannot take that file's place. Whatever name it was given goes with it unless it took
// the target's place.
class NewFile {
public:
    explicit NewFile(const WriteTarget& target) : m_folder(target.folder.get())
    {
        const mode_t mode = target.exists ? 0600 : 0666;
        if (mayNameUnnamedFiles()) {
            fd.reset(::openat(m_folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
            // Anything but a file system without unnamed files is the system's answer.
            if (fd.valid() || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
                return;
        }
        makeNamed(target, mode);
    }
    ~NewFile() { release(); }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    // Gives the file holding `length` bytes the target's name where nothing has it: true
    // when it took it, false with the system's error (EEXIST for a name that is there)
    // otherwise. An unnamed file that the system will not name after all is copied into
    // a file with a hidden name first. A file system that cannot rename without replacing
    // gets a second name for the file and the first taken away; one that makes no second
    // name either renames it after a look.
    bool putInPlaceOfNothing(const WriteTarget& target, off_t length, Durability durability)
    {
        if (m_name.isEmpty()) {
            if (giveName(fd.get(), m_folder, target.name))
                return true;
            if (errno == EEXIST || !nameACopy(target, length, durability))
                return false;
        }
        if (::renameat2(m_folder, m_name.constData(), m_folder, target.name.constData(), RENAME_NOREPLACE) != 0) {
            if (errno != EINVAL && errno != ENOSYS)
                return false;
            if (::linkat(m_folder, m_name.constData(), m_folder, target.name.constData(), 0) == 0)
                ::unlinkat(m_folder, m_name.constData(), 0);
            else
                return errno != EEXIST && renameAfterALook(target, std::nullopt);
        }
        m_name.clear();
        return true;
    }

    // Puts the file in the existing target's place, and only in that file's: the two
    // names are swapped (RENAME_EXCHANGE), so that the name is never without a file, and
    // what comes out is looked at. Where it is not the target (the file went and another
    // file, a link or a folder stands at the name), it is swapped back at once, or put
    // back where nothing stands at the name any more, and nothing was replaced:
    // NameChanged. What another program put at the name between the two swaps cannot go
    // back (the name is another's again): it is kept beside the target under a name a
    // user sees, and the save raises 70 saying where. Where the file system cannot swap
    // names, the file is renamed after a look, in the folder the target lies in, also
    // where the path reaches it through a link (the link stays). CannotCarry where the
    // system refuses (a file is mounted on the name, the folder's guard). An unnamed
    // file is first named beside the target, for as short a time as the swap takes.
    Outcome replace(const WriteTarget& target, const FileId& mine)
    {
        if (m_name.isEmpty() && !hiddenNameBeside(target, m_name, [this](const QByteArray& name) { return giveName(fd.get(), m_folder, name); }))
            return {Outcome::CannotCarry};
        const FileId old = idOf(target.fileStat);
        if (::renameat2(m_folder, m_name.constData(), m_folder, target.name.constData(), RENAME_EXCHANGE) != 0) {
            if (errno == ENOENT)
                return {Outcome::NameChanged};
            if (!refusesTheSwap(errno))
                return {Outcome::CannotCarry};
            if (renameAfterALook(target, old))
                return {Outcome::Written, mine};
            return {errno == EEXIST || errno == ENOENT ? Outcome::NameChanged : Outcome::CannotCarry};
        }
        if (holds(m_name, old)) {
            ::unlinkat(m_folder, m_name.constData(), 0);
            m_name.clear();
            return {Outcome::Written, mine};
        }
        // What came out is another's; the name should hold this file.
        if (::renameat2(m_folder, m_name.constData(), m_folder, target.name.constData(), RENAME_EXCHANGE) == 0) {
            if (!holds(m_name, mine))
                keepAside(target, m_folder, m_name);
        } else if (errno != ENOENT ||
                   ::renameat2(m_folder, m_name.constData(), m_folder, target.name.constData(), RENAME_NOREPLACE) != 0) {
            keepAside(target, m_folder, m_name);
        } else {
            m_name.clear();
        }
        return {Outcome::NameChanged};
    }

    // The file, rid of any name it was given (where that name still holds it): its room
    // is the disk's again once it is closed.
    FileDescriptor release()
    {
        struct stat st {};
        if (!m_name.isEmpty() && ::fstat(fd.get(), &st) == 0 && holds(m_name, idOf(st)))
            ::unlinkat(m_folder, m_name.constData(), 0);
        m_name.clear();
        return std::move(fd);
    }

    FileDescriptor fd;

private:
    // Makes the file under a hidden name beside the target.
    bool makeNamed(const WriteTarget& target, mode_t mode)
    {
        return hiddenNameBeside(target, m_name, [this, mode](const QByteArray& name) {
            fd.reset(::openat(m_folder, name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
            return fd.valid();
        });
    }

    // Copies the first `length` bytes of the unnamed file into a new one with a hidden
    // name and the same mode, which takes its place: false with the system's error where
    // it cannot be made. Raises 61 or 57 where the copy fails.
    bool nameACopy(const WriteTarget& target, off_t length, Durability durability)
    {
        const FileDescriptor unnamed = std::move(fd);
        struct stat st {};
        if (::fstat(unnamed.get(), &st) != 0 || !makeNamed(target, st.st_mode & 07777))
            return false;
        if (const int error = copyFile(unnamed.get(), fd.get(), length, 0, target.fusefat))
            throw RuntimeError(writeFailure(error));
        sync(fd.get(), durability);
        return true;
    }

    // The one rename after a look, where the file system offers no rename that keeps from
    // replacing: just before a plain rename, the name is looked at, and it must hold what
    // the save found there (nothing, or the file opened as the target). True when the
    // file took the name; false with EEXIST where the name holds anything else, or with
    // the system's error. What another program puts at the name between the look and the
    // rename is replaced, as `cat` would overwrite it.
    bool renameAfterALook(const WriteTarget& target, const std::optional<FileId>& found)
    {
        struct stat st {};
        const bool there = ::fstatat(m_folder, target.name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
        if (!there && errno != ENOENT)
            return false;
        if (there != found.has_value() || (there && idOf(st) != *found)) {
            errno = EEXIST;
            return false;
        }
        if (::renameat(m_folder, m_name.constData(), m_folder, target.name.constData()) != 0)
            return false;
        m_name.clear();
        return true;
    }

    // Whether the name in the folder is the file itself (a link is not followed).
    bool holds(const QByteArray& name, const FileId& file) const
    {
        struct stat st {};
        return ::fstatat(m_folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && idOf(st) == file;
    }

    int m_folder;
    QByteArray m_name; // its name beside the target, empty while it has none
};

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

// The flags (FS_IOC_GETFLAGS) that are a file's own, set by its owner (chattr): not
// dumped (+d), no access times (+A), synchronous (+S), secure deletion (+s), undeletable
// (+u), compressed or not (+c, +m), data journalled (+j), no tail merging (+t), no copy
// on write (+C), direct access (+x). Those the system sets for how it keeps the file
// (extents, inline data, verity, encryption) are not, nor those of folders; a file open
// for writing has neither +i nor +a.
constexpr int kOwnFlags = FS_SECRM_FL | FS_UNRM_FL | FS_COMPR_FL | FS_SYNC_FL | FS_NODUMP_FL | FS_NOATIME_FL | FS_NOCOMP_FL |
                          FS_JOURNAL_DATA_FL | FS_NOTAIL_FL | FS_NOCOW_FL | FS_DAX_FL;

// A file's own flags: none where its file system keeps no flags; false where they
// cannot be read.
bool ownFlagsOf(int fd, int& flags)
{
    flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        flags &= kOwnFlags;
        return true;
    }
    return errno == ENOTTY || errno == EOPNOTSUPP || errno == EINVAL || errno == ENOSYS;
}

// A file's project (for quotas): 0 where its file system keeps none.
unsigned projectOf(int fd)
{
    struct fsxattr attributes {};
    return ::ioctl(fd, FS_IOC_FSGETXATTR, &attributes) == 0 ? attributes.fsx_projid : 0;
}

// What is a file's own beyond its owner, group and mode: its own flags, its project and
// its extended attributes.
struct OwnThings {
    int flags = 0;
    unsigned project = 0;
    Attributes attributes;
};

// The existing file's own things: false where they cannot be read. A file only named
// (FAT through fusefat) has none: FAT keeps no flags, project or extended attributes.
bool ownThingsOf(const WriteTarget& target, OwnThings& own)
{
    const int fd = target.openFile();
    if (fd < 0)
        return true;
    own.project = projectOf(fd);
    return ownFlagsOf(fd, own.flags) && attributesOf(fd, own.attributes);
}

// Gives the new file the existing one's own flags where the system lets this user (the
// owner sets most; +j asks a privilege), taking away those the new file got from its
// folder that the old one lacks, and tells whether it then has them all and its project.
// Before anything is written: +C is given to an empty file only.
bool givesFlags(int fd, const OwnThings& old)
{
    int has = 0;
    if (!ownFlagsOf(fd, has))
        return false;
    if (has != old.flags) {
        int all = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &all) != 0)
            return false;
        all = (all & ~kOwnFlags) | old.flags;
        if (::ioctl(fd, FS_IOC_SETFLAGS, &all) != 0 || !ownFlagsOf(fd, has) || has != old.flags)
            return false;
    }
    return projectOf(fd) == old.project;
}

// Gives the file the mode (`bits`, within 07777), and tells whether it has it. A mode
// the file has already needs no call.
bool givesMode(int fd, mode_t bits)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return false;
    return (st.st_mode & 07777) == bits || (::fchmod(fd, bits) == 0 && ::fstat(fd, &st) == 0 && (st.st_mode & 07777) == bits);
}

// Gives the new file the existing one's owner, group, permissions and own flags, and
// tells whether it carries those, its project and every extended attribute of that file
// with the same value (an access list's mask follows the permissions): all that is that
// file's own but its set-id bits, which are given when the file is whole, as a write
// takes them away. What the system gave the new file and the old one lacks (an access
// list taken from the folder's default one, where the old file's was taken away, a flag
// the folder gives) is taken away where the system lets it; an attribute of the old
// file's that the system does not give a new file (a user's own, an access list set on
// the file) is not copied, nor a flag it does not let this user give: the file is
// written itself and keeps it. Known before anything is written, so that the content of
// a file written itself never waits beside it on its disk. Attributes the system does
// not list for this process (trusted ones, without the privilege) are not seen here.
bool carriesWhatIsTheFilesOwn(int fd, const WriteTarget& target)
{
    const struct stat& old = target.fileStat;
    // What the new file already has needs no call: some file systems (FAT through FUSE)
    // answer ENOSYS to any change of owner, even to the owner the file has.
    struct stat st {};
    OwnThings own;
    if (!ownThingsOf(target, own) || ::fstat(fd, &st) != 0 ||
        ((st.st_uid != old.st_uid || st.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0) ||
        !givesMode(fd, old.st_mode & 0777) || ::fstat(fd, &st) != 0 || st.st_uid != old.st_uid || st.st_gid != old.st_gid ||
        !givesFlags(fd, own))
        return false;
    const Attributes& had = own.attributes;
    Attributes has;
    if (!attributesOf(fd, has))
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

// Whether the disk of the file holding `length` bytes has room for them once more: the
// room is reserved past its end and given back at once. A file system that cannot
// reserve room answers by the blocks an unprivileged write may take.
bool roomForACopy(int fd, off_t length)
{
    if (length <= 0)
        return true;
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, length, length) != 0) {
        const bool full = isFull(errno);
        ::fallocate(fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, length, length);
        return !full && mayHaveRoomFor(fd, length, false);
    }
    ::fallocate(fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, length, length);
    return true;
}

// What a reservation of room in a file got.
enum class Room { Reserved, Full, CannotReserve };

// Reserves room in the file for `length` bytes: Full where the disk is full, with what
// was reserved past the old end before it filled given back; CannotReserve where the
// file system reserves no room. The file's own blocks count, so it takes the room that
// writing the content after cutting the file would take. Where the disk tells its free
// blocks and all of them cannot hold what the file lacks, nothing is asked of the
// system: a reservation that fails can leave the file's block map grown.
Room reserve(int fd, off_t length)
{
    struct stat old {};
    if (length <= 0 || ::fstat(fd, &old) != 0)
        return Room::Reserved;
    if (!mayHaveRoomFor(fd, length - off_t(old.st_blocks) * 512, true))
        return Room::Full;
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, length) == 0)
        return Room::Reserved;
    if (!isFull(errno))
        return Room::CannotReserve;
    ::ftruncate(fd, old.st_size);
    return Room::Full;
}

// Makes sure of the room for the content (`length` bytes of the file `from`) in the file
// before its old content is written over: 0, or the system's error number, with the old
// content whole. Where the file system reserves no room (many in user space), the part
// of the content past the old end is written there first, and cut away again where it
// does not fit (where even the cut finds no room, the file is left longer: the caller
// puts the old content back); then the rest, the first `rest` bytes, goes over blocks
// the file already has.
int makeRoom(int fd, int from, off_t length, off_t& rest, bool deniedIsFull)
{
    rest = length;
    switch (reserve(fd, length)) {
    case Room::Reserved:
        return 0;
    case Room::Full:
        return ENOSPC;
    case Room::CannotReserve:
        break;
    }
    struct stat old {};
    if (::fstat(fd, &old) != 0)
        return errno;
    if (old.st_size >= length)
        return 0;
    if (const int error = copyFile(from, fd, length, old.st_size, deniedIsFull)) {
        ::ftruncate(fd, old.st_size);
        return error;
    }
    rest = old.st_size;
    return 0;
}

// Takes one kind of lock on the whole file without waiting: true, or false where
// another holds it.
bool tryLock(int fd, bool record)
{
    for (;;) {
        struct flock range {};
        range.l_type = F_WRLCK;
        range.l_whence = SEEK_SET;
        if (record ? ::fcntl(fd, F_OFD_SETLK, &range) == 0 : ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno == EINTR)
            continue;
        // A file system without these locks is written without. (EWOULDBLOCK is EAGAIN.)
        return errno != EAGAIN && errno != EACCES;
    }
}

// Keeps the old content of the file (`old`, read through `reading`) whole under a name
// of its own before it is written over in place, where the file system may not hold
// the room it tells: a copy in the temporary folder where that lies on another disk
// (the file's disk keeps its room for the new content), else a clone beside the file,
// else a copy beside it where its disk has room for that and the new content's growth
// (`length` bytes in all). False where it can be kept nowhere.
bool keepBeforeWritingInPlace(KeptContent& kept, const WriteTarget& target, int reading, const struct stat& old, off_t length)
{
    return kept.copyOffTheDisk(target, reading, old) || kept.cloneBeside(target, reading, old) ||
           (mayHaveRoomFor(target.file.get(), old.st_size + std::max<off_t>(0, length - old.st_size), false) &&
            kept.copyBeside(target, reading, old));
}

// Writes the content whole in the spool over the existing file itself, through the
// descriptor it was checked with, so that it keeps its owner, group, mode, extended
// attributes and every other name. Room for the whole content is made sure of before
// the old content is written over (makeRoom: reserved, or where the file system
// reserves none, the part past the old end written first), so that a full disk leaves
// the old content whole (61) and the room that was taken is given back. Where the
// file system is not known to hold the room it reserves or tells (reservationHolds: in
// user space, unknown), the old content is kept whole under a name of its own first
// (KeptContent), so that a kill leaves it findable and a failed write puts it back;
// where it can be kept nowhere, 61 with nothing touched. Where the content waits on
// the file's own disk and that disk has no room for it twice, it moves off (to the
// temporary folder, else to memory within its bound) and gives its room there back,
// so that the file is written wherever the disk has room for the content once, as
// writing the file after cutting it would be. The file is locked for the copy
// (lockForTheSave), so that two saves that overlap leave one whole version, not one cut
// at the other's length.
void writeInPlace(const WriteTarget& target, FileSink& content, Durability durability)
{
    lockForTheSave(target);
    const int fd = target.file.get();
    const bool shared = sharesBlocks(fd);
    const bool inPlace = overwritesInPlace(target, shared);
    if (!inPlace && writeOverKeepingTheOld(target, content, shared, durability))
        return;
    const off_t length = content.length();
    struct stat old {};
    if (::fstat(fd, &old) != 0)
        throw RuntimeError(writeFailure(errno));
    KeptContent kept;
    // A file that may not be opened for reading is written as on any other file system.
    if (inPlace && !reservationHolds(target)) {
        const FileDescriptor reading = openTheOldForReading(target);
        if (reading.valid() && !keepBeforeWritingInPlace(kept, target, reading.get(), old, length))
            throw RuntimeError(err::DiskFull);
    }
    const auto failed = [&](int error) {
        if (kept.valid())
            kept.restore(target, old, error);
        throw RuntimeError(writeFailure(error));
    };
    if (target.fusefat)
        showFusefatTheEnd(fd);
    off_t rest = length;
    for (int error; (error = makeRoom(fd, content.fd(), length, rest, target.fusefat)) != 0;) {
        // The part written past the old end could not be cut away again (a full disk
        // that takes room for the cut itself): the old content goes back as after any
        // failed write.
        if (struct stat now {}; ::fstat(fd, &now) != 0 || now.st_size != old.st_size)
            failed(error);
        if (!isFull(error))
            throw RuntimeError(writeFailure(error));
        if (!onOneDisk(content.fd(), fd) || content.moveOn() != 0)
            throw RuntimeError(err::DiskFull);
    }
    if (const int error = copyFile(content.fd(), fd, rest, 0, target.fusefat))
        failed(error);
    // Cut only where the old content was longer: some file systems (FAT through FUSE)
    // refuse to set a length that is already the file's.
    struct stat st {};
    if ((::fstat(fd, &st) != 0 || st.st_size != length) && ::ftruncate(fd, length) != 0)
        failed(errno);
    sync(fd, durability);
}

} // namespace

void lockForTheSave(const WriteTarget& target)
{
    const int fd = target.openFile();
    if (fd < 0)
        return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + kLockWait;
    for (bool record : {false, true}) {
        for (std::chrono::milliseconds pause(1); !tryLock(fd, record);) {
            const Clock::time_point now = Clock::now();
            if (now >= until)
                throw RuntimeError(err::PermissionDenied);
            std::this_thread::sleep_for(std::min<Clock::duration>(pause, until - now));
            pause = std::min(pause * 2, std::chrono::milliseconds(50));
        }
    }
}

off_t Content::into(int fd, bool deniedIsFull, SpoolFiles offTheDisk)
{
    const bool mayMoveOff = bool(offTheDisk);
    if (!m_kept.fd.valid()) {
        FileSink sink(fd, std::move(offTheDisk), deniedIsFull);
        fill(sink, m_write);
        if (sink.fd() == fd)
            return sink.length();
        keep(sink);
        return -1;
    }
    if (const int error = copyFile(m_kept.fd.get(), fd, m_length, 0, deniedIsFull)) {
        // The content waits whole where it is kept.
        if (mayMoveOff && isFull(error))
            return -1;
        throw RuntimeError(writeFailure(error));
    }
    return m_length;
}

std::unique_ptr<FileSink> Content::spool(int folder)
{
    if (m_kept.fd.valid())
        return std::make_unique<FileSink>(std::move(m_kept), spoolFiles(-1), m_length);
    const SpoolFiles next = spoolFiles(folder);
    SpoolFile first = next();
    if (!first.fd.valid())
        throw RuntimeError(writeFailure(errno));
    auto sink = std::make_unique<FileSink>(std::move(first), next);
    fill(*sink, m_write);
    return sink;
}

void Content::keep(SpoolFile file, off_t length)
{
    m_kept = std::move(file);
    m_length = length;
}

Outcome writeThroughSpool(WriteTarget& target, Content& content, Durability durability)
{
    if (!holdOpen(target))
        return {Outcome::NameChanged};
    const std::unique_ptr<FileSink> spool = content.spool(target.folder.get());
    writeInPlace(target, *spool, durability);
    content.keep(*spool);
    return {Outcome::Written, idOf(target.fileStat)};
}

// A new file in a folder that only grows is made unnamed there, filled, and named only
// when whole, so that a failure leaves nothing (a name given there stays for good).
// Where the process cannot name an unnamed file (no /proc, no privilege), the file is
// made at its name when the content is whole, and only where the disk tells room for
// it, and the content copied in: a failure then leaves the file there, as far as it was
// written. A name that appeared meanwhile is not taken: NameChanged.
Outcome writeNewNamedWhenWhole(const WriteTarget& target, Content& content, Durability durability)
{
    FileDescriptor fd(::openat(target.folder.get(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666));
    if (!fd.valid())
        throw RuntimeError(openFailure(errno));
    const off_t length = content.into(fd.get(), target.fusefat);
    sync(fd.get(), durability);
    struct stat st {};
    ::fstat(fd.get(), &st);
    Outcome outcome{Outcome::Written, idOf(st)};
    if (!giveName(fd.get(), target.folder.get(), target.name)) {
        if (errno != EEXIST && errno != ENOENT && errno != EPERM)
            throw RuntimeError(openFailure(errno));
        if (errno == EEXIST) {
            outcome = {Outcome::NameChanged};
        } else if (!roomForACopy(fd.get(), length)) {
            // A name made there stays for good: not for a file its disk cannot fill.
            throw RuntimeError(err::DiskFull);
        } else {
            const FileDescriptor named(::openat(target.folder.get(), target.name.constData(),
                                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666));
            if (!named.valid() && errno != EEXIST)
                throw RuntimeError(openFailure(errno));
            if (!named.valid()) {
                outcome = {Outcome::NameChanged};
            } else {
                if (reserve(named.get(), length) == Room::Full)
                    throw RuntimeError(err::DiskFull);
                if (const int error = copyFile(fd.get(), named.get(), length, 0, target.fusefat))
                    throw RuntimeError(writeFailure(error));
                sync(named.get(), durability);
                ::fstat(named.get(), &st);
                outcome = {Outcome::Written, idOf(st)};
            }
        }
    }
    content.keep(SpoolFile{std::move(fd)}, length);
    return outcome;
}

Outcome writeByRename(const WriteTarget& target, Content& content, Durability durability)
{
    NewFile made(target);
    if (!made.fd.valid()) {
        if (!target.exists)
            throw RuntimeError(openFailure(errno));
        return {Outcome::CannotCarry};
    }
    const int fd = made.fd.get();
    // A new file that cannot carry what is the existing one's own (an owner or group the
    // user may not give it included) is given up before it takes any room.
    if (target.exists && !carriesWhatIsTheFilesOwn(fd, target))
        return {Outcome::CannotCarry};
    // Where the disk has no room for a whole new file beside an existing one, the
    // content goes on off that disk, and the existing file is written itself (the
    // chooser's in-place road), wherever the content fits in its place, as `cp` writes
    // it: the new file goes, its room the disk's again.
    const off_t length = content.into(fd, target.fusefat, target.exists ? spoolFiles(-1) : SpoolFiles{});
    if (length < 0)
        return {Outcome::CannotCarry};
    // A file that takes another's place is on the disk before it does, whatever the
    // writer asked, so that a power loss leaves the old file or the whole new one.
    sync(fd, target.exists ? Durability::Synced : durability);
    struct stat st {};
    Outcome outcome{Outcome::CannotCarry};
    if (!target.exists) {
        if (made.putInPlaceOfNothing(target, length, durability) && ::fstat(made.fd.get(), &st) == 0)
            outcome = {Outcome::Written, idOf(st)};
        else if (errno == EEXIST)
            outcome = {Outcome::NameChanged};
        else
            throw RuntimeError(openFailure(errno));
    } else {
        // The mode is given when the file is whole, as a write takes the set-id bits away.
        // Where it cannot be given, or the file not put in place, its content goes into
        // the existing file (the chooser's in-place road) from where it is.
        // The existing file's locks are taken when the content is whole, before it is
        // replaced, as on the in-place road.
        if (givesMode(fd, target.fileStat.st_mode & 07777) && ::fstat(fd, &st) == 0) {
            lockForTheSave(target);
            outcome = made.replace(target, idOf(st));
        }
    }
    content.keep(SpoolFile{made.release()}, length);
    return outcome;
}

} // namespace platform::file
