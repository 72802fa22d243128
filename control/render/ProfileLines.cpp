// Drawing a profile's line: the road each job takes (kept spans, the column search, the
// reduction or every segment), the spans kept between drawings, those found while new
// samples are copied and those planned ahead.

#include "render/ProfileLinesShared.h"

#include "state/ChartState.h"
#include "state/SampleFacts.h"
#include "state/WorkerPool.h"
#include "platform/KeptCache.h"
#include "platform/draw/PictureBox.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

namespace Orvane4_4 {
namespace {

// A look for spans during a copy that the drawing does not take makes the next copies
// pass over the look: 2 of them after one miss, twice as many after each further miss
// in a row, up to 2 to the power kMaxCopyMissesCounted.
constexpr int kMaxCopyMissesCounted = 4;

// Whether kept or planned spans are those of the job over the samples it reads now,
// on a surface drawn at `ratio`.
bool spansOf(const JobSpans& js, const LineJob& job, double ratio)
{
    return js.valid && job.xFacts && job.yFacts && js.key == spansKey(job, ratio);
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

SpansKey spansKey(const LineJob& job, double ratio)
{
    SpansKey k;
    k.x = job.x;
    k.y = job.y;
    k.count = job.count;
    k.step = job.step;
    k.xmap = job.xmap;
    k.ymap = job.ymap;
    k.box = job.box;
    k.form = job.form;
    k.profile = job.profile;
    k.xFacts = job.xFacts;
    k.yFacts = job.yFacts;
    k.xStamp = job.xFacts ? job.xFacts->stamp : 0;
    k.yStamp = job.yFacts ? job.yFacts->stamp : 0;
    k.ratio = ratio;
    k.kept = platform::kept::epoch();
    return k;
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
        if (kept->fromCopy) {
            kept->fromCopy = false;
            if (found)
                kept->copyMisses = 0;
            else
                kept->copySkips = 1 << (kept->copyMisses = std::min(kept->copyMisses + 1, kMaxCopyMissesCounted));
        }
        for (JobSpans& plan : cache.plans) {
            if (!plan.valid || plan.key.profile != job.profile)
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
                kept->key = spansKey(job, ratio);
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

namespace {

// Finds the spans of a profile's kept job over its new samples as CopyRowsWithFacts
// copies them: the window's first sample is found once the rows reach the plot's
// left edge, then the column search goes on as far as the rows copied allow. It
// stops, keeping nothing, at X out of order or unusable, at an unusable Y, or at a
// position or row that does not map to a finite pixel.
class SpansWhileCopying final : public CopyWatcher {
public:
    SpansWhileCopying(ChartState& s, int p, const ProfileSamples& d, const double* sx, const double* sy, std::size_t stride,
                      std::size_t n)
        : m_rows{sx, sy, stride}
    {
        if (!s.ProfileCache)
            return;
        ProfileDrawCache& cache = *s.ProfileCache;
        if (!cache.allowColumnRanges || !cache.allowReduction || !cache.allowSpans || p < 0
            || std::size_t(p) >= cache.kept.size())
            return;
        JobSpans& kept = cache.kept[std::size_t(p)];
        const SpansKey& k = kept.key;
        if (!kept.valid || k.x != d.X.data() || k.y != d.Y.data() || k.xFacts != &d.XFacts || k.yFacts != &d.YFacts
            || k.count < 2 || std::size_t(k.count) > n || k.step != 1 || k.form != LineForm::Straight || k.xmap.log
            || k.ymap.log || k.profile != p || k.kept != platform::kept::epoch())
            return;
        // Looks the drawing did not take pass over a few copies, more after each miss
        // in a row (a view that moves with every frame).
        if (kept.copySkips > 0) {
            --kept.copySkips;
            return;
        }
        kept.valid = false;
        kept.fromCopy = true;
        m_kept = &kept;
        m_job.x = k.x;
        m_job.y = k.y;
        m_job.count = k.count;
        m_job.xmap = k.xmap;
        m_job.ymap = k.ymap;
        m_job.xFacts = k.xFacts;
        m_job.yFacts = k.yFacts;
        m_job.box = k.box;
        m_job.profile = k.profile;
        m_ratio = k.ratio;
        kept.spans.clear();
    }

    bool active() const { return m_kept != nullptr; }

    bool rowsCopied(std::size_t rows, bool xInOrder) override
    {
        if (!m_kept || m_done)
            return false;
        const ArrayFacts& yf = *m_job.yFacts;
        const std::int64_t ready = std::min<std::int64_t>(std::int64_t(rows), m_job.count);
        if (!xInOrder || !std::isfinite(position(0)) || !std::isfinite(position(ready - 1)))
            return stop();
        // Every Y usable and mapped to a finite row.
        const std::size_t blocks = rows >= yf.count ? yf.blocks() : rows >> yf.shift;
        if (m_yBlocks < blocks) {
            double lo = std::numeric_limits<double>::infinity(), hi = -lo;
            for (; m_yBlocks < blocks; ++m_yBlocks) {
                if (!yf.clean[m_yBlocks])
                    return stop();
                lo = std::min(lo, yf.lo[m_yBlocks]);
                hi = std::max(hi, yf.hi[m_yBlocks]);
            }
            double p = 0;
            if (mapValue(m_job.ymap, lo, p) != MapResult::Ok || mapValue(m_job.ymap, hi, p) != MapResult::Ok)
                return stop();
        }
        if (!m_search) {
            // The window starts at the last sample left of the plot box (or the first).
            const double left = m_job.box.L;
            if (position(ready - 1) < left) {
                m_scanFrom = ready;
                return true;
            }
            std::int64_t lo = m_scanFrom, hi = ready - 1; // the first at or right of the edge is in lo..hi
            while (lo < hi) {
                const std::int64_t mid = lo + (hi - lo) / 2;
                if (position(mid) < left)
                    lo = mid + 1;
                else
                    hi = mid;
            }
            m_j0 = lo > 0 ? lo - 1 : 0;
            m_sink.emplace(m_kept->spans, m_job.box, m_ratio);
            m_search.emplace(*m_sink, m_job, m_rows, m_j0, m_job.count - 1, true);
        }
        m_done = m_search->advance(ready);
        return true;
    }

    // After the copy: the spans kept under the key of the job over the new samples
    // when the road holds for them.
    void finish()
    {
        if (!m_kept || !m_done)
            return;
        m_sink->flush();
        const SampleWindow w = sampleWindow(m_job);
        if (!w.ordered || w.j0 != m_j0 || w.j1 != m_search->end() || !columnRangesApply(m_job, w))
            return;
        m_kept->key = spansKey(m_job, m_ratio);
        m_kept->valid = true;
    }

private:
    // Read from the host's rows, which are in the cache (the copy may not be).
    double position(std::int64_t j) const
    {
        double p = 0;
        return mapValue(m_job.xmap, m_rows.X(j), p) == MapResult::Ok ? p : std::numeric_limits<double>::quiet_NaN();
    }
    bool stop()
    {
        m_kept = nullptr;
        return false;
    }

    JobSpans* m_kept = nullptr;
    LineJob m_job;
    double m_ratio = 1;
    std::size_t m_yBlocks = 0;
    std::int64_t m_scanFrom = 0, m_j0 = 0;
    std::optional<SpanSink> m_sink;
    RowSamples m_rows;
    std::optional<ColumnSearch<SpanSink, RowSamples>> m_search;
    bool m_done = false;
};

} // namespace

void CopyProfileRows(ChartState& s, int p, ProfileSamples& d, const double* sx, const double* sy, std::size_t stride,
                     std::size_t n)
{
    SpansWhileCopying live(s, p, d, sx, sy, stride, n);
    // The spans found on the way draw the line: nothing reads a large copy soon.
    const bool bypass = live.active() && n * 2 * sizeof(double) >= profileCache(s).bypassCacheFromBytes;
    CopyRowsWithFacts(sx, sy, stride, n, d.X.data(), d.Y.data(), d.XFacts, d.YFacts, d.Generation,
                      live.active() ? &live : nullptr, bypass);
    live.finish();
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
        plan.key = spansKey(work[i].plan.job, work[i].plan.ratio);
        plan.valid = true;
    }
}

} // namespace Orvane4_4
