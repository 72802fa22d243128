// Every road a thin solid line can take (the per-column search over samples in
// order of X, the per-column reduction, the window of samples that can show)
// must set exactly the pixels of the plain per-segment drawing. Adversarial data
// sets are drawn every way and compared pixel for pixel; then whole charts, and
// every writer of samples, which must make the next Refresh draw the new data.

#include "ProfileFixture.h"
#include "plot/PlotFixture.h"
#include "support/ScopedDeviceRatio.h"

#include "Orvane4_4/TrendClass.h"
#include "platform/KeptCache.h"
#include "platform/Variant.h"
#include "support/ParamName.h"

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>

using namespace Orvane4_4;

namespace line_paths_equal_test {
using testsupport::PrintTo;

constexpr double kNull = 1.79E+308;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Pixels that differ between two images of the same size.
int differing(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

int drawnPixels(const QImage& a)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += (a.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return n;
}

// ---- One line, drawn straight through DrawProfileLine ----

// A job over all of x and y, mapping X from xLo to xHi over the box and Y from 0
// to 1 over its height.
LineJob jobOver(const PixelBox& box, const std::vector<double>& x, const std::vector<double>& y, double xLo = 0,
                double xHi = 1)
{
    LineJob job;
    job.x = x.data();
    job.y = y.data();
    job.count = std::int64_t(x.size());
    job.box = box;
    job.xmap.tmin = xLo;
    job.xmap.k = (box.R - box.L) / (xHi - xLo);
    job.xmap.origin = box.L;
    job.ymap.k = -(box.B - box.T);
    job.ymap.origin = box.B;
    return job;
}

struct LineData {
    const char* name;
    std::function<void(std::vector<double>&, std::vector<double>&)> make;
    // The view: X from xLo to xHi over the plot width, Y from 0 to 1 over its height.
    double xLo = 0, xHi = 1;
    int width = 320, height = 220; // of the picture; the plot is inset by 10 pixels
    bool columnSearch = true;      // whether the per-column search must be taken
    int step = 1;
};

constexpr int kN = 40000;

std::vector<double> ramp(int n, double from = 0, double to = 1)
{
    std::vector<double> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        v[std::size_t(i)] = from + (to - from) * i / (n - 1);
    return v;
}

// Sorted X over 0..1 with Y from f(i).
template <class F>
LineData sorted(const char* name, F f, bool search = true)
{
    return {name, [f](std::vector<double>& x, std::vector<double>& y) {
                x = ramp(kN);
                y.resize(x.size());
                std::mt19937_64 rng(17);
                auto g = f; // a fresh copy of any state f keeps
                for (int i = 0; i < kN; ++i)
                    y[std::size_t(i)] = g(i, rng);
            },
            0, 1, 320, 220, search};
}

double unit(std::mt19937_64& rng)
{
    return std::uniform_real_distribution<double>(0, 1)(rng);
}

std::vector<LineData> lineDataSets()
{
    using R = std::mt19937_64;
    std::vector<LineData> d;
    d.push_back(sorted("Smooth", [](int i, R& r) { return 0.5 + 0.4 * std::sin(i * 0.0012) + 0.01 * unit(r); }));
    d.push_back(sorted("Noise", [](int, R& r) { return unit(r); }));
    d.push_back(sorted("Flat", [](int, R&) { return 0.5; }));
    d.push_back(sorted("Plateaus", [](int i, R&) { return 0.1 + 0.2 * ((i / 700) % 4); }));
    d.push_back(sorted("RisingInEachColumn", [](int i, R&) { return 0.2 + 0.6 * (i % 125) / 125.0; }));
    d.push_back(sorted("ExtremeRowReachedAgainAtTheEnd", [](int i, R&) {
        const int k = i % 125; // 0.8 early, lower between, 0.8 again for the last samples
        return k < 10 || k > 110 ? 0.8 : 0.3 + 0.001 * k;
    }));
    d.push_back(sorted("RandomWalk", [w = 0.5](int, R& r) mutable {
        w = std::clamp(w + 0.01 * (unit(r) - 0.5), 0.0, 1.0);
        return w;
    }));
    d.push_back(sorted("YClipped", [](int i, R& r) { return 0.5 + 1.5 * std::sin(i * 0.003) + 0.1 * unit(r); }));
    d.push_back(sorted("HugeY", [](int i, R& r) { return i % 911 == 0 ? 1e300 : i % 613 == 0 ? -1e300 : unit(r); }));
    d.push_back(sorted("HalfPixelRows", [](int i, R&) {
        // Rows at exact halves: 200 rows over 0..1, values on the boundaries.
        return (std::floor((i % 97) * 2.0) + 0.5) / 200.0;
    }));
    d.push_back({"HalfPixelColumns",
                 [](std::vector<double>& x, std::vector<double>& y) {
                     // 300 columns over 0..1: X on the column boundaries, several per boundary.
                     for (int c = 0; c < 600; ++c)
                         for (int k = 0; k < 40; ++k) {
                             x.push_back((c / 2 + 0.5 * (c % 2)) / 300.0 + (c % 2 ? 0.0 : k * 1e-5));
                             y.push_back(((c * 40 + k) * 37 % 101) / 101.0);
                         }
                 }});
    d.push_back({"DuplicateX",
                 [](std::vector<double>& x, std::vector<double>& y) {
                     std::mt19937_64 r(3);
                     for (int i = 0; i < kN; ++i) {
                         x.push_back((i / 9) / double(kN / 9));
                         y.push_back(unit(r));
                     }
                 }});
    d.push_back({"IrregularGaps",
                 [](std::vector<double>& x, std::vector<double>& y) {
                     std::mt19937_64 r(5);
                     double at = 0;
                     for (int i = 0; i < kN; ++i) {
                         at += (i % 3000 == 0) ? 0.02 * unit(r) : 2e-5 * unit(r);
                         x.push_back(at);
                         y.push_back(0.5 + 0.3 * std::sin(i * 0.002) + 0.1 * unit(r));
                     }
                 },
                 0, 1.1});
    {
        LineData z = sorted("ZoomedWithPartialColumns", [](int i, R& r) { return 0.5 + 0.3 * std::sin(i * 0.01) + 0.1 * unit(r); });
        z.xLo = 0.3137;
        z.xHi = 0.7071;
        d.push_back(z);
    }
    {
        LineData z = sorted("ViewBeyondTheData", [](int, R& r) { return unit(r); });
        z.xLo = 0.5;
        z.xHi = 1.6;
        d.push_back(z);
    }
    {
        LineData z = sorted("DataLeftOfTheView", [](int, R& r) { return unit(r); }, false);
        z.xLo = 1.5;
        z.xHi = 2.5;
        d.push_back(z);
    }
    {
        LineData z = sorted("DeepZoomFewSamples", [](int, R& r) { return unit(r); }, false);
        z.xLo = 0.5;
        z.xHi = 0.502;
        d.push_back(z);
    }
    {
        LineData z = sorted("SqueezedOnePixelPlot", [](int, R& r) { return unit(r); });
        z.width = 22; // W = 1: two columns
        z.height = 40;
        d.push_back(z);
    }
    {
        LineData z = sorted("SampleStep3", [](int, R& r) { return unit(r); }, false);
        z.step = 3;
        d.push_back(z);
    }
    // Data the per-column search must leave to the other roads.
    d.push_back(sorted("NullInY", [](int i, R& r) { return i % 5000 == 77 ? kNull : unit(r); }, false));
    d.push_back(sorted("NaNInY", [](int i, R& r) { return i % 5000 == 78 ? kNaN : unit(r); }, false));
    d.push_back(sorted("InfiniteY", [](int i, R& r) { return i == 20000 ? kInf : unit(r); }, false));
    // X in order over 0..1 but for one sample.
    auto badX = [&](const char* name, int at, double value) {
        d.push_back({name,
                     [at, value](std::vector<double>& x, std::vector<double>& y) {
                         x = ramp(kN);
                         x[std::size_t(at)] = value;
                         std::mt19937_64 r(9);
                         for (int i = 0; i < kN; ++i)
                             y.push_back(unit(r));
                     },
                     0, 1, 320, 220, false});
    };
    badX("UnsortedX", 100, 0.75);
    badX("NullX", 12345, kNull);
    badX("NaNX", 777, kNaN);
    {
        // NULL Y outside the zoomed view: the view itself is clean.
        LineData z = sorted("NullOutsideTheView", [](int i, R& r) { return i < 1000 ? kNull : unit(r); });
        z.xLo = 0.4;
        z.xHi = 0.9;
        d.push_back(z);
    }
    return d;
}

class LinePaths : public proftest::ProfileTest, public ::testing::WithParamInterface<LineData> {};

TEST_P(LinePaths, EveryRoadSetsThePixelsOfThePlainDrawing)
{
    const LineData& d = GetParam();
    std::vector<double> x, y;
    d.make(x, y);
    ProfileDrawCache& cache = profileCache(st());
    // Roads: everything allowed (the per-column search handing over column spans);
    // the search handing over its lines; the reduction without the facts; the
    // plain drawing.
    struct Road {
        bool reduce, ranges, spans;
    };
    const Road roads[] = {{true, true, true}, {true, true, false}, {true, false, true}, {false, false, true}};
    QImage images[4];
    for (int r = 0; r < 4; ++r) {
        auto pic = picture(d.width, d.height, 10);
        LineJob job = jobOver(box, x, y, d.xLo, d.xHi);
        job.step = d.step;
        cache.allowReduction = roads[r].reduce;
        cache.allowColumnRanges = roads[r].ranges;
        cache.allowSpans = roads[r].spans;
        const int before = cache.columnRangeJobs;
        DrawProfileLine(st(), *pic, job);
        if (r < 2) {
            EXPECT_EQ(cache.columnRangeJobs - before, d.columnSearch ? 1 : 0) << "per-column search taken";
        }
        EXPECT_EQ(st().log.StepText,
                  QStringLiteral("Draw lines for profile 1, datapoint index %1 and %2")
                      .arg(((job.count - 1) / d.step - 1) * d.step + 1)
                      .arg(((job.count - 1) / d.step) * d.step + 1));
        images[r] = pic->image();
        EXPECT_FALSE(paintedOutsideBox(*pic));
    }
    cache.allowReduction = cache.allowColumnRanges = cache.allowSpans = true;
    EXPECT_EQ(differing(images[0], images[1]), 0) << "spans against the search's lines";
    EXPECT_EQ(differing(images[1], images[3]), 0) << "search against plain";
    EXPECT_EQ(differing(images[2], images[3]), 0) << "reduction against plain";
    if (QLatin1String(d.name) != QLatin1String("DataLeftOfTheView")) {
        EXPECT_GT(drawnPixels(images[3]), 10);
    }
}

INSTANTIATE_TEST_SUITE_P(DataSets, LinePaths, ::testing::ValuesIn(lineDataSets()),
                         [](const ::testing::TestParamInfo<LineData>& i) { return std::string(i.param.name); });

// A NaN position must be recognised before it is turned into a pixel: converting
// NaN to an integer is undefined (a build with -fsanitize=float-cast-overflow
// stops here when the test comes after the conversion), and the sample must end
// the segments that touch it, as on the plain drawing.
class LineRoads : public proftest::ProfileTest {};

TEST_F(LineRoads, NaNSamplesInABlockOfTheReductionBreakTheLine)
{
    std::vector<double> x = ramp(2000), y(2000, 0.5);
    for (int i : {0, 700, 701, 1999})
        y[std::size_t(i)] = kNaN;
    x[1300] = kNaN;
    ProfileDrawCache& cache = profileCache(st());
    QImage images[2];
    for (int pass = 0; pass < 2; ++pass) {
        auto pic = picture(120, 60, 10);
        const LineJob job = jobOver(box, x, y);
        cache.allowReduction = pass == 0;
        DrawProfileLine(st(), *pic, job);
        images[pass] = pic->image();
    }
    cache.allowReduction = true;
    EXPECT_EQ(differing(images[0], images[1]), 0);
    EXPECT_GT(drawnPixels(images[0]), 80);
}

// The window of samples in view also serves dashed, wide and stepped lines, which
// take the per-segment drawing: its pixels must not change either.
TEST_F(LineRoads, WindowOfSamplesKeepsDashedWideAndSteppedLines)
{
    std::vector<double> x = ramp(30000), y(30000);
    std::mt19937_64 r(21);
    for (double& v : y)
        v = unit(r);
    struct Pen {
        const char* name;
        short style, width;
        LineForm form;
    };
    const Pen pens[] = {{"dashed", platform::PictureBox::Dash, 1, LineForm::Straight},
                        {"wide", platform::PictureBox::Solid, 3, LineForm::Straight},
                        {"stairs", platform::PictureBox::Solid, 1, LineForm::StepAcrossFirst},
                        {"steps up first", platform::PictureBox::Dot, 1, LineForm::StepUpFirst}};
    ProfileDrawCache& cache = profileCache(st());
    for (const Pen& pen : pens) {
        QImage images[2];
        for (int pass = 0; pass < 2; ++pass) {
            auto pic = picture(200, 120, 10);
            pic->setDrawStyle(pen.style);
            pic->setDrawWidth(pen.width);
            LineJob job = jobOver(box, x, y, 0.5, 0.51); // 300 samples in view
            job.form = pen.form;
            cache.allowColumnRanges = pass == 0;
            DrawProfileLine(st(), *pic, job);
            images[pass] = pic->image();
        }
        cache.allowColumnRanges = true;
        EXPECT_EQ(differing(images[0], images[1]), 0) << pen.name;
        EXPECT_GT(drawnPixels(images[0]), 100) << pen.name;
    }
}

// ---- Whole charts ----

class ChartPaths : public plottest::PlotTest {
protected:
    // The plot pictures and the shown plot after a Refresh with every road allowed,
    // then with the plain drawing only.
    struct Shots {
        std::vector<QImage> images;
    };
    Shots shoot()
    {
        Shots out;
        ctl->Refresh();
        for (platform::PictureBox* g : st().GraphPicture)
            if (g)
                out.images.push_back(g->image());
        out.images.push_back(st().GraphPictureVisible->screenImage());
        return out;
    }
    void expectSameAsPlain(const char* what)
    {
        ProfileDrawCache& cache = profileCache(st());
        const Shots fast = shoot();
        cache.allowReduction = cache.allowColumnRanges = false;
        const Shots plain = shoot();
        cache.allowReduction = cache.allowColumnRanges = true;
        ASSERT_EQ(fast.images.size(), plain.images.size());
        for (std::size_t i = 0; i < fast.images.size(); ++i)
            EXPECT_EQ(differing(fast.images[i], plain.images[i]), 0) << what << ", picture " << i;
        EXPECT_GT(drawnPixels(fast.images.back()), 1000) << what;
    }
};

plottest::Series wave(int n, double phase, double noise)
{
    plottest::Series s;
    std::mt19937_64 r(int(phase * 1000));
    for (int i = 0; i < n; ++i) {
        s.x.push_back(i);
        s.y.push_back(std::sin(i * 20.0 / n + phase) + noise * unit(r));
    }
    return s;
}

TEST_F(ChartPaths, StacksZoomAndRefreshesInARowMatchThePlainDrawing)
{
    load({wave(200000, 0, 0.05), wave(150000, 1, 1.0), wave(1000, 2, 0.1)});
    for (short p = 1; p <= 3; ++p)
        line(p, 0x102030 * p);
    int before = profileCache(st()).columnRangeJobs;
    expectSameAsPlain("one stack");
    const int keptBefore = profileCache(st()).keptJobs;
    expectSameAsPlain("the same again");
    EXPECT_GT(profileCache(st()).columnRangeJobs - before, 1);
    EXPECT_GE(profileCache(st()).keptJobs - keptBefore, 2) << "unchanged lines drawn from the spans kept";

    ctl->setNumYScales(2);
    ctl->setNumYStacks(2);
    ctl->setYStacking(true);
    ctl->Profile(2)->setYScale(2);
    expectSameAsPlain("two stacks");

    // A zoomed view cutting columns at fractions of a pixel.
    manual(ctl->XScale(1), 12345.6, 87654.3);
    expectSameAsPlain("zoomed");
    // A view partly beyond the data.
    manual(ctl->XScale(1), 100000, 400000);
    expectSameAsPlain("beyond the data");

    // The lines found ahead over the worker pool, as for many samples.
    ProfileDrawCache& cache = profileCache(st());
    cache.planFromSamples = 0;
    ASSERT_TRUE(cache.plans.empty());
    manual(ctl->XScale(1), 1000, 180000);
    before = cache.columnRangeJobs;
    expectSameAsPlain("found ahead");
    EXPECT_EQ(cache.columnRangeJobs - before, 2);
    EXPECT_EQ(cache.plans.size(), 2u);
    cache.planFromSamples = kParallelSamples;
}

// At a device pixel ratio other than 1 the per-column search hands over spans of
// device columns: the pictures must be those of its lines drawn at that ratio when
// the spans are found, when they are drawn again from those kept, when they were
// found ahead, and after the ratio changed (spans kept at another ratio are found
// anew).
TEST_F(ChartPaths, DeviceColumnSpansSetThePixelsOfTheLinesAtEveryRatio)
{
    load({wave(200000, 0, 0.05), wave(150000, 1, 1.0)});
    line(1, 0x102030);
    line(2, 0x204060);
    ProfileDrawCache& cache = profileCache(st());
    const auto expectSame = [&](const Shots& got, const Shots& lines, double ratio, const char* what) {
        ASSERT_EQ(got.images.size(), lines.images.size());
        // The plot picture of the one stack and the shown plot (the other stacks'
        // pictures are not drawn).
        EXPECT_EQ(got.images.front().devicePixelRatio(), ratio) << what;
        EXPECT_EQ(got.images.back().devicePixelRatio(), ratio) << what;
        for (std::size_t i = 0; i < got.images.size(); ++i)
            EXPECT_EQ(differing(got.images[i], lines.images[i]), 0) << what << " at ratio " << ratio << ", picture " << i;
    };
    // The search's lines drawn one by one, at the ratio drawn now.
    const auto byLines = [&] {
        cache.allowSpans = false;
        const Shots lines = shoot();
        cache.allowSpans = true;
        return lines;
    };
    for (double ratio : {2.0, 1.5, 1.0}) {
        const testsupport::ScopedDeviceRatio scoped(ratio);
        const int kept = cache.keptJobs, jobs = cache.columnRangeJobs;
        const Shots found = shoot();
        EXPECT_EQ(cache.keptJobs, kept) << "spans of another ratio found anew at " << ratio;
        const Shots again = shoot();
        EXPECT_EQ(cache.keptJobs - kept, 2) << "drawn again from the spans kept at " << ratio;
        EXPECT_EQ(cache.columnRangeJobs - jobs, 4);
        const Shots lines = byLines();
        EXPECT_GT(drawnPixels(lines.images.back()), 1000);
        expectSame(found, lines, ratio, "found");
        expectSame(again, lines, ratio, "kept");
    }

    // Found ahead over the worker pool, as for many samples, in a view nothing is
    // kept for.
    const testsupport::ScopedDeviceRatio scoped(2.0);
    cache.planFromSamples = 0;
    manual(ctl->XScale(1), 1000, 180000);
    const int planned = cache.plannedJobs;
    const Shots ahead = shoot();
    EXPECT_EQ(cache.plannedJobs - planned, 2);
    expectSame(ahead, byLines(), 2.0, "found ahead");
    cache.planFromSamples = kParallelSamples;
}

// New samples handed over by rows are searched while they are copied, with the
// mapping of the line's last drawing; the drawing takes those spans only when its
// own job is the same (mappings, box, ratio, facts' stamps, kept epoch) and the
// road holds for the new samples. Every way, the pictures must be those of the
// plain drawing; whether the spans found on the way were drawn is counted.
TEST_F(ChartPaths, SpansFoundWhileCopyingSetThePixelsOfTheLinesOrGiveWay)
{
    constexpr int n = 200000;
    const auto rowsOf = [](const plottest::Series& w) {
        std::vector<double> rows;
        for (std::size_t i = 0; i < w.x.size(); ++i) {
            rows.push_back(w.x[i]);
            rows.push_back(w.y[i]);
        }
        return rows;
    };
    struct Case {
        const char* name;
        // The view of the last drawing; a change of the new rows; what changes between
        // the copy and the drawing; whether the spans found on the way are drawn.
        std::function<void()> view;
        std::function<void(std::vector<double>&)> rows;
        std::function<void()> between;
        bool drawnFromCopy;
    };
    const auto none = [] {};
    const auto same = [](std::vector<double>&) {};
    const auto whole = [&] {
        manual(ctl->XScale(1), 0, n - 1);
        manual(ctl->YScale(1), -2.5, 2.5);
    };
    const std::vector<Case> cases = {
        {"the same view", whole, same, none, true},
        {"a zoomed view", [&] { manual(ctl->XScale(1), 12345.6, 87654.3); }, same, none, true},
        {"a view partly beyond the data", [&] { manual(ctl->XScale(1), 100000, 400000); }, same, none, true},
        {"a view left of the data", [&] { manual(ctl->XScale(1), -150000, 90000); }, same, none, true},
        {"the Y range changed after the copy", whole, same, [&] { manual(ctl->YScale(1), -1.2, 3); }, false},
        {"the X range changed after the copy", whole, same, [&] { manual(ctl->XScale(1), 1000, 150000); }, false},
        {"kept things dropped after the copy", whole, same, [] { platform::kept::forgetAll(); }, false},
        {"X out of order", whole, [](std::vector<double>& r) { std::swap(r[2 * 70000], r[2 * 70001]); }, none, false},
        {"an unusable Y", whole, [](std::vector<double>& r) { r[2 * 90000 + 1] = kNaN; }, none, false},
        {"a NULL Y", whole, [](std::vector<double>& r) { r[2 * 90000 + 1] = kNull; }, none, false},
        {"a Y beyond the plot", whole, [](std::vector<double>& r) { r[2 * 5 + 1] = 1e300; }, none, true},
    };
    load({wave(n, 0, 0.05)});
    line(1, 0x102030);
    ProfileDrawCache& cache = profileCache(st());
    // At ratios 1 and 2, the copy stored through the cache and past it.
    const std::size_t through = cache.bypassCacheFromBytes;
    for (const auto& [ratio, bypassFrom] : {std::pair{1.0, through}, std::pair{1.0, std::size_t(0)}, std::pair{2.0, std::size_t(0)}}) {
        const testsupport::ScopedDeviceRatio scoped(ratio);
        cache.bypassCacheFromBytes = bypassFrom;
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const Case& c = cases[i];
            SCOPED_TRACE(::testing::Message() << c.name << " at ratio " << ratio << (bypassFrom ? "" : ", past the cache"));
            c.view();
            ctl->setProfileData(1, rowsOf(wave(n, double(i), 0.3)).data(), n);
            ctl->Refresh();
            // Each case looks on the way whatever the looks before it missed.
            for (JobSpans& k : cache.kept)
                k.copyMisses = k.copySkips = 0;
            std::vector<double> rows = rowsOf(wave(n, double(i) + 0.5, i % 2 ? 1.0 : 0.05));
            c.rows(rows);
            ctl->setProfileData(1, rows.data(), n);
            c.between();
            const int kept = cache.keptJobs;
            expectSameAsPlain(c.name);
            EXPECT_EQ(cache.keptJobs - kept, c.drawnFromCopy ? 1 : 0);
        }
    }
    cache.bypassCacheFromBytes = through;
    // Drawn at another ratio than the last drawing's.
    {
        const testsupport::ScopedDeviceRatio scoped(2.0);
        whole();
        ctl->Refresh();
    }
    ctl->setProfileData(1, rowsOf(wave(n, 7, 0.5)).data(), n);
    const int kept = cache.keptJobs;
    expectSameAsPlain("the ratio changed after the copy");
    EXPECT_EQ(cache.keptJobs, kept);

    // Looks the drawing did not take pass over copies: two after one miss, four after
    // two in a row; a look taken starts again from none.
    const auto frame = [&](double phase, const std::function<void()>& between) {
        ctl->setProfileData(1, rowsOf(wave(n, phase, 0.2)).data(), n);
        between();
        const int before = cache.keptJobs;
        expectSameAsPlain("a frame");
        return cache.keptJobs - before;
    };
    double yLo = -2.5;
    const auto moveY = [&] {
        yLo -= 0.1;
        manual(ctl->YScale(1), yLo, 2.5);
    };
    whole();
    ctl->Refresh();
    std::vector<int> drawnFromCopy;
    for (int f = 0; f < 4; ++f)
        drawnFromCopy.push_back(frame(10 + f, none));
    // The ratio's change was a miss: two copies pass over, then the looks are taken.
    EXPECT_EQ(drawnFromCopy, (std::vector<int>{0, 0, 1, 1}));
    drawnFromCopy.clear();
    for (int f = 0; f < 2; ++f)
        drawnFromCopy.push_back(frame(20 + f, moveY)); // a miss, then a copy passed over
    drawnFromCopy.push_back(frame(22, none));           // passed over
    drawnFromCopy.push_back(frame(23, moveY));          // a second miss in a row
    for (int f = 0; f < 5; ++f)
        drawnFromCopy.push_back(frame(30 + f, none)); // four passed over, then taken
    drawnFromCopy.push_back(frame(40, moveY));        // a miss after a look taken
    for (int f = 0; f < 3; ++f)
        drawnFromCopy.push_back(frame(50 + f, none));
    EXPECT_EQ(drawnFromCopy, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1}));
}

// Every writer of samples must make the next Refresh draw what it wrote: the data
// change where the per-column search reads only block extremes.
struct Writer {
    const char* name;
    std::function<void(Orvane4Ctl&)> write;
};

std::shared_ptr<platform::VariantArray> column(const std::vector<double>& v)
{
    auto a = std::make_shared<platform::VariantArray>(1, int(v.size()));
    for (int i = 0; i < int(v.size()); ++i)
        a->at(i + 1) = platform::Variant(v[std::size_t(i)]);
    return a;
}

constexpr int kSamples = 100000;

std::vector<double> spikedY(double at)
{
    std::vector<double> y = wave(kSamples, 0, 0).y;
    for (int i = 40000; i < 40100; ++i)
        y[std::size_t(i)] = at;
    return y;
}

// X and Y of the spiked wave, row by row.
std::vector<double> spikedRows(double at)
{
    const auto x = wave(kSamples, 0, 0).x;
    const auto y = spikedY(at);
    std::vector<double> block;
    for (int i = 0; i < kSamples; ++i) {
        block.push_back(x[std::size_t(i)]);
        block.push_back(y[std::size_t(i)]);
    }
    return block;
}

std::vector<Writer> writers()
{
    return {
        {"ChartDataDoubles", [](Orvane4Ctl& c) { c.setChartData(spikedRows(3).data(), kSamples, 2); }},
        {"ChartDataVariant",
         [](Orvane4Ctl& c) {
             const auto x = wave(kSamples, 0, 0).x;
             const auto y = spikedY(-3);
             auto a = std::make_shared<platform::VariantArray>(1, kSamples, 1, 2);
             for (int i = 0; i < kSamples; ++i) {
                 a->at(i + 1, 1) = platform::Variant(x[std::size_t(i)]);
                 a->at(i + 1, 2) = platform::Variant(y[std::size_t(i)]);
             }
             c.setChartData(platform::Variant(a));
         }},
        {"ProfileDataDoubles", [](Orvane4Ctl& c) { c.setProfileData(1, spikedRows(2).data(), kSamples); }},
        {"ProfileYData", [](Orvane4Ctl& c) { c.setProfileYData(1, platform::Variant(column(spikedY(-2)))); }},
        {"ProfileXData",
         [](Orvane4Ctl& c) {
             std::vector<double> x = wave(kSamples, 0, 0).x;
             for (double& v : x)
                 v = v * 0.5;
             c.setProfileXData(1, platform::Variant(column(x)));
         }},
        {"DataCell",
         [](Orvane4Ctl& c) {
             c.setColumn(2);
             for (int r = 40001; r <= 40100; ++r) {
                 c.setRow(r);
                 c.setData(-1.5);
             }
         }},
        {"SetNULLData",
         [](Orvane4Ctl& c) {
             c.setColumn(2);
             for (int r = 40001; r <= 40200; ++r) {
                 c.setRow(r);
                 c.SetNULLData();
             }
         }},
        {"ClearChartData", [](Orvane4Ctl& c) { c.ClearChartData(); }},
        {"NumSamplesDownAndUp",
         [](Orvane4Ctl& c) {
             c.Profile(1)->setNumSamples(50000);
             c.Refresh();
             c.Profile(1)->setNumSamples(kSamples); // the second half comes back as zeros
         }},
        {"TrendAppend",
         [](Orvane4Ctl& c) {
             c.Trend()->setEnable(true);
             std::vector<double> rows;
             for (int i = 0; i < 30000; ++i) {
                 rows.push_back(kSamples + i);
                 rows.push_back(i % 2 ? 1.0 : -1.0);
             }
             c.Trend()->AddData(30000, rows, 2);
         }},
        {"TrendAppendSingleProfile",
         [](Orvane4Ctl& c) {
             c.Trend()->setEnable(true);
             std::vector<double> x, y;
             for (int i = 0; i < 30000; ++i) {
                 x.push_back(kSamples + i);
                 y.push_back(i % 3 ? 0.5 : -0.5);
             }
             c.Trend()->AddDataSingleProfile(1, 30000, x, y);
         }},
    };
}

class SampleWriters : public ChartPaths, public ::testing::WithParamInterface<Writer> {};

TEST_P(SampleWriters, TheNextRefreshDrawsWhatWasWritten)
{
    load({wave(kSamples, 0, 0)});
    line(1, 0x000000);
    // Fixed ranges, so that the picture changes only where the samples do.
    manual(ctl->XScale(1), 0, kSamples);
    manual(ctl->YScale(1), -4, 4);
    ctl->Refresh();
    const QImage before = st().GraphPictureVisible->screenImage();
    const std::uint64_t generation = st().m_ChartData[0].Generation;

    GetParam().write(*ctl);
    EXPECT_GT(st().m_ChartData[0].Generation, generation);
    ctl->Refresh();
    EXPECT_GT(differing(before, st().GraphPictureVisible->screenImage()), 0) << "the picture shows the new samples";
    expectSameAsPlain(GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Writers, SampleWriters, ::testing::ValuesIn(writers()),
                         [](const ::testing::TestParamInfo<Writer>& i) { return std::string(i.param.name); });

} // namespace line_paths_equal_test
