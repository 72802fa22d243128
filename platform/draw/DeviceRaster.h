#pragma once
// Thin lines of the drawing surfaces on layers of a device pixel ratio above 1.
// A line that sets the pixels a..b (a included, b left out) on a layer of ratio 1
// becomes a stroke one pixel of the surface's units wide at device resolution:
// the same logical pixels at its ends, the same dashes (counted in logical
// pixels), and its edges stepped per device pixel instead of per logical pixel.

#include "platform/draw/DeviceScale.h"
#include "platform/draw/PixelRaster.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <vector>

namespace platform::raster {

// The line from logical pixel a towards b (b left out) on an image whose pixel
// (0, 0) is device pixel `origin` of a layer of the given ratio; clipped to the
// image. Returns the dash phase after the line, as line() does.
int deviceLine(QImage& image, const DeviceScale& scale, QPoint origin, QPoint a, QPoint b, QRgb color,
               const DashPattern* dash = nullptr, int phase = 0);

// Appends to `out` exactly the device pixels deviceLine sets for the solid line from
// a towards b, clipped to `within` (device pixels of the layer), as vertical spans
// of device columns in the order of the line, merged as appendColumnSpan merges
// them. Both take the pixels from one walk of the line, so they agree by
// construction. The work is bounded by `within`, however long the line.
void appendDeviceLineSpans(const DeviceScale& scale, QPoint a, QPoint b, const QRect& within, std::vector<ColumnSpan>& out);

// The solid line deviceLine draws from a towards b, added to a batch on an image
// whose pixel (0, 0) is device pixel `origin` of the layer: the same pixels, from the
// same walk. A tall steep line becomes the runs of its device columns, which the
// batch writes in cache order; any other line is written at once.
void addDeviceLine(SolidLineBatch& batch, const DeviceScale& scale, QPoint origin, QPoint a, QPoint b);

} // namespace platform::raster
