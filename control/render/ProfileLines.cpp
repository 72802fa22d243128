// Drawing a profile's line: the road each job takes (kept spans, the column search, the
// reduction or every segment), the spans kept between drawings and those planned ahead.

#include "render/ProfileLinesShared.h"

#include "core/ChartState.h"
#include "core/SampleFacts.h"
#include "core/WorkerPool.h"
#include "platform/draw/PictureBox.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace Orvane4_4 {
namespace {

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
