#pragma once
// Text-file services of the runtime's file-system object.

#include "platform/FileDescriptor.h"

#include <QIODevice>
#include <QString>

#include <functional>

namespace platform {

// Opens the file for appending (created when missing), writes the text and CR LF in
// the locale's 8-bit encoding, and closes it. The file is found and checked as every
// writer checks its target (writeWholeFile), and never waited on: what is not a regular
// file (a folder, a FIFO, a device) is refused before it is opened. Raises what every
// writer raises for the system's answer: 52 for an empty name, 76 when the path leads
// nowhere (a missing folder, a link into one), 75 for a folder or another node that is
// not a file, 70 for a file or folder without any write bit (root included) and when
// the file may not be opened for writing, 61 when the disk is full (no room, or no
// file slot for a new file), 57 for another failure to write. A file that only grows
// (append-only) is appended to.
void appendLine(const QString& path, const QString& text);

// A file held open for appending a run of lines, each written as appendLine writes
// it; closed when the appender goes. Opening raises what appendLine raises.
class LineAppender {
public:
    explicit LineAppender(const QString& path);
    LineAppender(const LineAppender&) = delete;
    LineAppender& operator=(const LineAppender&) = delete;

    // Raises 61 when the disk is full, 57 when the line cannot be written whole otherwise.
    void append(const QString& text);

private:
    FileDescriptor m_file;
};

// Opens for appending and closes at once, writing nothing (creates an empty file).
void touchAppend(const QString& path);

// Whether a whole file is forced to the disk when it is written: a new file, or an
// existing one written itself. A file that takes an existing one's place is forced to
// the disk before it does, either way.
enum class Durability { Plain, Synced };

// Writes a whole file so that a failure leaves an existing file as it was. Before
// anything is written it finds the file that opening the path reaches, as the system
// resolves it (links and ".." in the folder part as the system follows them; a link
// in the last place read as the bytes it holds and followed from the folder it really
// lies in, whether a file is there yet or not), so that the links stay and only that
// file is made or written. The system answers every check, for the user it checks
// files as: whether each link may be followed and an existing file opened for writing
// (its permission, its flags, the guards in sticky folders, fs.protected_symlinks and
// fs.protected_regular), whether or not /proc is there to read the settings.
//
// The roads. A new file is filled beside the target by write (it returns false when a
// write fell short; an exception from it leaves nothing behind) and takes its place by
// a rename; so does a new file for an existing one wherever it carries all that is that
// file's own: given the old file's owner, group, mode and own flags (chattr: +d, +A,
// +S, +s ...; FS_IOC_SETFLAGS), every extended attribute of the old file with the same
// value (a label or an access list the system gives every file made there included),
// and its project. A file that takes an existing one's place is forced to
// the disk first. Where the system offers it, the new file has no name until it is
// whole (O_TMPFILE), so that a save that is killed leaves nothing beside the target but
// in the instants between its naming and the swap of names, and between the swap and
// the old file's removal (then the old file has the hidden name); elsewhere (a file system without
// unnamed files, a process without /proc) it has a hidden name beside the target while
// it is written, and a killed save leaves it there.
// Only where the new file cannot carry all that is the old one's own (another name, an
// attribute the system does not give a new file, an owner, group or flag the system
// does not let the user give it) or cannot be made or put in place, or the folder only grows (append-only),
// is the existing file written itself: the content is streamed into an unnamed file
// (on the file's disk, else in the temporary folder, else in memory, there up to 16 MiB:
// past that it is a full disk's, 61) and copied into the file, which keeps everything
// but its content; room for it is reserved in the file first (the file's own room
// counted), so that a full disk leaves the old content whole (61), and the file is
// locked for the copy, so that saves that overlap leave one whole version (a lock that
// another save or program holds is waited for two seconds at most, then the save is 70
// and the file whole: it never waits without bound). Where the
// file's disk has no room for the content twice, the content moves off it (to the
// temporary folder, else to memory within its bound) before the copy, so that the file
// is written wherever its disk has room for the new content once, as cutting it and
// writing it would be, provided the content fits off that disk (the temporary folder
// on another disk, or memory's 16 MiB); where it fits nowhere it is 61. That road is
// not safe from a crash: killed or cut off by a power loss in the copy, the file is
// left torn, and a program reading it meanwhile may read a mix of old and new.
// In a folder that only grows, a new file is made unnamed and named when whole. A new
// file takes its name only where nothing has it, and replaces only the file found: the
// names are swapped and anything else found at the name put back. Where the name changed
// meanwhile (a name appeared, the file went or was replaced), the save is made again for
// what then stands there, as `cat new > name` would write it: through the checks for an
// existing file (a folder is 75, a link is followed only where the system follows it).
// It answers success only where, at its end, the name reaches the file it wrote; after
// four tries it is 70.
//
// Names are handled as the file system's own bytes, so a name the system accepts is
// written whatever its length or encoding. Raises 52 for an empty name or one holding a
// NUL character (the system would cut the name there), 76 when the path leads nowhere
// the system can go (a missing folder, a file used as a folder, a link to a name ending
// in "/", a loop), 75 for a folder or any other node that is not a regular file (a
// device, a FIFO, a socket: never replaced), 70 for a file or a folder without any write
// permission bit (refused for every user, root included), for what the system refuses
// the user, or when a new file cannot be made or put in place, 61 when the disk is full
// (no room, or no file slots for a new file), 57 for another failure to write.
void writeWholeFile(const QString& path, const std::function<bool(QIODevice&)>& write,
                    Durability durability = Durability::Plain);

// Deletes a file without forcing: 53 when it does not exist, 70 when it is read-only.
void deleteFileNoForce(const QString& path);

} // namespace platform
