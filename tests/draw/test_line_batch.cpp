// Batches of thin solid lines, written in cache order, against drawing the same
// lines one by one: every batch must set exactly the same pixels, clipped alike.

#include "SurfaceTestSupport.h"

#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/OrvaneCtlInternal.h"
#include "platform/draw/PixelRaster.h"
#include "support/ScopedDeviceRatio.h"

#include <QLineF>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

using namespace platform;
using namespace surface_test;

namespace {

// Switches batching for the lifetime of the object and restores it.
class BatchingSwitch {
public:
    explicit BatchingSwitch(bool on) : m_was(raster::batchesSolidLines()) { raster::setBatchesSolidLines(on); }
    ~BatchingSwitch() { raster::setBatchesSolidLines(m_was); }

private:
    bool m_was;
};

// The first differing pixel and the number of differing pixels, or "" when the
// images are equal.
std::string difference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return "sizes differ";
    int count = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0)
                first = QPoint(x, y);
    if (count == 0)
        return "";
    return std::to_string(count) + " pixels differ, first at (" + std::to_string(first.x()) + ", "
           + std::to_string(first.y()) + ")";
}

constexpr int kW = 203; // not a whole number of 16-column tiles
constexpr int kH = 157;

struct BatchCase {
    std::string name;
    std::vector<QLineF> lines;
};

void PrintTo(const BatchCase& c, std::ostream* os)
{
    *os << c.name << " (" << c.lines.size() << " lines)";
}

std::vector<QLineF> verticalRuns(bool downwards)
{
    // Lengths 0 to 60, the end one pixel past the last row drawn, in columns
    // that share tiles, and overlapping runs in one column.
    std::vector<QLineF> out;
    for (int len = 0; len <= 60; ++len) {
        const double x = 3 + len * 3 % 190, top = 5 + len;
        out.push_back(downwards ? QLineF(x, top, x, top + len) : QLineF(x, top + len, x, top));
    }
    for (int k = 0; k < 8; ++k)
        out.push_back(downwards ? QLineF(100, 10 + 7 * k, 100, 30 + 9 * k) : QLineF(100, 30 + 9 * k, 100, 10 + 7 * k));
    return out;
}

// What the column reduction emits for noise: one vertical per column, its end
// drawn or left out, and steep joins from each column to the next.
std::vector<QLineF> noiseColumns(int columns, std::mt19937_64& rng)
{
    std::uniform_int_distribution<int> row(-3, kH + 3);
    std::vector<QLineF> out;
    int prev = row(rng);
    for (int c = 0; c < columns; ++c) {
        int lo = row(rng), hi = row(rng);
        if (lo > hi)
            std::swap(lo, hi);
        switch (c % 3) {
        case 0:
            out.emplace_back(c, lo, c, hi + 1);
            break;
        case 1:
            out.emplace_back(c, lo, c, hi);
            break;
        default:
            out.emplace_back(c, hi, c, lo);
            break;
        }
        const int next = row(rng);
        out.emplace_back(c, prev, c + 1, next);
        prev = next;
    }
    return out;
}

// Lines within a column or onto the next one either way, every short rise and fall,
// from starts inside the image and across each of its edges.
std::vector<QLineF> oneColumnSteps()
{
    std::vector<QLineF> out;
    const QPoint starts[] = {{20, 30}, {-1, 40}, {0, 50}, {kW - 1, 60}, {kW, 70}, {90, -3}, {100, 0}, {110, kH - 2}, {120, kH + 2}};
    for (const QPoint& a : starts)
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -9; dy <= 9; ++dy)
                out.emplace_back(a.x(), a.y(), a.x() + dx, a.y() + dy);
    return out;
}

// Random lines with both ends in the area; steep ones made steeper.
std::vector<QLineF> randomLines(int count, const QRectF& area, std::mt19937_64& rng, bool steepOnly)
{
    std::uniform_real_distribution<double> x(area.left(), area.right()), y(area.top(), area.bottom());
    std::vector<QLineF> out;
    while (int(out.size()) < count) {
        QLineF l(x(rng), y(rng), x(rng), y(rng));
        if (steepOnly && std::abs(l.dy()) <= std::abs(l.dx()))
            l.setP2(QPointF(l.x1() + l.dy() / 7, l.y2()));
        out.push_back(l);
    }
    return out;
}

std::vector<BatchCase> batchCases()
{
    std::mt19937_64 rng(20261214);
    std::vector<BatchCase> cases;
    auto add = [&](std::string name, std::vector<QLineF> lines) { cases.push_back({std::move(name), std::move(lines)}); };

    add("VerticalRunsDownwards", verticalRuns(true));
    add("VerticalRunsUpwards", verticalRuns(false));
    add("HorizontalsBothWays", {{0, 0, 40, 0}, {40, 2, 0, 2}, {5, 9, 6, 9}, {6, 11, 5, 11}, {-30, 150, 300, 150}, {190, 4, 250, 4}});
    add("Diagonals", {{0, 0, 60, 60}, {60, 0, 0, 60}, {100, 100, 40, 40}, {150, 10, 190, 50}, {190, 150, 130, 90}});
    {
        // Every slope from flat to upright in both directions, about one point.
        std::vector<QLineF> fan;
        for (int k = -40; k <= 40; ++k) {
            fan.emplace_back(100, 78, 100 + k, 78 - 70);
            fan.emplace_back(100, 78, 100 - 70, 78 + k);
            fan.emplace_back(100 + k, 78 + 70, 100, 78);
        }
        add("SteepAndShallowFan", fan);
    }
    add("HalfPixelEnds", {{10.5, 3.5, 11.5, 40.5}, {20.5, 40.5, 21.5, 2.5}, {30.4999, 0.5, 33.5, 99.5}, {44.5, 1.5, 44.5, 1.5},
                          {50.5, 7.5, 49.5, 60.5}, {60.5, 0.5, 62.5, 156.5}});
    add("PartlyOutside", {{-20, -20, 30, 130}, {190, -40, 215, 160}, {50, -100, 50, 20}, {70, 140, 70, 400}, {-5, 30, 5, 90},
                          {198, 20, 210, 150}, {-1, 0, -1, 156}, {203, 0, 203, 156}, {100, -1, 101, 0}});
    add("WhollyOutside", {{-10, 0, -10, 150}, {250, 10, 260, 140}, {10, -50, 20, -1}, {10, 157, 20, 300}, {-50, -50, -1, 300}});
    add("ImageEdges", {{0, 0, 0, 157}, {202, 157, 202, 0}, {0, 0, 203, 0}, {202, 156, 0, 156}, {0, 156, 1, 0}, {202, 0, 201, 157}});
    add("HugeAndNonFiniteEnds", {{10, -1e12, 10, 1e12}, {20, 1e12, 21, -1e12}, {-1e9, 50, 1e9, 60},
                                 {std::numeric_limits<double>::quiet_NaN(), 5, 30, 90},
                                 {40, std::numeric_limits<double>::infinity(), 41, 3}});
    // Tall runs piled on the same columns, and short ones among them.
    add("ManyOverlapping", randomLines(2000, QRectF(60, -20, 40, kH + 40), rng, true));
    add("NoiseColumns", noiseColumns(kW + 3, rng));
    add("OneColumnSteps", oneColumnSteps());
    const QRectF around(-40, -40, kW + 80, kH + 80);
    add("Random10kLines", randomLines(10000, around, rng, false));
    add("Random10kSteepLines", randomLines(10000, around, rng, true));
    return cases;
}

class LineBatch : public SurfaceTest, public ::testing::WithParamInterface<BatchCase> {
protected:
    // The lines drawn on a fresh surface through the given clip, with batching on or off.
    static QImage drawn(const BatchCase& c, const QRect& clip, bool batched, bool asPolyline)
    {
        const BatchingSwitch batching(batched);
        PictureBox pic;
        makePlain(pic, kW, kH);
        pic.setScaleMode(PictureBox::Pixels);
        pic.setForeColor(kRed);
        if (asPolyline) {
            std::vector<QPointF> points;
            for (const QLineF& l : c.lines)
                points.push_back(l.p1());
            points.push_back(c.lines.back().p2());
            pic.drawPolyline(points.data(), int(points.size()), clip);
        } else {
            pic.drawLines(c.lines.data(), int(c.lines.size()), clip);
        }
        return pic.image();
    }

    // The lines as column spans (their ends rounded as the surface rounds them),
    // found inside `within` and drawn in one call through the clip.
    static QImage drawnAsSpans(const BatchCase& c, const QRect& clip, const QRect& within)
    {
        auto pixel = [](QPointF p) {
            auto round = [](double v) { return std::isfinite(v) ? int(std::nearbyint(std::clamp(v, -16777216.0, 16777216.0))) : 0; };
            return QPoint(round(p.x()), round(p.y()));
        };
        std::vector<raster::ColumnSpan> spans;
        for (const QLineF& l : c.lines)
            raster::appendLineSpans(pixel(l.p1()), pixel(l.p2()), within, spans);
        PictureBox pic;
        makePlain(pic, kW, kH);
        pic.setScaleMode(PictureBox::Pixels);
        pic.setForeColor(kRed);
        pic.drawColumnSpans(spans.data(), int(spans.size()), clip);
        return pic.image();
    }
};

TEST_P(LineBatch, SetsThePixelsOfTheLinesDrawnOneByOne)
{
    const BatchCase& c = GetParam();
    const QRect clips[] = {QRect(), QRect(17, 9, 150, 120), QRect(-30, -30, 400, 400), QRect(33, 40, 1, 70), QRect(50, 50, 0, 0)};
    for (const QRect& clip : clips)
        for (bool polyline : {false, true}) {
            const QImage oneByOne = drawn(c, clip, false, polyline);
            const QImage batched = drawn(c, clip, true, polyline);
            EXPECT_EQ(difference(batched, oneByOne), "")
                << (polyline ? "polyline" : "lines") << " clipped to " << clip.x() << "," << clip.y() << " " << clip.width()
                << "x" << clip.height();
            // As column spans, found in the image or in a larger grid.
            for (const QRect& within : {QRect(0, 0, kW, kH), QRect(-7, -5, kW + 20, kH + 9)})
                if (!polyline) {
                    EXPECT_EQ(difference(drawnAsSpans(c, clip, within), oneByOne), "")
                        << "spans within " << within.x() << "," << within.y() << " clipped to " << clip.x() << ","
                        << clip.y() << " " << clip.width() << "x" << clip.height();
                }
            if (c.name == "VerticalRunsDownwards" && !clip.isValid() && !polyline) {
                ASSERT_GT(countOf(batched, kRed), 60 * 61 / 2) << "the case must draw something";
            }
        }
}

// On a layer of a device ratio above 1 a batch sets the device pixels the lines
// set one by one: those of the device walk, steep lines as column runs.
TEST_P(LineBatch, SetsTheDevicePixelsOfTheLinesDrawnOneByOne)
{
    const BatchCase& c = GetParam();
    for (double ratio : {1.5, 2.0}) {
        const testsupport::ScopedDeviceRatio scoped(ratio);
        for (const QRect& clip : {QRect(), QRect(17, 9, 150, 120), QRect(33, 40, 1, 70)})
            for (bool polyline : {false, true}) {
                const QImage batched = drawn(c, clip, true, polyline);
                ASSERT_EQ(batched.devicePixelRatio(), ratio);
                EXPECT_EQ(difference(batched, drawn(c, clip, false, polyline)), "")
                    << (polyline ? "polyline" : "lines") << " at ratio " << ratio << " clipped to " << clip.x() << ","
                    << clip.y() << " " << clip.width() << "x" << clip.height();
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Batches, LineBatch, ::testing::ValuesIn(batchCases()),
                         [](const ::testing::TestParamInfo<BatchCase>& info) { return info.param.name; });

// The pieces a line sets in one column, handed over one after the other, merge
// into one span where they overlap or touch; apart, they stay two.
TEST(ColumnSpans, TouchingPiecesOfAColumnBecomeOneSpan)
{
    std::vector<raster::ColumnSpan> spans;
    const QRect grid(0, 0, 50, 50);
    raster::appendLineSpans({5, 10}, {5, 20}, grid, spans); // rows 10..19
    raster::appendLineSpans({5, 20}, {6, 30}, grid, spans); // rows 20..24, then 25..29 in column 6
    raster::appendLineSpans({6, 30}, {6, 2}, grid, spans);  // rows 30 up to 3
    raster::appendLineSpans({6, 40}, {6, 45}, grid, spans); // rows 40..44
    raster::appendLineSpans({7, 60}, {7, 45}, grid, spans); // rows 49 up to 46 inside the grid
    const std::vector<std::array<int, 3>> expected = {{5, 10, 24}, {6, 3, 30}, {6, 40, 44}, {7, 46, 49}};
    std::vector<std::array<int, 3>> got;
    for (const raster::ColumnSpan& s : spans)
        got.push_back({s.x, s.top, s.bottom});
    EXPECT_EQ(got, expected);
}

// A whole chart with a noise profile: the plot picture and the shown picture are
// the same whether thin solid lines are batched or drawn one by one.
TEST_F(SurfaceTest, NoiseChartIsTheSameWithAndWithoutBatching)
{
    using namespace Orvane4_4;
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> u(-1, 1);
    const int n = 20000;
    QImage plots[2], shown[2];
    int lineColor = 0;
    for (int batched = 0; batched < 2; ++batched) {
        const BatchingSwitch batching(batched != 0);
        Orvane4Ctl ctl;
        ChartState& s = Orvane4Ctl::Internal::state(ctl);
        ctl.resize(700, 450);
        s.Profile[0]->setNumSamples(n);
        s.Profile[0]->setMarkerOption(loNone);
        s.Profile[0]->setLineOption(loCustom);
        s.Profile[0]->setLineStyle(soSolid);
        s.Profile[0]->setLineWidth(woOnePoint);
        lineColor = s.Profile[0]->LineColor();
        s.m_ChartData[0].X.resize(n);
        s.m_ChartData[0].Y.resize(n);
        rng.seed(5);
        for (int i = 0; i < n; ++i) {
            s.m_ChartData[0].X[std::size_t(i)] = i;
            s.m_ChartData[0].Y[std::size_t(i)] = u(rng);
        }
        s.ChartDataLoaded = true;
        s.RescaleNeeded = true;
        ctl.Refresh();
        plots[batched] = s.GraphPicture[0]->image();
        shown[batched] = s.GraphPictureVisible->screenImage();
    }
    ASSERT_GT(countOf(plots[1], lineColor), 100000) << "the noise must fill the plot";
    EXPECT_EQ(difference(plots[1], plots[0]), "");
    EXPECT_EQ(difference(shown[1], shown[0]), "");
}

} // namespace
