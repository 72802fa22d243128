#pragma once
// Printed text as stamps. Text is drawn without antialiasing, so every pixel a line
// of text sets takes the pen's colour and the rest are left alone. The pixels one
// text sets are found once per font, text and whole device pixel ratio, kept as runs
// along its pixel rows, and set again wherever the same text is printed: the scale
// labels, captions and legend texts come back with every redraw, and shaping and
// rasterising them again costs many times what setting their pixels does.

#include "platform/draw/Stamps.h"

#include <QFont>
#include <QStringList>

#include <memory>

namespace platform::text {

using raster::Stamp;

// A stamp is found by drawing its text once on a clear picture reaching a line's
// height beyond the text each way, and reading the whole picture back: the cost of
// drawing the text several times over for a label, but for large text (a title of a
// million characters, a label in a 2160-point font) a picture of gigabytes that takes
// seconds to make, where drawing the text takes a fraction of that. Text whose
// picture would have more device pixels than this (16 MB of picture) is drawn.
constexpr qint64 kMaxStampPixels = qint64(1) << 22;
// The bytes the stamps kept by one thread may hold (their runs and keys).
constexpr qsizetype kMaxKeptStampBytes = qsizetype(32) << 20;

// The device pixels of the picture a stamp of a text `widest` pixels wide of
// `lineCount` lines `lineHeight` apart is found on at `ratio`.
qint64 stampPicturePixels(int widest, int lineCount, int lineHeight, int ratio);

// The stamp of `lines` (the widest `widest` pixels wide) printed one under the other
// (`lineHeight` apart, the baseline `ascent` below each line's top) in `font` at a
// whole device pixel ratio; null when stamps are switched off, the picture would be
// too large (kMaxStampPixels) or the text cannot be stamped (a pixel of it would not
// take the pen's colour). Kept between calls, within kMaxKeptStampBytes per thread.
std::shared_ptr<const Stamp> stampOf(const QFont& font, const QStringList& lines, int widest, int lineHeight, int ascent,
                                     int ratio);

// The number and bytes of the stamps this thread keeps (for tests).
struct KeptStamps {
    qsizetype count = 0;
    qsizetype bytes = 0;
};
KeptStamps keptStamps();

// Switches stamps off and on (tests compare the two roads; on by default).
void setStamps(bool on);

} // namespace platform::text
