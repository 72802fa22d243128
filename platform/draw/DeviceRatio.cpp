#include "platform/draw/DeviceRatio.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>

#include <algorithm>

namespace platform {
namespace {
double g_override = 0;
int g_unitScopes = 0;
} // namespace

double screenDeviceRatio()
{
    if (g_override > 0)
        return std::max(1.0, g_override);
    const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return app ? std::max(1.0, app->devicePixelRatio()) : 1.0;
}

double surfaceDeviceRatio(double windowRatio)
{
    if (g_unitScopes > 0)
        return 1.0;
    if (g_override > 0)
        return std::max(1.0, g_override);
    return std::max(1.0, windowRatio);
}

void setDeviceRatioOverride(double ratio)
{
    g_override = ratio > 0 ? ratio : 0;
}

ScopedUnitDeviceRatio::ScopedUnitDeviceRatio()
{
    ++g_unitScopes;
}

ScopedUnitDeviceRatio::~ScopedUnitDeviceRatio()
{
    --g_unitScopes;
}

bool ScopedUnitDeviceRatio::active()
{
    return g_unitScopes > 0;
}

QCursor ratioCursor(const QPixmap& picture, int hotX, int hotY)
{
    const bool hotSpotInImagePixels = QGuiApplication::platformName() == QLatin1String("xcb");
    const qreal ratio = picture.devicePixelRatio();
    if (hotSpotInImagePixels)
        return QCursor(picture, qRound(hotX * ratio), qRound(hotY * ratio));
    return QCursor(picture, hotX, hotY);
}

} // namespace platform
