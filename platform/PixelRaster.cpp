#include "platform/PixelRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

namespace platform::raster {
namespace {

DashPattern makePattern(std::initializer_list<int> runs)
{
    DashPattern p;
    int at = 0;
    bool on = true;
    for (int run : runs) {
        for (int i = 0; i < run; ++i)
            p.on[at++] = on;
        on = !on;
    }
    p.length = at;
    return p;
}

} // namespace

const DashPattern* DashPattern::forStyle(int drawStyle)
{
    static const DashPattern dash = makePattern({18, 6});
    static const DashPattern dot = makePattern({3, 3});
    static const DashPattern dashDot = makePattern({9, 6, 3, 6});
    static const DashPattern dashDotDot = makePattern({9, 3, 3, 3, 3, 3});
    switch (drawStyle) {
    case 1:
        return &dash;
    case 2:
        return &dot;
    case 3:
        return &dashDot;
    case 4:
        return &dashDotDot;
    default:
        return nullptr;
    }
}

int line(QImage& image, QPoint a, QPoint b, QRgb color, const DashPattern* dash, int phase)
{
    const std::int64_t dx = std::int64_t(b.x()) - a.x();
    const std::int64_t dy = std::int64_t(b.y()) - a.y();
    const std::int64_t adx = std::llabs(dx);
    const std::int64_t ady = std::llabs(dy);
    const bool xMajor = adx >= ady;
    const std::int64_t steps = xMajor ? adx : ady;
    if (steps == 0)
        return phase;
    const int sx = dx < 0 ? -1 : 1;
    const int sy = dy < 0 ? -1 : 1;
    const int w = image.width();
    const int h = image.height();

    // Only the steps whose major coordinate lies inside the image are visited, so
    // the work is bounded by the image, however long the line.
    const std::int64_t major0 = xMajor ? a.x() : a.y();
    const int majorStep = xMajor ? sx : sy;
    const std::int64_t extent = xMajor ? w : h;
    std::int64_t first = 0;
    std::int64_t last = steps - 1;
    if (majorStep > 0) {
        first = std::max(first, -major0);
        last = std::min(last, extent - 1 - major0);
    } else {
        first = std::max(first, major0 - (extent - 1));
        last = std::min(last, major0);
    }

    if (first <= last && w > 0 && h > 0) {
        uchar* bits = image.bits();
        const qsizetype stride = image.bytesPerLine();
        const std::int64_t minorDelta = xMajor ? ady : adx;
        const int minorStep = xMajor ? sy : sx;
        // Nearest pixel on the minor axis, halves away from the start:
        // minor(i) = floor((2 i minorDelta + steps) / (2 steps)), kept incrementally.
        const std::int64_t twoSteps = 2 * steps;
        const std::int64_t numerator = 2 * first * minorDelta + steps;
        std::int64_t minor = numerator / twoSteps;
        std::int64_t rest = numerator % twoSteps;
        for (std::int64_t i = first; i <= last; ++i) {
            if (i > first) {
                rest += 2 * minorDelta;
                if (rest >= twoSteps) {
                    rest -= twoSteps;
                    ++minor;
                }
            }
            if (dash && !dash->on[(phase + i) % dash->length])
                continue;
            const std::int64_t x = xMajor ? a.x() + i * sx : a.x() + minor * minorStep;
            const std::int64_t y = xMajor ? a.y() + minor * minorStep : a.y() + i * sy;
            if (x < 0 || y < 0 || x >= w || y >= h)
                continue;
            reinterpret_cast<QRgb*>(bits + y * stride)[x] = color;
        }
    }
    return dash ? static_cast<int>((phase + steps) % dash->length) : phase;
}

void disc(QImage& image, QPointF centre, double radius, QRgb color)
{
    if (!(radius > 0))
        return;
    const int w = image.width();
    const int h = image.height();
    const int y0 = std::max(0, static_cast<int>(std::ceil(centre.y() - radius - 0.5)));
    const int y1 = std::min(h - 1, static_cast<int>(std::floor(centre.y() + radius - 0.5)));
    uchar* bits = y0 <= y1 ? image.bits() : nullptr;
    for (int y = y0; y <= y1; ++y) {
        const double dy = y + 0.5 - centre.y();
        const double half = std::sqrt(std::max(0.0, radius * radius - dy * dy));
        const int x0 = std::max(0, static_cast<int>(std::ceil(centre.x() - half - 0.5)));
        const int x1 = std::min(w - 1, static_cast<int>(std::floor(centre.x() + half - 0.5)));
        if (x0 > x1)
            continue;
        auto* row = reinterpret_cast<QRgb*>(bits + y * image.bytesPerLine());
        std::fill(row + x0, row + x1 + 1, color);
    }
}

} // namespace platform::raster
