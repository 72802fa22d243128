#pragma once
// Internal to the drawing surfaces: the helpers PictureBox's files share.

#include "platform/RuntimeError.h"

#include <QPainter>
#include <QRect>

#include <cstdlib>

namespace platform {

inline void checkRange(int v, int lo, int hi)
{
    if (v < lo || v > hi)
        throw RuntimeError(err::InvalidPropertyValue);
}

// A block of |cx| x |cy| pixels at (x, y); a negative extent runs leftwards
// (upwards) from the given pixel, which it includes.
inline QRect extentBox(int x, int y, int cx, int cy)
{
    return QRect(cx < 0 ? x + cx + 1 : x, cy < 0 ? y + cy + 1 : y, std::abs(cx), std::abs(cy));
}

inline void preparePainter(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

} // namespace platform
