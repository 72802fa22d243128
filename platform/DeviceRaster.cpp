#include "platform/DeviceRaster.h"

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

Across across(double centre, double ratio, int origin, int extent)
{
    const auto edge = [ratio](double v) { return static_cast<std::int64_t>(std::floor(v * ratio + 0.5)); };
    std::int64_t from = edge(centre - 0.5) - origin;
    std::int64_t to = edge(centre + 0.5) - origin;
    if (to <= from)
        to = from + 1;
    return {std::max<std::int64_t>(from, 0), std::min<std::int64_t>(to, extent)};
}

} // namespace

int deviceLine(QImage& image, const DeviceScale& scale, QPoint origin, QPoint a, QPoint b, QRgb color,
               const DashPattern* dash, int phase)
{
    const std::int64_t dx = std::int64_t(b.x()) - a.x();
    const std::int64_t dy = std::int64_t(b.y()) - a.y();
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t steps = xMajor ? std::llabs(dx) : std::llabs(dy);
    if (steps == 0)
        return phase;
    const double r = scale.ratio;
    // The walk along the major axis (X when the line runs at least as far along X):
    // the logical pixels major0, major0 + dir, ... (steps of them), the stroke's
    // centre moving by `slope` logical pixels along the minor axis per step.
    const std::int64_t major0 = xMajor ? a.x() : a.y();
    const double minor0 = xMajor ? a.y() : a.x();
    const int dir = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const double slope = double(xMajor ? dy : dx) / double(steps);
    const int majorOrigin = xMajor ? origin.x() : origin.y();
    const int minorOrigin = xMajor ? origin.y() : origin.x();
    const int majorExtent = xMajor ? image.width() : image.height();
    const int minorExtent = xMajor ? image.height() : image.width();
    const auto edge = [r](double v) { return static_cast<std::int64_t>(std::floor(v * r + 0.5)); };
    // The device columns (rows for a steep line) of the logical pixels walked.
    const std::int64_t lo = dir > 0 ? major0 : major0 - steps + 1;
    const std::int64_t hi = dir > 0 ? major0 + steps : major0 + 1;
    const int first = static_cast<int>(std::max<std::int64_t>(edge(double(lo)) - majorOrigin, 0));
    const int end = static_cast<int>(std::min<std::int64_t>(edge(double(hi)) - majorOrigin, majorExtent));
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    if (slope == 0 && !dash) {
        // A solid line along an axis: every device column (row) walked gets the same
        // span across, so the stroke is one block, filled row by row.
        const auto [from, to] = across(minor0 + 0.5, r, minorOrigin, minorExtent);
        if (from >= to || first >= end)
            return phase;
        if (xMajor) {
            for (std::int64_t y = from; y < to; ++y) {
                auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
                std::fill(row + first, row + end, color);
            }
        } else {
            for (int c = first; c < end; ++c) {
                auto* row = reinterpret_cast<QRgb*>(bits + qsizetype(c) * stride);
                std::fill(row + from, row + to, color);
            }
        }
        return phase;
    }
    for (int c = first; c < end; ++c) {
        // Steps from a's centre to this device column's centre.
        const double t = ((c + majorOrigin + 0.5) / r - (double(major0) + 0.5)) * dir;
        if (dash) {
            const std::int64_t i = std::clamp<std::int64_t>(static_cast<std::int64_t>(std::floor(t + 0.5)), 0, steps - 1);
            if (!dash->on[std::size_t((phase + i) % dash->length)])
                continue;
        }
        // One logical pixel across, round the stroke's centre.
        const auto [from, to] = across(minor0 + 0.5 + t * slope, r, minorOrigin, minorExtent);
        if (from >= to)
            continue; // beside the image
        if (xMajor) {
            for (std::int64_t y = from; y < to; ++y)
                reinterpret_cast<QRgb*>(bits + y * stride)[c] = color;
        } else {
            auto* row = reinterpret_cast<QRgb*>(bits + qsizetype(c) * stride);
            std::fill(row + from, row + to, color);
        }
    }
    return dash ? static_cast<int>((phase + steps) % dash->length) : phase;
}

} // namespace platform::raster
