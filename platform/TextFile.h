#pragma once
// Text-file services of the runtime's file-system object.

#include <QFile>
#include <QString>

#include <functional>

namespace platform {

// Opens the file for appending (created when missing), writes the text and CR LF in
// the locale's 8-bit encoding, and closes it. Raises 76 when the folder is missing,
// 70 when the file cannot be opened for writing.
void appendLine(const QString& path, const QString& text);

// A file held open for appending a run of lines, each written as appendLine writes
// it; closed when the appender goes. Opening raises what appendLine raises.
class LineAppender {
public:
    explicit LineAppender(const QString& path);
    LineAppender(const LineAppender&) = delete;
    LineAppender& operator=(const LineAppender&) = delete;

    // Raises 57 when the line cannot be written whole.
    void append(const QString& text);

private:
    QFile m_file;
};

// Opens for appending and closes at once, writing nothing (creates an empty file).
void touchAppend(const QString& path);

// Checks that a whole file can be written at the path before anything is written,
// and returns the file to write: the path itself, or for a symbolic link the path
// its chain of links ends in, whether a file is there yet or not, so that the links
// stay and only that file is made or replaced. Raises 52 for an empty name or one
// holding a NUL character (the system would cut the name there), 76 when the
// file's folder is missing or the links loop, 75 for a folder or any other node
// that is not a regular file (a device, a FIFO, a socket: never replaced), 70 for a
// file or a folder without any write permission bit (refused for every user, root
// included).
QString checkWritableTarget(const QString& path);

// Writes a whole file so that a failure leaves an existing file as it was: checks
// the target as checkWritableTarget does, lets write fill a new file beside the
// file to write (it returns false when a write fell short), then puts the new file
// in that file's place with its permissions. Raises 70 when the file cannot be made
// or put in place, 61 when the disk is full, 57 for another failure to write.
void writeWholeFile(const QString& path, const std::function<bool(QIODevice&)>& write);

// Deletes a file without forcing: 53 when it does not exist, 70 when it is read-only.
void deleteFileNoForce(const QString& path);

// The folder of the running program or library file.
QString moduleDirectory();

} // namespace platform
