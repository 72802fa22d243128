#include "platform/draw/PixelRaster.h"

#include <algorithm>
#include <atomic>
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

// Calls f(x, y) for each pixel of a walk from a inside a w x h grid (steps
// first..last, those off the dash pattern and those outside the grid left out).
template <class F>
void forEachWalkPixel(QPoint a, const Walk& walk, int w, int h, const DashPattern* dash, int phase, F&& f)
{
    const bool xMajor = walk.xMajor;
    const int sx = walk.sx, sy = walk.sy;
    const int minorStep = xMajor ? sy : sx;
    const std::int64_t twoSteps = 2 * walk.steps;
    const std::int64_t numerator = 2 * walk.first * walk.minorDelta + walk.steps;
    std::int64_t minor = numerator / twoSteps;
    std::int64_t rest = numerator % twoSteps;
    // The place in the dash pattern, stepped along with i rather than divided out.
    int at = dash ? int((phase + walk.first) % dash->length) : 0;
    for (std::int64_t i = walk.first; i <= walk.last; ++i) {
        if (i > walk.first) {
            rest += 2 * walk.minorDelta;
            if (rest >= twoSteps) {
                rest -= twoSteps;
                ++minor;
            }
            if (dash && ++at == dash->length)
                at = 0;
        }
        if (dash && !dash->on[std::size_t(at)])
            continue;
        const std::int64_t x = xMajor ? a.x() + i * sx : a.x() + minor * minorStep;
        const std::int64_t y = xMajor ? a.y() + minor * minorStep : a.y() + i * sy;
        if (x < 0 || y < 0 || x >= w || y >= h)
            continue;
        f(int(x), int(y));
    }
}

// The pixels of a walk from a, those outside the image left out.
void drawWalk(QImage& image, QPoint a, const Walk& walk, QRgb color, const DashPattern* dash, int phase)
{
    const WritableRows rows = writableRows(image);
    uchar* const bits = rows.bits;
    const qsizetype stride = rows.stride;
    if (dash && walk.minorDelta == 0) {
        // A dashed row or column (dotted grid lines): steps first..last lie inside the
        // image along the line already, so only the line's row or column is tested.
        if (walk.xMajor ? a.y() < 0 || a.y() >= image.height() : a.x() < 0 || a.x() >= image.width())
            return;
        const qsizetype step = walk.xMajor ? qsizetype(walk.sx) * 4 : qsizetype(walk.sy) * stride;
        // The first step's pixel, its offset summed before it is applied (the line
        // may start outside the image).
        uchar* at = bits + (qsizetype(a.y()) * stride + qsizetype(a.x()) * 4 + walk.first * step);
        int on = int((phase + walk.first) % dash->length);
        for (std::int64_t i = walk.first; i <= walk.last; ++i, at += step) {
            if (dash->on[std::size_t(on)])
                *reinterpret_cast<QRgb*>(at) = color;
            if (++on == dash->length)
                on = 0;
        }
        return;
    }
    if (!dash && walk.minorDelta == 0) {
        // A solid row or column (grid lines, box edges): steps first..last lie inside
        // the image along the line already, so a row is one fill.
        const std::int64_t m0 = walk.first, m1 = walk.last;
        if (walk.xMajor) {
            if (a.y() < 0 || a.y() >= image.height())
                return;
            const std::int64_t x0 = a.x() + m0 * walk.sx, x1 = a.x() + m1 * walk.sx;
            QRgb* row = reinterpret_cast<QRgb*>(bits + a.y() * stride);
            std::fill(row + std::min(x0, x1), row + std::max(x0, x1) + 1, color);
            return;
        }
        if (a.x() < 0 || a.x() >= image.width())
            return;
        const std::int64_t y0 = a.y() + m0 * walk.sy, y1 = a.y() + m1 * walk.sy;
        uchar* at = bits + std::min(y0, y1) * stride + qsizetype(a.x()) * 4;
        for (std::int64_t y = std::min(y0, y1); y <= std::max(y0, y1); ++y, at += stride)
            *reinterpret_cast<QRgb*>(at) = color;
        return;
    }
    forEachWalkPixel(a, walk, image.width(), image.height(), dash, phase,
                     [&](int x, int y) { reinterpret_cast<QRgb*>(bits + y * stride)[x] = color; });
}

// Calls f(x, top, bottom) for each column a walk from a that steps along Y crosses
// inside a grid `width` columns wide, in order along the line: the steps that
// share a minor coordinate m are one vertical run in column a.x + m sx, from the
// first step of m to the step before the first step of m + 1 (trimmed to the
// steps inside the grid, whose rows the walk bounds already).
template <class F>
void forEachColumnRun(QPoint a, const Walk& walk, int width, F&& f)
{
    auto steps = [&](std::int64_t x, std::int64_t i0, std::int64_t i1) {
        const std::int64_t y0 = a.y() + i0 * walk.sy;
        const std::int64_t y1 = a.y() + i1 * walk.sy;
        f(int(x), int(std::min(y0, y1)), int(std::max(y0, y1)));
    };
    if (walk.minorDelta == 0) {
        if (a.x() >= 0 && a.x() < width)
            steps(a.x(), walk.first, walk.last);
        return;
    }
    std::int64_t m0 = walk.minorAt(walk.first);
    std::int64_t m1 = walk.minorAt(walk.last);
    // Only the columns inside the grid.
    if (walk.sx > 0) {
        m0 = std::max<std::int64_t>(m0, -std::int64_t(a.x()));
        m1 = std::min<std::int64_t>(m1, std::int64_t(width) - 1 - a.x());
    } else {
        m0 = std::max<std::int64_t>(m0, std::int64_t(a.x()) - (width - 1));
        m1 = std::min<std::int64_t>(m1, a.x());
    }
    std::int64_t next = walk.firstStepOf(m0);
    for (std::int64_t m = m0; m <= m1; ++m) {
        const std::int64_t start = next;
        next = walk.firstStepOf(m + 1);
        steps(a.x() + m * walk.sx, std::max(start, walk.first), std::min(next - 1, walk.last));
    }
}

} // namespace

int line(QImage& image, QPoint a, QPoint b, QRgb color, const DashPattern* dash, int phase)
{
    const Walk walk(a, b, image.width(), image.height());
    if (walk.steps == 0)
        return phase;
    if (!walk.empty())
        drawWalk(image, a, walk, color, dash, phase);
    return dash ? static_cast<int>((phase + walk.steps) % dash->length) : phase;
}

void appendColumnSpan(std::vector<ColumnSpan>& out, ColumnSpan span)
{
    if (!out.empty()) {
        ColumnSpan& last = out.back();
        if (last.x == span.x && span.top <= last.bottom + 1 && span.bottom >= last.top - 1) {
            last.top = std::min(last.top, span.top);
            last.bottom = std::max(last.bottom, span.bottom);
            return;
        }
    }
    out.push_back(span);
}

void appendLineSpans(QPoint a, QPoint b, const QRect& within, std::vector<ColumnSpan>& out)
{
    const std::int64_t dx = std::int64_t(b.x()) - a.x();
    if (dx >= -1 && dx <= 1) {
        // A line in one column or onto the next (a dense line's runs and joins): its
        // pixels straight from the walk's rule. Along Y (|dy| > |dx|) step i sets row
        // a.y + i sy, in column a.x until the minor coordinate rounds up at
        // i = ceil(steps / 2) when it moves a column; along X (|dy| <= |dx| = 1) the
        // one step sets a itself.
        const std::int64_t dy = std::int64_t(b.y()) - a.y();
        const std::int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
        if (steps == 0 || within.isEmpty())
            return;
        const int sy = dy < 0 ? -1 : 1;
        auto put = [&](std::int64_t x, std::int64_t i0, std::int64_t i1) {
            // Steps i0..i1 in column x.
            if (i0 > i1 || x < within.left() || x > within.right())
                return;
            const std::int64_t r0 = a.y() + sy * i0, r1 = a.y() + sy * i1;
            const std::int64_t top = std::max<std::int64_t>(std::min(r0, r1), within.top());
            const std::int64_t bottom = std::min<std::int64_t>(std::max(r0, r1), within.bottom());
            if (top <= bottom)
                appendColumnSpan(out, {int(x), int(top), int(bottom)});
        };
        if (std::llabs(dy) <= std::llabs(dx)) {
            put(a.x(), 0, 0);
        } else {
            const std::int64_t turn = dx == 0 ? steps : (steps + 1) / 2;
            put(a.x(), 0, turn - 1);
            put(a.x() + dx, turn, steps - 1);
        }
        return;
    }
    // The walk in the grid of `within`: the pixels of a line do not depend on where
    // its grid starts, and those outside the grid are left out.
    const QPoint o = within.topLeft();
    const QPoint la = a - o;
    const Walk walk(la, b - o, within.width(), within.height());
    if (walk.steps == 0 || walk.empty())
        return;
    auto put = [&](int x, int top, int bottom) { appendColumnSpan(out, {x + o.x(), top + o.y(), bottom + o.y()}); };
    if (walk.xMajor)
        forEachWalkPixel(la, walk, within.width(), within.height(), nullptr, 0, [&](int x, int y) { put(x, y, y); });
    else
        forEachColumnRun(la, walk, within.width(), put);
}

// --- Batches of thin solid lines ---------------------------------------------

namespace {

constexpr int kTile = 16; // columns per tile: 64 bytes of a pixel row
constexpr int kBand = 64; // rows per band: every tile is filled one band at a time
// A run's start or end in its tile, sortable by row: the row (its top, or the
// row after its bottom; images are far below 2^26 rows high) above a flag for
// the end and the column in the tile.
using Event = std::uint32_t;
constexpr int kEventRowShift = 6;
constexpr Event kEventEnd = 1u << 5;
constexpr Event kEventColumn = kEventEnd - 1;
static_assert(kTile <= kEventColumn + 1);

// A tile's progress through the bands: its events next..end, the columns set
// from `row` on, and how many runs cover each column there.
struct TileWalk {
    int x0 = 0;
    int next = 0, end = 0;
    int row = 0;
    unsigned mask = 0;
    std::array<int, kTile> cover{};
};

// Work space of the batches of one thread, kept between batches so that a batch
// allocates nothing once the sizes have been seen.
struct BatchSpace {
    std::vector<SolidLineBatch::Run> runs;
    std::vector<Event> events;
    std::vector<int> tileEnd;
    std::vector<TileWalk> walks;
};

BatchSpace& batchSpace()
{
    thread_local BatchSpace space;
    return space;
}

std::atomic<bool> g_batchSolidLines{true};

} // namespace

bool batchesSolidLines()
{
    return g_batchSolidLines.load(std::memory_order_relaxed);
}

void setBatchesSolidLines(bool on)
{
    g_batchSolidLines.store(on, std::memory_order_relaxed);
}

SolidLineBatch::SolidLineBatch(QImage& image, QRgb color)
    : m_image(image), m_rows(writableRows(image)), m_color(color), m_width(image.width()),
      m_height(image.height()), m_runs(batchSpace().runs)
{
    m_runs.clear();
}

void SolidLineBatch::holdRun(int x, int top, int bottom)
{
    m_runs.push_back({x, top, bottom});
}

void SolidLineBatch::add(QPoint a, QPoint b)
{
    const Walk walk(a, b, m_width, m_height);
    if (walk.steps == 0 || walk.empty())
        return;
    if (walk.xMajor) {
        drawWalk(m_image, a, walk, m_color, nullptr, 0);
        return;
    }
    forEachColumnRun(a, walk, m_width, [&](int x, int top, int bottom) { addRun(x, top, bottom); });
}

void SolidLineBatch::finish()
{
    if (m_runs.empty())
        return;
    BatchSpace& space = batchSpace();
    // The runs' events sorted by tile (a counting sort), then by row within each
    // tile. Placing an event advances its tile's start, so afterwards end[t] is
    // where tile t ends and tile t + 1 begins.
    const int tiles = (m_width + kTile - 1) / kTile;
    auto& end = space.tileEnd;
    end.assign(std::size_t(tiles), 0);
    for (const Run& r : m_runs)
        end[std::size_t(r.x / kTile)] += 2;
    for (int t = 0, sum = 0; t < tiles; ++t)
        sum += std::exchange(end[std::size_t(t)], sum);
    auto& events = space.events;
    events.resize(2 * m_runs.size());
    for (const Run& r : m_runs) {
        int& at = end[std::size_t(r.x / kTile)];
        const auto column = Event(r.x % kTile);
        events[std::size_t(at++)] = Event(r.top) << kEventRowShift | column;
        events[std::size_t(at++)] = Event(r.bottom + 1) << kEventRowShift | kEventEnd | column;
    }
    m_runs.clear();
    auto& walks = space.walks;
    walks.clear();
    int firstRow = m_height, endRow = 0; // the rows with runs: firstRow .. endRow - 1
    for (int t = 0, from = 0; t < tiles; from = end[std::size_t(t++)]) {
        const int to = end[std::size_t(t)];
        if (from == to)
            continue;
        std::sort(events.begin() + from, events.begin() + to);
        TileWalk& w = walks.emplace_back();
        w.x0 = t * kTile;
        w.next = from;
        w.end = to;
        w.row = int(events[std::size_t(from)] >> kEventRowShift);
        firstRow = std::min(firstRow, w.row);
        endRow = std::max(endRow, int(events[std::size_t(to - 1)] >> kEventRowShift));
    }

    // Band after band, each tile's rows in order: between two event rows the
    // columns set stay the same.
    uchar* const bits = m_rows.bits;
    const qsizetype stride = m_rows.stride;
    const QRgb color = m_color;
    auto fillRows = [&](const TileWalk& w, int from, int to) {
        QRgb* px = reinterpret_cast<QRgb*>(bits + from * stride) + w.x0;
        auto nextRow = [&] { px = reinterpret_cast<QRgb*>(reinterpret_cast<uchar*>(px) + stride); };
        if (w.mask == (1u << kTile) - 1) {
            for (int y = from; y < to; ++y, nextRow())
                for (int i = 0; i < kTile; ++i) // a fixed count: a few wide stores
                    px[i] = color;
            return;
        }
        for (int y = from; y < to; ++y, nextRow())
            for (unsigned m = w.mask; m; m &= m - 1)
                px[std::countr_zero(m)] = color;
    };
    for (int band = firstRow; band < endRow; band += kBand) {
        const int bandEnd = std::min(band + kBand, endRow);
        for (TileWalk& w : walks) {
            int y = w.row;
            while (y < bandEnd) {
                while (w.next < w.end && int(events[std::size_t(w.next)] >> kEventRowShift) == y) {
                    const Event e = events[std::size_t(w.next++)];
                    const auto column = int(e & kEventColumn);
                    const int cover = w.cover[std::size_t(column)] += (e & kEventEnd) ? -1 : 1;
                    w.mask = cover > 0 ? w.mask | (1u << column) : w.mask & ~(1u << column);
                }
                if (w.next == w.end) {
                    y = endRow; // every run of the tile has ended
                    break;
                }
                const int until = std::min(bandEnd, int(events[std::size_t(w.next)] >> kEventRowShift));
                if (w.mask)
                    fillRows(w, y, until);
                y = until;
            }
            w.row = y;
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
    if (y0 > y1)
        return;
    const WritableRows rows = writableRows(image);
    for (int y = y0; y <= y1; ++y) {
        const double dy = y + 0.5 - centre.y();
        const double half = std::sqrt(std::max(0.0, radius * radius - dy * dy));
        const int x0 = std::max(0, static_cast<int>(std::ceil(centre.x() - half - 0.5)));
        const int x1 = std::min(w - 1, static_cast<int>(std::floor(centre.x() + half - 0.5)));
        if (x0 > x1)
            continue;
        QRgb* const row = rows.row(y);
        std::fill(row + x0, row + x1 + 1, color);
    }
}

} // namespace platform::raster
