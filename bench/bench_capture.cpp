// Cost of the chart as a picture on a control of 1800 x 1000 px with one profile of
// 100 or 1,000,000 samples, crosshairs off and on, each against a baseline timed
// in the same iterations:
//   capture    Image() (a fresh capture)       vs Refresh + QWidget::grab() of the control
//   bitmap     SaveChartImageToBitmap          vs capture + QImage::save of the grabbed image as BMP
//   metafile   SaveChartImageToMetafile        vs capture + fwrite of a 24-bit DIB of the same size
//   print      PrintChart to a PDF file        vs capture + drawImage of the grabbed image on a QPdfWriter page
// Goals: capture <= 1.25, bitmap <= 1.1, metafile <= 1.2, print <= 1.2.
// CAP_ITER sets the iterations per case (10 by default).

#include "BenchMain.h"
#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/OrvaneCtlInternal.h"
#include "platform/MessageBox.h"
#include "platform/Printer.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace bench_capture {

BENCH_FILE();

using namespace Orvane4_4;

const int kIterations = qEnvironmentVariableIntValue("CAP_ITER") > 0 ? qEnvironmentVariableIntValue("CAP_ITER") : 10;

enum Op { Capture, Bitmap, Metafile, Print };
const char* const kOpNames[] = {"capture", "bitmap", "metafile", "print"};
const double kGoals[] = {1.25, 1.1, 1.2, 1.2};

struct Row {
    Op op;
    int samples;
    bool crosshairs;
    double ms, baseMs;
};
std::vector<Row> g_rows;

double seconds(const std::function<void()>& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

std::unique_ptr<Orvane4Ctl> makeChart(int samples, bool crosshairs)
{
    auto ctl = std::make_unique<Orvane4Ctl>();
    ctl->resize(1800, 1000);
    std::vector<double> v(std::size_t(samples) * 2);
    std::uint32_t noise = 12345;
    for (int k = 0; k < samples; ++k) {
        noise = noise * 1664525u + 1013904223u;
        v[std::size_t(k) * 2] = k;
        v[std::size_t(k) * 2 + 1] = std::sin(k * 2e-4 * 1e6 / samples) + ((noise >> 8) / double(1 << 24) - 0.5) * 0.1;
    }
    ctl->Profile(1)->setNumSamples(samples);
    ctl->Profile(1)->setMarkerOption(loNone);
    ctl->setChartData(v.data(), samples, 2);
    ctl->PrintSettings()->setShowDialog(false);
    ctl->Refresh();
    ctl->Refresh(); // the first one sizes every layer
    if (crosshairs) {
        ctl->SetCrosshairs(true);
        ctl->SetCrosshairsPosition(samples / 3.0, 0.2, 1, 1);
    }
    return ctl;
}

void writeDib(const QString& path, const QByteArray& dib)
{
    std::FILE* f = std::fopen(path.toLocal8Bit().constData(), "wb");
    if (!f)
        return;
    std::fwrite(dib.constData(), 1, std::size_t(dib.size()), f);
    std::fclose(f);
}

void drawOnPdfPage(const QString& path, const QImage& image)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setResolution(1200);
    QPainter p(&writer);
    p.drawImage(QRectF(900, 900, 8400, 8400.0 * image.height() / image.width()), image);
}

void Picture(benchmark::State& state)
{
    const Op op = Op(state.range(0));
    const int samples = int(state.range(1));
    const bool crosshairs = state.range(2) != 0;
    platform::RecordingMessageSink boxes;
    QTemporaryDir dir;
    const QString bmp = dir.filePath("chart.bmp"), emf = dir.filePath("chart.emf"), pdf = dir.filePath("chart.pdf");
    const QString baseFile = dir.filePath("base.out");
    platform::ScopedPrinterSetup toPdf([&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        p.setPageSize(QPageSize(QPageSize::Letter));
    });
    auto ctl = makeChart(samples, crosshairs);
    const QImage grabbed = ctl->grab().toImage();
    const QByteArray dib(qsizetype((grabbed.width() * 3 + 3) / 4 * 4) * grabbed.height(), '\x7f');

    double total = 0, baseTotal = 0;
    int n = 0;
    for (auto _ : state) {
        double base = 0;
        if (op == Capture) {
            base = seconds([&] {
                ctl->Refresh();
                benchmark::DoNotOptimize(ctl->grab());
            });
        } else {
            base = seconds([&] { benchmark::DoNotOptimize(ctl->Image()); });
            base += seconds([&] {
                switch (op) {
                case Bitmap:
                    grabbed.save(baseFile, "BMP");
                    break;
                case Metafile:
                    writeDib(baseFile, dib);
                    break;
                default:
                    drawOnPdfPage(baseFile, grabbed);
                    break;
                }
            });
        }
        const double t = seconds([&] {
            switch (op) {
            case Capture:
                benchmark::DoNotOptimize(ctl->Image());
                break;
            case Bitmap:
                ctl->SaveChartImageToBitmap(bmp);
                break;
            case Metafile:
                ctl->SaveChartImageToMetafile(emf);
                break;
            case Print:
                ctl->PrintChart();
                break;
            }
        });
        state.SetIterationTime(t);
        total += t;
        baseTotal += base;
        ++n;
    }
    if (!boxes.calls().isEmpty())
        state.SkipWithError(boxes.texts().join('|').toStdString().c_str());
    state.counters["ms"] = total / n * 1e3;
    state.counters["ms_base"] = baseTotal / n * 1e3;
    state.counters["ratio"] = total / baseTotal;
    g_rows.push_back({op, samples, crosshairs, total / n * 1e3, baseTotal / n * 1e3});
}

void cases(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"op", "samples", "crosshairs"});
    for (int op : {Capture, Bitmap, Metafile, Print})
        for (int samples : {100, 1000000})
            for (int cross : {0, 1})
                b->Args({op, samples, cross});
}
BENCHMARK(Picture)->Apply(cases)->UseManualTime()->Iterations(kIterations)->Unit(benchmark::kMillisecond);

BENCH_HOOKS({.after = [] {
    std::printf("\n%-9s %9s %6s %10s %10s %7s %6s\n", "op", "samples", "cross", "ms", "base ms", "ratio", "goal");
    for (const Row& r : g_rows) {
        const double ratio = r.ms / r.baseMs;
        std::printf("%-9s %9d %6s %10.2f %10.2f %7.3f %6.2f %s\n", kOpNames[r.op], r.samples, r.crosshairs ? "on" : "off",
                    r.ms, r.baseMs, ratio, kGoals[r.op], ratio <= kGoals[r.op] ? "met" : "MISSED");
    }
}});

} // namespace bench_capture
