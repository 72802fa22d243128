// Peak memory of a 640 x 480 control with large text, at screen scales 1, 1.5 and 2:
// a title of 20 and one of 5,000 characters, both in a 2160-point font, and the
// title with the scales' captions and labels in that font too. The control is shown,
// refreshed, painted and captured (Image). The surfaces keep only what can be shown
// or copied back, so the peak should follow the control's own device pixels, not the
// text's size.
//
// Each case runs in a child process of this program (the screen's scale comes from
// QT_SCALE_FACTOR, which has to be set before the application exists, and a fresh
// process has a peak of its own). The child reports its peak resident memory
// (VmHWM), the memory it had before the control was made, and the time of the first
// Refresh with the paint and the capture; the benchmark's time is that, the memory
// figures are the counters peak_MB and base_MB.

#include "BenchMain.h"

#include "Orvane4_4.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace bench_text_memory {

BENCH_FILE();

using namespace Orvane4_4;

struct TextCase {
    const char* name;
    int characters; // of the title, in a 2160-point font
    bool scaleFonts; // the scales' labels and captions in a 2160-point font too
};

constexpr TextCase kTexts[] = {{"title_20ch", 20, false}, {"title_5000ch", 5000, false}, {"all_2160pt", 20, true}};
constexpr const char* kScales[] = {"1", "1.5", "2"};

// A figure of this process's memory in kB (Linux): "VmRSS:" now, "VmHWM:" at its
// peak. The peak is that of the process's own memory since it started, which
// getrusage's ru_maxrss is not: that one carries the parent's over the exec.
long statusKb(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == field) {
            status >> value;
            return value;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

QString titleOf(const TextCase& c)
{
    return QStringLiteral("Wg|_j").repeated(c.characters / 5);
}

// In a child: the chart of the case named by ORVANE_TEXT_CASE, shown, refreshed,
// painted and captured. Prints the seconds that took, the peak and the base in kB.
int childRun(int argc, char** argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QApplication app(argc, argv);
    ScratchFolder scratch;
    const TextCase& c = kTexts[std::atoi(qgetenv("ORVANE_TEXT_CASE").constData())];
    const long base = statusKb("VmRSS:");
    auto ctl = std::make_unique<Orvane4Ctl>();
    ctl->resize(640, 480);
    ctl->setTitle(titleOf(c));
    ctl->TitleFont()->setSize(2160);
    if (c.scaleFonts)
        for (const std::shared_ptr<ScaleClass>& scale : {ctl->XScale(1), ctl->YScale(1)}) {
            scale->setLabel(titleOf(c));
            scale->LabelFont()->setSize(2160);
            scale->TicksFont()->setSize(2160);
        }
    ctl->show();
    const auto start = std::chrono::steady_clock::now();
    ctl->Refresh();
    ctl->repaint();
    QCoreApplication::processEvents();
    const QImage image = ctl->Image();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.9f %ld %ld %d\n", seconds, statusKb("VmHWM:"), base, image.isNull() ? 0 : 1);
    return 0;
}

void BM_LargeTextPeakMemory(benchmark::State& state)
{
    const int text = int(state.range(0));
    const char* scale = kScales[state.range(1)];
    double seconds = 0;
    long peakKb = 0;
    long baseKb = 0;
    int imaged = 0;
    for (auto _ : state) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale));
        env.insert(QStringLiteral("ORVANE_BENCH_CHILD"), QStringLiteral("text_memory"));
        env.insert(QStringLiteral("ORVANE_TEXT_CASE"), QString::number(text));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        if (!child.waitForFinished(300000) || child.exitCode() != 0
            || std::sscanf(child.readAllStandardOutput().constData(), "%lf %ld %ld %d", &seconds, &peakKb, &baseKb,
                           &imaged)
                   != 4) {
            state.SkipWithError("the child run failed");
            return;
        }
        state.SetIterationTime(seconds);
    }
    if (!imaged)
        state.SkipWithError("the capture is empty");
    state.counters["peak_MB"] = double(peakKb) / 1024;
    state.counters["base_MB"] = double(baseKb) / 1024;
    state.SetLabel(std::string(kTexts[text].name) + " at scale " + scale);
}
BENCHMARK(BM_LargeTextPeakMemory)
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2}})
    ->ArgNames({"text", "scale"})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCH_HOOKS({.child = bench_text_memory::childRun});

} // namespace bench_text_memory
