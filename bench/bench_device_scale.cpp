// A shown Refresh on a screen of device pixel ratio 1 and on one of ratio 2, and the
// ratio of the two (goal: at most 2). Shown as a screen shows it: Refresh, then the
// paints it asked for delivered, the surfaces painting their dirty parts into the
// window's backing store, which is flushed (the pending update requests processed, as
// the event loop would). A second figure is the older measure, Refresh then the
// control grabbed (QWidget::grab: a fresh pixmap of the window's device size, filled
// and every child rendered into it), which no screen does. The screen's ratio comes
// from QT_SCALE_FACTOR, which has to be set before the application exists, so each
// figure is measured in a child run of this program; the parent's own benchmarks are
// the two on its screen. Each child also prints the paints the surfaces got per
// Refresh (every one of them, each time: the figure is no paint skipped) and the bytes
// the chart's surfaces hold in their layers, which grow with the screen's pixels (ratio
// squared) and nothing else. The data and the scales stay the same from one Refresh to
// the next, as in a chart redrawn on a timer: the plot is drawn anew each time, while
// the scale pictures and the strips composed from them are shown as they stand.

#include "BenchMain.h"
#include "Orvane4_4.h"
#include "platform/draw/PictureBox.h"

#include <QApplication>
#include <QEvent>
#include <QProcess>
#include <QProcessEnvironment>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace bench_device_scale {

BENCH_FILE();

using namespace Orvane4_4;

// 900 x 600 with a title, the legend and three profiles of 2,000 smooth samples,
// shown; `exposed`: with the platform's events processed, so that the window is
// exposed and paints reach it (without, shown but never painted, as the grab
// figure has always been measured).
std::unique_ptr<Orvane4Ctl> makeChart(bool exposed)
{
    auto ctl = std::make_unique<Orvane4Ctl>();
    ctl->resize(900, 600);
    ctl->setTitle(QStringLiteral("Device scale"));
    ctl->Legend()->setVisible(true);
    const int profiles = 3, samples = 2000;
    ctl->setNumProfiles(profiles);
    std::vector<double> v;
    for (int k = 0; k < samples; ++k)
        for (int p = 0; p < profiles; ++p) {
            v.push_back(k);
            v.push_back(std::sin(6.0 * M_PI * k / samples + p));
        }
    for (short p = 1; p <= profiles; ++p)
        ctl->Profile(p)->setNumSamples(samples);
    ctl->setChartData(v.data(), samples, 2 * profiles);
    ctl->show();
    if (exposed) {
        for (int i = 0; i < 100 && !(ctl->windowHandle() && ctl->windowHandle()->isExposed()); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    ctl->Refresh();
    if (exposed)
        QCoreApplication::processEvents();
    return ctl;
}

// Refresh, then what the event loop does next on a screen: the update requests it
// posted are processed, each painting its window's dirty region into the backing
// store and flushing it.
void shownRefresh(Orvane4Ctl& ctl)
{
    ctl.Refresh();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

// Refresh, then the control grabbed.
void grabbedRefresh(Orvane4Ctl& ctl)
{
    ctl.Refresh();
    const QImage shown = ctl.grab().toImage();
    benchmark::DoNotOptimize(shown.constBits());
}

void BM_ShownRefresh(benchmark::State& state)
{
    const auto ctl = makeChart(true);
    for (auto _ : state)
        shownRefresh(*ctl);
}
BENCHMARK(BM_ShownRefresh)->Unit(benchmark::kMillisecond);

void BM_ShownRefreshGrabbed(benchmark::State& state)
{
    const auto ctl = makeChart(false);
    for (auto _ : state)
        grabbedRefresh(*ctl);
}
BENCHMARK(BM_ShownRefreshGrabbed)->Unit(benchmark::kMillisecond);

// Counts the paint events of the chart's surfaces.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(Orvane4Ctl& ctl)
    {
        for (platform::PictureBox* pic : ctl.findChildren<platform::PictureBox*>())
            pic->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    long paints = 0;
};

// The shortest time of one call of `refresh`, over 5 runs of 10.
template <class F>
double bestOfRuns(F&& refresh)
{
    const int runs = 10;
    return BestSeconds(
               [&] {
                   for (int i = 0; i < runs; ++i)
                       refresh();
               },
               5)
           / runs;
}

// In a child: the best time of a shown Refresh and the bytes of the layers.
int childRun(int argc, char** argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QApplication app(argc, argv);
    ScratchFolder scratch;
    // The grab first, on a window never exposed (before any event is processed).
    double grabSeconds = 0;
    {
        const auto grabbed = makeChart(false);
        grabbedRefresh(*grabbed);
        grabSeconds = bestOfRuns([&] { grabbedRefresh(*grabbed); });
    }
    const auto ctl = makeChart(true);
    shownRefresh(*ctl);
    // The surfaces shown (and so painted) after one Refresh, and the paints they get
    // per shown Refresh: equal when every one is painted each time.
    int shown = 0;
    for (const platform::PictureBox* pic : ctl->findChildren<platform::PictureBox*>())
        shown += pic->isVisible() ? 1 : 0;
    PaintCounter counter(*ctl);
    const int counted = 20;
    for (int i = 0; i < counted; ++i)
        shownRefresh(*ctl);
    const double paints = double(counter.paints) / counted;
    const double seconds = bestOfRuns([&] { shownRefresh(*ctl); });
    double bytes = 0;
    for (const platform::PictureBox* pic : ctl->findChildren<platform::PictureBox*>()) {
        const QSize c = pic->layerInfo().capacity;
        bytes += 4.0 * c.width() * c.height() * pic->devicePixelRatioF() * pic->devicePixelRatioF();
    }
    std::printf("%.9f %.9f %.0f %.2f %d\n", seconds, grabSeconds, bytes, paints, shown);
    return 0;
}

struct Figures {
    double seconds = 0;
    double grabSeconds = 0;
    double bytes = 0;
    double paints = 0;
    int shown = 0;
};

Figures measureAt(const char* scaleFactor)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scaleFactor));
    env.insert(QStringLiteral("ORVANE_BENCH_CHILD"), QStringLiteral("device_scale"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    Figures f;
    if (!child.waitForFinished(300000) || child.exitCode() != 0)
        return f;
    std::sscanf(child.readAllStandardOutput().constData(), "%lf %lf %lf %lf %d", &f.seconds, &f.grabSeconds, &f.bytes,
                &f.paints, &f.shown);
    return f;
}

// Children of either ratio in turn, the best of each kept, so that other work on the
// machine weighs on both alike.
void summary()
{
    Figures one, two;
    const auto best = [](Figures& kept, const Figures& run) {
        if (run.seconds <= 0)
            return;
        if (kept.seconds == 0 || run.seconds < kept.seconds) {
            const double grab = kept.grabSeconds;
            kept = run;
            kept.grabSeconds = grab;
        }
        if (kept.grabSeconds == 0 || run.grabSeconds < kept.grabSeconds)
            kept.grabSeconds = run.grabSeconds;
    };
    for (int round = 0; round < 3; ++round) {
        best(one, measureAt("1"));
        best(two, measureAt("2"));
    }
    const auto ratio = [](double a, double b) { return a > 0 ? b / a : 0.0; };
    std::printf("Shown Refresh of a 900 x 600 chart (Refresh, then the paints into the backing store and its flush):\n");
    std::printf("  %.3f ms at screen ratio 1, %.3f ms at ratio 2; ratio 2 / ratio 1: %.2f (goal: at most 2)\n",
                one.seconds * 1e3, two.seconds * 1e3, ratio(one.seconds, two.seconds));
    std::printf("  surfaces painted per Refresh: %.2f of %d shown at ratio 1, %.2f of %d at ratio 2\n", one.paints,
                one.shown, two.paints, two.shown);
    std::printf("Refresh, then the control grabbed, its window never exposed (the earlier measure: a fresh window-sized pixmap each time):\n");
    std::printf("  %.3f ms at screen ratio 1, %.3f ms at ratio 2; ratio 2 / ratio 1: %.2f\n", one.grabSeconds * 1e3,
                two.grabSeconds * 1e3, ratio(one.grabSeconds, two.grabSeconds));
    std::printf("  layer bytes: %.1f MB at ratio 1, %.1f MB at ratio 2 (%.2f times; the screen's pixels: 4 times)\n",
                one.bytes / 1e6, two.bytes / 1e6, one.bytes > 0 ? two.bytes / one.bytes : 0.0);
}

BENCH_HOOKS({.after = bench_device_scale::summary, .child = bench_device_scale::childRun});

} // namespace bench_device_scale
