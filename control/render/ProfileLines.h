#pragma once
// The line of one profile: mapping of stored samples to fractional pixels, the
// segment loop with its NULL, log and overflow rules, the straight and step forms,
// clipping to the plot box, and a reduced drawing for thin solid lines that sets
// the same pixels with work bounded by the plot width.

#include "state/ErrorLog.h"
#include "state/SampleFacts.h"
#include "state/WorkerPool.h"
#include "platform/RuntimeError.h"
#include "platform/draw/PixelRaster.h"
#include "platform/draw/Stamps.h"

#include <QImage>
#include <QLineF>
#include <QPoint>
#include <QRect>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class PictureBox;
}

namespace Orvane4_4 {

struct ChartState;
struct ProfileSamples;

// One axis's mapping: pixel = origin + (t - tmin) * k, where t is the scaled value
// (its log10 on a log axis) and k the signed pixels per unit (negative on Y, whose
// rows grow downward).
struct AxisMapping {
    double scale = 1; // scale factor applied to the stored value
    double tmin = 0;  // displayed minimum (its log10 on a log axis)
    double k = 1;
    double origin = 0;
    bool log = false;
    bool operator==(const AxisMapping&) const = default;
};

enum class MapResult : std::uint8_t { Ok, Null, Invalid, Overflow };

// Maps one stored value. Null: the stored value is the NULL marker (whatever the
// scale factor). Invalid: not positive on a log axis. Overflow: the scaled value or
// the pixel is not finite.
MapResult mapValue(const AxisMapping& a, double stored, double& pixel);

// The plot box in pixels of the plot picture, edges included.
struct PixelBox {
    int L = 0, T = 0, R = 0, B = 0;
    QRect rect() const { return QRect(QPoint(L, T), QPoint(R, B)); }
    bool operator==(const PixelBox&) const = default;
};

enum class LineForm : std::uint8_t { Straight, StepAcrossFirst, StepUpFirst };

// Appends what a segment from (x1, y1) to (x2, y2) draws, after the visibility
// test: one clipped straight line, or the two axis-aligned lines of a step form
// trimmed to the box. Returns the number of lines appended (0 when not visible).
int segmentLines(double x1, double y1, double x2, double y2, LineForm form, const PixelBox& box,
                 std::vector<QLineF>& out);

// The samples a line or its markers read: 0, step, 2*step, ... below count.
struct SampleSeries {
    const double* x = nullptr;
    const double* y = nullptr;
    std::int64_t count = 0;
    std::int64_t step = 1;
    AxisMapping xmap, ymap;
    // Facts of x and y over at least `count` samples, when the caller keeps them.
    const ArrayFacts* xFacts = nullptr;
    const ArrayFacts* yFacts = nullptr;
    // Where the values a log axis cannot take are reported; none once these samples
    // have been reported by an earlier pass.
    BoundedReportLog* logValues = nullptr;
};

// Reports `failures` values of one segment or sample that a log axis cannot take
// (invalid argument, 5) through the series' reporter, under the step text that
// `stepText` makes; the text is made only for a report that gets its line.
template <class StepText>
void ReportLogValues(ErrorLogState& log, const SampleSeries& series, int failures, StepText&& stepText)
{
    if (failures == 0 || !series.logValues)
        return;
    BoundedReportLog& r = *series.logValues;
    if (r.writesNext())
        log.StepText = stepText();
    for (int i = 0; i < failures; ++i) {
        if (r.writesNext())
            r.reportRuntimeError(platform::RuntimeError(platform::err::InvalidProcedureCall));
        else
            r.skip();
    }
}

// The samples step * j0 .. step * j1 of a series outside which no sample lies in
// a stretch of pixel columns, with the one sample beyond each end of the stretch
// (whose segment may cross into it). `ordered` is false, and the window the whole
// series, when that cannot be known or leaving samples out would change what is
// reported: X not known to be in order, the X mapping not increasing, an X end
// without a finite position, or a Y value that a log axis would report.
struct SampleWindow {
    std::int64_t j0 = 0, j1 = 0; // in steps
    bool ordered = false;
};
SampleWindow SamplesInView(const SampleSeries& s, double left, double right);

// One profile's line: samples 0, step, 2*step, ... joined while a next sample
// exists. The picture's pen (style, width, colour) is used as it stands.
struct LineJob : SampleSeries {
    PixelBox box;
    LineForm form = LineForm::Straight;
    int profile = 0; // from 0, for the step texts
};

// All the column spans of a job are found from, compared whole: the samples (arrays,
// count, step, the facts and their stamps), the mappings, the box, the form, the
// profile, the device pixel ratio of the surface, and platform::kept::epoch().
struct SpansKey {
    const double* x = nullptr;
    const double* y = nullptr;
    std::int64_t count = 0, step = 1;
    AxisMapping xmap, ymap;
    PixelBox box;
    LineForm form = LineForm::Straight;
    int profile = 0;
    const ArrayFacts* xFacts = nullptr;
    const ArrayFacts* yFacts = nullptr;
    std::uint64_t xStamp = 0, yStamp = 0;
    double ratio = 0;
    std::uint64_t kept = 0;
    bool operator==(const SpansKey&) const = default;
};

// The key of a job over the samples it reads now (its facts' stamps), on a surface
// drawn at `ratio`; a job without facts has stamps 0, which no facts have.
SpansKey spansKey(const LineJob& job, double ratio);

// What the per-column search of one job draws, as the column spans of the
// pixels its lines set inside the box: found ahead of the drawing (off the
// user-interface thread), found while its samples were copied, or kept from the
// last drawing of the job. At a device pixel ratio other than 1 the spans are in
// device pixels of a layer of that ratio.
struct JobSpans {
    SpansKey key;
    std::vector<platform::raster::ColumnSpan> spans;
    bool valid = false;
    // Kept spans only: whether the last copy of the samples looked for them on the way,
    // how many such looks in a row the drawing did not take (its job had changed, or
    // the samples left the road), and how many copies pass over before the next look.
    bool fromCopy = false;
    int copyMisses = 0, copySkips = 0;
};

// All a marker's stamps are drawn from, compared whole: equal keys give equal pictures.
struct MarkerStampKey {
    int style = 0, size = 0;
    int fill = 0, border = 0; // colours
    int drawStyle = 0;
    double ratio = 0; // of the surface the stamps are set on; 0 matches no stamps
    std::uint64_t kept = 0; // platform::kept::epoch(): dropped with everything kept
    bool operator==(const MarkerStampKey&) const = default;
};

// The pixels a marker sets, one stamp per colour (its fill and its outline),
// relative to the top-left device pixel of the square it is drawn in, in device
// pixels of a layer of `ratio`.
struct MarkerStamps {
    std::vector<platform::raster::Stamp> stamps;
    std::vector<QRgb> colours; // stamps[i] is set in colours[i]
    double ratio = 1.0;
};

// Buffers and marker stamps kept between renders, so that a redraw allocates
// nothing once they have grown.
struct ProfileDrawCache {
    std::vector<QLineF> lines;
    std::vector<QPointF> chain;
    std::vector<QPoint> spots;
    // The spans of a line drawn through the per-column search that keeps none (its
    // samples came without facts).
    std::vector<platform::raster::ColumnSpan> spans;
    // When clear, thin solid lines take the per-segment path too (for comparisons).
    bool allowReduction = true;
    // When clear, the facts of the samples are not used: no window of samples in
    // order of X for lines and markers, no per-column search (for comparisons).
    bool allowColumnRanges = true;
    // When clear, the per-column search hands its lines to the surface as lines
    // instead of column spans, and nothing is found ahead or kept (for comparisons).
    bool allowSpans = true;
    // Lines drawn through the per-column search so far, how many of them were the
    // spans kept from the job's last drawing, and how many were found ahead (read by
    // tests).
    int columnRangeJobs = 0;
    int keptJobs = 0;
    int plannedJobs = 0;
    // Facts of a job's samples when the job brings none.
    ArrayFacts xFacts, yFacts;
    // Spans found ahead by PlanProfileLines, each used by the one job it was found for.
    std::vector<JobSpans> plans;
    // Per profile, the spans of its last drawing through the per-column search,
    // drawn again while the job and the facts of its samples are the same.
    std::vector<JobSpans> kept;
    // Samples in view from which lines are found ahead over the pool (tests lower it).
    long long planFromSamples = kParallelSamples;
    // Bytes of new samples from which a copy whose spans are found on the way stores
    // past the cache (tests lower it).
    std::size_t bypassCacheFromBytes = std::size_t(4) << 20;
    // The last marker's stamps and what they were drawn with.
    MarkerStamps marker;
    MarkerStampKey markerKey;
    std::unique_ptr<platform::PictureBox> scratch;
    ProfileDrawCache();
    ~ProfileDrawCache();
};

ProfileDrawCache& profileCache(ChartState& s);

// Draws the line; values that are not positive on a log axis are reported under
// "DrawPlot" with the step text naming the profile and the samples.
void DrawProfileLine(ChartState& s, platform::PictureBox& pic, const LineJob& job);

// Copies n rows of a host's block into profile p's samples d as CopyRowsWithFacts
// does (d.X and d.Y already hold n samples; Generation is the new one). When the
// profile's last drawing took the per-column search and the copy runs in one
// thread, the spans of that drawing's job (its mappings, box and ratio) are found
// over the new samples on the way, from rows still in the cache, and kept for the
// job over the new samples when its road holds for them (X in order, the same
// window of samples, every Y of it usable). The drawing uses them only when its own
// job has that key; any change of what it maps with finds its lines anew.
void CopyProfileRows(ChartState& s, int p, ProfileSamples& d, const double* sx, const double* sy, std::size_t stride,
                     std::size_t n);

// A job to find ahead, for a surface drawn at a device pixel ratio
// (PictureBox::drawingRatio).
struct PlanJob {
    LineJob job;
    double ratio = 1.0;
};

// Finds ahead, over the worker pool, the lines of those jobs that take the
// per-column search, when together they show enough samples for that to pay, as
// the spans of their surfaces' ratios; DrawProfileLine then hands each job's lines
// to the surface as they are. The lines are those the job would draw itself.
void PlanProfileLines(ChartState& s, const std::vector<PlanJob>& jobs);

} // namespace Orvane4_4
