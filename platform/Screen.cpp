#include "platform/Screen.h"

#include "platform/KeptCache.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include <cstdint>

namespace platform {
namespace {
double g_overrideX = 0;
double g_overrideY = 0;

double fromDpi(double dpi)
{
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

// The primary screen's logical resolution, kept: twips per pixel are asked for at
// every coordinate a surface converts, and on a scaled screen Qt works the screen's
// logical resolution out anew each time. A change of the primary screen, or of its
// resolution, takes the new values.
struct KeptDpi {
    QPointer<QScreen> screen;
    double x = 96.0, y = 96.0;
};

KeptDpi& kept()
{
    static KeptDpi k;
    return k;
}

void readDpi(KeptDpi& k)
{
    k.x = k.screen ? k.screen->logicalDotsPerInchX() : 96.0;
    k.y = k.screen ? k.screen->logicalDotsPerInchY() : 96.0;
}

const KeptDpi& primaryDpi()
{
    KeptDpi& k = kept();
    // Within a steady span the primary screen stays; it is looked at once in it.
    thread_local std::uint64_t lookedIn = 0;
    if (const std::uint64_t span = kept::steadySpan(); span != 0) {
        if (lookedIn == span)
            return k;
        lookedIn = span;
    }
    QScreen* primary = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
    if (k.screen == primary && primary)
        return k;
    if (k.screen)
        QObject::disconnect(k.screen, &QScreen::logicalDotsPerInchChanged, qApp, nullptr);
    k.screen = primary;
    readDpi(k);
    if (primary)
        QObject::connect(primary, &QScreen::logicalDotsPerInchChanged, qApp, [] { readDpi(kept()); });
    return k;
}

} // namespace

double twipsPerPixelX()
{
    if (g_overrideX > 0)
        return g_overrideX;
    return fromDpi(primaryDpi().x);
}

double twipsPerPixelY()
{
    if (g_overrideY > 0)
        return g_overrideY;
    return fromDpi(primaryDpi().y);
}

void setTwipsPerPixelOverride(double tppX, double tppY)
{
    g_overrideX = tppX;
    g_overrideY = tppY;
}

} // namespace platform
