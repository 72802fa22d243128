#pragma once
// Internal to the drawing surfaces: the limits of their layers and the block
// operations on opaque 32-bit layer images that the layer management
// (PictureLayers.cpp) and the drawing operations (PictureBox.cpp) share.

#include "platform/Color.h"

#include <QImage>
#include <QRect>

namespace platform::layers {

// No layer side grows beyond this many pixels.
constexpr int kMaxLayerSide = 16384;
// Extent of the readable quadrant of a surface, right of and below its origin.
constexpr int kMaxReadable = 1 << 26;

inline QRgb opaque(int color)
{
    return toQColor(color).rgb();
}

// Fills a block of an opaque 32-bit image.
void fillBlock(QImage& img, const QRect& block, QRgb color);

} // namespace platform::layers
