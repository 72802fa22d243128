/*
 * Fills blocks given in image pixels, and picks the thin-line routine that fits a layer's ratio.
 */
#include "platform/draw/PictureLayers.h"

#include "platform/draw/DeviceRaster.h"

namespace platform::layers {

using raster::DeviceScale;

void fillBlock(QImage& img, const QRect& block, QRgb color)
{
    const QRect r = block & img.rect();
    if (r.isEmpty())
        return;
    if (r == img.rect()) {
        img.fill(color);
        return;
    }
    // An image over the block's pixels, so that the platform's fast fill does it.
    const raster::WritableRows rows = raster::writableRows(img);
    // The whole image's stride makes the fill step over the pixels beside the block.
    QImage(rows.at(r.left(), r.top()), r.width(), r.height(), rows.stride, img.format()).fill(color);
}

int thinLine(QImage& img, double ratio, QPoint origin, QPoint a, QPoint b, QRgb color, const raster::DashPattern* dash,
             int phase)
{
    // The origin is in device pixels, a and b in surface pixels; they can be subtracted directly
    // only at ratio 1, where both units agree.
    if (ratio == 1.0)
        return raster::line(img, a - origin, b - origin, color, dash, phase);
    return raster::deviceLine(img, DeviceScale{ratio}, origin, a, b, color, dash, phase);
}

} // namespace platform::layers
