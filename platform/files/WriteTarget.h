#pragma once
// The file a writer makes or replaces, found and checked as the system finds and checks
// it, before anything is written.

#include "platform/files/FileDescriptor.h"

#include <QByteArray>
#include <QString>

#include <sys/stat.h>
#include <sys/statfs.h>

#include <functional>

namespace platform::file {

// How a save holds an existing file, chosen once as the target is found
// (writableTarget): open for writing, or named only, held as a place (O_PATH), where
// opening it would harm a program reading it meanwhile; such a file is opened only to
// be written itself (holdOpen), and until then is neither locked nor read.
enum class Held { Open, Named };

// The file a writer makes or replaces, as the system reaches it: the real folder it
// lies in (held open, so that every later step works in that folder whatever becomes
// of the path) and its name there, as the bytes the file system holds; and an existing
// file, held as `held` says.
struct WriteTarget {
    FileDescriptor folder; // opened as a place only (O_PATH)
    QByteArray name;
    struct stat folderStat {};
    bool exists = false;
    bool throughALink = false; // the path's last name is a link, followed to this name
    FileDescriptor file;       // the existing file, held as `held` says
    struct stat fileStat {};
    Held held = Held::Open;
    // What the disks are, read once a save: the folder's on FAT through fusefat
    // (onFusefat), and the existing file's file system type (statfs), which the roads
    // that write it itself judge it by.
    bool fusefat = false;
    __fsword_t fileSystem = 0;

    // The existing file open for writing, where the target holds it so: -1 where it is
    // only named.
    int openFile() const { return held == Held::Open ? file.get() : -1; }
};

// A file as the system tells it apart: its disk and its number there.
struct FileId {
    dev_t device = 0;
    ino_t number = 0;
    bool operator==(const FileId&) const = default;
};

inline FileId idOf(const struct stat& st)
{
    return {st.st_dev, st.st_ino};
}

// How an existing target is opened: for writing (a writer replaces or rewrites it), or
// for appending (a log), which a file that only grows (append-only) allows.
enum class Opening { Write, Append };

// The target of the path, resolved and checked (see writableTarget in WriteTarget.cpp):
// raises 52, 76, 75 or 70 where it cannot be written.
WriteTarget writableTarget(const QString& path, Opening opening = Opening::Write);

// Holds the target's existing file open for writing: one only named is opened now, as
// writableTarget opens any other (raising what it raises). False where the name holds
// another file by now (the one the target then holds).
bool holdOpen(WriteTarget& target);

// Whether the path, resolved now as writableTarget resolves it, reaches the file: what a
// save asks at its end, so that it answers "saved" only where the name holds what it
// wrote.
bool reaches(const QString& path, const FileId& file);

// A name beside the target that no other file has yet: the target's (shortened to
// leave room within the system's limit of a name) with `before` in front and `after`
// and six random characters behind. `make` makes the file or names it (in whichever
// folder it chooses), and gives false with errno.
bool nameBeside(const WriteTarget& target, const char* before, const char* after, QByteArray& name,
                const std::function<bool(const QByteArray&)>& make);

// Whether the file or folder lies on FAT mounted through fusefat: told by the mount's
// type (/proc/self/mountinfo); without /proc, no file system is.
bool onFusefat(int fd);

// FAT through fusefat loses where a file's chain of clusters ends when, after an open,
// a write that starts at its end comes before any write into its last cluster, and
// links the clusters written there in place of the chain: the file's content before
// them is lost (the disk's checker finds the chain cut short). Writing the file's last
// byte again through the same open, first, shows it where the chain ends. Does that
// for a file opened for reading too (else it cannot read that byte, and does nothing);
// nothing for an empty file.
void showFusefatTheEnd(int fd);

// Whether the target's folder only grows (append-only): names may be added there, but
// not removed or renamed, so that no file may be made beside the target.
bool onlyGrows(const WriteTarget& target);

// Whether the existing file has another name: a new file put in its place would leave
// the old content under that name.
inline bool hasAnotherName(const WriteTarget& target)
{
    return target.fileStat.st_nlink > 1;
}

} // namespace platform::file
