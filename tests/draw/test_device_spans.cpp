// Thin solid lines on layers of a device pixel ratio as vertical spans of device
// columns: the spans must cover exactly the device pixels deviceLine sets, clipped
// alike, and the surface must draw them as those pixels.

#include "SurfaceTestSupport.h"

#include "platform/draw/DeviceRaster.h"
#include "support/ScopedDeviceRatio.h"

#include <cstdlib>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace device_spans {

using namespace platform;
using namespace surface_test;

constexpr QRgb kInk = 0xFFFF0000;
constexpr QRgb kPaper = 0xFFFFFFFF;

// A surface of 40 x 30 logical pixels; the clips are device rectangles of a layer.
constexpr int kW = 40, kH = 30;

struct SpanLine {
    std::string name;
    QPoint a, b;
};

void PrintTo(const SpanLine& l, std::ostream* os)
{
    *os << l.name << " (" << l.a.x() << "," << l.a.y() << ")-(" << l.b.x() << "," << l.b.y() << ")";
}

std::vector<SpanLine> spanLines()
{
    std::vector<SpanLine> out;
    auto add = [&](std::string name, QPoint a, QPoint b) { out.push_back({std::move(name), a, b}); };
    // Every octant, shallow to steep, both ways along each, about one point.
    const QPoint c(20, 15);
    for (int k = -13; k <= 13; ++k) {
        const std::string n = (k < 0 ? "Minus" : "") + std::to_string(std::abs(k));
        add("FanUp" + n, c, c + QPoint(k, -13));
        add("FanDown" + n, c, c + QPoint(k, 13));
        add("FanLeft" + n, c, c + QPoint(-13, k));
        add("FanRight" + n, c, c + QPoint(13, k));
        add("FanInwards" + n, c + QPoint(13, k), c);
    }
    add("ZeroLength", {7, 7}, {7, 7});
    add("OnePixelRight", {7, 7}, {8, 7});
    add("OnePixelLeft", {7, 7}, {6, 7});
    add("OnePixelDown", {7, 7}, {7, 8});
    add("OnePixelUp", {7, 7}, {7, 6});
    add("OnePixelDiagonal", {7, 7}, {8, 8});
    add("OnePixelAntiDiagonal", {7, 7}, {6, 8});
    add("KnightSteep", {3, 3}, {4, 5});
    add("KnightShallow", {3, 3}, {5, 4});
    add("UprightFullHeight", {11, -5}, {11, 40});
    add("UprightUpwards", {12, 29}, {12, 0});
    add("LevelFullWidth", {-5, 9}, {50, 9});
    add("LevelLeftwards", {39, 10}, {0, 10});
    add("AlongLeftEdge", {0, 0}, {0, 30});
    add("AlongRightEdge", {39, 30}, {39, 0});
    add("AlongTopEdge", {0, 0}, {40, 0});
    add("AlongBottomEdge", {40, 29}, {0, 29});
    add("NearlyUprightLong", {10, -40}, {13, 70});
    add("NearlyLevelLong", {-40, 20}, {80, 17});
    add("ThroughCorners", {-1, -1}, {41, 31});
    add("ThroughOtherCorners", {41, -1}, {-1, 31});
    add("WhollyLeft", {-9, 2}, {-3, 28});
    add("WhollyRight", {45, 2}, {43, 28});
    add("WhollyAbove", {2, -9}, {38, -4});
    add("WhollyBelow", {38, 33}, {2, 36});
    add("SteepBesideTheLeftEdge", {-2, 0}, {-1, 29});
    add("SteepBesideTheRightEdge", {41, 29}, {40, 0});
    add("CrossingFromFarAway", {-1000000, -3}, {1000000, 40});
    add("SteepFromFarAway", {5, -1000000}, {7, 1000000});
    add("UprightFromFarAway", {17, 1 << 24}, {17, -(1 << 24)});
    add("LevelFromFarAway", {-(1 << 24), 21}, {1 << 24, 21});
    std::mt19937_64 rng(20261216);
    std::uniform_int_distribution<int> x(-10, kW + 10), y(-10, kH + 10);
    for (int i = 0; i < 120; ++i)
        add("Random" + std::to_string(i), {x(rng), y(rng)}, {x(rng), y(rng)});
    return out;
}

// The device pixels of a clip, as deviceLine draws the line into them.
QImage byDeviceLine(const SpanLine& l, double ratio, const QRect& clip)
{
    QImage img(clip.size(), QImage::Format_RGB32);
    img.fill(kPaper);
    raster::deviceLine(img, raster::DeviceScale{ratio}, clip.topLeft(), l.a, l.b, kInk);
    return img;
}

// The same pixels from the spans; false when a span lies outside the clip.
bool fromSpans(const std::vector<raster::ColumnSpan>& spans, const QRect& clip, QImage& img)
{
    img = QImage(clip.size(), QImage::Format_RGB32);
    img.fill(kPaper);
    for (const raster::ColumnSpan& s : spans) {
        if (s.top > s.bottom || !clip.contains(s.x, s.top) || !clip.contains(s.x, s.bottom))
            return false;
        for (int y = s.top; y <= s.bottom; ++y)
            img.setPixel(s.x - clip.left(), y - clip.top(), kInk);
    }
    return true;
}

class DeviceLineSpans : public ::testing::TestWithParam<SpanLine> {};

TEST_P(DeviceLineSpans, CoverThePixelsOfDeviceLine)
{
    const SpanLine& l = GetParam();
    for (double ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0}) {
        const raster::DeviceScale ds{ratio};
        const QRect whole(QPoint(0, 0), ds.size(QSize(kW, kH)));
        const QRect clips[] = {
            whole,
            QRect(-7, -5, whole.width() + 20, whole.height() + 9), // beyond the layer
            QRect(13, 9, 31, 23),                                  // cut on every side
            QRect(0, 0, 17, whole.height()),                       // left part
            QRect(whole.width() - 17, 0, 17, whole.height()),      // right part
            QRect(0, 0, whole.width(), 11),                        // top part
            QRect(0, whole.height() - 11, whole.width(), 11),      // bottom part
            QRect(29, 21, 1, 1),                                   // one device pixel
        };
        for (const QRect& clip : clips) {
            std::vector<raster::ColumnSpan> spans;
            raster::appendDeviceLineSpans(ds, l.a, l.b, clip, spans);
            QImage got;
            ASSERT_TRUE(fromSpans(spans, clip, got)) << "a span outside the clip at ratio " << ratio;
            const QImage expected = byDeviceLine(l, ratio, clip);
            EXPECT_TRUE(got == expected) << "ratio " << ratio << ", clip " << clip.x() << "," << clip.y() << " "
                                         << clip.width() << "x" << clip.height();
            // One line's pixels in a device column are one run: one span per column.
            std::set<int> columns;
            for (const raster::ColumnSpan& s : spans)
                EXPECT_TRUE(columns.insert(s.x).second) << "column " << s.x << " twice at ratio " << ratio;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, DeviceLineSpans, ::testing::ValuesIn(spanLines()),
                         [](const ::testing::TestParamInfo<SpanLine>& info) { return info.param.name; });

// Spans come in the order of the line, so that a line's first span merges into the
// last span of the line before it where the two meet in one column.
TEST(DeviceLineSpansOrder, FollowTheLineAndJoinAtItsEnds)
{
    const raster::DeviceScale ds{2.0};
    const QRect grid(0, 0, 100, 100);
    for (const auto& [a, b] : {std::pair(QPoint(5, 5), QPoint(30, 12)), std::pair(QPoint(30, 12), QPoint(5, 5)),
                               std::pair(QPoint(5, 5), QPoint(12, 40)), std::pair(QPoint(12, 40), QPoint(5, 5))}) {
        std::vector<raster::ColumnSpan> spans;
        raster::appendDeviceLineSpans(ds, a, b, grid, spans);
        ASSERT_GE(spans.size(), 2u);
        const bool rightwards = b.x() > a.x();
        for (std::size_t i = 1; i < spans.size(); ++i)
            EXPECT_EQ(spans[i].x - spans[i - 1].x, rightwards ? 1 : -1);
        EXPECT_EQ(ds.pixelAt(spans.front().x), a.x());
    }
    // An upright line and a steep one on from its end, leftwards: the second starts
    // in the device column where the first ended, and the two pieces there make one
    // span.
    std::vector<raster::ColumnSpan> first, second, together;
    raster::appendDeviceLineSpans(ds, {5, 5}, {5, 20}, grid, first);
    raster::appendDeviceLineSpans(ds, {5, 20}, {4, 40}, grid, second);
    raster::appendDeviceLineSpans(ds, {5, 5}, {5, 20}, grid, together);
    raster::appendDeviceLineSpans(ds, {5, 20}, {4, 40}, grid, together);
    ASSERT_EQ(together.size(), first.size() + second.size() - 1);
    const raster::ColumnSpan& met = together[first.size() - 1];
    EXPECT_EQ(met.x, 11);
    EXPECT_EQ(met.top, 10);
    EXPECT_EQ(met.bottom, second.front().bottom);
}

// The logical pixel of a device pixel is the one whose device edges enclose it.
TEST(DeviceScalePixels, EachDevicePixelLiesInItsLogicalPixel)
{
    for (double ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0}) {
        const raster::DeviceScale ds{ratio};
        for (int d = -50; d <= 400; ++d) {
            const int x = ds.pixelAt(d);
            EXPECT_TRUE(ds.edge(x) <= d && d < ds.edge(x + 1)) << "device " << d << " at ratio " << ratio;
        }
    }
}

// A dashed line along an axis at a whole ratio sets the device pixels of the pixels
// the line sets at ratio 1, dashes and all, each a block of ratio x ratio device
// pixels, and hands on the same dash phase.
TEST(DeviceLineDashes, AlongAnAxisAreThePixelsOfRatioOneEnlarged)
{
    constexpr int kMargin = 12; // logical pixels drawn round the surface
    struct AxisLine {
        QPoint a, b;
    };
    const AxisLine axisLines[] = {
        {{3, 7}, {36, 7}},   {{36, 8}, {3, 8}},     {{9, 2}, {9, 28}},     {{10, 28}, {10, 2}},
        {{-11, 0}, {51, 0}}, {{39, 41}, {39, -11}}, {{5, 5}, {6, 5}},      {{5, 5}, {5, 4}},
        {{0, 29}, {40, 29}}, {{17, -9}, {17, 13}},  {{-50, 20}, {-4, 20}}, {{20, -1000000}, {20, 1000000}},
    };
    for (int style = 1; style <= 4; ++style) {
        const raster::DashPattern* dash = raster::DashPattern::forStyle(style);
        ASSERT_NE(dash, nullptr);
        for (int ratio : {2, 3}) {
            const raster::DeviceScale ds{double(ratio)};
            const QRect whole(QPoint(0, 0), ds.size(QSize(kW, kH)));
            for (const QRect& clip : {whole, QRect(-7, -5, whole.width() + 20, whole.height() + 9),
                                      QRect(13, 9, 31, 23), QRect(5, 0, 1, whole.height())}) {
                for (const AxisLine& l : axisLines) {
                    for (int phase : {0, 1, 5, dash->length - 1}) {
                        QImage atOne(kW + 2 * kMargin, kH + 2 * kMargin, QImage::Format_RGB32);
                        atOne.fill(kPaper);
                        const QPoint shift(kMargin, kMargin);
                        const int phaseAtOne = raster::line(atOne, l.a + shift, l.b + shift, kInk, dash, phase);
                        const QImage expected =
                            atOne.scaled(atOne.size() * ratio, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                .copy(clip.translated(shift * ratio));
                        QImage got(clip.size(), QImage::Format_RGB32);
                        got.fill(kPaper);
                        const int phaseAfter = raster::deviceLine(got, ds, clip.topLeft(), l.a, l.b, kInk, dash, phase);
                        EXPECT_EQ(phaseAfter, phaseAtOne);
                        EXPECT_TRUE(got == expected)
                            << "style " << style << ", ratio " << ratio << ", phase " << phase << ", line (" << l.a.x()
                            << "," << l.a.y() << ")-(" << l.b.x() << "," << l.b.y() << "), clip " << clip.x() << ","
                            << clip.y() << " " << clip.width() << "x" << clip.height();
                    }
                }
            }
        }
    }
}

// Spans of device columns on a surface: the pixels found for deviceLine, clipped
// to the clip's device pixels, the drawn box only that of the spans; refused on a
// layer of another ratio.
class DeviceSpansOnASurface : public SurfaceTest {};

TEST_F(DeviceSpansOnASurface, DrawTheDevicePixelsOfTheLines)
{
    const std::vector<SpanLine> lines = spanLines();
    for (double ratio : {1.5, 2.0}) {
        const testsupport::ScopedDeviceRatio scoped(ratio);
        const raster::DeviceScale ds{ratio};
        for (const QRect& clip : {QRect(0, 0, kW, kH), QRect(6, 4, 23, 17)}) {
            PictureBox byLines, bySpans;
            for (PictureBox* pic : {&byLines, &bySpans}) {
                makePlain(*pic, kW, kH);
                pic->setScaleMode(PictureBox::Pixels);
                pic->setForeColor(kRed);
            }
            std::vector<QLineF> drawn;
            std::vector<raster::ColumnSpan> spans;
            for (const SpanLine& l : lines) {
                drawn.emplace_back(l.a, l.b);
                raster::appendDeviceLineSpans(ds, l.a, l.b, ds.rect(clip), spans);
            }
            byLines.drawLines(drawn.data(), int(drawn.size()), clip);
            ASSERT_TRUE(bySpans.drawColumnSpans(spans.data(), int(spans.size()), clip, ratio));
            const QImage expected = byLines.image(), got = bySpans.image();
            ASSERT_EQ(got.devicePixelRatio(), ratio);
            EXPECT_TRUE(got == expected) << "ratio " << ratio << ", clip " << clip.width() << "x" << clip.height();
        }
    }

    // A short line: only the surface pixels holding its device pixels count as
    // drawn, so a clear fills them and no more.
    const testsupport::ScopedDeviceRatio scoped(1.5);
    PictureBox pic;
    makePlain(pic, kW, kH);
    pic.setForeColor(kRed);
    std::vector<raster::ColumnSpan> spans;
    raster::appendDeviceLineSpans(raster::DeviceScale{1.5}, {10, 5}, {13, 9}, QRect(0, 0, 60, 45), spans);
    ASSERT_TRUE(pic.drawColumnSpans(spans.data(), int(spans.size()), QRect(), 1.5));
    EXPECT_EQ(pic.layerInfo().drawn, QRect(QPoint(10, 5), QPoint(12, 8)));

    // Spans found for ratio 2 on a layer of ratio 1.5: nothing drawn.
    pic.Cls();
    const QImage blank = pic.image();
    std::vector<raster::ColumnSpan> other;
    raster::appendDeviceLineSpans(raster::DeviceScale{2.0}, {10, 5}, {13, 9}, QRect(0, 0, 80, 60), other);
    EXPECT_FALSE(pic.drawColumnSpans(other.data(), int(other.size()), QRect(), 2.0));
    EXPECT_TRUE(pic.image() == blank);
}

} // namespace device_spans
