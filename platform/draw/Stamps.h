#pragma once
// Stamps: the pixels a drawing sets in one colour, kept as runs along its pixel rows
// and set again wherever the same drawing is made, once or at many places at a time.

#include <QImage>
#include <QPoint>
#include <QRect>

#include <span>
#include <vector>

namespace platform::raster {

// The pixels a drawing sets in one colour, relative to the device pixel of its
// origin (a text's: the top-left of its first line's cell; an ellipse's: its centre).
struct Stamp {
    struct Run {
        int row, from, to; // columns from..to-1 of a row
    };
    std::vector<Run> runs;
    QRect bounds; // of the runs
};

// Reads back a picture drawn in opaque colours over a clear one: the runs of pixels
// of colours[i] go into stamps[i], relative to device pixel `origin` of the picture.
// False when a pixel is neither clear nor of one of the colours.
bool readStamps(const QImage& picture, QPoint origin, std::span<const QRgb> colours, std::span<Stamp* const> stamps);

// Reads back a picture drawn in opaque colours over a clear one (clear pixels are 0),
// whatever its colours: the runs of each colour go into a stamp of their own,
// stamps[i] set in colours[i], in the order the colours are first met, relative to
// device pixel `origin` of the picture. Both vectors are replaced.
void readColourStamps(const QImage& picture, QPoint origin, std::vector<QRgb>& colours, std::vector<Stamp>& stamps);

// Sets the stamp's pixels in `color`, the drawing's origin at device pixel `origin` of
// `image` (32 bits a pixel), inside `clip` (device pixels) and the image.
void stamp(QImage& image, const Stamp& stamp, QPoint origin, const QRect& clip, QRgb color);

// Sets the pixels of stamps[i] in colours[i], later stamps over earlier ones, with
// the drawing's origin at each of the device pixels `origins` of `image` (32 bits a
// pixel), inside `clip` (device pixels) and the image. An origin equal to the one
// before it is passed over: it would set the same pixels again.
void stampMany(QImage& image, std::span<const Stamp> stamps, std::span<const QRgb> colours,
               std::span<const QPoint> origins, const QRect& clip);

} // namespace platform::raster
