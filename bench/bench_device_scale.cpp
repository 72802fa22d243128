// A shown Refresh (Refresh, then the control grabbed as the screen shows it) on a
// screen of device pixel ratio 1 and on one of ratio 2, and the ratio of the two
// (goal: at most 2). The screen's ratio comes from QT_SCALE_FACTOR, which has to be
// set before the application exists, so each figure is measured in a child run of
// this program; the parent's own benchmark is the shown Refresh on its screen. Each
// child also prints the bytes the chart's surfaces hold in their layers, which grow
// with the screen's pixels (ratio squared) and nothing else.

#include "BenchMain.h"
#include "Orvane4_4.h"
#include "platform/PictureBox.h"

#include <QApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Orvane4_4;

namespace bench_device_scale {

// 900 x 600 with a title, the legend and three profiles of 2,000 smooth samples.
std::unique_ptr<Orvane4Ctl> makeChart()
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
    ctl->Refresh();
    return ctl;
}

void shownRefresh(Orvane4Ctl& ctl)
{
    ctl.Refresh();
    const QImage shown = ctl.grab().toImage();
    benchmark::DoNotOptimize(shown.constBits());
}

void BM_ShownRefresh(benchmark::State& state)
{
    const auto ctl = makeChart();
    for (auto _ : state)
        shownRefresh(*ctl);
}
BENCHMARK(BM_ShownRefresh)->Unit(benchmark::kMillisecond);

// In a child: the best time of a shown Refresh and the bytes of the layers.
int childRun(int argc, char** argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QApplication app(argc, argv);
    ScratchFolder scratch;
    const auto ctl = makeChart();
    shownRefresh(*ctl);
    const int runs = 10;
    const double seconds = BestSeconds(
                               [&] {
                                   for (int i = 0; i < runs; ++i)
                                       shownRefresh(*ctl);
                               },
                               5)
                           / runs;
    double bytes = 0;
    for (const platform::PictureBox* pic : ctl->findChildren<platform::PictureBox*>()) {
        const QSize c = pic->layerInfo().capacity;
        bytes += 4.0 * c.width() * c.height() * pic->devicePixelRatioF() * pic->devicePixelRatioF();
    }
    std::printf("%.9f %.0f\n", seconds, bytes);
    return 0;
}

struct Figures {
    double seconds = 0;
    double bytes = 0;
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
    std::sscanf(child.readAllStandardOutput().constData(), "%lf %lf", &f.seconds, &f.bytes);
    return f;
}

// Children of either ratio in turn, the best of each kept, so that other work on the
// machine weighs on both alike.
void summary()
{
    Figures one, two;
    const auto best = [](Figures& kept, const Figures& run) {
        if (run.seconds > 0 && (kept.seconds == 0 || run.seconds < kept.seconds))
            kept = run;
    };
    for (int round = 0; round < 3; ++round) {
        best(one, measureAt("1"));
        best(two, measureAt("2"));
    }
    std::printf("Shown Refresh of a 900 x 600 chart: %.3f ms at screen ratio 1, %.3f ms at ratio 2\n",
                one.seconds * 1e3, two.seconds * 1e3);
    std::printf("  ratio 2 / ratio 1: %.2f (goal: at most 2)\n", one.seconds > 0 ? two.seconds / one.seconds : 0.0);
    std::printf("  layer bytes: %.1f MB at ratio 1, %.1f MB at ratio 2 (%.2f times; the screen's pixels: 4 times)\n",
                one.bytes / 1e6, two.bytes / 1e6, one.bytes > 0 ? two.bytes / one.bytes : 0.0);
}

} // namespace bench_device_scale

BENCH_HOOKS({.after = bench_device_scale::summary, .child = bench_device_scale::childRun});
