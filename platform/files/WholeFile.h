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

// Writes the whole file at the path as `cat new > path` writes it, but so that a failure
// leaves an existing file as it was.
//
// - The path is resolved as the system resolves it. Links stay links; the file they
//   reach is written. Names are the file system's bytes.
// - The system answers every check for this user (permissions, flags, the guards in
//   sticky folders), with or without /proc. One rule is the writer's own: a file or
//   folder without any write bit is refused to every user, root included.
// - `write` fills the content. It answers false for a write that fell short. An
//   exception from it leaves nothing behind.
// - A new file is made beside the target and named only when whole. Where the file
//   system renames only by replacing and makes no second name, the name is looked at
//   just before the rename. In a folder that only grows, where this process cannot name
//   a file without a name, the file is made at its name when whole, only where the disk
//   tells room for it, and filled there.
// - It replaces an existing file only where it carries all that is the file's own
//   (owner, group, mode, own flags, project, extended attributes), and only by swapping
//   the two names.
// - Elsewhere the existing file is written itself and keeps all but its content: a
//   file with another name, in a folder that only grows, on a file system that cannot
//   swap names, or with something of its own this user may not give a new file.
// - A file that replaces another is forced to the disk first.
// - An existing file is locked for the save on every road (flock, and fcntl's lock on
//   the whole file). A lock another program holds is waited for kLockWait (FileRoads.h) at most.
// - Success means that, at the end, the name holds what was written.
// - Where the name changes meanwhile, the save meets what stands there as `cat` would.
//   It tries kSaveTries (WholeFile.cpp) times at most.
// - What another program puts at the name between the swap and the swap back cannot
//   always go back: it is then kept beside the target as "name~XXXXXX".
// - A killed save leaves nothing beside the target, but for an instant around the swap
//   of names (from naming the new file beside the target to removing the old one), or
//   where the file system makes no unnamed files or this process cannot name one (a
//   hidden name from the start).
//
// Kept as they are:
// - Writing in place needs room for a copy where the temporary folder is on the
//   target's disk. That keeps the old content whole when the disk fills.
// - Replacing a file by a rename needs room for old and new on a full disk.
// - Writing in place can tear on a crash. It is used only where a rename cannot carry
//   the file's own or cannot keep from replacing another's file.
//
// Errors:
// - 52: an empty name, or one holding a NUL character.
// - 76: the path leads nowhere (a missing folder, a file used as a folder, a loop).
// - 75: a folder or another node that is not a regular file.
// - 70: a file or folder without any write bit, for every user, root included.
// - 70: what the system refuses this user; a name that keeps changing; a lock held
//   past the wait; another program's file kept beside the target (the description
//   names where).
// - 61: a full disk (no room, no file slot, content past its bound in memory).
// - 57: any other failure to write.
void writeWholeFile(const QString& path, const std::function<bool(QIODevice&)>& write,
                    Durability durability = Durability::Plain);

} // namespace platform
