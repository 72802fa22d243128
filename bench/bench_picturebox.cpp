// Cost of the drawing-surface operations the chart uses most: thin lines, text,
// dense polylines and whole-picture block copies.

#include "BenchMain.h"
#include "platform/draw/PictureBox.h"
#include "platform/draw/PixelRaster.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace bench_picturebox {

BENCH_FILE();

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

// A plot's grid: 20 columns and 20 rows across an 1800 x 1000 picture, in a pen
// style (0 solid, 2 dotted: the dotted ones are walked pixel by pixel).
void GridLines(benchmark::State& state)
{
    platform::PictureBox pic;
    prepare(pic, 1800, 1000);
    pic.setScaleMode(platform::PictureBox::Pixels);
    pic.setDrawStyle(static_cast<short>(state.range(0)));
    for (auto _ : state) {
        for (int k = 0; k < 20; ++k) {
            pic.Line(40 + 85 * k, 10, 40 + 85 * k, 990);
            pic.Line(10, 20 + 48 * k, 1790, 20 + 48 * k);
        }
    }
}
BENCHMARK(GridLines)->Arg(0)->Arg(2)->ArgName("style");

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

// The lines the profile pass hands over for noise data on an 1800 x 1000 plot: a
// vertical run over the whole height in each of the 1,800 columns, and with
// joins = 1 also a steep join from each column to the next. batched = 1 draws
// them as one batch in cache order, 0 line by line.
std::vector<QLineF> noiseColumnLines(bool joins)
{
    std::vector<QLineF> lines;
    for (int c = 0; c < 1800; ++c) {
        lines.emplace_back(c, c % 2 ? 999 : 0, c, c % 2 ? 0 : 999);
        if (joins)
            lines.emplace_back(c, c % 2 ? 10 : 990, c + 1, c % 2 ? 980 : 20);
    }
    return lines;
}

void NoiseColumns(benchmark::State& state)
{
    platform::PictureBox pic;
    prepare(pic, 1800, 1000);
    const std::vector<QLineF> lines = noiseColumnLines(state.range(1) != 0);
    const bool was = platform::raster::batchesSolidLines();
    platform::raster::setBatchesSolidLines(state.range(0) != 0);
    for (auto _ : state)
        pic.drawLines(lines.data(), int(lines.size()));
    platform::raster::setBatchesSolidLines(was);
    state.SetItemsProcessed(state.iterations() * std::int64_t(lines.size()));
}
BENCHMARK(NoiseColumns)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"batched", "joins"})->Unit(benchmark::kMillisecond);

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

} // namespace bench_picturebox
