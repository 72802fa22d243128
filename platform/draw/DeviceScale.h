#pragma once
// The pixels of the drawing surfaces: how a position in a surface's pixels is
// rounded to a whole pixel, the device pixels of a layer of a device pixel ratio,
// and the logical pixels that hold them.

#include <QPoint>
#include <QRect>
#include <QSize>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace platform::raster {

// Positions are clamped to this before they become pixels, so that absurd values
// stay harmless integer arithmetic (they lie far outside any layer).
constexpr double kMaxCoordinate = 1 << 24;

// The nearest whole number, halves to even, as the default rounding mode rounds,
// for |v| < 2^51: an addition and a subtraction, where nearbyint may be a call.
inline double roundEven(double v)
{
    constexpr double magic = 6755399441055744.0; // 1.5 * 2^52
    return (v + magic) - magic;
}

// The pixel of a position held within [lo, hi], bounds that lie within
// kMaxCoordinate (a plot's columns or rows): clamped, then rounded as
// roundToPixel(v) rounds. A position that is no number is taken as lo (min keeps
// the NaN, and max then gives lo).
inline int roundToPixel(double v, double lo, double hi)
{
    return static_cast<int>(roundEven(std::max(lo, std::min(v, hi))));
}

// The pixel of a position in a surface's pixels, as every drawing call rounds it
// (a position that is no number gives 0). Whoever works out the pixels of a drawing
// beforehand, as the control's column spans do, rounds with this.
inline int roundToPixel(double v)
{
    if (!std::isfinite(v))
        return 0;
    return roundToPixel(v, -kMaxCoordinate, kMaxCoordinate);
}

// The device edge of logical position v at a device pixel ratio, floor(v * ratio +
// 0.5): of a whole position in DeviceScale::edge, of a stroke's side (a position
// half a pixel off a centre) in the device lines.
inline std::int64_t deviceEdge(double v, double ratio)
{
    return static_cast<std::int64_t>(std::floor(v * ratio + 0.5));
}

// Device pixels of a layer of a ratio: the edge of logical coordinate x lies at
// device pixel floor(x * ratio + 0.5); at ratio 1 everything is the identity.
struct DeviceScale {
    double ratio = 1.0;
    // The ratio when it is a whole number, else 0: then an edge is a product.
    int whole = 1;

    DeviceScale() = default;
    DeviceScale(double r) : ratio(r), whole(r >= 1.0 && r <= 64.0 && r == std::floor(r) ? static_cast<int>(r) : 0) {}

    bool unit() const { return ratio == 1.0; }
    int edge(int x) const
    {
        if (whole)
            return static_cast<int>(std::clamp<std::int64_t>(std::int64_t(x) * whole, INT_MIN, INT_MAX));
        return static_cast<int>(deviceEdge(x, ratio));
    }
    QRect rect(const QRect& r) const
    {
        if (unit() || r.isNull())
            return r;
        return QRect(QPoint(edge(r.left()), edge(r.top())), QPoint(edge(r.right() + 1) - 1, edge(r.bottom() + 1) - 1));
    }
    // The logical pixel that holds device pixel d (whose edges enclose it).
    int pixelAt(int d) const
    {
        if (unit())
            return d;
        int x = static_cast<int>(std::ceil((d + 0.5) / ratio)) - 1;
        while (x > INT_MIN && edge(x) > d)
            --x;
        while (x < INT_MAX && edge(x + 1) <= d)
            ++x;
        return x;
    }
    QSize size(QSize s) const { return unit() ? s : QSize(edge(s.width()), edge(s.height())); }
    // The logical size of a layer image: every layer side is a whole number of
    // logical pixels, so rounding back is exact for ratios of 1 and more.
    QSize logical(QSize device) const
    {
        if (unit())
            return device;
        return QSize(static_cast<int>(std::lround(device.width() / ratio)), static_cast<int>(std::lround(device.height() / ratio)));
    }
};

} // namespace platform::raster
