#include "platform/Color.h"

#include <algorithm>
#include <array>

namespace platform {
namespace {

// Default desktop colours by system-colour index.
constexpr std::array<QRgb, 31> kSystemColors = {
    qRgb(200, 200, 200), // 0 scroll bar
    qRgb(0, 0, 0),       // 1 desktop
    qRgb(153, 180, 209), // 2 active caption
    qRgb(191, 205, 219), // 3 inactive caption
    qRgb(240, 240, 240), // 4 menu
    qRgb(255, 255, 255), // 5 window background
    qRgb(100, 100, 100), // 6 window frame
    qRgb(0, 0, 0),       // 7 menu text
    qRgb(0, 0, 0),       // 8 window text
    qRgb(0, 0, 0),       // 9 caption text
    qRgb(180, 180, 180), // 10 active border
    qRgb(244, 247, 252), // 11 inactive border
    qRgb(171, 171, 171), // 12 application workspace
    qRgb(51, 153, 255),  // 13 highlight
    qRgb(255, 255, 255), // 14 highlight text
    qRgb(240, 240, 240), // 15 button face
    qRgb(160, 160, 160), // 16 button shadow
    qRgb(109, 109, 109), // 17 grey text
    qRgb(0, 0, 0),       // 18 button text
    qRgb(0, 0, 0),       // 19 inactive caption text
    qRgb(255, 255, 255), // 20 button highlight
    qRgb(105, 105, 105), // 21 3D dark shadow
    qRgb(227, 227, 227), // 22 3D light
    qRgb(0, 0, 0),       // 23 tool-tip text
    qRgb(255, 255, 225), // 24 tool-tip background
    qRgb(0, 0, 0),       // 25 (unused)
    qRgb(0, 102, 204),   // 26 hot-tracked item
    qRgb(185, 209, 234), // 27 gradient active caption
    qRgb(215, 228, 242), // 28 gradient inactive caption
    qRgb(51, 153, 255),  // 29 menu highlight
    qRgb(240, 240, 240), // 30 menu bar
};

int clampByte(int v)
{
    return std::clamp(v, 0, 255);
}

} // namespace

int RGB(int red, int green, int blue)
{
    return clampByte(red) | (clampByte(green) << 8) | (clampByte(blue) << 16);
}

QColor toQColor(int color)
{
    const auto u = static_cast<unsigned>(color);
    if (u & 0x80000000u) {
        const unsigned index = u & 0xFFFFu;
        return QColor::fromRgb(index < kSystemColors.size() ? kSystemColors[index] : qRgb(0, 0, 0));
    }
    return QColor(u & 0xFF, (u >> 8) & 0xFF, (u >> 16) & 0xFF);
}

int fromQColor(const QColor& color)
{
    return RGB(color.red(), color.green(), color.blue());
}

} // namespace platform
