// The segment loop: every segment on its own, or, for a thin solid straight line, the
// reduction that sums up the samples of one pixel column.

#include "render/ProfileLinesShared.h"

#include "state/ChartState.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace Orvane4_4 {
namespace {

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
            // A position that is no number has no pixel: it is taken as the box's
            // edge (converting NaN to int is undefined), and the block is bad.
            col[i] = roundToPixel(x, L, R);
            row[i] = roundToPixel(y, T, B);
        }
        return bad == 0;
    }
};

} // namespace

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
                m.col = roundToPixel(m.px, L, R);
                m.row = roundToPixel(m.py, T, B);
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

} // namespace Orvane4_4
