#pragma once
// Text-file services of the runtime's file-system object: lines appended to a log, a
// file made empty, a file deleted. Whole files are written by writeWholeFile
// (WholeFile.h), whose target check and error map these share.

#include "platform/files/FileDescriptor.h"

#include <QString>

namespace platform {

// Opens the file for appending (created when missing), writes the text and CR LF in
// the locale's 8-bit encoding, and closes it. The file is found and checked as every
// writer checks its target (WholeFile.h), and never waited on: what is not a regular
// file (a folder, a FIFO, a device) is refused before it is opened. Raises what every
// writer raises for the system's answer: 52 for an empty name, 76 when the path leads
// nowhere (a missing folder, a link into one), 75 for a folder or another node that is
// not a file, 70 for a file or folder without any write bit (root included) and when
// the file may not be opened for writing, 61 when the disk is full (no room, or no
// file slot for a new file), 57 for another failure to write. The room for the whole
// line is reserved at the end first, so that a full disk leaves the line out, also in a
// file that only grows (append-only), which may not be cut. A line that cannot be
// written whole all the same is cut away again: the file stays as it was. Where that
// still cannot hold: a file that only grows on a file system that reserves no room
// (many in user space), or one that another program appends to at the same instant,
// keeps the part of the line that fitted.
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
    bool m_fusefat = false; // the file lies on FAT through fusefat (set as it is opened)
    FileDescriptor m_file;
};

// Opens for appending and closes at once, writing nothing (creates an empty file).
void touchAppend(const QString& path);

// Deletes a file without forcing: 53 when it does not exist, 70 when it is read-only.
void deleteFileNoForce(const QString& path);

} // namespace platform
