#pragma once
// Internal to the drawing surfaces: the limits of their layers and the block
// operations on opaque 32-bit layer images that the layer management
// (PictureBoxLayers.cpp) and the drawing operations (PictureBox*.cpp) share.

#include "platform/Color.h"
#include "platform/draw/DeviceScale.h"
#include "platform/draw/PixelRaster.h"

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

// A layer image holds its device pixel ratio: that of a layer not yet made is 1.
inline double ratioOf(const QImage& layer)
{
    return layer.isNull() ? 1.0 : layer.devicePixelRatio();
}

// A layer image's size in the surface's pixels.
inline QSize sizePx(const QImage& layer)
{
    return layer.isNull() ? QSize() : raster::DeviceScale{layer.devicePixelRatio()}.logical(layer.size());
}

// A thin line on an image of a layer of the given ratio (raster::line at ratio 1,
// raster::deviceLine otherwise); pixel (0, 0) of the image is device pixel origin
// of the layer.
int thinLine(QImage& img, double ratio, QPoint origin, QPoint a, QPoint b, QRgb color, const raster::DashPattern* dash,
             int phase = 0);

} // namespace platform::layers
