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

Across across(double centre, double ratio, int origin, int extent)
{
    std::int64_t from = deviceEdge(centre - 0.5, ratio) - origin;
    std::int64_t to = deviceEdge(centre + 0.5, ratio) - origin;
    if (to <= from)
        to = from + 1;
    return {std::max<std::int64_t>(from, 0), std::min<std::int64_t>(to, extent)};
}

// Device pixels of a stroke: the device columns (rows of a steep line) [c0, c1),
// counted from the clip's origin, each covering [from, to) across.
struct Block {
    int c0, c1;
    std::int64_t from, to;
};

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
    // Device column (row) c alone: one logical pixel across round the stroke's centre
    // there (from >= to beside the image).
    Block column(int c) const
    {
        const Across a = acrossAt(along(c));
        return {c, c + 1, a.from, a.to};
    }
    // Walked device column (row) number k in the order of the line.
    int nth(int k) const { return dir > 0 ? first + k : end - 1 - k; }
};

// The walk of a thin line at device resolution: calls f(block) for the blocks of
// device pixels the stroke sets inside the clip, those off the dash pattern left out;
// in the order of the line when `lineOrder`, else by rising device column (row).
// With Stroke::column it is the one definition of the stroke's pixels: deviceLine and
// batches fill the blocks, and appendDeviceLineSpans turns the same blocks into
// column spans (forEachColumnRun), so the spans are the drawing.
template <bool lineOrder, class F>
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
                const std::int64_t l = lineOrder && s.dir < 0 ? hi - k : lo + k;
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
    // One device column (row) at a time.
    for (int k = 0; k < end - first; ++k) {
        const int c = lineOrder ? s.nth(k) : first + k;
        if (dash) {
            const double t = s.along(c);
            const std::int64_t i = std::clamp<std::int64_t>(static_cast<std::int64_t>(std::floor(t + 0.5)), 0, s.steps - 1);
            if (!dash->on[std::size_t((phase + i) % dash->length)])
                continue;
        }
        const Block b = s.column(c);
        if (b.from < b.to) // else beside the image
            f(b);
    }
}

// Calls f(x, top, bottom) for the device columns of a solid line's walk, in the
// order of the line: column x, rows top..bottom (both included), counted from the
// clip's origin; one run per column.
template <class F>
void forEachColumnRun(const Stroke& s, F&& f)
{
    if (s.xMajor) {
        // Each device column of a block is one run across the stroke.
        forEachBlock<true>(s, nullptr, 0, [&](const Block& k) {
            for (int i = 0; i < k.c1 - k.c0; ++i)
                f(s.dir > 0 ? k.c0 + i : k.c1 - 1 - i, int(k.from), int(k.to) - 1);
        });
        return;
    }
    if (s.slope == 0) {
        // Upright: one block, whose every column is one run.
        forEachBlock<true>(s, nullptr, 0, [&](const Block& k) {
            for (std::int64_t c = k.from; c < k.to; ++c)
                f(int(c), k.c0, k.c1 - 1);
        });
        return;
    }
    // A steep line walks device rows one at a time, each block covering the columns
    // [from, to). Along the line both ends move one way (every step of the rounding is
    // monotonic), so the rows that cover a column are those from the first whose `to`
    // passes it up to the last whose `from` has not: one run per column, found by
    // searching the walk's rows. Where the stroke moves left the columns are
    // mirrored (c becomes -c), so that both ends always rise and the columns come in
    // the order of the line. Rows beside the clip (from >= to) are passed over by
    // both searches.
    const int n = s.end - s.first;
    if (s.steps == 0 || n <= 0)
        return;
    const bool mirrored = s.slope < 0;
    const auto row = [&](int k) {
        const Block b = s.column(s.nth(k));
        return mirrored ? Block{b.c0, b.c1, 1 - b.to, 1 - b.from} : b;
    };
    // Columns inside the clip, mirrored alike.
    const std::int64_t lowest = mirrored ? 1 - std::int64_t(s.minorExtent) : 0;
    const std::int64_t highest = mirrored ? 1 : std::int64_t(s.minorExtent);
    // Rows [cover, past) of the walk cover column c: cover is the first row whose `to`
    // lies beyond c, past the first row whose `from` lies beyond it. Both only move on
    // as c grows, and a steep line crosses a column in many rows, so each is found by
    // galloping from where it was, then halving.
    const auto firstFrom = [&](int i, auto beyond) {
        if (i >= n || beyond(row(i)))
            return i;
        int lo = i, hi = i + 1; // beyond fails at lo; it holds at hi, or hi is n
        for (int step = 1; hi < n && !beyond(row(hi)); step *= 2) {
            lo = hi;
            hi = step < n ? std::min(n, lo + 2 * step) : n;
        }
        hi = std::min(hi, n);
        while (hi - lo > 1) {
            const int mid = lo + (hi - lo) / 2;
            (beyond(row(mid)) ? hi : lo) = mid;
        }
        return hi;
    };
    int cover = 0, past = 0;
    const std::int64_t cFirst = std::max(lowest, row(0).from);
    const std::int64_t cEnd = std::min(highest, row(n - 1).to);
    for (std::int64_t c = cFirst; c < cEnd; ++c) {
        cover = firstFrom(cover, [c](const Block& r) { return r.to > c; });
        past = firstFrom(past, [c](const Block& r) { return r.from > c; });
        if (cover >= past)
            continue;
        const int r0 = s.nth(cover), r1 = s.nth(past - 1);
        f(int(mirrored ? -c : c), std::min(r0, r1), std::max(r0, r1));
    }
}

// Sets the pixels of a stroke's walk on an image whose pixel (0, 0) is the clip's
// origin.
void drawStroke(const WritableRows& rows, const Stroke& s, QRgb color, const DashPattern* dash, int phase)
{
    const auto row = [&](std::int64_t y) { return rows.row(int(y)); };
    if (s.xMajor) {
        forEachBlock<false>(s, dash, phase, [&](const Block& k) {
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
    forEachBlock<false>(s, dash, phase, [&](const Block& k) {
        if (k.to - k.from == 2) {
            // Two device pixels wide (ratio 2, the usual scaled screen): two stores a
            // row rather than a fill of a length worked out each row.
            uchar* at = rows.at(int(k.from), k.c0);
            for (int c = k.c0; c < k.c1; ++c, at += rows.stride) {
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

// The entry points are flattened: the walk and its sinks are templates and lambdas,
// which inlined whole cost no more than the loops written out.
[[gnu::flatten]] int deviceLine(QImage& image, const DeviceScale& scale, QPoint origin, QPoint a, QPoint b, QRgb color,
                                const DashPattern* dash, int phase)
{
    const Stroke s(scale.ratio, origin, image.size(), a, b);
    if (s.steps == 0)
        return phase;
    const WritableRows rows = writableRows(image);
    drawStroke(rows, s, color, dash, phase);
    return dash ? static_cast<int>((phase + s.steps) % dash->length) : phase;
}

[[gnu::flatten]] void appendDeviceLineSpans(const DeviceScale& scale, QPoint a, QPoint b, const QRect& within,
                                           std::vector<ColumnSpan>& out)
{
    if (within.isEmpty())
        return;
    const Stroke s(scale.ratio, within.topLeft(), within.size(), a, b);
    const int ox = within.left(), oy = within.top();
    forEachColumnRun(s, [&](int x, int top, int bottom) { appendColumnSpan(out, {x + ox, top + oy, bottom + oy}); });
}

[[gnu::flatten]] void addDeviceLine(SolidLineBatch& batch, const DeviceScale& scale, QPoint origin, QPoint a, QPoint b)
{
    const Stroke s(scale.ratio, origin, batch.size(), a, b);
    // A line that runs along X walks along rows already, and one of fewer rows than a
    // held-back run would make only runs the batch writes at once.
    if (s.xMajor || s.end - s.first < SolidLineBatch::kShortRun)
        drawStroke(batch.rows(), s, batch.color(), nullptr, 0);
    else
        forEachColumnRun(s, [&](int x, int top, int bottom) { batch.addSpan(x, top, bottom); });
}

} // namespace platform::raster
