// Cost of the drawing-surface operations the chart uses most: thin lines, text,
// dense polylines and whole-picture block copies.

#include "platform/PictureBox.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

void prepare(platform::PictureBox& pic, int w, int h)
{
    pic.setBorderStyle(0);
    pic.setAutoRedraw(true);
    pic.Move(0, 0, w * 15.0, h * 15.0);
    pic.setBackColor(0xFFFFFF);
    pic.setForeColor(0);
    pic.Cls();
}

void ThinLine(benchmark::State& state)
{
    platform::PictureBox pic;
    prepare(pic, 1000, 700);
    pic.setDrawStyle(static_cast<short>(state.range(0)));
    double x = 0;
    for (auto _ : state) {
        pic.Line(x, 0, 14000 - x, 10000);
        x = x > 13000 ? 0 : x + 15;
    }
}
BENCHMARK(ThinLine)->Arg(0)->Arg(1);

// The fixed cost of one drawing call: a line of one pixel.
void ShortLine(benchmark::State& state)
{
    platform::PictureBox pic;
    prepare(pic, 1000, 700);
    for (auto _ : state)
        pic.Line(150, 150, 165, 150);
}
BENCHMARK(ShortLine);

void WideLine(benchmark::State& state)
{
    platform::PictureBox pic;
    prepare(pic, 1000, 700);
    pic.setDrawWidth(3);
    for (auto _ : state)
        pic.Line(0, 0, 14000, 10000);
}
BENCHMARK(WideLine);

void PrintLabel(benchmark::State& state)
{
    platform::PictureBox pic;
    prepare(pic, 200, 700);
    pic.setFontName("Arial");
    pic.setFontSize(8);
    for (auto _ : state) {
        pic.setCurrentX(100);
        pic.setCurrentY(3000);
        pic.Print("-1234.56");
    }
}
BENCHMARK(PrintLabel);

void TextWidth(benchmark::State& state)
{
    platform::PictureBox pic;
    pic.setFontName("Arial");
    pic.setFontSize(8);
    for (auto _ : state)
        benchmark::DoNotOptimize(pic.TextWidth("-1234.56"));
}
BENCHMARK(TextWidth);

void Polyline(benchmark::State& state)
{
    platform::PictureBox pic;
    prepare(pic, 1000, 700);
    std::vector<QPointF> points(static_cast<size_t>(state.range(0)));
    for (size_t i = 0; i < points.size(); ++i)
        points[i] = QPointF(1000.0 * i / points.size(), 350 + 300 * std::sin(i * 0.01));
    for (auto _ : state)
        pic.drawPolyline(points.data(), static_cast<int>(points.size()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Polyline)->Arg(10000)->Arg(1000000);

void WholePictureCopy(benchmark::State& state)
{
    platform::PictureBox src, dest;
    prepare(src, 1000, 700);
    prepare(dest, 1000, 700);
    src.Line(0, 0, 5000, 5000, 0xFF, platform::PictureBox::LineShape::FilledBox);
    for (auto _ : state)
        dest.copyFrom(-1, -1, 1001, 701, src, -1, -1);
}
BENCHMARK(WholePictureCopy);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
