#pragma once
// Writing a whole file: the file writer's entry. Every file the control makes (the data
// export, the bitmap, the metafile, the property bag) is written here. The roads and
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
// - The system answers every check for this user: permissions, flags, the guards in
//   sticky folders. It does so with or without /proc.
// - `write` fills the content. It answers false for a write that fell short. An
//   exception from it leaves nothing behind.
// - A new file is made beside the target and named only when whole.
// - It replaces an existing file only where it carries all that is the file's own:
//   owner, group, mode, own flags, project, extended attributes.
// - Elsewhere the existing file is written itself and keeps all but its content: a
//   file with another name, in a folder that only grows, or with something of its own
//   this user may not give a new file.
// - A file that replaces another is forced to the disk first.
// - Success means that, at the end, the name holds what was written.
// - Where the name changes meanwhile, the save meets what stands there as `cat` would.
//   It tries four times at most.
// - A lock another program holds is waited for two seconds at most.
// - A killed save leaves nothing beside the target, but for an instant around the swap
//   of names, or where the system makes no unnamed files.
//
// Kept as they are:
// - Writing in place needs room for a copy where the temporary folder is on the
//   target's disk. That keeps the old content whole when the disk fills.
// - Replacing a file by a rename needs room for old and new on a full disk.
// - Writing in place can tear on a crash. It is used only where a rename cannot carry
//   the file's own.
//
// Errors:
// - 52: an empty name, or one holding a NUL character.
// - 76: the path leads nowhere (a missing folder, a file used as a folder, a loop).
// - 75: a folder or another node that is not a regular file.
// - 70: a file or folder without any write bit, for every user, root included.
// - 70: what the system refuses this user; a name that keeps changing; a lock held
//   past the wait.
// - 61: a full disk (no room, no file slot, content past its bound in memory).
// - 57: any other failure to write.
void writeWholeFile(const QString& path, const std::function<bool(QIODevice&)>& write,
                    Durability durability = Durability::Plain);

} // namespace platform
