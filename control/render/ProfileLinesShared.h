#pragma once
// Internal to the profile lines: what their files share (the rounding, the run of one
// pixel column, the sinks that take the lines, the passes one file calls in another).

#include "render/ProfileLines.h"

#include "state/SampleFacts.h"
#include "platform/draw/DeviceRaster.h"
#include "platform/draw/PictureBox.h"

#include <QLineF>
#include <QPointF>
#include <QRect>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <limits>
#include <vector>

namespace Orvane4_4 {

// Lines are handed to the surface in chunks of this many, so that a profile of
// any length needs a bounded buffer.
constexpr std::size_t kChunk = 1 << 16;

// Positions are rounded as the surface rounds them.
using platform::raster::roundToPixel;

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
            const QPoint a(roundToPixel(l.x1()), roundToPixel(l.y1())), b(roundToPixel(l.x2()), roundToPixel(l.y2()));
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

// ProfileLinesReduce.cpp
void setLastSegmentText(ChartState& s, int profile, std::int64_t k, std::int64_t step);
void drawPerSegment(ChartState& s, LineSink& sink, const LineJob& job);
void drawReduced(ChartState& s, LineSink& sink, const LineJob& job);

// ProfileLinesColumns.cpp
SampleWindow sampleWindow(const LineJob& job);
bool columnRangesApply(const LineJob& job, const SampleWindow& w);
template <class Sink>
void drawColumnRanges(Sink& sink, const LineJob& job, std::int64_t i0, std::int64_t i1);

// Samples as the column search reads them: X and Y of sample k, and the extremes of
// Y over n samples from sample a (all usable). ArraySamples reads the stored arrays;
// RowSamples a host's rows, sample k's X at x[k * stride] and its Y at y[k * stride].
// The extremes may differ only in the sign of a zero, which maps to the same row.
struct ArraySamples {
    const double* x;
    const double* y;
    double X(std::int64_t k) const { return x[k]; }
    double Y(std::int64_t k) const { return y[k]; }
    void minMaxY(std::int64_t a, std::size_t n, double& lo, double& hi) const { MinMax(y + a, n, lo, hi); }
};
struct RowSamples {
    const double* x;
    const double* y;
    std::size_t stride;
    double X(std::int64_t k) const { return x[std::size_t(k) * stride]; }
    double Y(std::int64_t k) const { return y[std::size_t(k) * stride]; }
    void minMaxY(std::int64_t a, std::size_t n, double& lo, double& hi) const
    {
        const double* p = y + std::size_t(a) * stride;
        constexpr double inf = std::numeric_limits<double>::infinity();
        double l0 = inf, h0 = -inf, l1 = inf, h1 = -inf;
        std::size_t i = 0;
        for (; i + 2 <= n; i += 2) {
            const double u = p[i * stride], v = p[(i + 1) * stride];
            l0 = std::min(l0, u);
            h0 = std::max(h0, u);
            l1 = std::min(l1, v);
            h1 = std::max(h1, v);
        }
        if (i < n) {
            l0 = std::min(l0, p[i * stride]);
            h0 = std::max(h0, p[i * stride]);
        }
        lo = std::min(l0, l1);
        hi = std::max(h0, h1);
    }
};

// The per-column search of drawColumnRanges over samples i0..i1 of the job (its
// mappings, box and facts; the samples read through `samples`), taken on as the
// samples come: advance(ready) goes on while what it reads lies below sample
// `ready`, and says whether it reached i1. With `endsAtRight`, the first sample
// right of the plot box ends the window there (its end need not be known ahead).
// Whatever the steps, it hands the sink the lines of one drawColumnRanges call.
template <class Sink, class Samples>
class ColumnSearch {
public:
    ColumnSearch(Sink& sink, const LineJob& job, const Samples& samples, std::int64_t i0, std::int64_t i1,
                 bool endsAtRight = false);
    bool advance(std::int64_t ready);
    // The end of the window (the first sample right of the box, when that ended it).
    std::int64_t end() const { return m_i1; }

private:
    Sink& m_sink;
    const LineJob& m_job;
    Samples m_samples;
    ColumnRun m_run;
    std::int64_t m_width = 1; // samples in the last column, the guess for the next
    std::int64_t m_i, m_i1;
    bool m_endsAtRight;
};

} // namespace Orvane4_4
