#pragma once
// Files that tests write over: a read-only file with known contents, nodes that
// are not regular files, links, and what kind of node a path holds.

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace testsupport {

// A file of the folder holding `contents` that nobody may write.
inline QString readOnlyFile(const QTemporaryDir& dir, const QString& name, const QByteArray& contents = "old contents")
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(contents);
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    return path;
}

// A FIFO of the folder (opening it for writing would wait for a reader).
inline QString fifo(const QTemporaryDir& dir, const QString& name)
{
    const QString path = dir.filePath(name);
    ::mkfifo(QFile::encodeName(path).constData(), 0644);
    return path;
}

// A symbolic link of the folder leading to target.
inline QString symlinkTo(const QTemporaryDir& dir, const QString& name, const QString& target)
{
    const QString path = dir.filePath(name);
    QFile::link(target, path);
    return path;
}

// What a path holds: the kind of the node itself (a link is not followed) and of
// the node it leads to (S_IFREG, S_IFIFO, S_IFCHR, S_IFLNK, ...; 0 for none).
struct NodeKinds {
    unsigned self = 0, followed = 0;
    bool operator==(const NodeKinds&) const = default;
};

inline NodeKinds nodeKinds(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    NodeKinds kinds;
    if (::lstat(name.constData(), &st) == 0)
        kinds.self = st.st_mode & S_IFMT;
    if (::stat(name.constData(), &st) == 0)
        kinds.followed = st.st_mode & S_IFMT;
    return kinds;
}

} // namespace testsupport
