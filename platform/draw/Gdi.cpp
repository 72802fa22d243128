/*
 * Offers GDI-style functions over integer handles. Drawing, mode and selection calls look up the
 * PictureBox behind a handle and pass the work to it; an unknown handle gives 0 or false. Device
 * measures come from the override if one is set, then from the primary screen, then from fixed
 * defaults. Fonts have an order to keep: DeleteObject refuses one that is still selected, so
 * another must be selected first.
 */
#include "platform/draw/Gdi.h"

#include "platform/Screen.h"
#include "platform/draw/PictureBox.h"

#include <QGuiApplication>
#include <QHash>
#include <QScreen>

#include <cmath>
#include <cstdint>
#include <limits>

namespace platform {
namespace {

// A function-local static, created on first use. Both size functions consult it before asking Qt.
std::optional<ScreenDevice>& screenOverride()
{
    static std::optional<ScreenDevice> device;
    return device;
}

const QScreen* primaryScreen()
{
    // The cast gives null when there is no application object or only a QCoreApplication; the
    // callers then use their defaults instead of asking for a screen.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
}

// The screen's size in its device pixels, which its millimetres measure: Qt gives
// a scaled screen's size in logical pixels.
QSize screenPixels()
{
    if (screenOverride())
        return screenOverride()->pixels;
    const QScreen* s = primaryScreen();
    if (!s)
        return QSize(1024, 768);
    const qreal ratio = s->devicePixelRatio();
    // A logical width of 1280 at a ratio of 1.5 gives 1920 device pixels.
    return QSize(int(std::lround(s->size().width() * ratio)), int(std::lround(s->size().height() * ratio)));
}

// The screen's size in millimetres as its platform reports it; from the logical
// size and dpi when it reports none.
QSize screenMillimetres(int dpiX, int dpiY)
{
    if (screenOverride())
        return screenOverride()->millimetres;
    QSize px(1024, 768);
    if (const QScreen* s = primaryScreen()) {
        const QSizeF mm = s->physicalSize();
        if (mm.width() > 0 && mm.height() > 0)
            return QSize(int(std::lround(mm.width())), int(std::lround(mm.height())));
        px = s->size();
    }
    // 25.4 mm to the inch: without a screen, 1024 x 768 at 96 dpi gives 271 x 203 mm.
    return QSize(int(std::lround(px.width() * 25.4 / dpiX)), int(std::lround(px.height() * 25.4 / dpiY)));
}

} // namespace

int BitBlt(int hdcDest, int x, int y, int cx, int cy, int hdcSrc, int xSrc, int ySrc, int rop)
{
    PictureBox* dest = PictureBox::fromHdc(hdcDest);
    const PictureBox* src = PictureBox::fromHdc(hdcSrc);
    if (!dest || !src || rop != gdi::SRCCOPY)
        return 0;
    return dest->copyFrom(x, y, cx, cy, *src, xSrc, ySrc) ? 1 : 0;
}

int StretchBlt(int hdcDest, int x, int y, int cx, int cy, int hdcSrc, int xSrc, int ySrc, int cxSrc, int cySrc, int rop)
{
    PictureBox* dest = PictureBox::fromHdc(hdcDest);
    const PictureBox* src = PictureBox::fromHdc(hdcSrc);
    if (!dest || !src || rop != gdi::SRCCOPY)
        return 0;
    return dest->stretchFrom(x, y, cx, cy, *src, xSrc, ySrc, cxSrc, cySrc) ? 1 : 0;
}

int SetStretchBltMode(int hdc, int mode)
{
    PictureBox* p = PictureBox::fromHdc(hdc);
    return p ? p->setStretchMode(mode) : 0;
}

int SetGraphicsMode(int hdc, int mode)
{
    PictureBox* p = PictureBox::fromHdc(hdc);
    return p ? p->setGraphicsMode(mode) : 0;
}

int GetDeviceCaps(int hdc, int index)
{
    // The handle is only checked for existence; the answers describe the screen and are the same
    // for every valid handle.
    if (!PictureBox::fromHdc(hdc))
        return 0;
    // An inch has 1440 twips, so 15 twips per pixel gives 96 dpi. The device override does not
    // affect this value.
    const int dpiX = static_cast<int>(std::lround(1440.0 / twipsPerPixelX()));
    const int dpiY = static_cast<int>(std::lround(1440.0 / twipsPerPixelY()));
    const QSize screen = screenPixels();
    switch (index) {
    case gdi::LOGPIXELSX:
        return dpiX;
    case gdi::LOGPIXELSY:
        return dpiY;
    case gdi::HORZRES:
        return screen.width();
    case gdi::VERTRES:
        return screen.height();
    case gdi::HORZSIZE:
        return screenMillimetres(dpiX, dpiY).width();
    case gdi::VERTSIZE:
        return screenMillimetres(dpiX, dpiY).height();
    case gdi::BITSPIXEL:
        return 32;
    case gdi::PLANES:
        return 1;
    default:
        return 0;
    }
}

void setScreenDeviceOverride(std::optional<ScreenDevice> device)
{
    // An empty optional removes the override, and sizes come from the real screen again.
    screenOverride() = device;
}

int GetDC(int hwnd)
{
    const PictureBox* p = PictureBox::fromHwnd(hwnd);
    // Hands out the box's own context rather than creating one, which is why ReleaseDC frees
    // nothing and only confirms that the two handles belong together.
    return p ? p->hDC() : 0;
}

int ReleaseDC(int hwnd, int hdc)
{
    const PictureBox* p = PictureBox::fromHwnd(hwnd);
    return p && p->hDC() == hdc ? 1 : 0;
}

bool GetClientRect(int hwnd, QRect& rect)
{
    const PictureBox* p = PictureBox::fromHwnd(hwnd);
    if (!p)
        return false;
    // Origin at (0, 0), so width() and height() are the inner size while right() and bottom() are
    // one less. On failure rect keeps its old value.
    rect = QRect(QPoint(0, 0), p->innerSizePx());
    return true;
}

int SelectObject(int hdc, int object)
{
    PictureBox* p = PictureBox::fromHdc(hdc);
    return p ? p->SelectFont(object) : 0;
}

int DeleteObject(int object)
{
    if (!fontObject(object))
        return 0;
    // A font still selected into a device context must not go away under it.
    if (PictureBox::fontInUse(object))
        return 0;
    removeFontObject(object);
    return 1;
}

// Computes a * b / c with a 64-bit product, rounded to nearest. Since -1 also reports a zero
// divisor or a result outside int, a caller cannot tell these from a true -1.
int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const std::int64_t product = std::int64_t(a) * b;
    std::int64_t q = product / c;
    const std::int64_t r = product % c;
    // Half away from zero: compare twice the remainder with the divisor.
    if (r != 0 && 2 * std::llabs(r) >= std::llabs(std::int64_t(c)))
        q += ((product < 0) != (c < 0)) ? -1 : 1;
    if (q > std::numeric_limits<int>::max() || q < std::numeric_limits<int>::min())
        return -1;
    return static_cast<int>(q);
}

} // namespace platform
