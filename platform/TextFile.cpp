#include "platform/TextFile.h"

#include "platform/RuntimeError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QFileInfo>

#include <cstdio>
#include <dlfcn.h>

namespace platform {
namespace {
// A file or folder with no write permission bit at all counts as read-only for
// writing and deletion, whoever runs the process: the mode bits are read, not the
// access of the current user (root may write anything).
bool isReadOnly(const QFileInfo& fi)
{
    constexpr QFileDevice::Permissions anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return fi.exists() && !(fi.permissions() & anyWrite);
}

// The path a chain of symbolic links leads to, whether or not a file is there yet:
// the file written is that one, so that the links stay links (a file put in place
// by a rename over the link itself would replace it). Each link's target is taken
// relative to the link's own folder. A chain longer than the system follows (a loop)
// leads nowhere: 76, as a path whose folder is missing.
QString followLinks(const QString& path)
{
    constexpr int kMaxLinks = 40;
    QFileInfo fi(path);
    for (int n = 0; fi.isSymLink(); ++n) {
        if (n == kMaxLinks)
            throw RuntimeError(err::PathNotFound);
        fi.setFile(fi.symLinkTarget());
    }
    return fi.absoluteFilePath();
}

void openAppend(QFile& f)
{
    QFileInfo fi(f.fileName());
    if (!fi.absoluteDir().exists())
        throw RuntimeError(err::PathNotFound);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        throw RuntimeError(fi.isDir() ? err::PathFileAccessError : err::PermissionDenied);
}
} // namespace

LineAppender::LineAppender(const QString& path) : m_file(path)
{
    openAppend(m_file);
}

void LineAppender::append(const QString& text)
{
    QByteArray bytes = text.toLocal8Bit();
    bytes += "\r\n";
    // A short write or a failing flush (disk full) is a failure, not a lost line.
    if (m_file.write(bytes) != bytes.size() || !m_file.flush())
        throw RuntimeError(err::DeviceIOError);
}

void appendLine(const QString& path, const QString& text)
{
    LineAppender(path).append(text);
}

void touchAppend(const QString& path)
{
    QFile f(path);
    openAppend(f);
    f.close();
}

QString checkWritableTarget(const QString& path)
{
    if (path.isEmpty() || path.contains(QChar(0)))
        throw RuntimeError(err::BadFileName);
    const QFileInfo fi(followLinks(path));
    if (fi.exists() && !fi.isFile())
        throw RuntimeError(err::PathFileAccessError);
    const QFileInfo folder(fi.absolutePath());
    if (!folder.isDir())
        throw RuntimeError(err::PathNotFound);
    if (isReadOnly(fi) || isReadOnly(folder))
        throw RuntimeError(err::PermissionDenied);
    return fi.absoluteFilePath();
}

void writeWholeFile(const QString& path, const std::function<bool(QIODevice&)>& write)
{
    // A new file beside the target takes its place only when it is whole. Unlike a
    // save file, it is not forced to the disk before it replaces the old one: a
    // picture is written in the time a plain write takes.
    const QFileInfo target(checkWritableTarget(path));
    QTemporaryFile file(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!file.open())
        throw RuntimeError(err::PermissionDenied);
    const bool written = write(file) && file.flush();
    const bool full = file.error() == QFileDevice::ResourceError;
    if (!written)
        throw RuntimeError(full ? err::DiskFull : err::DeviceIOError);
    // The permissions an existing file had, else those of a new file.
    file.setPermissions(target.exists() ? target.permissions()
                                        : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                              QFileDevice::ReadOther);
    file.close();
    if (::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        throw RuntimeError(err::PermissionDenied);
    file.setAutoRemove(false);
}

void deleteFileNoForce(const QString& path)
{
    QFileInfo fi(path);
    if (!fi.exists() || fi.isDir())
        throw RuntimeError(err::FileNotFound);
    // Unlinking depends only on the folder here (and always succeeds for root), so
    // a read-only file is refused before it is tried.
    if (isReadOnly(fi))
        throw RuntimeError(err::PermissionDenied);
    if (!QFile::remove(path))
        throw RuntimeError(err::PermissionDenied);
}

QString moduleDirectory()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&moduleDirectory), &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    return QCoreApplication::applicationDirPath();
}

} // namespace platform
