#pragma once
// Internal to the drawing surfaces: the helpers PictureBox's files share.

#include "platform/RuntimeError.h"

#include <QImage>
#include <QPainter>
#include <QRect>

#include <cstdint>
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

// Counts a layer image this thread could not make, for PictureBox::layersRefused
// (PictureBoxLayers.cpp).
void countRefusedLayer();

// A new layer image of a device size and ratio, null when out of memory
// (PictureBoxLayers.cpp tells its memory layout).
QImage layerImage(QSize device, double ratio, QImage::Format format);

// Shows the part `part` (surface pixels) of a layer image of a ratio with its
// top-left corner at `at` (widget pixels), without seams (PictureBoxSeams.cpp).
void showPart(QPainter& p, const QImage& img, double ratio, QPoint at, const QRect& part);

} // namespace platform
