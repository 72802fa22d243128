#pragma once
// The roads by which a whole file reaches its target. writeWholeFile alone chooses
// among them; each road tells what it made of the save (Outcome).

#include "platform/files/FileSpool.h"
#include "platform/files/WholeFile.h"
#include "platform/files/WriteTarget.h"

#include <QIODevice>

#include <chrono>
#include <functional>
#include <memory>

namespace platform::file {

// The content of one save. The writer is asked for it once. Once it is whole in a file,
// that file keeps it (an unnamed file, or the file a road wrote), so that a save that
// goes on to another road, or tries again where the name changed, writes the same bytes.
class Content {
public:
    explicit Content(const std::function<bool(QIODevice&)>& write) : m_write(write) {}

    // Fills the empty file with the content and gives its length: 61 or 57 where it
    // cannot be written. Given spool files off the file's disk, a content that fills
    // the disk goes on there instead and is kept, whole, in them: -1. The file lies in
    // the target's folder (its disk answers a full disk with EPERM where `deniedIsFull`:
    // writeAt).
    off_t into(int fd, bool deniedIsFull, SpoolFiles offTheDisk = {});
    // The content in a spool: the file that keeps it, else spool files (spoolFiles of
    // the folder) filled now.
    std::unique_ptr<FileSink> spool(int folder);
    // Keeps the content, whole in the file.
    void keep(SpoolFile file, off_t length);
    void keep(FileSink& spool) { keep(spool.take(), spool.length()); }

private:
    const std::function<bool(QIODevice&)>& m_write;
    SpoolFile m_kept;
    off_t m_length = 0;
};

// What a road made of a save.
struct Outcome {
    enum Kind {
        // The content is in the file `written`, which held the name when the content was
        // put there.
        Written,
        // The name holds something other than the target found (a name appeared, the file
        // went or was replaced): nothing of another's was replaced, and the content waits.
        NameChanged,
        // The rename road only: a new file cannot stand in for the existing one (it cannot
        // be made, carry all that is the file's own, or be put in its place), or its disk
        // has no room for it beside the existing one. Nothing was replaced. Content
        // written by then waits where it was written (Content), off the disk where it
        // filled; where the answer came first, nothing was written.
        CannotCarry,
    };
    Kind kind;
    FileId written{};
};

// How long a save waits for a lock that another save or program holds on the existing
// file: long enough for another save's copy, short enough that a host's window does not
// freeze behind a backup tool or an editor that holds it.
inline constexpr std::chrono::milliseconds kLockWait(2000);

// Takes the existing file's two kinds of advisory lock for the save, on every road,
// once the content is whole and before the file is replaced or written:
// flock and a lock on the whole file as fcntl takes it (an open file's own lock,
// F_OFD_SETLK, which meets the locks of other processes). Tries again for kLockWait at
// most, then raises 70, with nothing written. The locks go when the target's descriptor
// is closed. A file system without such locks is written without, and so is a file
// only named until it is written itself (where an open harms a reader: Held), which only
// an open file could lock.
void lockForTheSave(const WriteTarget& target);

// A new file is filled beside the target and takes its place when whole: unnamed while
// it is written where the system offers it and this process can name it, forced to the
// disk before it replaces a file. An existing file is replaced only where the new file
// carries all that is its own (owner, group, mode, own flags, project, every extended
// attribute), and only that file: the rename swaps the two names (RENAME_EXCHANGE), and
// anything else found at the name is put back; without the swap, by a rename after a
// look (renameAfterALook in FileRoads.cpp). A new name is taken only where nothing has
// it. CannotCarry where the existing file's disk has no room for the new one beside it:
// the content is then kept off that disk.
Outcome writeByRename(const WriteTarget& target, Content& content, Durability durability);

// The content is written whole into spool files first (Content::spool), so that its
// length is known before the old content is cut and it is never held in memory where a
// file can hold it, then into the existing file itself, which keeps all but its content.
// A file only named is opened for writing first (holdOpen; NameChanged where the name
// holds another file by then).
Outcome writeThroughSpool(WriteTarget& target, Content& content, Durability durability);

// A new file in a folder that only grows, named only when whole, and only where nothing
// has the name.
Outcome writeNewNamedWhenWhole(const WriteTarget& target, Content& content, Durability durability);

} // namespace platform::file
