#pragma once
// Ellipses as stamps. A surface on a layer of a whole device pixel ratio above 1
// draws an ellipse through a painter scaled by the ratio, which strokes and fills a
// curved path: many times the work of setting its pixels. Without antialiasing the
// ellipse sets each pixel to the pen's or the brush's colour or leaves it, and moved
// by whole device pixels it sets the same pixels moved, so the pixels of each shape
// (radii, pen, fill) are found once by drawing it and set again wherever it is drawn.

#include "platform/draw/TextStamps.h"

#include <QPen>
#include <QRectF>

#include <memory>
#include <optional>

namespace platform::shape {

// The pixels an ellipse sets, relative to the device pixel of its centre: those of
// its brush and those of its pen (drawn over the brush).
struct EllipseStamps {
    std::shared_ptr<const raster::Stamp> fill;
    std::shared_ptr<const raster::Stamp> outline;
};

// The stamps of the ellipse in `box` (relative to its centre, in surface pixels)
// drawn at the whole device pixel `ratio` with `pen` (its colour does not matter)
// and, when `filled`, a solid brush; nothing when stamps are switched off, its
// picture would pass text::kMaxStampPixels, or a pixel of the drawing is neither the
// pen's nor the brush's. Kept between calls, within text::kMaxKeptStampBytes per thread.
std::optional<EllipseStamps> ellipseStamps(int ratio, const QRectF& box, const QPen& pen, bool filled);

// Switches the stamps off and on (tests compare the two roads; on by default).
void setStamps(bool on);

} // namespace platform::shape
