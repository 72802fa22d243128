/*
 * Asks the dynamic loader which binary holds this function, so a library finds its own folder; if
 * that fails, the application's.
 */
#include "platform/ModuleDirectory.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <dlfcn.h>

namespace platform {

QString moduleDirectory()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&moduleDirectory), &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    return QCoreApplication::applicationDirPath();
}

} // namespace platform
