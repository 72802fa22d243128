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
// existing file written in place, which keeps all but its content, can tear.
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
// - Written in place: nothing beside; the file itself may be torn. Cut first (below, a
//   file system that writes every block anew): killed before the new content is whole,
//   the file holds a part of it or nothing, the old content gone with the process.
// The spools of the in-place road are unnamed or in memory, and leave nothing.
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
// whatever the blocks the disk tells as free (some kept for the privileged).
// No reservation is trusted where the file system cannot make it: on one that writes
// every block anew (copy on write: btrfs, bcachefs, ZFS; not a file marked +C there)
// room reserved over a file's own blocks reserves nothing, and nowhere is room reserved
// over blocks another file shares (a clone, a snapshot). Such a file is cut and written
// as `cp` writes it, so a save works wherever `cp` works; its old content is kept
// meanwhile where it can be put back, and a failure puts it back (61, the old content
// whole): kept as a clone of its blocks beside it, which takes no room, where the disk
// tells room for the new content or the blocks are shared (cutting frees none), else
// off the file's disk so that cutting frees its blocks (the temporary folder where it
// lies on another disk, else memory within 16 MiB). Where it fits nowhere, the save is
// a full disk's though `cp` might work; where the blocks are shared and the disk tells
// no room for the content, it is a full disk's before anything is written. Where it
// still cannot hold: the old content goes back by a copy (kept off the disk) or a clone
// (which takes room for the file system's own records), so another program that takes
// the freed room meanwhile, or a disk full to its last block, leaves the file torn
// (61). A file that may not be opened for reading is written as on any other file
// system, its reservation trusted.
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
//   content past its bound in memory).
// - 57: any other failure to write.
void writeWholeFile(const QString& path, const std::function<bool(QIODevice&)>& write,
                    Durability durability = Durability::Plain);

} // namespace platform
