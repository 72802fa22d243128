#include "render/ProfileLines.h"

#include "core/ChartState.h"
#include "core/DataStore.h"
#include "core/SampleFacts.h"
#include "core/WorkerPool.h"
#include "platform/RuntimeError.h"
#include "platform/draw/DeviceRaster.h"
#include "platform/draw/PictureBox.h"

#include <algorithm>
#include <climits>
#include <limits>
#include <memory>
#include <cmath>

namespace Orvane4_4 {
namespace {

// Lines are handed to the surface in chunks of this many, so that a profile of
// any length needs a bounded buffer.
constexpr std::size_t kChunk = 1 << 16;
// Samples walked back along a column's final stretch of equal rows before the rest
// of the column is tested as a whole.
constexpr int kLongStretch = 8;

// Positions are rounded as the surface rounds them.
using platform::raster::roundEven;
constexpr auto& pixelOf = platform::raster::roundToPixel;

// Reports `failures` invalid log-axis values of the segment from sample k1 to k2.
void reportLogFailures(ChartState& s, const LineJob& job, char axis, std::int64_t k1, std::int64_t k2, int failures)
{
    ReportLogValues(s.log, job, failures, [&] {
        return QStringLiteral("Invalid %1-value(s) for log scales.  Refer to profile %2, datapoint index %3 and %4")
            .arg(QChar::fromLatin1(axis))
            .arg(job.profile + 1)
            .arg(k1 + 1)
            .arg(k2 + 1);
    });
}

// Liang-Barsky: trims the line to the box; false when nothing of it lies inside.
bool clipToBox(double& x1, double& y1, double& x2, double& y2, const PixelBox& b)
{
    double t0 = 0, t1 = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    auto edge = [&](double p, double q) {
        if (p == 0)
            return q >= 0;
        const double r = q / p;
        if (p < 0) {
            if (r > t1)
                return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0)
                return false;
            t1 = std::min(t1, r);
        }
        return true;
    };
    if (!edge(-dx, x1 - b.L) || !edge(dx, b.R - x1) || !edge(-dy, y1 - b.T) || !edge(dy, b.B - y1))
        return false;
    const double nx1 = x1 + t0 * dx, ny1 = y1 + t0 * dy;
    const double nx2 = x1 + t1 * dx, ny2 = y1 + t1 * dy;
    x1 = nx1;
    y1 = ny1;
    x2 = nx2;
    y2 = ny2;
    return true;
}

inline bool insideBox(double x, double y, const PixelBox& b)
{
    return x >= b.L && x <= b.R && y >= b.T && y <= b.B;
}

// An axis-aligned line, in whole pixels, trimmed to the pixels it sets inside the
// box (its first pixel included, its end left out, as the surface draws it).
int appendAxisLine(double ax, double ay, double bx, double by, const PixelBox& box, std::vector<QLineF>& out)
{
    const int x1 = pixelOf(ax), y1 = pixelOf(ay), x2 = pixelOf(bx), y2 = pixelOf(by);
    if (y1 == y2) {
        if (x1 == x2 || y1 < box.T || y1 > box.B)
            return 0;
        if (x2 > x1) {
            const int from = std::max(x1, box.L), to = std::min(x2, box.R + 1);
            if (from >= to)
                return 0;
            out.emplace_back(from, y1, to, y1);
        } else {
            const int from = std::min(x1, box.R), to = std::max(x2, box.L - 1);
            if (from <= to)
                return 0;
            out.emplace_back(from, y1, to, y1);
        }
        return 1;
    }
    if (x1 < box.L || x1 > box.R)
        return 0;
    if (y2 > y1) {
        const int from = std::max(y1, box.T), to = std::min(y2, box.B + 1);
        if (from >= to)
            return 0;
        out.emplace_back(x1, from, x1, to);
    } else {
        const int from = std::min(y1, box.B), to = std::max(y2, box.T - 1);
        if (from <= to)
            return 0;
        out.emplace_back(x1, from, x1, to);
    }
    return 1;
}

// The per-column summary of a run of samples that fall in one pixel column: the
// rows of its samples in order, reduced to what the joined vertical pieces cover.
// Every row between the lowest and the highest is set, except the row of the
// final stretch of equal samples when no earlier piece reaches it (a thin line
// leaves out its end).
struct ColumnRun {
    bool active = false;
    int col = 0;
    int lo = 0, hi = 0;       // rows reached
    int tail = 0;             // row of the last sample
    int earlierLo = INT_MAX;  // rows reached before the final stretch of equal rows
    int earlierHi = INT_MIN;

    void start(int c, int row)
    {
        active = true;
        col = c;
        lo = hi = tail = row;
        earlierLo = INT_MAX;
        earlierHi = INT_MIN;
    }
    void add(int row)
    {
        if (row == tail)
            return;
        earlierLo = std::min(earlierLo, tail);
        earlierHi = std::max(earlierHi, tail);
        tail = row;
        lo = std::min(lo, row);
        hi = std::max(hi, row);
    }
    // The same as add() for each of `count` rows in turn.
    void addAll(const int* rows, int count)
    {
        const int lastRow = rows[count - 1];
        // The final stretch of rows equal to the last one; the rows before it, and
        // the tail when any row differs from it, become earlier rows.
        int s = count;
        while (s > 0 && rows[s - 1] == lastRow)
            --s;
        if (s == 0 && tail == lastRow)
            return;
        int mn = tail, mx = tail;
        for (int i = 0; i < s; ++i) {
            mn = std::min(mn, rows[i]);
            mx = std::max(mx, rows[i]);
        }
        earlierLo = std::min(earlierLo, mn);
        earlierHi = std::max(earlierHi, mx);
        lo = std::min(lo, std::min(mn, lastRow));
        hi = std::max(hi, std::max(mx, lastRow));
        tail = lastRow;
    }
    // The run of column c whose rows reach lo..hi, ending on `last` after rows that
    // reach earlier (its final stretch of equal rows left out).
    void set(int c, int lowest, int highest, int last, int earlierLowest, int earlierHighest)
    {
        active = true;
        col = c;
        lo = lowest;
        hi = highest;
        tail = last;
        earlierLo = earlierLowest;
        earlierHi = earlierHighest;
    }
    void flush(std::vector<QLineF>& out)
    {
        if (!active)
            return;
        active = false;
        if (lo == hi)
            return;
        const bool endLeftOut = tail < earlierLo || tail > earlierHi;
        if (!endLeftOut)
            out.emplace_back(col, lo, col, hi + 1);
        else if (tail == hi)
            out.emplace_back(col, lo, col, hi);
        else
            out.emplace_back(col, hi, col, lo);
    }
};

// Hands collected lines to the surface: thin dashed lines as joined chains, so the
// dash pattern runs on along the line; everything else as one batch of lines.
class LineSink {
public:
    LineSink(platform::PictureBox& pic, ProfileDrawCache& cache, const PixelBox& box)
        : m_pic(pic), m_cache(cache), m_clip(box.rect())
    {
        m_chained = pic.DrawWidth() <= 1 && pic.DrawStyle() != platform::PictureBox::Solid;
        cache.lines.clear();
        cache.chain.clear();
    }
    std::vector<QLineF>& lines() { return m_cache.lines; }
    void maybeFlush()
    {
        if (m_cache.lines.size() >= kChunk)
            flush();
    }
    void flush()
    {
        auto& lines = m_cache.lines;
        if (!m_chained) {
            if (!lines.empty())
                m_pic.drawLines(lines.data(), int(lines.size()), m_clip);
            lines.clear();
            return;
        }
        auto& chain = m_cache.chain;
        for (const QLineF& l : lines) {
            if (chain.empty() || chain.back() != l.p1()) {
                drawChain();
                chain.push_back(l.p1());
            }
            chain.push_back(l.p2());
        }
        lines.clear();
        if (chain.size() >= kChunk) {
            const QPointF last = chain.back();
            drawChain();
            chain.push_back(last);
        }
    }
    void finish()
    {
        flush();
        drawChain();
    }

private:
    void drawChain()
    {
        auto& chain = m_cache.chain;
        if (chain.size() >= 2)
            m_pic.drawPolyline(chain.data(), int(chain.size()), m_clip);
        chain.clear();
    }
    platform::PictureBox& m_pic;
    ProfileDrawCache& m_cache;
    QRect m_clip;
    bool m_chained = false;
};

void setLastSegmentText(ChartState& s, int profile, std::int64_t k, std::int64_t step)
{
    s.log.StepText = QStringLiteral("Draw lines for profile %1, datapoint index %2 and %3")
                         .arg(profile + 1)
                         .arg(k + 1)
                         .arg(k + step + 1);
}

// Every segment on its own: the general path.
void drawPerSegment(ChartState& s, LineSink& sink, const LineJob& job)
{
    const std::int64_t n = job.count, st = job.step;
    std::int64_t lastK = -1;
    for (std::int64_t k = 0; k + st < n; k += st) {
        lastK = k;
        const std::int64_t k2 = k + st;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        const MapResult rx1 = mapValue(job.xmap, job.x[k], x1);
        const MapResult rx2 = mapValue(job.xmap, job.x[k2], x2);
        const MapResult ry1 = mapValue(job.ymap, job.y[k], y1);
        const MapResult ry2 = mapValue(job.ymap, job.y[k2], y2);
        if (rx1 == MapResult::Null || rx2 == MapResult::Null || ry1 == MapResult::Null || ry2 == MapResult::Null)
            continue;
        if (rx1 == MapResult::Invalid || rx2 == MapResult::Invalid || ry1 == MapResult::Invalid
            || ry2 == MapResult::Invalid) {
            reportLogFailures(s, job, 'x', k, k2, (rx1 == MapResult::Invalid) + (rx2 == MapResult::Invalid));
            reportLogFailures(s, job, 'y', k, k2, (ry1 == MapResult::Invalid) + (ry2 == MapResult::Invalid));
            continue;
        }
        if (rx1 != MapResult::Ok || rx2 != MapResult::Ok || ry1 != MapResult::Ok || ry2 != MapResult::Ok)
            continue; // an overflow: the segment has no place on the picture
        segmentLines(x1, y1, x2, y2, job.form, job.box, sink.lines());
        sink.maybeFlush();
    }
    if (lastK >= 0)
        setLastSegmentText(s, job.profile, lastK, st);
}

struct Mapped {
    MapResult rx = MapResult::Null, ry = MapResult::Null;
    double px = 0, py = 0;
    bool inColumn = false; // within L..R, so its column is a plot column
    int col = 0, row = 0;  // row limited to T..B
};

// Samples are mapped in blocks of this many on the fast path of the reduction.
constexpr int kBlock = 512;

// One block of samples on two linear axes, mapped as mapValue maps them (the same
// operations in the same order, so the same pixels), with the plot column and the
// clamped row of each. `clean` is false when a sample of the block is the NULL
// marker or maps to a position that is not finite: such a block takes the
// general path.
struct LinearBlock {
    double px[kBlock], py[kBlock];
    int col[kBlock], row[kBlock];
    bool inColumn[kBlock];

    bool map(const LineJob& job, std::int64_t first, int count)
    {
        const double* xs = job.x;
        const double* ys = job.y;
        const std::int64_t st = job.step;
        const double xsc = job.xmap.scale, xt = job.xmap.tmin, xk = job.xmap.k, xo = job.xmap.origin;
        const double ysc = job.ymap.scale, yt = job.ymap.tmin, yk = job.ymap.k, yo = job.ymap.origin;
        const double L = job.box.L, R = job.box.R, T = job.box.T, B = job.box.B;
        constexpr double big = std::numeric_limits<double>::max();
        int bad = 0;
        for (int i = 0; i < count; ++i) {
            const double xv = xs[first + i * st];
            const double yv = ys[first + i * st];
            const double x = xo + (xsc * xv - xt) * xk;
            const double y = yo + (ysc * yv - yt) * yk;
            // NULL is a finite value: equality with it is equality of all 64 bits.
            bad |= int(xv == kNullValue) | int(yv == kNullValue) | int(!(std::abs(x) <= big))
                   | int(!(std::abs(y) <= big));
            px[i] = x;
            py[i] = y;
            inColumn[i] = x >= L && x <= R;
            // A position that is no number has no pixel: it is replaced before the
            // conversion (converting NaN to int is undefined), and the block is bad.
            col[i] = int(roundEven(std::clamp(x == x ? x : L, L, R)));
            row[i] = int(roundEven(std::clamp(y == y ? y : T, T, B)));
        }
        return bad == 0;
    }
};

// Thin solid straight lines: segments whose two ends fall in the same plot column
// are summarised per column (first, last, lowest and highest row), every other
// segment is drawn as on the general path. The pixels are those of the general
// path; the lines handed to the surface are bounded by the plot width for data
// that run along X.
void drawReduced(ChartState& s, LineSink& sink, const LineJob& job)
{
    const std::int64_t n = job.count, st = job.step;
    if (n < 2 || st >= n)
        return;
    const PixelBox box = job.box;
    const double L = box.L, R = box.R, T = box.T, B = box.B;
    auto map = [&](std::int64_t k, Mapped& m) {
        m.rx = mapValue(job.xmap, job.x[k], m.px);
        m.ry = mapValue(job.ymap, job.y[k], m.py);
        if (m.rx == MapResult::Ok && m.ry == MapResult::Ok) {
            m.inColumn = m.px >= L && m.px <= R;
            if (m.inColumn) {
                m.col = int(roundEven(m.px));
                m.row = int(roundEven(std::clamp(m.py, T, B)));
            }
        } else {
            m.inColumn = false;
        }
    };
    ColumnRun run;
    Mapped a, b;
    // One segment from a to b (sample k to k + st), in general.
    auto segment = [&](std::int64_t k) {
        const bool bothOk = a.rx == MapResult::Ok && a.ry == MapResult::Ok && b.rx == MapResult::Ok
                            && b.ry == MapResult::Ok;
        if (bothOk && a.inColumn && b.inColumn && a.col == b.col) {
            if (!run.active)
                run.start(a.col, a.row);
            run.add(b.row);
        } else {
            run.flush(sink.lines());
            if (bothOk) {
                segmentLines(a.px, a.py, b.px, b.py, LineForm::Straight, box, sink.lines());
            } else if (a.rx != MapResult::Null && a.ry != MapResult::Null && b.rx != MapResult::Null
                       && b.ry != MapResult::Null) {
                reportLogFailures(s, job, 'x', k, k + st,
                                  (a.rx == MapResult::Invalid) + (b.rx == MapResult::Invalid));
                reportLogFailures(s, job, 'y', k, k + st,
                                  (a.ry == MapResult::Invalid) + (b.ry == MapResult::Invalid));
            }
            sink.maybeFlush();
        }
        a = b;
    };
    map(0, a);
    // Segments run from sample k = 0, st, ... while k + st < n: their far ends are
    // the samples 1 .. last of the strided sequence.
    const std::int64_t last = (n - 1) / st;
    const std::int64_t lastK = (last - 1) * st;
    const bool linear = !job.xmap.log && !job.ymap.log;
    if (!linear) {
        for (std::int64_t j = 1; j <= last; ++j) {
            map(j * st, b);
            segment((j - 1) * st);
        }
    } else {
        auto blk = std::make_unique<LinearBlock>();
        for (std::int64_t j0 = 1; j0 <= last; j0 += kBlock) {
            const int cnt = int(std::min<std::int64_t>(kBlock, last - j0 + 1));
            const bool aOk = a.rx == MapResult::Ok && a.ry == MapResult::Ok;
            if (!aOk || !blk->map(job, j0 * st, cnt)) {
                for (int i = 0; i < cnt; ++i) {
                    map((j0 + i) * st, b);
                    segment((j0 + i - 1) * st);
                }
                continue;
            }
            const LinearBlock& m = *blk;
            int i = 0;
            while (i < cnt) {
                // A stretch of samples in a's column extends the column's run.
                if (a.inColumn) {
                    const int c = a.col;
                    int e = i;
                    while (e < cnt && m.inColumn[e] && m.col[e] == c)
                        ++e;
                    if (e > i) {
                        if (!run.active)
                            run.start(c, a.row);
                        run.addAll(m.row + i, e - i);
                        const int z = e - 1;
                        a.px = m.px[z];
                        a.py = m.py[z];
                        a.row = m.row[z];
                        i = e;
                        continue;
                    }
                }
                // A segment that leaves the column, or runs outside the columns.
                b.rx = b.ry = MapResult::Ok;
                b.px = m.px[i];
                b.py = m.py[i];
                b.inColumn = m.inColumn[i];
                b.col = m.col[i];
                b.row = m.row[i];
                segment((j0 + i - 1) * st);
                ++i;
            }
        }
    }
    run.flush(sink.lines());
    setLastSegmentText(s, job.profile, lastK, st);
}


// ---- Samples in order of X ----
// On linear axes with X mapping increasing and the samples' X in order (their
// facts say so), the pixel column of a sample never falls as the index grows:
// the segments that can show lie in one window of samples, and the samples of a
// pixel column form one stretch, found by search.

// The linear mapping as mapValue computes it (same operations, same order).
struct LinearMap {
    double scale, tmin, k, origin;
    explicit LinearMap(const AxisMapping& a) : scale(a.scale), tmin(a.tmin), k(a.k), origin(a.origin) {}
    double operator()(double v) const { return origin + (scale * v - tmin) * k; }
};

// The last j in lo..hi for which pred holds, pred(lo) holding; the search starts
// at `guess`, gallops away from it, then halves.
template <class Pred>
std::int64_t lastTrue(std::int64_t lo, std::int64_t hi, std::int64_t guess, Pred pred)
{
    std::int64_t end = hi + 1; // pred fails here (or beyond the range)
    guess = std::clamp(guess, lo, hi);
    if (pred(guess)) {
        lo = guess;
        for (std::int64_t step = 1;; step *= 2) {
            const std::int64_t probe = lo + step;
            if (probe > hi)
                break;
            if (!pred(probe)) {
                end = probe;
                break;
            }
            lo = probe;
        }
    } else {
        end = guess;
        for (std::int64_t step = 1;; step *= 2) {
            const std::int64_t probe = end - step;
            if (probe <= lo)
                break;
            if (pred(probe)) {
                lo = probe;
                break;
            }
            end = probe;
        }
    }
    while (end - lo > 1) {
        const std::int64_t mid = lo + (end - lo) / 2;
        if (pred(mid))
            lo = mid;
        else
            end = mid;
    }
    return lo;
}

// The samples whose segments can set a pixel of the plot box.
SampleWindow sampleWindow(const LineJob& job)
{
    return SamplesInView(job, job.box.L, job.box.R);
}

// Whether no Y value of the series is reported on its axis: always on a linear
// axis; on a log axis when the scaled extremes of the usable values are positive
// and no other value (infinite, as NULL and NaN are not reported) maps as invalid.
bool yReportsNothing(const SampleSeries& s)
{
    if (!s.ymap.log)
        return true;
    const ArrayFacts* yf = s.yFacts;
    if (!yf || yf->count < std::size_t(s.count))
        return false;
    const UsableRange r = RangeOfFacts(*yf);
    if (r.any && !(s.ymap.scale * r.lo > 0 && s.ymap.scale * r.hi > 0))
        return false;
    const std::size_t size = yf->blockSize();
    for (std::size_t b = 0; b < yf->blocks(); ++b) {
        if (yf->clean[b])
            continue;
        const std::size_t end = std::min(std::size_t(s.count), (b + 1) * size);
        for (std::size_t k = b * size; k < end; ++k) {
            double p;
            if (mapValue(s.ymap, s.y[k], p) == MapResult::Invalid)
                return false;
        }
    }
    return true;
}

// The extremes of Y over samples a..b from the block extremes and the partial
// blocks at the ends (every sample of these blocks is usable).
struct YRange {
    const double* y;
    const ArrayFacts& f;
    void operator()(std::int64_t a, std::int64_t b, double& lo, double& hi) const
    {
        const int shift = f.shift;
        const std::int64_t size = std::int64_t(1) << shift;
        const std::int64_t fb = (a + size - 1) >> shift; // first whole block
        const std::int64_t lb = (b + 1) >> shift;        // past the last whole block
        if (lb - fb < 2) {
            MinMax(y + a, std::size_t(b - a + 1), lo, hi);
            return;
        }
        double l, h;
        MinMax(y + a, std::size_t(fb * size - a), lo, hi);
        MinMax(y + lb * size, std::size_t(b + 1 - lb * size), l, h);
        lo = std::min(lo, l);
        hi = std::max(hi, h);
        const double* blo = f.lo.data();
        const double* bhi = f.hi.data();
        for (std::int64_t k = fb; k < lb; ++k) {
            lo = std::min(lo, blo[k]);
            hi = std::max(hi, bhi[k]);
        }
    }
};

// Whether the per-column search applies to the window: a thin solid straight line,
// step 1, X in order, every Y of the window usable and mapped to a finite row, and
// at least two samples per plot column.
bool columnRangesApply(const LineJob& job, const SampleWindow& w)
{
    if (!w.ordered || job.xmap.log || job.ymap.log || job.step != 1 || !job.yFacts || job.yFacts->count < std::size_t(job.count))
        return false;
    const std::int64_t width = std::int64_t(job.box.R) - job.box.L + 1;
    if (w.j1 - w.j0 + 1 < 2 * width)
        return false;
    const ArrayFacts& yf = *job.yFacts;
    for (std::int64_t b = w.j0 >> yf.shift; b <= (w.j1 >> yf.shift); ++b)
        if (!yf.clean[std::size_t(b)])
            return false;
    double lo, hi;
    YRange{job.y, yf}(w.j0, w.j1, lo, hi);
    const LinearMap my(job.ymap);
    return std::isfinite(my(lo)) && std::isfinite(my(hi));
}

// The per-column reduction over samples i0..i1 of the window, emitting what
// drawReduced emits for them: per pixel column the summary of the samples in it,
// then the segment that leaves it. Samples are read only at the column edges,
// in partial blocks and in the final stretch of equal rows; whole blocks give
// their extremes.
template <class Sink>
void drawColumnRanges(Sink& sink, const LineJob& job, std::int64_t i0, std::int64_t i1)
{
    const double* x = job.x;
    const double* y = job.y;
    const PixelBox box = job.box;
    const double L = box.L, R = box.R, T = box.T, B = box.B;
    const LinearMap mx(job.xmap), my(job.ymap);
    const ArrayFacts& yf = *job.yFacts;
    const YRange yrange{y, yf};
    const std::int64_t size = std::int64_t(1) << yf.shift;
    auto rowOfValue = [&](double v) { return int(roundEven(std::clamp(my(v), T, B))); };
    ColumnRun run;
    std::int64_t width = 1; // samples in the last column, the guess for the next
    std::int64_t i = i0;
    while (i < i1) {
        const double pa = mx(x[i]);
        if (pa < L || pa > R) {
            // A segment outside the columns (only the first of the window can be).
            segmentLines(pa, my(y[i]), mx(x[i + 1]), my(y[i + 1]), LineForm::Straight, box, sink.lines());
            sink.maybeFlush();
            ++i;
            continue;
        }
        const int c = int(roundEven(pa));
        const std::int64_t e = lastTrue(i, i1, i + width - 1, [&](std::int64_t k) {
            const double p = mx(x[k]);
            return p <= R && int(roundEven(p)) <= c;
        });
        width = e - i + 1;
        if (e > i) {
            // The final stretch of rows equal to the last one, whole blocks at a time.
            // A stretch that runs on (a line held at the plot's edge while Y is zoomed)
            // may fill the column: when the extremes of what is left map to the tail
            // row, every sample between does too (the mapping and the rounding are
            // monotonic), and the whole column is the stretch.
            const int tail = rowOfValue(y[e]);
            std::int64_t s = e;
            int walked = 0;
            while (s > i) {
                if (++walked == kLongStretch) {
                    double lo, hi;
                    yrange(i, s - 1, lo, hi);
                    if (rowOfValue(lo) == tail && rowOfValue(hi) == tail) {
                        s = i;
                        break;
                    }
                }
                const std::int64_t j = s - 1;
                if (((j + 1) & (size - 1)) == 0 && j + 1 - size >= i) {
                    const std::size_t b = std::size_t(j >> yf.shift);
                    if (rowOfValue(yf.lo[b]) == tail && rowOfValue(yf.hi[b]) == tail) {
                        s = j + 1 - size;
                        continue;
                    }
                }
                if (rowOfValue(y[j]) != tail)
                    break;
                s = j;
            }
            if (s > i) {
                double lo, hi;
                yrange(i, s - 1, lo, hi);
                const int r1 = rowOfValue(lo), r2 = rowOfValue(hi);
                const int earlierLo = std::min(r1, r2), earlierHi = std::max(r1, r2);
                run.set(c, std::min(earlierLo, tail), std::max(earlierHi, tail), tail, earlierLo, earlierHi);
                run.flush(sink.lines());
                sink.maybeFlush();
            }
        }
        if (e < i1) {
            segmentLines(mx(x[e]), my(y[e]), mx(x[e + 1]), my(y[e + 1]), LineForm::Straight, box, sink.lines());
            sink.maybeFlush();
        }
        i = e + 1;
    }
}

// Collects the lines of the per-column search as the column spans of the pixels
// the surface sets for them inside the box (the ends rounded as the surface
// rounds them), each column's pieces merged where they touch: at a device pixel
// ratio other than 1, the device pixels its thin lines set there, in device
// columns. It serves the drawing and the pass run off the user-interface thread.
struct SpanSink {
    SpanSink(std::vector<platform::raster::ColumnSpan>& out, const PixelBox& box, double ratio)
        : spans(out), scale{ratio}, within(scale.rect(box.rect()))
    {
    }
    std::vector<platform::raster::ColumnSpan>& spans;
    platform::raster::DeviceScale scale;
    QRect within;
    std::vector<QLineF> pending{};
    std::vector<QLineF>& lines() { return pending; }
    // The lines are taken in batches: each is found and merged on its own, so a batch
    // finds what one line at a time finds.
    void maybeFlush()
    {
        if (pending.size() >= 64)
            flush();
    }
    void flush()
    {
        for (const QLineF& l : pending) {
            const QPoint a(pixelOf(l.x1()), pixelOf(l.y1())), b(pixelOf(l.x2()), pixelOf(l.y2()));
            const std::size_t from = spans.size();
            if (scale.unit())
                platform::raster::appendLineSpans(a, b, within, spans);
            else
                platform::raster::appendDeviceLineSpans(scale, a, b, within, spans);
            mergeIntoRecent(from);
        }
        pending.clear();
    }

    // Merges each span from index `from` on into one of the few spans before it
    // that lies in its column and touches it. The pieces of a line in one column (a
    // column's run and the lines on to the next column) each cross the device
    // columns of a logical column at a higher ratio, so without this every device
    // column there would be filled two or three times. The spans all set one
    // colour, so their order does not matter.
    void mergeIntoRecent(std::size_t from)
    {
        constexpr std::size_t kLookBack = 4;
        std::size_t kept = from;
        for (std::size_t i = from; i < spans.size(); ++i) {
            const platform::raster::ColumnSpan s = spans[i];
            bool merged = false;
            for (std::size_t j = kept, stop = kept > kLookBack ? kept - kLookBack : 0; j-- > stop;) {
                platform::raster::ColumnSpan& t = spans[j];
                if (t.x == s.x && s.top <= t.bottom + 1 && s.bottom >= t.top - 1) {
                    t.top = std::min(t.top, s.top);
                    t.bottom = std::max(t.bottom, s.bottom);
                    merged = true;
                    break;
                }
            }
            if (!merged)
                spans[kept++] = s;
        }
        spans.resize(kept);
    }
};

bool sameJob(const LineJob& a, const LineJob& b)
{
    auto sameMap = [](const AxisMapping& p, const AxisMapping& q) {
        return p.scale == q.scale && p.tmin == q.tmin && p.k == q.k && p.origin == q.origin && p.log == q.log;
    };
    return a.x == b.x && a.y == b.y && a.count == b.count && a.step == b.step && sameMap(a.xmap, b.xmap)
           && sameMap(a.ymap, b.ymap) && a.box.L == b.box.L && a.box.T == b.box.T && a.box.R == b.box.R
           && a.box.B == b.box.B && a.form == b.form && a.profile == b.profile && a.xFacts == b.xFacts
           && a.yFacts == b.yFacts;
}

// Whether kept or planned spans are those of the job over the samples it reads now,
// on a surface drawn at `ratio`.
bool spansOf(const JobSpans& js, const LineJob& job, double ratio)
{
    return js.valid && js.ratio == ratio && job.xFacts && job.yFacts && sameJob(js.job, job)
           && js.xStamp == job.xFacts->stamp && js.yStamp == job.yFacts->stamp;
}

// A job over the samples of the window only (its step texts are set by the caller).
LineJob windowJob(const LineJob& job, const SampleWindow& w)
{
    LineJob sub = job;
    const std::int64_t first = w.j0 * job.step;
    sub.x = job.x + first;
    sub.y = job.y + first;
    sub.count = (w.j1 - w.j0) * job.step + 1;
    sub.xFacts = sub.yFacts = nullptr;
    return sub;
}

} // namespace

MapResult mapValue(const AxisMapping& a, double stored, double& pixel)
{
    if (IsNullValue(stored))
        return MapResult::Null;
    double t = a.scale * stored;
    if (a.log) {
        if (std::isnan(t))
            return MapResult::Overflow;
        if (!(t > 0))
            return MapResult::Invalid;
        t = std::log10(t);
    }
    const double p = a.origin + (t - a.tmin) * a.k;
    if (!std::isfinite(p))
        return MapResult::Overflow;
    pixel = p;
    return MapResult::Ok;
}

SampleWindow SamplesInView(const SampleSeries& s, double left, double right)
{
    SampleWindow w;
    const std::int64_t st = s.step;
    w.j1 = s.count > 0 && st > 0 ? (s.count - 1) / st : 0;
    const ArrayFacts* xf = s.xFacts;
    if (s.count < 1 || st < 1 || !xf || !xf->sorted || xf->count < std::size_t(s.count) || !(s.xmap.scale > 0)
        || !(s.xmap.k > 0))
        return w;
    // In order, the first X positive on a log axis and both ends finite: every
    // position between is finite and none falls as j grows, and no X is reported.
    auto position = [&](std::int64_t j) {
        double p = 0;
        return mapValue(s.xmap, s.x[j * st], p) == MapResult::Ok ? p : std::numeric_limits<double>::quiet_NaN();
    };
    const std::int64_t last = w.j1;
    if (!std::isfinite(position(0)) || !std::isfinite(position(last)) || !yReportsNothing(s))
        return w;
    w.ordered = true;
    // log10 is not promised to be monotonic to the last bit: a pixel of slack.
    if (s.xmap.log) {
        left -= 1;
        right += 1;
    }
    if (position(0) < left)
        w.j0 = lastTrue(0, last, 0, [&](std::int64_t j) { return position(j) < left; });
    if (position(last) > right) {
        const std::int64_t jr = lastTrue(w.j0, last, last, [&](std::int64_t j) { return position(j) <= right; });
        w.j1 = std::min(last, jr + 1);
    }
    return w;
}

int segmentLines(double x1, double y1, double x2, double y2, LineForm form, const PixelBox& box,
                 std::vector<QLineF>& out)
{
    const double L = box.L, T = box.T, R = box.R, B = box.B;
    const bool visible = (x1 >= L || x2 >= L) && (x1 != x2 || y1 != y2) && (x1 <= R || x2 <= R)
                         && (y1 >= T || y2 >= T) && (y1 <= B || y2 <= B);
    if (!visible)
        return 0;
    // Both ends in the box (the common case of a dense line): none of the cuts below
    // would move an end.
    if (form == LineForm::Straight && insideBox(x1, y1, box) && insideBox(x2, y2, box)) {
        out.emplace_back(x1, y1, x2, y2);
        return 1;
    }
    switch (form) {
    case LineForm::StepAcrossFirst:
        return appendAxisLine(x1, y1, x2, y1, box, out) + appendAxisLine(x2, y1, x2, y2, box, out);
    case LineForm::StepUpFirst:
        return appendAxisLine(x1, y1, x1, y2, box, out) + appendAxisLine(x1, y2, x2, y2, box, out);
    case LineForm::Straight:
        break;
    }
    if (x2 - x1 == 0) {
        if (y2 < T)
            y2 = T;
        if (y1 < T)
            y1 = T;
        if (y2 > B)
            y2 = B;
        if (y1 > B)
            y1 = B;
    } else {
        const double m = (y2 - y1) / (x2 - x1);
        if (x2 < L) {
            y2 = y1 - (x1 - L) * m;
            x2 = L;
        }
        if (x1 < L) {
            y1 = y2 - (x2 - L) * m;
            x1 = L;
        }
        if (x2 > R) {
            y2 = y1 - (x1 - R) * m;
            x2 = R;
        }
        if (x1 > R) {
            y1 = y2 - (x2 - R) * m;
            x1 = R;
        }
        if (y2 < T) {
            x2 = x1 - (1 / m) * (y1 - T);
            y2 = T;
        }
        if (y1 < T) {
            x1 = x2 - (1 / m) * (y2 - T);
            y1 = T;
        }
        if (y2 > B) {
            x2 = x1 - (1 / m) * (y1 - B);
            y2 = B;
        }
        if (y1 > B) {
            x1 = x2 - (1 / m) * (y2 - B);
            y1 = B;
        }
    }
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return 0;
    // A line passing a corner outside the plot can be left partly outside by the
    // cuts above; nothing is drawn beyond the plot box.
    if (!insideBox(x1, y1, box) || !insideBox(x2, y2, box)) {
        if (!clipToBox(x1, y1, x2, y2, box))
            return 0;
    }
    out.emplace_back(x1, y1, x2, y2);
    return 1;
}

ProfileDrawCache::ProfileDrawCache() = default;
ProfileDrawCache::~ProfileDrawCache() = default;

ProfileDrawCache& profileCache(ChartState& s)
{
    if (!s.ProfileCache)
        s.ProfileCache = std::make_shared<ProfileDrawCache>();
    return *s.ProfileCache;
}

void DrawProfileLine(ChartState& s, platform::PictureBox& pic, const LineJob& job)
{
    if (!job.x || !job.y || job.count < 2 || job.step < 1)
        return;
    ProfileDrawCache& cache = profileCache(s);
    LineSink sink(pic, cache, job.box);
    const bool reducible = job.form == LineForm::Straight && pic.DrawWidth() <= 1
                           && pic.DrawStyle() == platform::PictureBox::Solid && cache.allowReduction;
    // Spans are found in the pixels of the surface's layer: at a device pixel ratio
    // other than 1, the device pixels its thin lines set.
    const bool spans = reducible && cache.allowColumnRanges && cache.allowSpans;
    const double ratio = pic.drawingRatio();
    // The spans of this very job, with the facts its samples had when they were
    // found, at the surface's ratio: found ahead, or kept from its last drawing.
    JobSpans* kept = nullptr;
    if (spans && job.profile >= 0 && job.xFacts && job.yFacts) {
        if (cache.kept.size() <= std::size_t(job.profile))
            cache.kept.resize(std::size_t(job.profile) + 1);
        kept = &cache.kept[std::size_t(job.profile)];
        bool found = spansOf(*kept, job, ratio);
        if (found)
            ++cache.keptJobs;
        for (JobSpans& plan : cache.plans) {
            if (!plan.valid || !sameJob(plan.job, job))
                continue;
            if (!found && spansOf(plan, job, ratio)) {
                std::swap(*kept, plan);
                found = true;
                ++cache.plannedJobs;
            }
            plan.valid = false;
        }
        if (found) {
            pic.drawColumnSpans(kept->spans.data(), int(kept->spans.size()), job.box.rect(), ratio);
            ++cache.columnRangeJobs;
            setLastSegmentText(s, job.profile, job.count - 2, 1);
            return;
        }
        kept->valid = false;
    }
    // A job without facts of its samples finds them here when they may pay.
    LineJob withFacts = job;
    if (cache.allowColumnRanges && (!job.xFacts || !job.yFacts)) {
        const std::size_t n = std::size_t(job.count);
        if (!job.xFacts) {
            ComputeFacts(cache.xFacts, job.x, n, ArrayFacts::kXShift, 0);
            withFacts.xFacts = &cache.xFacts;
        }
        if (!job.yFacts && (job.ymap.log || (reducible && job.step == 1))) {
            ComputeFacts(cache.yFacts, job.y, n, ArrayFacts::kYShift, 0);
            withFacts.yFacts = &cache.yFacts;
        }
    }
    const SampleWindow w = cache.allowColumnRanges ? sampleWindow(withFacts) : SampleWindow{0, (job.count - 1) / job.step, false};
    if (reducible && columnRangesApply(withFacts, w)) {
        if (spans) {
            std::vector<platform::raster::ColumnSpan>& out = kept ? kept->spans : cache.spans;
            out.clear();
            SpanSink spanSink(out, job.box, ratio);
            drawColumnRanges(spanSink, withFacts, w.j0, w.j1);
            spanSink.flush();
            pic.drawColumnSpans(out.data(), int(out.size()), job.box.rect(), ratio);
            if (kept) {
                kept->job = job;
                kept->ratio = ratio;
                kept->xStamp = job.xFacts->stamp;
                kept->yStamp = job.yFacts->stamp;
                kept->valid = true;
            }
        } else {
            drawColumnRanges(sink, withFacts, w.j0, w.j1);
        }
        ++cache.columnRangeJobs;
    } else if (w.ordered) {
        // The samples outside the window report nothing (the window says so), so
        // they can be left out whatever the path.
        const LineJob sub = windowJob(withFacts, w);
        if (reducible)
            drawReduced(s, sink, sub);
        else
            drawPerSegment(s, sink, sub);
    } else if (reducible) {
        drawReduced(s, sink, job);
    } else {
        drawPerSegment(s, sink, job);
    }
    sink.finish();
    if (job.count > job.step)
        setLastSegmentText(s, job.profile, ((job.count - 1) / job.step - 1) * job.step, job.step);
}

} // namespace Orvane4_4

namespace Orvane4_4 {

void PlanProfileLines(ChartState& s, const std::vector<PlanJob>& jobs)
{
    ProfileDrawCache& cache = profileCache(s);
    for (JobSpans& plan : cache.plans)
        plan.valid = false;
    if (!cache.allowColumnRanges || !cache.allowReduction || !cache.allowSpans)
        return;
    struct Work {
        PlanJob plan;
        SampleWindow window;
    };
    std::vector<Work> work;
    long long samples = 0;
    for (const PlanJob& planned : jobs) {
        const LineJob& job = planned.job;
        if (!job.x || !job.y || job.count < 2 || job.step != 1 || job.form != LineForm::Straight || !job.xFacts || !job.yFacts)
            continue;
        // A job whose spans are kept from its last drawing needs nothing found.
        const std::size_t profile = std::size_t(job.profile);
        if (profile < cache.kept.size() && spansOf(cache.kept[profile], job, planned.ratio))
            continue;
        const SampleWindow w = sampleWindow(job);
        if (!columnRangesApply(job, w))
            continue;
        work.push_back({planned, w});
        samples += w.j1 - w.j0 + 1;
    }
    // Below this many samples in view, one thread draws the lines in less time than
    // it takes to hand them over.
    if (work.size() < 2 || samples < cache.planFromSamples)
        return;
    if (cache.plans.size() < work.size())
        cache.plans.resize(work.size());
    WorkerPool::instance().run(int(work.size()), [&](int i) {
        JobSpans& plan = cache.plans[std::size_t(i)];
        const Work& w = work[std::size_t(i)];
        plan.spans.clear();
        SpanSink sink(plan.spans, w.plan.job.box, w.plan.ratio);
        drawColumnRanges(sink, w.plan.job, w.window.j0, w.window.j1);
        sink.flush();
    });
    for (std::size_t i = 0; i < work.size(); ++i) {
        JobSpans& plan = cache.plans[i];
        plan.job = work[i].plan.job;
        plan.ratio = work[i].plan.ratio;
        plan.xStamp = plan.job.xFacts->stamp;
        plan.yStamp = plan.job.yFacts->stamp;
        plan.valid = true;
    }
}

} // namespace Orvane4_4
