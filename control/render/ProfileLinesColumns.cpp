// Samples in order of X: the window of samples in view, and the column search that finds
// each pixel column's samples by search and takes their rows from block extremes.

#include "render/ProfileLinesShared.h"

#include "state/SampleFacts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvane4_4 {

// ---- Samples in order of X ----
// On linear axes with X mapping increasing and the samples' X in order (their
// facts say so), the pixel column of a sample never falls as the index grows:
// the segments that can show lie in one window of samples, and the samples of a
// pixel column form one stretch, found by search.

namespace {

// Samples walked back along a column's final stretch of equal rows before the rest
// of the column is tested as a whole.
constexpr int kLongStretch = 8;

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
template <class Samples>
struct YRange {
    const Samples& y;
    const ArrayFacts& f;
    void operator()(std::int64_t a, std::int64_t b, double& lo, double& hi) const
    {
        const int shift = f.shift;
        const std::int64_t size = std::int64_t(1) << shift;
        const std::int64_t fb = (a + size - 1) >> shift; // first whole block
        const std::int64_t lb = (b + 1) >> shift;        // past the last whole block
        if (lb - fb < 2) {
            y.minMaxY(a, std::size_t(b - a + 1), lo, hi);
            return;
        }
        double l, h;
        y.minMaxY(a, std::size_t(fb * size - a), lo, hi);
        y.minMaxY(lb * size, std::size_t(b + 1 - lb * size), l, h);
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

} // namespace

// The samples whose segments can set a pixel of the plot box.
SampleWindow sampleWindow(const LineJob& job)
{
    return SamplesInView(job, job.box.L, job.box.R);
}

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
    const ArraySamples samples{job.x, job.y};
    YRange<ArraySamples>{samples, yf}(w.j0, w.j1, lo, hi);
    const LinearMap my(job.ymap);
    return std::isfinite(my(lo)) && std::isfinite(my(hi));
}

// The per-column reduction over samples i0..i1 of the window, emitting what
// drawReduced emits for them: per pixel column the summary of the samples in it,
// then the segment that leaves it. Samples are read only at the column edges,
// in partial blocks and in the final stretch of equal rows; whole blocks give
// their extremes.
template <class Sink, class Samples>
ColumnSearch<Sink, Samples>::ColumnSearch(Sink& sink, const LineJob& job, const Samples& samples, std::int64_t i0,
                                          std::int64_t i1, bool endsAtRight)
    : m_sink(sink), m_job(job), m_samples(samples), m_i(i0), m_i1(i1), m_endsAtRight(endsAtRight)
{
}

template <class Sink, class Samples>
bool ColumnSearch<Sink, Samples>::advance(std::int64_t ready)
{
    const Samples& sm = m_samples;
    auto x = [&](std::int64_t k) { return sm.X(k); };
    auto y = [&](std::int64_t k) { return sm.Y(k); };
    const PixelBox box = m_job.box;
    const double L = box.L, R = box.R, T = box.T, B = box.B;
    const LinearMap mx(m_job.xmap), my(m_job.ymap);
    const ArrayFacts& yf = *m_job.yFacts;
    const YRange<Samples> yrange{sm, yf};
    const std::int64_t size = std::int64_t(1) << yf.shift;
    auto rowOfValue = [&](double v) { return roundToPixel(my(v), T, B); };
    Sink& sink = m_sink;
    ColumnRun& run = m_run;
    std::int64_t& width = m_width;
    std::int64_t& i = m_i;
    const std::int64_t i1 = m_i1;
    // The last sample that may be read.
    const std::int64_t top = std::min(i1, ready - 1);
    while (i < i1) {
        if (i + 1 > top)
            return false;
        const double pa = mx(x(i));
        if (pa < L || pa > R) {
            if (m_endsAtRight && pa > R) {
                // The first sample right of the columns ends the window.
                m_i1 = i;
                return true;
            }
            // A segment outside the columns (only the first of the window can be).
            segmentLines(pa, my(y(i)), mx(x(i + 1)), my(y(i + 1)), LineForm::Straight, box, sink.lines());
            sink.maybeFlush();
            ++i;
            continue;
        }
        const int c = roundToPixel(pa, L, R);
        const std::int64_t e = lastTrue(i, top, i + width - 1, [&](std::int64_t k) {
            const double p = mx(x(k));
            return p <= R && roundToPixel(p, L, R) <= c;
        });
        if (e == top && top < i1)
            return false; // the column may go on beyond the samples ready
        width = e - i + 1;
        if (e > i) {
            // The final stretch of rows equal to the last one, whole blocks at a time.
            // A stretch that runs on (a line held at the plot's edge while Y is zoomed)
            // may fill the column: when the extremes of what is left map to the tail
            // row, every sample between does too (the mapping and the rounding are
            // monotonic), and the whole column is the stretch.
            const int tail = rowOfValue(y(e));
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
                if (rowOfValue(y(j)) != tail)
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
            segmentLines(mx(x(e)), my(y(e)), mx(x(e + 1)), my(y(e + 1)), LineForm::Straight, box, sink.lines());
            sink.maybeFlush();
        }
        i = e + 1;
    }
    return true;
}

template class ColumnSearch<SpanSink, RowSamples>;

template <class Sink>
void drawColumnRanges(Sink& sink, const LineJob& job, std::int64_t i0, std::int64_t i1)
{
    const ArraySamples samples{job.x, job.y};
    ColumnSearch<Sink, ArraySamples>(sink, job, samples, i0, i1).advance(i1 + 1);
}

template void drawColumnRanges(LineSink&, const LineJob&, std::int64_t, std::int64_t);
template void drawColumnRanges(SpanSink&, const LineJob&, std::int64_t, std::int64_t);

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

} // namespace Orvane4_4
