#include "platform/PixelRaster.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <utility>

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

namespace {

// A thin line's walk: one pixel per step along its major axis (X when it runs at
// least as far along X as along Y), the minor coordinate being the nearest pixel,
// halves away from the start: minor(i) = floor((2 i minorDelta + steps) / (2 steps)).
// first..last are the steps whose major coordinate lies inside the image, so the
// work is bounded by the image, however long the line.
struct Walk {
    bool xMajor = true;
    std::int64_t steps = 0;      // pixels of the whole line, its end left out
    std::int64_t minorDelta = 0; // distance along the minor axis
    int sx = 1, sy = 1;          // direction of X and Y
    std::int64_t first = 0, last = -1;

    Walk(QPoint a, QPoint b, int w, int h)
    {
        const std::int64_t dx = std::int64_t(b.x()) - a.x();
        const std::int64_t dy = std::int64_t(b.y()) - a.y();
        const std::int64_t adx = std::llabs(dx);
        const std::int64_t ady = std::llabs(dy);
        xMajor = adx >= ady;
        steps = xMajor ? adx : ady;
        minorDelta = xMajor ? ady : adx;
        sx = dx < 0 ? -1 : 1;
        sy = dy < 0 ? -1 : 1;
        const std::int64_t major0 = xMajor ? a.x() : a.y();
        const int majorStep = xMajor ? sx : sy;
        const std::int64_t extent = xMajor ? w : h;
        first = 0;
        last = steps - 1;
        if (majorStep > 0) {
            first = std::max(first, -major0);
            last = std::min(last, extent - 1 - major0);
        } else {
            first = std::max(first, major0 - (extent - 1));
            last = std::min(last, major0);
        }
        if (w <= 0 || h <= 0)
            last = first - 1;
    }
    bool empty() const { return first > last; }
    std::int64_t minorAt(std::int64_t i) const { return (2 * i * minorDelta + steps) / (2 * steps); }
    // The first step whose minor coordinate is m or more (m >= 0, minorDelta > 0).
    std::int64_t firstStepOf(std::int64_t m) const
    {
        if (m <= 0)
            return 0;
        const std::int64_t num = (2 * m - 1) * steps;
        const std::int64_t den = 2 * minorDelta;
        return (num + den - 1) / den;
    }
};

} // namespace

int line(QImage& image, QPoint a, QPoint b, QRgb color, const DashPattern* dash, int phase)
{
    const int w = image.width();
    const int h = image.height();
    const Walk walk(a, b, w, h);
    if (walk.steps == 0)
        return phase;
    if (!walk.empty()) {
        uchar* bits = image.bits();
        const qsizetype stride = image.bytesPerLine();
        const bool xMajor = walk.xMajor;
        const int sx = walk.sx, sy = walk.sy;
        const int minorStep = xMajor ? sy : sx;
        const std::int64_t twoSteps = 2 * walk.steps;
        const std::int64_t numerator = 2 * walk.first * walk.minorDelta + walk.steps;
        std::int64_t minor = numerator / twoSteps;
        std::int64_t rest = numerator % twoSteps;
        for (std::int64_t i = walk.first; i <= walk.last; ++i) {
            if (i > walk.first) {
                rest += 2 * walk.minorDelta;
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
    return dash ? static_cast<int>((phase + walk.steps) % dash->length) : phase;
}

// --- Batches of thin solid lines ---------------------------------------------

namespace {

constexpr int kTile = 16; // columns per tile: 64 bytes of a pixel row
using TileMask = std::uint16_t;

// Work space of the batches of one thread, kept between batches so that a batch
// allocates nothing once the sizes have been seen.
struct BatchSpace {
    std::vector<SolidLineBatch::Run> runs, sorted;
    std::vector<int> tileEnd;
    std::vector<TileMask> rowMask;
};

BatchSpace& batchSpace()
{
    thread_local BatchSpace space;
    return space;
}

bool g_batchSolidLines = true;

} // namespace

bool batchesSolidLines()
{
    return g_batchSolidLines;
}

void setBatchesSolidLines(bool on)
{
    g_batchSolidLines = on;
}

SolidLineBatch::SolidLineBatch(QImage& image, QRgb color)
    : m_image(image), m_color(color), m_width(image.width()), m_height(image.height()), m_runs(batchSpace().runs)
{
    m_runs.clear();
}

void SolidLineBatch::add(QPoint a, QPoint b)
{
    const Walk walk(a, b, m_width, m_height);
    if (walk.steps == 0 || walk.empty())
        return;
    if (walk.xMajor) {
        line(m_image, a, b, m_color);
        return;
    }
    // Steps along Y: the steps that share a minor coordinate m are one vertical run
    // in column a.x + m sx, from the first step of m to the step before the first
    // step of m + 1 (trimmed to the steps inside the image).
    auto addRun = [&](std::int64_t x, std::int64_t i0, std::int64_t i1) {
        const std::int64_t y0 = a.y() + i0 * walk.sy;
        const std::int64_t y1 = a.y() + i1 * walk.sy;
        m_runs.push_back({int(x), int(std::min(y0, y1)), int(std::max(y0, y1))});
    };
    if (walk.minorDelta == 0) {
        if (a.x() >= 0 && a.x() < m_width)
            addRun(a.x(), walk.first, walk.last);
        return;
    }
    std::int64_t m0 = walk.minorAt(walk.first);
    std::int64_t m1 = walk.minorAt(walk.last);
    // Only the columns inside the image.
    if (walk.sx > 0) {
        m0 = std::max<std::int64_t>(m0, -std::int64_t(a.x()));
        m1 = std::min<std::int64_t>(m1, std::int64_t(m_width) - 1 - a.x());
    } else {
        m0 = std::max<std::int64_t>(m0, std::int64_t(a.x()) - (m_width - 1));
        m1 = std::min<std::int64_t>(m1, a.x());
    }
    std::int64_t next = walk.firstStepOf(m0);
    for (std::int64_t m = m0; m <= m1; ++m) {
        const std::int64_t start = next;
        next = walk.firstStepOf(m + 1);
        addRun(a.x() + m * walk.sx, std::max(start, walk.first), std::min(next - 1, walk.last));
    }
}

void SolidLineBatch::finish()
{
    if (m_runs.empty())
        return;
    BatchSpace& space = batchSpace();
    // Runs sorted by tile (a counting sort). Placing a run advances its tile's
    // start, so afterwards end[t] is where tile t ends and tile t + 1 begins.
    const int tiles = (m_width + kTile - 1) / kTile;
    auto& end = space.tileEnd;
    end.assign(std::size_t(tiles), 0);
    for (const Run& r : m_runs)
        ++end[std::size_t(r.x / kTile)];
    for (int t = 0, sum = 0; t < tiles; ++t)
        sum += std::exchange(end[std::size_t(t)], sum);
    auto& sorted = space.sorted;
    sorted.resize(m_runs.size());
    for (const Run& r : m_runs)
        sorted[std::size_t(end[std::size_t(r.x / kTile)]++)] = r;
    m_runs.clear();

    // Each tile: the columns set in each row, as a mask, then the rows in order.
    auto& mask = space.rowMask;
    if (mask.size() < std::size_t(m_height))
        mask.resize(std::size_t(m_height));
    uchar* bits = m_image.bits();
    const qsizetype stride = m_image.bytesPerLine();
    const QRgb color = m_color;
    for (int t = 0; t < tiles; ++t) {
        const int from = t > 0 ? end[std::size_t(t) - 1] : 0, to = end[std::size_t(t)];
        if (from == to)
            continue;
        int top = m_height, bottom = -1;
        for (int k = from; k < to; ++k) {
            top = std::min(top, sorted[std::size_t(k)].top);
            bottom = std::max(bottom, sorted[std::size_t(k)].bottom);
        }
        TileMask* rows = mask.data();
        std::fill(rows + top, rows + bottom + 1, TileMask(0));
        const int x0 = t * kTile;
        for (int k = from; k < to; ++k) {
            const Run& r = sorted[std::size_t(k)];
            const auto bit = TileMask(1u << (r.x - x0));
            for (int y = r.top; y <= r.bottom; ++y)
                rows[y] |= bit;
        }
        const int width = std::min(kTile, m_width - x0);
        const auto full = TileMask((1u << width) - 1);
        for (int y = top; y <= bottom; ++y) {
            unsigned m = rows[y];
            if (m == 0)
                continue;
            QRgb* px = reinterpret_cast<QRgb*>(bits + y * stride) + x0;
            if (m == full) {
                std::fill(px, px + width, color);
                continue;
            }
            while (m) {
                px[std::countr_zero(m)] = color;
                m &= m - 1;
            }
        }
    }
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
