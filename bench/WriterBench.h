#pragma once
// What the file writer's benchmarks share.

#include <QByteArray>
#include <QFile>
#include <QStandardPaths>
#include <QString>

#include <string>

namespace bench {

// Whether the program is there, also where the path leaves out the system's folders.
inline bool programFound(const char* program)
{
    return !QStandardPaths::findExecutable(QString::fromLatin1(program), {"/usr/sbin", "/usr/bin", "/sbin", "/bin"}).isEmpty();
}

// Writes `bytes` bytes of 'x' into the file as `cat` would, in 1 MB blocks.
inline void writeLikeCat(const std::string& file, qint64 bytes)
{
    static const QByteArray block(1 << 20, 'x');
    QFile out(QString::fromStdString(file));
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        for (qint64 at = 0; at < bytes; at += block.size())
            out.write(block);
}

} // namespace bench
