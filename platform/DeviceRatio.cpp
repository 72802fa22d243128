/*
 * Tells how many device pixels a logical pixel takes, never fewer than one. For a surface, a live
 * ScopedUnitDeviceRatio goes before the override and the override before the window's ratio;
 * screenDeviceRatio() ignores the scopes.
 */
#include "platform/DeviceRatio.h"

#include <QGuiApplication>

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
    // A count, not a flag, so that nested scopes stay active until the outermost ends.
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

} // namespace platform
