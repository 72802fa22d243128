#pragma once
// Printed text as stamps. Text is drawn without antialiasing, so every pixel a line
// of text sets takes the pen's colour and the rest are left alone. The pixels one
// text sets are found once per font, text and whole device pixel ratio, kept as runs
// along its pixel rows, and set again wherever the same text is printed: the scale
// labels, captions and legend texts come back with every redraw, and shaping and
// rasterising them again costs many times what setting their pixels does.

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QStringList>

#include <memory>
#include <span>
#include <vector>

namespace platform::text {

// The pixels of lines of text, relative to the device pixel of the text's origin
// (the top-left of its first line's cell).
struct Stamp {
    struct Run {
        int row, from, to; // columns from..to-1 of a row
    };
    std::vector<Run> runs;
    QRect bounds; // of the runs
};

// The stamp of `lines` printed one under the other (`lineHeight` apart, the baseline
// `ascent` below each line's top) in `font` at a whole device pixel ratio; null when
// stamps are switched off or the text cannot be stamped (a pixel of it would not take
// the pen's colour). Kept between calls, a bounded number of them per thread.
std::shared_ptr<const Stamp> stampOf(const QFont& font, const QStringList& lines, int lineHeight, int ascent, int ratio);

// Reads back a picture drawn in opaque colours over a clear one: the runs of pixels
// of colours[i] go into stamps[i], relative to device pixel `origin` of the picture.
// False when a pixel is neither clear nor of one of the colours.
bool readStamps(const QImage& picture, QPoint origin, std::span<const QRgb> colours, std::span<Stamp* const> stamps);

// Sets the stamp's pixels in `color`, the text's origin at device pixel `origin` of
// `image` (32 bits a pixel), inside `clip` (device pixels) and the image.
void stamp(QImage& image, const Stamp& stamp, QPoint origin, const QRect& clip, QRgb color);

// Switches stamps off and on (tests compare the two roads; on by default).
void setStamps(bool on);

} // namespace platform::text
