#pragma once
// Writing a whole file: the file writer's entry. Every whole file the control makes (the
// data export, the bitmap, the metafile, the property bag) is written here; the error
// log is appended to through the same checks and error map (TextFile.h). The roads and
// what each keeps are in the map's table (docs/ARCHITECTURE.md, "The file writer").

#include <QIODevice>
#include <QString>

#include <functional>

namespace platform {

// Whether a whole file is forced to the disk when it is written: a new file, or an
// existing one written itself. A file that takes an existing one's place is forced to
// the disk before it does, either way.
enum class Durability { Plain, Synced };

// Writes the whole file at the path as `cat new > path` writes it, with one promise:
// success means the name holds what was written; a failure leaves an existing file as
// it was; a crash leaves the old file or the new one. One fallback breaks the last: an
// existing file written in place, which keeps all but its content, can tear where its
// file system holds the room reserved for it (ext4, XFS, tmpfs); elsewhere the old
// content is kept whole under a name of its own meanwhile (below).
//
// How the name gets the new file, by what the file system offers:
//
//   offers                          a new file                 an existing file of one name
//   the swap of two names           named without replacing    swap; what came out is looked at
//   no swap, a rename that does     named without replacing    rename after a look
//     not replace
//   second names only               second name, first gone    rename after a look
//   none of them (FAT, exFAT)       rename after a look        rename after a look
//
//   A file the path reaches through a link is replaced so too, in the folder the link
//   leads to (the link stays).
//
// What a killed save leaves beside the target, and only there:
// - With unnamed files (O_TMPFILE, and /proc or the privilege to name one): nothing,
//   but during the swap of an existing file: killed between naming the whole new file
//   and the swap, that file under a hidden name ".name.XXXXXX"; killed between the swap
//   and the removal of what came out, the old file under that name.
// - Without them: the new file under its hidden name ".name.XXXXXX" from the start, as
//   far as it was written.
// - In a folder that only grows: nothing (a new file is named only when whole; without
//   /proc it is made at its name when whole, and a kill leaves it there as far as it was
//   copied).
// - Written in place where the room reserved holds (ext4, XFS, tmpfs): nothing beside;
//   the file itself may be torn.
// - Written in place elsewhere (a file system in user space, one the writer does not
//   know): killed between keeping the old content and the whole new content, the file
//   holds the old content, a part of the new, or the old with a part of the new past its
//   end, and the old content lies whole as "name~XXXXXX": in the temporary folder (a
//   copy), or beside the file where the temporary folder lies on the file's disk (a
//   clone, else a copy). Killed before or after, that file too may be left.
// - Cut and written (below: a file system that writes every block anew, or blocks
//   another file shares): killed between the cut and the whole new content, the file
//   holds a part of the new content or nothing, and the old content lies whole as
//   "name~XXXXXX": beside the file (a clone), or in the temporary folder where the
//   disk had no room for the new content beside the old (a copy). Killed before the
//   cut or after the new content is whole, that file too may be left.
// The spools of the in-place road are unnamed or in memory, and leave nothing.
//
// What a failed save and a killed one leave, road by road (measured on the file
// systems named; see "Written in place" for when a road is taken):
//
//   road, where                         a failure (61, 57, 70)        a kill
//   rename: tmpfs, ext4, XFS, btrfs,    the old file as it was,       the old file or the new
//     bindfs, exFAT, NTFS, fusefat      nothing beside                one at the name (above)
//   in place, room reserved: ext4,      the old content whole         the file torn, nothing
//     XFS, tmpfs (blocks its own)                                     beside
//   in place, room not known to hold:   the old content whole (put    old, new, or the file torn
//     bindfs, fusefat, any file system    back; else kept in the        with the old whole in the
//     not named above (the free count     temporary folder, named:      temporary folder as
//     judges; on fusefat its last byte    bindfs over a nearly full     "name~XXXXXX" (beside the
//     written again before it grows)      btrfs, whose room comes       file where that folder
//                                         back only once it commits)    lies on the file's disk)
//   in place, nowhere to keep it (no    61, nothing touched           nothing touched
//     room in the temporary folder nor
//     beside)
//   cut, the old kept as a clone:       the old content whole (put    old, new, or part of the
//     btrfs (bcachefs and ZFS by the    back; else "name~XXXXXX"      new or nothing with the
//     same road, not measured), shared  beside, which 61 names)       old whole beside as
//     blocks; the new content fitting                                 "name~XXXXXX"
//     beside
//   cut, the old kept as a copy: the    the old content whole (put    the same, the old whole in
//     same, the new content fitting     back; else kept in the        the temporary folder as
//     only once the file is cut         temporary folder, named)      "name~XXXXXX"
//   cut, nowhere to keep it (shared     61, nothing touched           nothing touched
//     blocks, too little room freed,
//     a small file kept among the
//     file system's records, the
//     temporary folder on that disk;
//     btrfs with data and records
//     mixed or apart)
//
// A rename after a look: just before a plain rename, the name must hold what the save
// found there (nothing, or the file it opened); else the save starts again and meets
// what stands there as `cat` would. What appears between the look and the rename is
// replaced, as `cat` would overwrite it. Through a network or FUSE mount the look can
// miss a change made beside the mount for as long as the mount caches names (a second
// on bindfs).
//
// The new file is given the old one's owner, group and mode only where it has them not
// already (FAT answers ENOSYS to any change of owner).
//
// The extended attributes kept are those the system shows this process: it hides the
// trusted ones ("trusted.*") from a process without the privilege to administer the
// system (any user but root, and root in most containers), so a file replaced by such
// a save loses them (`cat` keeps them, any save by a rename loses them too). Every
// other kind (access lists, security labels, a user's own) is seen.
//
// Written in place (the fallback): a file with another name, one in a folder that
// only grows, one with something of its own this user may not give a new file (owner,
// group, mode, own flags, project, extended attributes), and one whose disk has room
// for the content in its place but not for a whole copy beside it, as `cp` would write
// it. The road is chosen before anything is written beside the file. The room for all
// of the content is made sure of before the old content is written over, the content
// waiting off the file's disk: reserved, or where the file system reserves none (bindfs
// and other file systems in user space), by writing the part past the old end first and
// cutting it away again where it does not fit. A full disk leaves the old content,
// whatever the blocks the disk tells as free (some kept for the privileged); where the
// cut itself finds no room (a nearly full btrfs through bindfs), the old content goes
// back as after a failed write (below).
// No reservation is trusted where the file system cannot make it: on one that writes
// every block anew (copy on write: btrfs, bcachefs, ZFS; not a file marked +C there)
// room reserved over a file's own blocks reserves nothing, and nowhere is room reserved
// over blocks another file shares (a clone, a snapshot). Such a file is cut and written
// as `cp` writes it, and only while its old content is kept whole under a name of its
// own, on the disk before the file is touched (CutRoad.h): where the new content lies
// whole on the file's disk (room for it beside the old), the old is kept as a clone
// beside the file and the file takes the new content's blocks by a clone, neither
// taking room; else the new content fits only in the room the file's own blocks free,
// and the old is kept as a copy in the temporary folder where that lies on another
// disk. Where it can be kept nowhere, or the cut would free too little (blocks shared,
// a file small enough to lie among the file system's records, less room than the disk
// tells), the save is a full disk's before anything is touched, though `cp` might work.
// A write that fails puts the old content back (61, the old content whole at the
// name); where the disk is too full even for that, the kept file is put in the place of
// a file of one name, else it stays where it was kept and the 61's description names
// it. A file that may not be opened for reading is written as on any other file system,
// its reservation trusted.
// Where the file system is not known to hold the room it reserves or tells (one in user
// space, which reserves none; one this writer does not know), the old content is kept
// whole under a name of its own before the file is written in place: copied to the
// temporary folder where that lies on another disk, else cloned beside the file, else
// copied beside it where the disk has room for the copy and the new content's growth;
// nowhere: 61 before anything is touched, though `cp` might work. A write that fails
// puts it back as above. A file that may not be opened for reading is written without.
//
// Also:
// - The path is resolved as the system resolves it; links stay links. Names are the
//   file system's bytes for names the locale decodes: a path arrives as a QString.
// - The system answers every check for this user, with or without /proc. The writer's
//   own rule: a file or folder without any write bit is refused to every user.
// - `write` fills the content; it answers false for a write that fell short. An
//   exception from it leaves nothing behind.
// - A file that replaces another is forced to the disk first.
// - An existing file is locked for the save (flock, and fcntl's lock on the whole
//   file); another program's lock is waited for kLockWait (FileRoads.h) at most. Not on
//   FAT through fusefat, unless it is written itself (below).
// - A program that reads the file while it is saved reads the old content or the new
//   one, whole. On FAT through fusefat an open of a file gives a program reading it
//   meanwhile bytes past its end (zeros, or another file's): there the save asks
//   whether it may write the existing file without opening it, replaces it without a
//   lock, and opens it only to write it itself. A reader that found the old file just
//   before the rename may find no name there, as beside `mv`.
// - On FAT through fusefat a file that grows from a length of whole clusters through a
//   new open loses its chain of clusters but the last ones written (its content lost):
//   the file's last byte is written again first (showFusefatTheEnd, WriteTarget.h),
//   which keeps the chain whole; the error log's lines the same.
// - A name that changes under the save is tried kSaveTries (WholeFile.cpp) times.
//   What another program puts at the name between the swap and the swap back is kept
//   beside the target as "name~XXXXXX".
//
// Errors:
// - 52: an empty name, or one holding a NUL character.
// - 76: the path leads nowhere (a missing folder, a file used as a folder, a loop).
// - 75: a folder or another node that is not a regular file.
// - 70: a file or folder without any write bit, for every user, root included.
// - 70: what the system refuses this user; a name that keeps changing; a lock held
//   past the wait; another program's file kept beside the target (the description
//   names where).
// - 61: a full disk (no room for the content even in the file's place, no file slot,
//   content past its bound in memory, nowhere to keep the old content of a file cut
//   and written). Where the old content of a file cut and written could not go back,
//   the description names where it is kept whole.
// - 57: any other failure to write.
void writeWholeFile(const QString& path, const std::function<bool(QIODevice&)>& write,
                    Durability durability = Durability::Plain);

} // namespace platform
