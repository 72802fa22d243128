// Profile drawing at volume on an 1800 x 1000 chart: the whole Refresh with one
// thin solid profile (and with ten of 1,000,000 samples each) against drawing the
// same points with a bare QPainter polyline (mapped to the plot, clip set) on an
// image of the same size; and
// 10,000 markers of each style against stamping 10,000 pre-drawn marker images.
// Prints each ratio to its baseline at the end.

#include "BenchMain.h"
#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/OrvaneCtlInternal.h"
#include "state/SampleFacts.h"
#include "state/WorkerPool.h"
#include "platform/draw/PictureBox.h"
#include "platform/draw/PixelRaster.h"
#include "render/Markers.h"
#include "render/ProfileLines.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace bench_profiles {

// Builds charts by writing samples straight into the control's ChartState, then times how fast
// they are redrawn. The chart makers render once, so that frameOf can read the pixel box and axis
// scales from the state, and the QPainter and image baselines map their points with that frame to
// draw the same data; the trend baseline uses a fixed box instead. Sample series are cached for
// the whole process and shared by the registered benchmarks and the ratio report. The hooks at the
// end register the benchmarks, choose the line drawing mode before the run and print the ratios
// after it.
BENCH_FILE();

using namespace Orvane4_4;

// The two arrays run in parallel: x[i] belongs to y[i]. Jobs and baselines take the count from x
// alone, so both must have the same length.
struct Series {
    std::vector<double> x, y;
};

// Builds a series on first request and keeps it until the process ends. The generator has a fixed
// seed, so a given pair of noise and n gives the same samples in each run. Smooth data is ten sine
// periods with a ripple of 0.05, so it stays within 1.05 and fits the range of -1.1 to 1.1 that
// makeChart sets. Ten million samples take 160 MB.
const Series& series(bool noise, int n)
{
    static std::map<std::pair<bool, int>, Series> cache;
    auto it = cache.find({noise, n});
    if (it != cache.end())
        return it->second;
    Series s;
    s.x.resize(std::size_t(n));
    s.y.resize(std::size_t(n));
    std::mt19937_64 rng(1);
    std::uniform_real_distribution<double> u(-1, 1);
    for (int i = 0; i < n; ++i) {
        s.x[std::size_t(i)] = i;
        s.y[std::size_t(i)] = noise ? u(rng) : std::sin(20 * M_PI * i / n) + 0.05 * u(rng);
    }
    // Callers hold the returned reference while other series are added. That works because a
    // std::map does not move its elements on insertion; a vector or a flat map here would leave
    // them dangling.
    return cache.emplace(std::make_pair(noise, n), std::move(s)).first->second;
}

// Declared ahead of its definition because makeChart calls it in its debug branch.
void drawLinePass(ChartState& s, const Series& d);

// Profile p as a thin solid line of n samples without markers.
void thinLine(Orvane4Ctl& ctl, int p, int n)
{
    // Profile numbers start at 1 on the control, while p is the index into m_ChartData, which
    // starts at 0.
    auto prof = ctl.Profile(short(p + 1));
    prof->setNumSamples(n);
    prof->setMarkerOption(loNone);
    prof->setLineOption(loCustom);
    prof->setLineStyle(soSolid);
    prof->setLineWidth(woOnePoint);
}

// BENCH_OLD_ROADS=1 measures the drawing without the sample facts (no window of
// samples in order, no per-column search): the roads as they were before them.
void chooseRoads(ChartState& s)
{
    // Only the presence of the variable counts, not its value: BENCH_OLD_ROADS=0 switches the
    // column ranges off as well.
    profileCache(s).allowColumnRanges = !std::getenv("BENCH_OLD_ROADS");
}

// Returns a chart of one profile that has been rendered once, which frameOf and drawLinePass rely
// on. The series must not be empty, since its first and last x give the displayed range. The
// samples are copied, so the chart does not depend on d afterwards, but the jobs of the line and
// marker passes still point into d.
std::unique_ptr<Orvane4Ctl> makeChart(const Series& d)
{
    auto ctl = std::make_unique<Orvane4Ctl>();
    ChartState& s = Orvane4Ctl::Internal::state(*ctl);
    chooseRoads(s);
    ctl->resize(1800, 1000);
    // A profile holds at most 1,000,000 samples; beyond, the line pass is timed alone.
    const int n = int(std::min<std::size_t>(d.x.size(), 1000000));
    // The sample count set here has to match the number of values assigned to X and Y just below.
    thinLine(*ctl, 0, n);
    s.m_ChartData[0].X.assign(d.x.begin(), d.x.begin() + n);
    s.m_ChartData[0].Y.assign(d.y.begin(), d.y.begin() + n);
    // The arrays were filled directly and not through the control, so the change has to be
    // reported by hand, after the last write and before the Refresh.
    MarkSamplesChanged(s, s.m_ChartData[0]);
    s.ChartDataLoaded = true;
    s.RescaleNeeded = true;
    // The displayed ranges the profile pass reads, in case the scale generation of
    // this build leaves them unset.
    s.XScaleState[0].Ticks.Min = d.x.front();
    // Uses the last sample the chart holds, not the last of the series. For 10,000,000 samples
    // that is x = 999,999; drawLinePass later sets its own x scale to span the rest.
    s.XScaleState[0].Ticks.Max = d.x[std::size_t(n - 1)];
    s.YScaleState[0].Ticks.Min = -1.1;
    s.YScaleState[0].Ticks.Max = 1.1;
    ctl->Refresh();
    if (std::getenv("BENCH_DEBUG")) {
        const unsigned before = s.RenderCount;
        const auto t0 = std::chrono::steady_clock::now();
        ctl->Refresh();
        const double ms = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() * 1e3;
        const auto t1 = std::chrono::steady_clock::now();
        // Cleared before the pass so that the value printed below shows whether the line pass
        // itself asked for a new scale.
        s.RescaleNeeded = false;
        drawLinePass(s, d);
        const double pass = std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count() * 1e3;
        std::printf("refresh renders %u  %.2f ms, pass %.2f ms, rescale %d\n", s.RenderCount - before, ms, pass, int(s.RescaleNeeded));
    }
    if (std::getenv("BENCH_DEBUG"))
        std::printf("renders %u  X %g..%g  Y %g..%g  box %g %g %g %g\n", s.RenderCount, s.MinX[0], s.MaxX[0], s.MinY[0], s.MaxY[0],
                    s.PlotLeft, s.PlotTop, s.PlotWidth, s.PlotHeight[0]);
    return ctl;
}

// The plot's pixel box and mapping after a render, as the profile pass uses them.
struct Frame {
    PixelBox box;
    AxisMapping xm, ym;
};

// Rounds the twip values first and then divides as integers, so the box falls on whole pixels.
// With 15 twips per pixel a PlotLeft of 1507.4 becomes 1507 and then pixel 100. Right and bottom
// are built from the truncated left and top plus the truncated size, not from rounded far edges.
// The chart must have been rendered before, and both twip factors must round to at least 1, or the
// division fails.
Frame frameOf(ChartState& s)
{
    Frame f;
    const int tx = int(std::lround(s.TwipsPerPixelX)), ty = int(std::lround(s.TwipsPerPixelY));
    f.box.L = int(std::lround(s.PlotLeft)) / tx;
    f.box.T = int(std::lround(s.PlotTop)) / ty;
    f.box.R = f.box.L + int(std::lround(s.PlotWidth)) / tx;
    f.box.B = f.box.T + int(std::lround(s.PlotHeight[0])) / ty;
    f.xm.tmin = s.MinX[0];
    f.xm.k = s.XGridFactor[0];
    f.xm.origin = f.box.L;
    f.ym.tmin = s.MinY[0];
    // Negative because pixel rows count downwards while values grow upwards; for the same reason
    // the origin is the bottom of the box and not its top.
    f.ym.k = -s.YGridFactor[0];
    f.ym.origin = f.box.B;
    return f;
}

// The line pass alone, on the chart's plot picture with the mapping of its render
// (x scaled so that all samples span the plot).
void drawLinePass(ChartState& s, const Series& d)
{
    Frame f = frameOf(s);
    // The chart's own factor covers only the samples it holds, so the scale is taken from the
    // whole series. On a box 1,700 pixels wide, 10,000 samples with x from 0 to 9,999 give about
    // 0.17 pixels per sample. The first and last x must differ, so a series needs two samples or
    // more.
    f.xm.k = (f.box.R - f.box.L) / (d.x.back() - d.x.front());
    f.xm.tmin = d.x.front();
    platform::PictureBox& pic = *s.GraphPicture[0];
    // The mapping gives pixels, so the picture has to be in pixel scale before the job is drawn.
    // The mode, width and style are left set on the chart's picture afterwards.
    pic.setScaleMode(platform::PictureBox::Pixels);
    pic.setDrawWidth(1);
    pic.setDrawStyle(0);
    LineJob job;
    // The job only points at the samples, so the series has to outlive the draw call. The cached
    // series do.
    job.x = d.x.data();
    job.y = d.y.data();
    job.count = std::int64_t(d.x.size());
    job.xmap = f.xm;
    job.ymap = f.ym;
    job.box = f.box;
    DrawProfileLine(s, pic, job);
}

// Takes n from the first argument and the noise flag from the second. Building the chart stays
// outside the timed loop, and no sample changes between iterations, so this is the cost of
// redrawing known data.
void Lines_Refresh(benchmark::State& state)
{
    const Series& d = series(state.range(1) != 0, int(state.range(0)));
    auto ctl = makeChart(d);
    for (auto _ : state)
        ctl->Refresh();
}

// Leaves out everything else a Refresh does, and also works above 1,000,000 samples because the
// job reads the series and not the chart's copy. The picture is not cleared between iterations, so
// each pass draws over the one before.
void Lines_PassOnly(benchmark::State& state)
{
    const Series& d = series(state.range(1) != 0, int(state.range(0)));
    auto ctl = makeChart(d);
    ChartState& s = Orvane4Ctl::Internal::state(*ctl);
    for (auto _ : state)
        drawLinePass(s, d);
}

void Lines_QPainterBaseline(benchmark::State& state)
{
    const Series& d = series(state.range(1) != 0, int(state.range(0)));
    auto ctl = makeChart(d);
    Frame f = frameOf(Orvane4Ctl::Internal::state(*ctl));
    // Repeats the x scale of drawLinePass, so that both draw the same points. If one is changed,
    // the other has to follow, or the ratio compares different pictures.
    f.xm.k = (f.box.R - f.box.L) / (d.x.back() - d.x.front());
    f.xm.tmin = d.x.front();
    // The points are mapped before the loop, so the baseline pays only for clearing the image,
    // setting up the painter and drawing. The chart's line pass maps its samples within the
    // measured time.
    std::vector<QPointF> pts(d.x.size());
    for (std::size_t i = 0; i < pts.size(); ++i) {
        double px = 0, py = 0;
        mapValue(f.xm, d.x[i], px);
        mapValue(f.ym, d.y[i], py);
        pts[i] = QPointF(px, py);
    }
    QImage img(1800, 1000, QImage::Format_RGB32);
    for (auto _ : state) {
        img.fill(Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setClipRect(f.box.rect());
        p.setPen(QPen(Qt::black, 1));
        p.drawPolyline(pts.data(), int(pts.size()));
    }
}

// Keeps the chart's own mapping and value limits, unlike the line pass, since 10,000 samples fit
// in the chart whole. The style argument runs from 1 to 4, as registered below.
void Markers_Pass(benchmark::State& state)
{
    const Series& d = series(false, 10000);
    auto ctl = makeChart(d);
    ChartState& s = Orvane4Ctl::Internal::state(*ctl);
    const Frame f = frameOf(s);
    platform::PictureBox& pic = *s.GraphPicture[0];
    pic.setScaleMode(platform::PictureBox::Pixels);
    pic.setDrawWidth(1);
    pic.setDrawStyle(0);
    pic.setFillStyle(platform::PictureBox::FillSolid);
    pic.setFillColor(0x00FF00);
    pic.setForeColor(0x0000FF);
    MarkerJob job;
    job.x = d.x.data();
    job.y = d.y.data();
    job.count = std::int64_t(d.x.size());
    job.xmap = f.xm;
    job.ymap = f.ym;
    job.box = f.box;
    job.minX = s.MinX[0];
    job.maxX = s.MaxX[0];
    job.minY = s.MinY[0];
    job.maxY = s.MaxY[0];
    job.style = int(state.range(0));
    job.size = 4;
    for (auto _ : state)
        DrawProfileMarkers(s, pic, job);
}

// Stamps one circle image at the mapped points, whatever style it is compared with. The points are
// rounded to whole pixels before the loop, so only the copying and the painter setup are timed.
void Markers_ImageBaseline(benchmark::State& state)
{
    const Series& d = series(false, 10000);
    auto ctl = makeChart(d);
    const Frame f = frameOf(Orvane4Ctl::Internal::state(*ctl));
    QImage marker(11, 11, QImage::Format_ARGB32_Premultiplied);
    marker.fill(Qt::transparent);
    {
        // The braces end this painter before the image is used as the source of the stamping.
        QPainter p(&marker);
        p.setPen(Qt::blue);
        p.setBrush(Qt::green);
        p.drawEllipse(1, 1, 8, 8);
    }
    std::vector<QPoint> at(d.x.size());
    for (std::size_t i = 0; i < at.size(); ++i) {
        double px = 0, py = 0;
        mapValue(f.xm, d.x[i], px);
        mapValue(f.ym, d.y[i], py);
        // The stamp is 11 pixels wide with its middle at pixel 5, so moving it by 5 centres it on
        // the point: px = 100.4 rounds to 100, and the image covers columns 95 to 105.
        at[i] = QPoint(int(std::lround(px)) - 5, int(std::lround(py)) - 5);
    }
    QImage img(1800, 1000, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (auto _ : state) {
        QPainter p(&img);
        p.setClipRect(f.box.rect());
        for (const QPoint& q : at)
            p.drawImage(q, marker);
    }
}

// Returns the mean time of a call. One untimed call comes first, then f runs until half a second
// has passed or 200 runs are done, whichever comes first, and at least once. A call of 20 ms gets
// about 25 runs, one of 1 ms stops at 200 after 0.2 s, and one of 2 s is timed once. As f runs at
// least twice, it must be repeatable.
template <class F>
double secondsPerRun(F&& f)
{
    f(); // warm
    int runs = 0;
    const auto t0 = std::chrono::steady_clock::now();
    double elapsed = 0;
    do {
        f();
        ++runs;
        elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    } while (elapsed < 0.5 && runs < 200);
    return elapsed / runs;
}

// Ten thin solid profiles of 1,000,000 smooth samples each, on one scale.
constexpr int kManyProfiles = 10, kManySamples = 1000000;

// The first call fills all ten series, whatever p is, and takes 160 MB that stay allocated.
// References are handed out only once the vector has stopped growing, so they remain valid. p must
// lie from 0 to 9.
const Series& manySeries(int p)
{
    static std::vector<Series> all;
    if (all.empty()) {
        std::mt19937_64 rng(11);
        std::uniform_real_distribution<double> u(-1, 1);
        for (int q = 0; q < kManyProfiles; ++q) {
            Series s;
            s.x.resize(kManySamples);
            s.y.resize(kManySamples);
            for (int i = 0; i < kManySamples; ++i) {
                s.x[std::size_t(i)] = i;
                // The shift of 0.6 per profile keeps the curves apart, so that the ten lines do
                // not cover one another.
                s.y[std::size_t(i)] = std::sin(20 * M_PI * i / kManySamples + q * 0.6) + 0.05 * u(rng);
            }
            all.push_back(std::move(s));
        }
    }
    return all[std::size_t(p)];
}

// The profile count is set before the loop, which indexes m_ChartData by profile. Unlike
// makeChart, it sets no axis ranges and leaves them to the rescale in Refresh.
std::unique_ptr<Orvane4Ctl> makeManyChart()
{
    auto ctl = std::make_unique<Orvane4Ctl>();
    ChartState& s = Orvane4Ctl::Internal::state(*ctl);
    chooseRoads(s);
    ctl->resize(1800, 1000);
    ctl->setNumProfiles(kManyProfiles);
    for (int p = 0; p < kManyProfiles; ++p) {
        thinLine(*ctl, p, kManySamples);
        auto& d = s.m_ChartData[std::size_t(p)];
        d.X = manySeries(p).x;
        d.Y = manySeries(p).y;
        MarkSamplesChanged(s, d);
    }
    s.ChartDataLoaded = true;
    s.RescaleNeeded = true;
    ctl->Refresh();
    return ctl;
}

// Bytes the sample store holds per sample: both arrays and their facts.
double bytesPerSample(const ChartState& s)
{
    double bytes = 0, samples = 0;
    for (const ProfileSamples& d : s.m_ChartData) {
        // Counts capacity and not size, so spare room in the arrays shows up too. Two doubles make
        // 16 bytes per sample the least possible; what lies above is spare room and facts.
        bytes += double((d.X.capacity() + d.Y.capacity()) * sizeof(double) + d.XFacts.bytes() + d.YFacts.bytes());
        samples += double(d.X.size());
    }
    // A store without samples gives 0 instead of a division by zero.
    return samples > 0 ? bytes / samples : 0;
}

void Lines_ManyRefresh(benchmark::State& state)
{
    auto ctl = makeManyChart();
    for (auto _ : state)
        ctl->Refresh();
}

// The same points drawn with one bare polyline per profile, mapped as the chart
// maps them.
double manyBaseline(ChartState& s)
{
    // Used without the x correction of the single-line baseline, because these charts hold their
    // series whole.
    Frame f = frameOf(s);
    std::vector<std::vector<QPointF>> pts(kManyProfiles);
    for (int p = 0; p < kManyProfiles; ++p) {
        const Series& d = manySeries(p);
        pts[std::size_t(p)].resize(d.x.size());
        for (std::size_t i = 0; i < d.x.size(); ++i) {
            double px = 0, py = 0;
            mapValue(f.xm, d.x[i], px);
            mapValue(f.ym, d.y[i], py);
            pts[std::size_t(p)][i] = QPointF(px, py);
        }
    }
    QImage img(1800, 1000, QImage::Format_RGB32);
    return secondsPerRun([&] {
        img.fill(Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setClipRect(f.box.rect());
        p.setPen(QPen(Qt::black, 1));
        for (const auto& v : pts)
            p.drawPolyline(v.data(), int(v.size()));
    });
}

// Strip-chart appends: 8 profiles of 5,000 noise samples each; every cycle appends
// 25 rows to each profile through the trend method and refreshes the chart.
constexpr int kTrendProfiles = 8, kTrendWindow = 5000, kTrendRows = 25;

// Fills the profiles one after another from seed 3. trendBaseline draws from the same seed in the
// same order and so gets the same y values; a change to either loop would make the two draw
// different noise.
std::unique_ptr<Orvane4Ctl> makeTrendChart()
{
    auto ctl = std::make_unique<Orvane4Ctl>();
    ChartState& s = Orvane4Ctl::Internal::state(*ctl);
    ctl->resize(1800, 1000);
    ctl->setNumProfiles(kTrendProfiles);
    ctl->Trend()->setEnable(true);
    std::mt19937_64 rng(3);
    std::uniform_real_distribution<double> u(-1, 1);
    for (int p = 0; p < kTrendProfiles; ++p) {
        thinLine(*ctl, p, kTrendWindow);
        auto& d = s.m_ChartData[std::size_t(p)];
        d.X.resize(kTrendWindow);
        d.Y.resize(kTrendWindow);
        for (int i = 0; i < kTrendWindow; ++i) {
            d.X[std::size_t(i)] = i;
            d.Y[std::size_t(i)] = u(rng);
        }
        MarkSamplesChanged(s, d);
    }
    s.ChartDataLoaded = true;
    s.RescaleNeeded = true;
    ctl->Refresh();
    return ctl;
}

// One cycle: 25 new rows for every profile, then a refresh.
struct TrendFeed {
    // One buffer is used again in each cycle. It holds 25 rows of 8 pairs of x and y, 400 values,
    // and cycle overwrites them all.
    std::vector<double> rows = std::vector<double>(std::size_t(kTrendRows * 2 * kTrendProfiles));
    std::mt19937_64 rng{5};
    std::uniform_real_distribution<double> u{-1, 1};
    // The chart starts with x from 0 to 4,999, so the first new row gets 5,000. The value carries
    // on from cycle to cycle, which ties a feed to one chart: a new chart needs a new feed.
    double nextX = kTrendWindow;
    void cycle(Orvane4Ctl& ctl)
    {
        for (int r = 0; r < kTrendRows; ++r) {
            for (int p = 0; p < kTrendProfiles; ++p) {
                // A row holds the pairs of all profiles side by side, 16 values in all, which is
                // the row length passed to AddData. Row 1 of profile 2 has its x at (1 * 8 + 2) *
                // 2 = 20 and its y at 21. All profiles share the x of a row.
                rows[std::size_t((r * kTrendProfiles + p) * 2)] = nextX;
                rows[std::size_t((r * kTrendProfiles + p) * 2 + 1)] = u(rng);
            }
            nextX += 1;
        }
        ctl.Trend()->AddData(kTrendRows, rows, 2 * kTrendProfiles);
        ctl.Refresh();
    }
};

// The 40,000 points of the trend chart drawn once with a bare polyline per profile.
double trendBaseline()
{
    // The points are placed by a fixed formula and not by a chart's frame: a step of 0.34 pixels
    // spreads 5,000 samples over the 1,700 columns from 20 on.
    std::mt19937_64 rng(3);
    std::uniform_real_distribution<double> u(-1, 1);
    std::vector<std::vector<QPointF>> pts(kTrendProfiles);
    for (auto& v : pts)
        for (int i = 0; i < kTrendWindow; ++i)
            v.emplace_back(20 + i * 1700.0 / kTrendWindow, 500 + 450 * u(rng));
    QImage img(1800, 1000, QImage::Format_RGB32);
    return secondsPerRun([&] {
        img.fill(Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setClipRect(QRect(20, 20, 1700, 900));
        p.setPen(QPen(Qt::black, 1));
        for (const auto& v : pts)
            p.drawPolyline(v.data(), int(v.size()));
    });
}

void Trend_AppendRefresh(benchmark::State& state)
{
    auto ctl = makeTrendChart();
    TrendFeed feed;
    for (auto _ : state)
        feed.cycle(*ctl);
}

void registerAll()
{
    for (int n : {10000, 100000, 1000000, 10000000})
        for (int noise : {0, 1}) {
            // A profile holds at most 1,000,000 samples, so with 10,000,000 a Refresh would draw
            // only a tenth of the data. That size gets the line pass and the baseline only.
            if (n <= 1000000)
                benchmark::RegisterBenchmark("Lines_Refresh", Lines_Refresh)->Args({n, noise})->ArgNames({"n", "noise"})->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark("Lines_PassOnly", Lines_PassOnly)->Args({n, noise})->ArgNames({"n", "noise"})->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark("Lines_QPainterBaseline", Lines_QPainterBaseline)
                ->Args({n, noise})
                ->ArgNames({"n", "noise"})
                ->Unit(benchmark::kMillisecond);
        }
    for (int style = 1; style <= 4; ++style)
        benchmark::RegisterBenchmark("Markers_Pass", Markers_Pass)->Arg(style)->ArgName("style")->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Markers_ImageBaseline", Markers_ImageBaseline)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Trend_AppendRefresh", Trend_AppendRefresh)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Lines_ManyRefresh", Lines_ManyRefresh)->Unit(benchmark::kMillisecond);
}

// The ratios, measured once more outside the framework so that they are printed together.
void printRatios()
{
    // Each block below builds its own chart and frees it at its end, so the large sample stores do
    // not pile up.
    std::printf("\nRatios to the baselines (lower is better):\n");
    {
        auto ctl = makeTrendChart();
        TrendFeed feed;
        const double cycle = secondsPerRun([&] { feed.cycle(*ctl); });
        const double base = trendBaseline();
        std::printf("  trend 8 x 5,000 noise, +25 rows each: %7.3f ms per cycle  QPainter 40,000 points %7.3f ms  ratio %.3f"
                    "  (goal <= 0.5: %s)\n",
                    cycle * 1e3, base * 1e3, cycle / base, cycle / base <= 0.5 ? "met" : "missed");
    }
    // What bounds the goals: the fixed part of a Refresh (a chart of two samples), and
    // the memory floor of one pass over the samples (x and y of 1,000,000 read once).
    double fixedPart = 0;
    {
        auto ctl = makeChart(series(false, 2));
        // Two samples cost next to nothing to draw, so this time stands for the rest of a Refresh.
        // It is subtracted from the later results to show what the samples add.
        fixedPart = secondsPerRun([&] { ctl->Refresh(); });
        const Series& d = series(false, 1000000);
        double sink = 0;
        const double floor = secondsPerRun([&] {
            double a = 0, b = 0;
            for (std::size_t i = 0; i < d.x.size(); ++i) {
                a += d.x[i];
                b += d.y[i];
            }
            // The sums are collected and handed to DoNotOptimize after the timing; without a use
            // of the result the compiler could drop the reading loop.
            sink += a + b;
        });
        benchmark::DoNotOptimize(sink);
        std::printf("  fixed part of a Refresh (2 samples): %.3f ms; reading x and y of 1,000,000 samples: %.3f ms\n",
                    fixedPart * 1e3, floor * 1e3);
    }
    const struct {
        int n;
        bool noise;
        double goal;
    } goals[] = {{10000, false, 0.6},   {10000, true, 0},      {100000, false, 0.09}, {100000, true, 0.03},
                 {1000000, false, 0.015}, {1000000, true, 0.005}, {10000000, false, 0},  {10000000, true, 0}};
    for (const auto& g : goals) {
        const Series& d = series(g.noise, g.n);
        auto ctl = makeChart(d);
        ChartState& s = Orvane4Ctl::Internal::state(*ctl);
        // Decides what is compared with the baseline: the whole Refresh where the chart can hold
        // the series, the line pass alone beyond that.
        const bool whole = g.n <= 1000000;
        const double refresh = whole ? secondsPerRun([&] { ctl->Refresh(); }) : 0;
        const double pass = secondsPerRun([&] { drawLinePass(s, d); });
        Frame f = frameOf(s);
        f.xm.k = (f.box.R - f.box.L) / (d.x.back() - d.x.front());
        f.xm.tmin = d.x.front();
        std::vector<QPointF> pts(d.x.size());
        for (std::size_t i = 0; i < pts.size(); ++i) {
            double px = 0, py = 0;
            mapValue(f.xm, d.x[i], px);
            mapValue(f.ym, d.y[i], py);
            pts[i] = QPointF(px, py);
        }
        QImage img(1800, 1000, QImage::Format_RGB32);
        const double base = secondsPerRun([&] {
            img.fill(Qt::white);
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setClipRect(f.box.rect());
            p.setPen(QPen(Qt::black, 1));
            p.drawPolyline(pts.data(), int(pts.size()));
        });
        const double measured = whole ? refresh : pass;
        std::printf("  lines %-6s N=%-9d %s %9.3f ms (line pass %8.3f ms)  QPainter %9.3f ms  ratio %.4f",
                    g.noise ? "noise" : "smooth", g.n, whole ? "Refresh" : "pass   ", measured * 1e3, pass * 1e3, base * 1e3,
                    measured / base);
        // A goal of 0 means that none is set, so only the ratio is printed. With a goal of 0.015,
        // a baseline of 100 ms allows the chart 1.5 ms.
        if (g.goal > 0)
            std::printf("  (goal <= %.3f: %s)", g.goal, measured / base <= g.goal ? "met" : "missed");
        if (whole)
            std::printf("  beyond the fixed part %.3f ms", (refresh - fixedPart) * 1e3);
        if (g.n == 1000000 && !g.noise)
            std::printf("  %.3f bytes per sample", bytesPerSample(s));
        std::printf("\n");
    }
    {
        auto ctl = makeManyChart();
        ChartState& s = Orvane4Ctl::Internal::state(*ctl);
        // Nothing changes between these runs, so this is the plain redraw; the next measurement
        // adds the work that follows a change of the samples.
        const double refresh = secondsPerRun([&] { ctl->Refresh(); });
        // A Refresh after every sample changed: the facts are found again.
        const double changed = secondsPerRun([&] {
            for (ProfileSamples& d : s.m_ChartData)
                MarkSamplesChanged(s, d);
            s.RescaleNeeded = true;
            ctl->Refresh();
        });
        // The facts pass alone: one thread against the worker pool.
        const double serial = secondsPerRun([&] {
            for (ProfileSamples& d : s.m_ChartData) {
                // The generation goes up once per profile and run, and the y facts below take the
                // same number, so the facts of both arrays belong to one state of the samples. The
                // x call has to stay first.
                ComputeFacts(d.XFacts, d.X.data(), d.X.size(), ArrayFacts::kXShift, ++d.Generation);
                ComputeFacts(d.YFacts, d.Y.data(), d.Y.size(), ArrayFacts::kYShift, d.Generation);
            }
        });
        std::vector<FactsRequest> requests;
        // The requests point at the elements of m_ChartData, so the store must not be resized
        // while they are in use.
        for (ProfileSamples& d : s.m_ChartData)
            requests.push_back({&d, d.X.size(), d.Y.size()});
        const double pooled = secondsPerRun([&] {
            // Marking is part of each run, so that the facts are out of date again when
            // RefreshFacts is called. Its small cost is included in the pooled time.
            for (ProfileSamples& d : s.m_ChartData)
                MarkSamplesChanged(s, d);
            RefreshFacts(requests);
        });
        std::printf("  facts of %d x %d samples: one thread %.3f ms, worker pool of %d %.3f ms\n", kManyProfiles, kManySamples,
                    serial * 1e3, WorkerPool::instance().width(), pooled * 1e3);
        const double base = manyBaseline(s);
        std::printf("  lines smooth %d x %d Refresh %9.3f ms (after a change of every sample %8.3f ms)  QPainter %9.3f ms"
                    "  ratio %.4f  (goal <= 0.010: %s)  beyond the fixed part %.3f ms  %.3f bytes per sample\n",
                    kManyProfiles, kManySamples, refresh * 1e3, changed * 1e3, base * 1e3, refresh / base,
                    refresh / base <= 0.01 ? "met" : "missed", (refresh - fixedPart) * 1e3, bytesPerSample(s));
    }
    // Markers: the marker pass against stamping pre-drawn images, 10,000 each.
    const char* names[] = {"circle", "square", "diamond", "triangle"};
    for (int style = 1; style <= 4; ++style) {
        const Series& d = series(false, 10000);
        auto ctl = makeChart(d);
        ChartState& s = Orvane4Ctl::Internal::state(*ctl);
        const Frame f = frameOf(s);
        platform::PictureBox& pic = *s.GraphPicture[0];
        pic.setScaleMode(platform::PictureBox::Pixels);
        pic.setDrawWidth(1);
        pic.setFillStyle(platform::PictureBox::FillSolid);
        pic.setFillColor(0x00FF00);
        pic.setForeColor(0xFF0000);
        MarkerJob job;
        job.x = d.x.data();
        job.y = d.y.data();
        job.count = std::int64_t(d.x.size());
        job.xmap = f.xm;
        job.ymap = f.ym;
        job.box = f.box;
        job.minX = s.MinX[0];
        job.maxX = s.MaxX[0];
        job.minY = s.MinY[0];
        job.maxY = s.MaxY[0];
        job.style = style;
        job.size = 4;
        // Cleared and drawn once before the timing, so the count below covers a single pass over
        // an empty picture.
        pic.Cls();
        DrawProfileMarkers(s, pic, job);
        const QImage drawn = pic.image();
        long marked = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                marked += (drawn.pixel(x, y) & 0xFFFFFF) == 0x00FF00;
        const double markers = secondsPerRun([&] { DrawProfileMarkers(s, pic, job); });
        QImage marker(11, 11, QImage::Format_ARGB32_Premultiplied);
        marker.fill(Qt::transparent);
        {
            QPainter p(&marker);
            p.setPen(Qt::blue);
            p.setBrush(Qt::green);
            p.drawEllipse(1, 1, 8, 8);
        }
        std::vector<QPoint> at(d.x.size());
        for (std::size_t i = 0; i < at.size(); ++i) {
            double px = 0, py = 0;
            mapValue(f.xm, d.x[i], px);
            mapValue(f.ym, d.y[i], py);
            at[i] = QPoint(int(std::lround(px)) - 5, int(std::lround(py)) - 5);
        }
        QImage img(1800, 1000, QImage::Format_RGB32);
        img.fill(Qt::white);
        const double base = secondsPerRun([&] {
            QPainter p(&img);
            p.setClipRect(f.box.rect());
            for (const QPoint& q : at)
                p.drawImage(q, marker);
        });
        std::printf("  markers %-8s 10,000: pass %7.3f ms  images %7.3f ms  ratio %.3f  (goal <= 2: %s; %ld fill pixels)\n", names[style - 1],
                    markers * 1e3, base * 1e3, markers / base, markers / base <= 2 ? "met" : "missed", marked);
    }
}

// BENCH_PER_LINE=1 draws thin solid lines one by one instead of in batches, for these
// benchmarks only.
BENCH_HOOKS({.registration = registerAll,
             .before =
                 [] {
                     // Set before the benchmarks run and still in force while the ratios are
                     // printed, so both measure the same drawing mode.
                     if (std::getenv("BENCH_PER_LINE"))
                         platform::raster::setBatchesSolidLines(false);
                 },
             .after =
                 [] {
                     if (!std::getenv("BENCH_NO_RATIOS"))
                         printRatios();
                     // Comes after printRatios on purpose: set earlier, it would undo
                     // BENCH_PER_LINE for the ratios. It leaves batching on for whatever runs next
                     // in the process.
                     platform::raster::setBatchesSolidLines(true);
                 }});

} // namespace bench_profiles
