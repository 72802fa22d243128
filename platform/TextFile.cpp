#include "platform/TextFile.h"

#include "platform/RuntimeError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace platform {
namespace {
void openAppend(QFile& f)
{
    QFileInfo fi(f.fileName());
    if (!fi.absoluteDir().exists())
        throw RuntimeError(err::PathNotFound);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        throw RuntimeError(fi.isDir() ? err::PathFileAccessError : err::PermissionDenied);
}
} // namespace

void appendLine(const QString& path, const QString& text)
{
    QFile f(path);
    openAppend(f);
    QByteArray bytes = text.toLocal8Bit();
    bytes += "\r\n";
    if (f.write(bytes) != bytes.size())
        throw RuntimeError(err::DeviceIOError);
    f.close();
}

void touchAppend(const QString& path)
{
    QFile f(path);
    openAppend(f);
    f.close();
}

void deleteFileNoForce(const QString& path)
{
    QFileInfo fi(path);
    if (!fi.exists() || fi.isDir())
        throw RuntimeError(err::FileNotFound);
    // A file without write permission is read-only and is not deleted
    // (unlinking it would succeed on this system, so test the bits ourselves).
    if (!(fi.permissions() & QFileDevice::WriteOwner))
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
