#include "platform/Screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {
namespace {
double g_overrideX = 0;
double g_overrideY = 0;

double fromDpi(double dpi)
{
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}
} // namespace

double twipsPerPixelX()
{
    if (g_overrideX > 0)
        return g_overrideX;
    const QScreen* s = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
    return fromDpi(s ? s->logicalDotsPerInchX() : 96.0);
}

double twipsPerPixelY()
{
    if (g_overrideY > 0)
        return g_overrideY;
    const QScreen* s = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
    return fromDpi(s ? s->logicalDotsPerInchY() : 96.0);
}

void setTwipsPerPixelOverride(double tppX, double tppY)
{
    g_overrideX = tppX;
    g_overrideY = tppY;
}

} // namespace platform
