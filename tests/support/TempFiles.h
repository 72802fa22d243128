#pragma once
// Files that tests write over: a read-only file with known contents.

#include <QFile>
#include <QString>
#include <QTemporaryDir>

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

} // namespace testsupport
