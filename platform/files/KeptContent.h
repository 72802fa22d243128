#pragma once
// The old content of a file, kept whole under a name of its own while the file itself
// is written over, so that a save killed meanwhile leaves it findable and a save that
// fails puts it back (WholeFile.h says where it is left).

#include "platform/files/FileDescriptor.h"
#include "platform/files/WriteTarget.h"

#include <QByteArray>

#include <sys/stat.h>

namespace platform::file {

// The old content of a file under a name of its own ("name~XXXXXX"), beside the file or
// in the temporary folder. The name goes with it unless it is kept for good (keep).
class KeptContent {
public:
    KeptContent() = default;
    KeptContent(const KeptContent&) = delete;
    KeptContent& operator=(const KeptContent&) = delete;
    ~KeptContent() { drop(); }

    // Keeps the old content of the target's file (`old`, read through `reading`) as a
    // clone of its blocks beside the file, which takes no room: false where the file
    // system makes no clone of it.
    bool cloneBeside(const WriteTarget& target, int reading, const struct stat& old);
    // Keeps it as a copy in the temporary folder, where that lies on another disk than
    // the file's and has room for it: false where it cannot.
    bool copyOffTheDisk(const WriteTarget& target, int reading, const struct stat& old);
    // Keeps it as a copy beside the file, which takes its room on the file's disk:
    // false where that has no room for it.
    bool copyBeside(const WriteTarget& target, int reading, const struct stat& old);

    bool valid() const { return fd.valid(); }

    // After a write over the file that failed (the system's error number): the old
    // content goes back under the file's name, into the file itself (by a clone where
    // the file system makes one, else a copy: the file keeps all that is its own), else
    // (a file of one name, whose name still holds it) by putting the kept file in its
    // place. Raises what the write failed with; where the old content could not go
    // back, it stays where it was kept, and the description says where.
    [[noreturn]] void restore(const WriteTarget& target, const struct stat& old, int error);

    // Its name goes (where the name still holds it), and the file with it.
    void drop();

    FileDescriptor fd;

private:
    bool make(const WriteTarget& target, int folder);
    bool hold(const struct stat& old, bool besideTheFile);
    bool copy(const WriteTarget& target, int reading, const struct stat& old, bool besideTheFile);

    int m_folder = -1;
    FileDescriptor m_temporary; // the temporary folder, where the content is kept there
    QByteArray m_name;
};

// The target's existing file opened once more, for reading its old content: invalid
// where it may not be read, or the name holds another file by now.
FileDescriptor openTheOldForReading(const WriteTarget& target);

} // namespace platform::file
