// Fitting the window to the screen in device pixels (ScreenFit.h).

#include "shell/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>

#include <algorithm>
#include <cmath>

namespace tallowby {

namespace {

// A logical length in device pixels, rounded as Qt rounds a window's size.
int lengthToDevice(int logical, double factor)
{
    return qRound(logical * factor);
}

// A logical coordinate in device pixels, rounded as Qt rounds a window's position
// (relative to the screen's device origin).
int positionToDevice(int logical, double factor, int origin)
{
    return qRound((logical - origin) * factor) + origin;
}

// Whether a logical length ends on the middle of a device pixel (985 x 1.9 is
// 1871.5). Qt gives the window that pixel (1872) but paints none of it, its centre
// on the widgets' edge, so it shows what the X server had there. A small tolerance
// takes in the scale's rounding (1.65 is 1.6499999 where Qt holds it in a float).
bool endsOnHalfPixel(int logical, double factor)
{
    const double device = logical * factor;
    return std::abs(device - std::floor(device) - 0.5) < 1e-3;
}

// The largest logical length up to `wanted` whose device length is at most `room`
// and that does not end on the middle of a device pixel.
int largestWithin(int wanted, int room, double factor)
{
    int n = std::min(wanted, int(room / factor) + 1);
    while (n > 0 && (lengthToDevice(n, factor) > room || endsOnHalfPixel(n, factor)))
        --n;
    return std::max(n, 0);
}

// One axis of the fit: the inner length and the inner (client) position, in logical
// pixels, where the frame's device position is the client's less `before`, the
// frame's margin before the client on this axis.
struct AxisPlace {
    int length;
    int position;
};

// The longest inner length up to `wanted` (not below `least`) whose frame fits
// [low, low + room) in device pixels, at the client position whose frame lies nearest
// the centre. Device positions step by the factor, so a position that puts the frame
// exactly inside may not exist for the longest length; then the length gives a
// pixel. Where even `least` does not fit, the frame starts at `low` or after it.
AxisPlace fitAxis(int wanted, int least, int before, int after, int low, int room, double factor, int origin)
{
    const int margins = before + after;
    for (int length = std::max(least, largestWithin(wanted, room - margins, factor));; --length) {
        if (endsOnHalfPixel(length, factor) && length > least)
            continue;
        const int outer = lengthToDevice(length, factor) + margins;
        const int centred = low + (room - outer) / 2;
        const int high = low + room - outer; // the last frame position that keeps it inside
        // The client position whose frame is nearest the centre, then the nearest
        // inside the area.
        int p = qRound((centred + before - origin) / factor) + origin;
        const auto frameAt = [&](int client) { return positionToDevice(client, factor, origin) - before; };
        while (frameAt(p) > high && frameAt(p - 1) >= low)
            --p;
        while (frameAt(p) < low)
            ++p;
        if (frameAt(p) <= high || length <= least)
            return {length, p};
    }
}

} // namespace

WindowPlace fitInside(QSize wanted, QSize least, QMargins frame, const DeviceScreen& screen)
{
    const double f = screen.factor;
    const QRect& area = screen.area;
    const AxisPlace x = fitAxis(wanted.width(), least.width(), frame.left(), frame.right(), area.left(), area.width(), f,
                                screen.origin.x());
    const AxisPlace y = fitAxis(wanted.height(), least.height(), frame.top(), frame.bottom(), area.top(), area.height(),
                                f, screen.origin.y());
    return {QSize(x.length, y.length), QPoint(x.position, y.position)};
}

QSize wholeStepsBase(QSize inner, double factor)
{
    const int step = lengthToDevice(1, factor);
    const auto base = [&](int length) {
        if (step <= 1)
            return 0;
        const int device = lengthToDevice(length, factor);
        // The smallest base with the window's remainder; within a few steps there is
        // one at every factor that is not whole, and none is needed at one that is.
        for (int b = 0; b <= 8 * step; ++b)
            if ((device - lengthToDevice(b, factor)) % step == 0)
                return b;
        return 0;
    };
    return QSize(base(inner.width()), base(inner.height()));
}

DeviceScreen primaryDeviceScreen()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || !screen->handle())
        return {0, {}, {}};
    const QHighDpiScaling::ScaleAndOrigin so = QHighDpiScaling::scaleAndOrigin(screen);
    return {so.factor, so.origin, screen->handle()->availableGeometry()};
}

QMargins deviceFrame(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    if (!handle || !handle->handle())
        return {};
    // Between putting the window in its frame and sizing the frame, a window
    // manager's frame measures as one pixel wide and Qt reports margins as low as
    // minus the window's size. No margin is negative: such a frame is not known yet.
    const QMargins frame = handle->handle()->frameMargins();
    if (frame.left() < 0 || frame.top() < 0 || frame.right() < 0 || frame.bottom() < 0)
        return {};
    return frame;
}

QMargins toDevice(QMargins logical)
{
    const double f = primaryDeviceScreen().factor;
    return QMargins(qRound(logical.left() * f), qRound(logical.top() * f), qRound(logical.right() * f),
                    qRound(logical.bottom() * f));
}

} // namespace tallowby
