#include "platform/draw/DeviceRaster.h"

#include <algorithm>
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

// The walk of a thin line at device resolution along its major axis (X when the
// line runs at least as far along X): the logical pixels major0, major0 + dir, ...
// (steps of them), the stroke's centre moving by `slope` logical pixels along the
// minor axis per step. Device columns (rows for a steep line) are counted from the
// clip's origin; [first, end) are those of the logical pixels walked inside it.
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
    // Walked device column (row) number i in the order of the line.
    int nth(int i) const { return dir > 0 ? first + i : end - 1 - i; }
};

} // namespace

int deviceLine(QImage& image, const DeviceScale& scale, QPoint origin, QPoint a, QPoint b, QRgb color,
               const DashPattern* dash, int phase)
{
    const Stroke s(scale.ratio, origin, image.size(), a, b);
    if (s.steps == 0)
        return phase;
    const int first = s.first, end = s.end;
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    if (s.slope == 0 && !dash) {
        // A solid line along an axis: every device column (row) walked gets the same
        // span across, so the stroke is one block, filled row by row.
        const auto [from, to] = s.acrossAt(0);
        if (from >= to || first >= end)
            return phase;
        if (s.xMajor) {
            for (std::int64_t y = from; y < to; ++y) {
                auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
                std::fill(row + first, row + end, color);
            }
        } else if (to - from == 2) {
            // Upright and two device pixels wide (ratio 2, the usual scaled screen):
            // two stores a row rather than a fill of a length worked out each row.
            uchar* at = bits + qsizetype(first) * stride + qsizetype(from) * 4;
            for (int c = first; c < end; ++c, at += stride) {
                reinterpret_cast<QRgb*>(at)[0] = color;
                reinterpret_cast<QRgb*>(at)[1] = color;
            }
        } else {
            for (int c = first; c < end; ++c) {
                auto* row = reinterpret_cast<QRgb*>(bits + qsizetype(c) * stride);
                std::fill(row + from, row + to, color);
            }
        }
        return phase;
    }
    const int afterPhase = dash ? static_cast<int>((phase + s.steps) % dash->length) : phase;
    const auto whole = static_cast<std::int64_t>(s.ratio);
    if (s.slope == 0 && double(whole) == s.ratio) {
        // A dashed line along an axis at a whole ratio. Device column (row) c lies
        // strictly inside logical pixel floor((c + origin) / ratio), so the walk below
        // gives each of them the dash step of that pixel: the line is walked by
        // logical pixels, each a block of `ratio` device columns (rows), and the dash
        // looked up once per pixel rather than once per device column.
        const auto [from, to] = s.acrossAt(0);
        if (from >= to || first >= end)
            return afterPhase;
        const std::int64_t o = s.majorOrigin;
        const auto pixelOf = [&](std::int64_t c) {
            const std::int64_t v = c + o;
            return v >= 0 ? v / whole : -((-v + whole - 1) / whole);
        };
        const std::int64_t last = pixelOf(end - 1);
        for (std::int64_t l = pixelOf(first); l <= last; ++l) {
            const std::int64_t i = std::clamp<std::int64_t>(s.dir > 0 ? l - s.major0 : s.major0 - l, 0, s.steps - 1);
            if (!dash->on[std::size_t((phase + i) % dash->length)])
                continue;
            const int c0 = static_cast<int>(std::max<std::int64_t>(l * whole - o, first));
            const int c1 = static_cast<int>(std::min<std::int64_t>((l + 1) * whole - o, end));
            if (s.xMajor) {
                for (std::int64_t y = from; y < to; ++y) {
                    auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
                    std::fill(row + c0, row + c1, color);
                }
            } else {
                for (int c = c0; c < c1; ++c) {
                    auto* row = reinterpret_cast<QRgb*>(bits + qsizetype(c) * stride);
                    std::fill(row + from, row + to, color);
                }
            }
        }
        return afterPhase;
    }
    for (int c = first; c < end; ++c) {
        const double t = s.along(c);
        if (dash) {
            const std::int64_t i = std::clamp<std::int64_t>(static_cast<std::int64_t>(std::floor(t + 0.5)), 0, s.steps - 1);
            if (!dash->on[std::size_t((phase + i) % dash->length)])
                continue;
        }
        // One logical pixel across, round the stroke's centre.
        const auto [from, to] = s.acrossAt(t);
        if (from >= to)
            continue; // beside the image
        if (s.xMajor) {
            for (std::int64_t y = from; y < to; ++y)
                reinterpret_cast<QRgb*>(bits + y * stride)[c] = color;
        } else {
            auto* row = reinterpret_cast<QRgb*>(bits + qsizetype(c) * stride);
            std::fill(row + from, row + to, color);
        }
    }
    return afterPhase;
}

void appendDeviceLineSpans(const DeviceScale& scale, QPoint a, QPoint b, const QRect& within, std::vector<ColumnSpan>& out)
{
    if (within.isEmpty())
        return;
    const Stroke s(scale.ratio, within.topLeft(), within.size(), a, b);
    const int n = s.end - s.first;
    if (s.steps == 0 || n <= 0)
        return;
    const int ox = within.left(), oy = within.top();
    if (s.xMajor) {
        // deviceLine's own walk: one span across the stroke per device column.
        for (int i = 0; i < n; ++i) {
            const int c = s.nth(i);
            const auto [from, to] = s.acrossAt(s.along(c));
            if (from < to)
                appendColumnSpan(out, {c + ox, int(from) + oy, int(to) - 1 + oy});
        }
        return;
    }
    if (s.slope == 0) {
        // Upright: every device row walked covers the same columns.
        const auto [from, to] = s.acrossAt(0);
        for (std::int64_t c = from; c < to; ++c)
            appendColumnSpan(out, {int(c) + ox, s.first + oy, s.end - 1 + oy});
        return;
    }
    // deviceLine walks device rows, each setting the columns [from, to) across the
    // stroke. Along the line both ends move one way (every step of the rounding is
    // monotonic), so the rows that cover a column are those from the first whose
    // `to` passes it up to the last whose `from` has not: one run per column. Where
    // the stroke moves left the columns are mirrored (c becomes -c), so that both
    // ends always rise and the columns come in the order of the line.
    const bool mirrored = s.slope < 0;
    const auto span = [&](int i) {
        const Across r = s.acrossAt(s.along(s.nth(i)));
        return mirrored ? Across{1 - r.to, 1 - r.from} : r;
    };
    // Columns inside the clip, mirrored alike.
    const std::int64_t lowest = mirrored ? 1 - std::int64_t(s.minorExtent) : 0;
    const std::int64_t highest = mirrored ? 1 : std::int64_t(s.minorExtent);
    // Rows [cover, past) of the walk cover column c: cover is the first row whose
    // `to` lies beyond c, past the first row whose `from` lies beyond it. Both only
    // move on as c grows, and a steep line crosses a column in many rows, so each is
    // found by galloping from where it was, then halving.
    const auto firstFrom = [&](int i, auto beyond) {
        if (i >= n || beyond(span(i)))
            return i;
        int lo = i, hi = i + 1; // beyond fails at lo; it holds at hi, or hi is n
        for (int step = 1; hi < n && !beyond(span(hi)); step *= 2) {
            lo = hi;
            hi = step < n ? std::min(n, lo + 2 * step) : n;
        }
        hi = std::min(hi, n);
        while (hi - lo > 1) {
            const int mid = lo + (hi - lo) / 2;
            (beyond(span(mid)) ? hi : lo) = mid;
        }
        return hi;
    };
    int cover = 0, past = 0;
    const std::int64_t cFirst = std::max(lowest, span(0).from);
    const std::int64_t cEnd = std::min(highest, span(n - 1).to);
    for (std::int64_t c = cFirst; c < cEnd; ++c) {
        cover = firstFrom(cover, [c](const Across& r) { return r.to > c; });
        past = firstFrom(past, [c](const Across& r) { return r.from > c; });
        if (cover >= past)
            continue;
        const int r0 = s.nth(cover), r1 = s.nth(past - 1);
        appendColumnSpan(out, {int(mirrored ? -c : c) + ox, std::min(r0, r1) + oy, std::max(r0, r1) + oy});
    }
}

} // namespace platform::raster
