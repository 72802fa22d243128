#include "platform/draw/DeviceRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace platform::raster {

namespace {

// Device pixels [from, to) across a stroke one logical pixel wide round `centre`
// (logical), at least one, relative to `origin` and clipped to [0, extent): from >= to
// when the stroke lies beside the image.
struct Across {
    std::int64_t from, to;
};

// The device edge of logical coordinate v: floor(v * ratio + 0.5), as DeviceScale.
std::int64_t deviceEdge(double v, double ratio)
{
    return static_cast<std::int64_t>(std::floor(v * ratio + 0.5));
}

Across across(double centre, double ratio, int origin, int extent)
{
    std::int64_t from = deviceEdge(centre - 0.5, ratio) - origin;
    std::int64_t to = deviceEdge(centre + 0.5, ratio) - origin;
    if (to <= from)
        to = from + 1;
    return {std::max<std::int64_t>(from, 0), std::min<std::int64_t>(to, extent)};
}

// A thin line at device resolution along its major axis (X when the line runs at
// least as far along X): the logical pixels major0, major0 + dir, ... (steps of
// them), the stroke's centre moving by `slope` logical pixels along the minor axis
// per step. Device columns (rows for a steep line) are counted from the clip's
// origin; [first, end) are those of the logical pixels walked inside it.
struct Stroke {
    bool xMajor = true;
    std::int64_t steps = 0;
    std::int64_t major0 = 0;
    double minor0 = 0;
    int dir = 1;
    double slope = 0;
    double ratio = 1;
    int majorOrigin = 0, minorOrigin = 0;
    int minorExtent = 0;
    int first = 0, end = 0;

    Stroke(double r, QPoint origin, QSize extent, QPoint a, QPoint b) : ratio(r)
    {
        const std::int64_t dx = std::int64_t(b.x()) - a.x();
        const std::int64_t dy = std::int64_t(b.y()) - a.y();
        xMajor = std::llabs(dx) >= std::llabs(dy);
        steps = xMajor ? std::llabs(dx) : std::llabs(dy);
        if (steps == 0)
            return;
        major0 = xMajor ? a.x() : a.y();
        minor0 = xMajor ? a.y() : a.x();
        dir = (xMajor ? dx : dy) < 0 ? -1 : 1;
        slope = double(xMajor ? dy : dx) / double(steps);
        majorOrigin = xMajor ? origin.x() : origin.y();
        minorOrigin = xMajor ? origin.y() : origin.x();
        minorExtent = xMajor ? extent.height() : extent.width();
        const int majorExtent = xMajor ? extent.width() : extent.height();
        const std::int64_t lo = dir > 0 ? major0 : major0 - steps + 1;
        const std::int64_t hi = dir > 0 ? major0 + steps : major0 + 1;
        first = static_cast<int>(std::max<std::int64_t>(deviceEdge(double(lo), r) - majorOrigin, 0));
        end = static_cast<int>(std::min<std::int64_t>(deviceEdge(double(hi), r) - majorOrigin, majorExtent));
    }

    // Steps from a's centre to the centre of device column (row) c.
    double along(int c) const { return ((c + majorOrigin + 0.5) / ratio - (double(major0) + 0.5)) * dir; }
    // The device span across the stroke at `t` steps from a's centre, clipped.
    Across acrossAt(double t) const { return across(minor0 + 0.5 + t * slope, ratio, minorOrigin, minorExtent); }
};

// Device pixels of a stroke: the device columns (rows of a steep line) [c0, c1),
// counted from the clip's origin, each covering [from, to) across.
struct Block {
    int c0, c1;
    std::int64_t from, to;
};

// The walk of a thin line at device resolution: calls f(block) for the blocks of
// device pixels the stroke sets inside the clip, in the order of the line, those off
// the dash pattern left out. It is the one definition of the stroke's pixels:
// deviceLine fills the blocks and appendDeviceLineSpans turns them into column
// spans, so the spans are the drawing.
template <class F>
void forEachBlock(const Stroke& s, const DashPattern* dash, int phase, F&& f)
{
    const int first = s.first, end = s.end;
    if (s.steps == 0 || first >= end)
        return;
    if (s.slope == 0) {
        // Along an axis every device column (row) walked gets the same span across.
        const Across a = s.acrossAt(0);
        if (a.from >= a.to)
            return;
        if (!dash) {
            f(Block{first, end, a.from, a.to}); // solid: one block
            return;
        }
        const auto whole = static_cast<std::int64_t>(s.ratio);
        if (double(whole) == s.ratio) {
            // Dashed, at a whole ratio. Device column (row) c lies strictly inside
            // logical pixel floor((c + origin) / ratio), so the walk below gives each of
            // them the dash step of that pixel: the line is walked by logical pixels,
            // each a block of `ratio` device columns (rows), and the dash looked up
            // once per pixel rather than once per device column.
            const std::int64_t o = s.majorOrigin;
            const auto pixelOf = [&](std::int64_t c) {
                const std::int64_t v = c + o;
                return v >= 0 ? v / whole : -((-v + whole - 1) / whole);
            };
            const std::int64_t lo = pixelOf(first), hi = pixelOf(end - 1);
            for (std::int64_t k = 0; k <= hi - lo; ++k) {
                const std::int64_t l = s.dir > 0 ? lo + k : hi - k;
                const std::int64_t i = std::clamp<std::int64_t>(s.dir > 0 ? l - s.major0 : s.major0 - l, 0, s.steps - 1);
                if (!dash->on[std::size_t((phase + i) % dash->length)])
                    continue;
                const int c0 = static_cast<int>(std::max<std::int64_t>(l * whole - o, first));
                const int c1 = static_cast<int>(std::min<std::int64_t>((l + 1) * whole - o, end));
                f(Block{c0, c1, a.from, a.to});
            }
            return;
        }
    }
    // One device column (row) at a time, one logical pixel across round the stroke's
    // centre there.
    for (int k = 0; k < end - first; ++k) {
        const int c = s.dir > 0 ? first + k : end - 1 - k;
        const double t = s.along(c);
        if (dash) {
            const std::int64_t i = std::clamp<std::int64_t>(static_cast<std::int64_t>(std::floor(t + 0.5)), 0, s.steps - 1);
            if (!dash->on[std::size_t((phase + i) % dash->length)])
                continue;
        }
        const Across a = s.acrossAt(t);
        if (a.from < a.to) // else beside the image
            f(Block{c, c + 1, a.from, a.to});
    }
}

// The blocks of a steep line's walk, kept for turning them into column runs.
std::vector<Block>& steepBlocks()
{
    thread_local std::vector<Block> blocks;
    return blocks;
}

// Calls f(x, top, bottom) for the device columns of a solid line's walk, in the
// order of the line: column x, rows top..bottom (both included), counted from the
// clip's origin; one run per column.
template <class F>
void forEachColumnRun(const Stroke& s, F&& f)
{
    if (s.xMajor) {
        // Each device column of a block is one run across the stroke.
        forEachBlock(s, nullptr, 0, [&](const Block& k) {
            for (int i = 0; i < k.c1 - k.c0; ++i)
                f(s.dir > 0 ? k.c0 + i : k.c1 - 1 - i, int(k.from), int(k.to) - 1);
        });
        return;
    }
    // A steep line's blocks are device rows, each covering the columns [from, to).
    // Along the line both ends move one way (every step of the rounding is
    // monotonic), so the blocks that cover a column are those from the first whose
    // `to` passes it up to the last whose `from` has not: one run per column. Where
    // the stroke moves left the columns are mirrored (c becomes -c), so that both
    // ends always rise and the columns come in the order of the line.
    const bool mirrored = s.slope < 0;
    std::vector<Block>& blocks = steepBlocks();
    blocks.clear();
    forEachBlock(s, nullptr, 0, [&](const Block& k) {
        blocks.push_back(mirrored ? Block{k.c0, k.c1, 1 - k.to, 1 - k.from} : k);
    });
    if (blocks.empty())
        return;
    // A block's first and last device rows in the order of the line.
    const auto firstRow = [&](const Block& k) { return s.dir > 0 ? k.c0 : k.c1 - 1; };
    const auto lastRow = [&](const Block& k) { return s.dir > 0 ? k.c1 - 1 : k.c0; };
    const std::size_t n = blocks.size();
    // Blocks [cover, past) cover column c: cover is the first block whose `to` lies
    // beyond c, past the first whose `from` lies beyond it.
    std::size_t cover = 0, past = 0;
    for (std::int64_t c = blocks.front().from; c < blocks.back().to; ++c) {
        while (cover < n && blocks[cover].to <= c)
            ++cover;
        while (past < n && blocks[past].from <= c)
            ++past;
        if (cover >= past)
            continue;
        const int r0 = firstRow(blocks[cover]), r1 = lastRow(blocks[past - 1]);
        f(int(mirrored ? -c : c), std::min(r0, r1), std::max(r0, r1));
    }
}

// Sets the pixels of a stroke's walk on an image whose pixel (0, 0) is the clip's
// origin.
void drawStroke(QImage& image, const Stroke& s, QRgb color, const DashPattern* dash, int phase)
{
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const auto row = [&](std::int64_t y) { return reinterpret_cast<QRgb*>(bits + qsizetype(y) * stride); };
    if (s.xMajor) {
        forEachBlock(s, dash, phase, [&](const Block& k) {
            if (k.c1 - k.c0 == 1) {
                for (std::int64_t y = k.from; y < k.to; ++y)
                    row(y)[k.c0] = color;
                return;
            }
            for (std::int64_t y = k.from; y < k.to; ++y)
                std::fill(row(y) + k.c0, row(y) + k.c1, color);
        });
        return;
    }
    forEachBlock(s, dash, phase, [&](const Block& k) {
        if (k.to - k.from == 2) {
            // Two device pixels wide (ratio 2, the usual scaled screen): two stores a
            // row rather than a fill of a length worked out each row.
            uchar* at = bits + qsizetype(k.c0) * stride + qsizetype(k.from) * 4;
            for (int c = k.c0; c < k.c1; ++c, at += stride) {
                reinterpret_cast<QRgb*>(at)[0] = color;
                reinterpret_cast<QRgb*>(at)[1] = color;
            }
            return;
        }
        for (int c = k.c0; c < k.c1; ++c)
            std::fill(row(c) + k.from, row(c) + k.to, color);
    });
}

} // namespace

int deviceLine(QImage& image, const DeviceScale& scale, QPoint origin, QPoint a, QPoint b, QRgb color,
               const DashPattern* dash, int phase)
{
    const Stroke s(scale.ratio, origin, image.size(), a, b);
    if (s.steps == 0)
        return phase;
    drawStroke(image, s, color, dash, phase);
    return dash ? static_cast<int>((phase + s.steps) % dash->length) : phase;
}

void appendDeviceLineSpans(const DeviceScale& scale, QPoint a, QPoint b, const QRect& within, std::vector<ColumnSpan>& out)
{
    if (within.isEmpty())
        return;
    const Stroke s(scale.ratio, within.topLeft(), within.size(), a, b);
    const int ox = within.left(), oy = within.top();
    forEachColumnRun(s, [&](int x, int top, int bottom) { appendColumnSpan(out, {x + ox, top + oy, bottom + oy}); });
}

void addDeviceLine(SolidLineBatch& batch, const DeviceScale& scale, QPoint origin, QPoint a, QPoint b)
{
    QImage& image = batch.image();
    const Stroke s(scale.ratio, origin, image.size(), a, b);
    if (s.xMajor)
        drawStroke(image, s, batch.color(), nullptr, 0);
    else
        forEachColumnRun(s, [&](int x, int top, int bottom) { batch.addSpan(x, top, bottom); });
}

} // namespace platform::raster
