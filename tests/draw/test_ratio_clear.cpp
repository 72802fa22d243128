// Cls on a layer fills only the box of what was drawn, or the finer parts of it a
// drawing reports: every device pixel a drawing sets must lie inside what it
// reports, or a clear leaves it behind. Each shape is drawn alone on a bare surface and
// cleared, at ratios 1, 1.5 and 2; nothing of it may be left.

#include "SurfaceTestSupport.h"

#include "platform/draw/DeviceRaster.h"
#include "platform/draw/PixelRaster.h"

#include <string>
#include <vector>

namespace ratio_clear {

using namespace platform;
using namespace surface_test;

constexpr int kSide = 40;

// The device pixels of an image that are not the back colour.
int leftOver(const QImage& img)
{
    const QRgb back = rgbOf(kWhite);
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += (img.pixel(x, y) | 0xFF000000u) != back;
    return n;
}

// A marker drawn ring by ring in twips round (x, y), the inside in green and the
// outermost ring in the pen's colour, as the legend's samples are.
void diamondRings(PictureBox& pic, double x, double y, int r)
{
    pic.Circle(x, y, 1);
    for (int i = 1; i <= r; ++i) {
        const std::optional<int> colour = i < r ? std::optional<int>(kGreen) : std::nullopt;
        pic.Line(x + i, y, x, y + i, colour);
        pic.Line(x, y + i, x - i, y, colour);
        pic.Line(x - i, y, x, y - i, colour);
        pic.Line(x, y - i, x + i, y, colour);
    }
}

void triangleRings(PictureBox& pic, double x, double y, int r)
{
    pic.Circle(x, y, 1);
    for (int i = 1; i <= r; ++i) {
        const std::optional<int> colour = i < r ? std::optional<int>(kGreen) : std::nullopt;
        pic.Line(x + i, y + i, x - i, y + i, colour);
        pic.Line(x - i, y + i, x, y - i, colour);
        pic.Line(x, y - i, x + i, y + i, colour);
    }
}

// A box outline with a pen of a width and style, not filled.
void outline(PictureBox& pic, int width, short style, int k)
{
    pic.setDrawWidth(short(width));
    pic.setDrawStyle(style);
    pic.Line(60 + 15 * k, 45, 480 - 20 * k, 540, std::nullopt, PictureBox::LineShape::Box);
}

// Column spans of a zigzag across the surface, in the surface's pixels (k even) or
// in the layer's device pixels (k odd), some of them beyond its edges.
void zigzagSpans(PictureBox& pic, int k)
{
    const double ratio = k % 2 ? pic.drawingRatio() : 1.0;
    const raster::DeviceScale ds{ratio};
    const QRect grid(QPoint(-5, -5), QPoint(ds.edge(kSide) + 4, ds.edge(kSide) + 4));
    std::vector<raster::ColumnSpan> spans;
    QPoint from(-3, ds.edge(k));
    for (int i = 1; from.x() < grid.right(); ++i) {
        const QPoint to(from.x() + 1 + (i + k) % 7, i % 2 ? ds.edge(kSide) + 2 - k : ds.edge(k / 2));
        raster::appendLineSpans(from, to, grid, spans);
        from = to;
    }
    pic.drawColumnSpans(spans.data(), int(spans.size()), QRect(), ratio);
}

struct Shape {
    std::string name;
    void (*draw)(PictureBox& pic, int variant);
    int variants;
};

const Shape kShapes[] = {
    // Sizes 1 to 6 pixels, the centre on a pixel and a third of one beside it.
    {"DiamondOnAPixel", [](PictureBox& pic, int k) { diamondRings(pic, 300, 300, 15 * (1 + k)); }, 6},
    {"DiamondBesideAPixel", [](PictureBox& pic, int k) { diamondRings(pic, 305, 310, 15 * (1 + k)); }, 6},
    {"TriangleOnAPixel", [](PictureBox& pic, int k) { triangleRings(pic, 300, 300, 15 * (1 + k)); }, 6},
    {"TriangleBesideAPixel", [](PictureBox& pic, int k) { triangleRings(pic, 305, 310, 15 * (1 + k)); }, 6},
    {"DiamondInTwipSteps", [](PictureBox& pic, int k) { diamondRings(pic, 300 + k, 300 + 2 * k, 75); }, 15},
    {"Circle", [](PictureBox& pic, int k) { pic.Circle(300 + 5 * k, 300, 15 * (1 + k)); }, 6},
    {"Box", [](PictureBox& pic, int k) { pic.Line(150, 150, 300 + 25 * k, 200 + 35 * k, std::nullopt, PictureBox::LineShape::Box); }, 6},
};

// Drawings whose layer is told finer parts than their box: a clear fills only an
// outline's sides and the bands of columns that spans cover.
const Shape kPartShapes[] = {
    {"WideOutline", [](PictureBox& pic, int k) { outline(pic, 1 + k, PictureBox::Solid, k); }, 6},
    {"WideOutlineInside", [](PictureBox& pic, int k) { outline(pic, 1 + k, PictureBox::InsideSolid, k); }, 6},
    {"DashedOutline", [](PictureBox& pic, int k) { outline(pic, 1, PictureBox::Dash, k); }, 3},
    {"ColumnSpans", zigzagSpans, 6},
};

} // namespace ratio_clear

using namespace ratio_clear;

class RatioClear : public SurfaceTest {
protected:
    // Draws on a fresh bare surface at `ratio`, clears it, and returns the device
    // pixels left that are not the back colour.
    template <class Draw>
    int leftAfterCls(double ratio, Draw&& draw)
    {
        const testsupport::ScopedDeviceRatio scaled(ratio);
        PictureBox pic;
        makePlain(pic, kSide, kSide);
        draw(pic);
        EXPECT_EQ(pic.image().devicePixelRatio(), ratio);
        pic.Cls();
        return leftOver(pic.image());
    }
};

TEST_F(RatioClear, ThinLinesAtEveryAngleLeaveNothing)
{
    // Every slope from the centre to each pixel of a ring round it, both ways along
    // each line, in pixels and between twips.
    const QPoint c(20, 20);
    for (const double ratio : {1.0, 1.5, 2.0}) {
        int failures = 0;
        for (int k = -9; k <= 9; ++k)
            for (const QPoint d : {QPoint(k, -9), QPoint(k, 9), QPoint(-9, k), QPoint(9, k)})
                for (const bool inwards : {false, true})
                    for (const double shift : {0.0, 5.0}) {
                        const QPointF a = QPointF(c) * 15 + QPointF(shift, 2 * shift);
                        const QPointF b = QPointF(c + d) * 15 + QPointF(shift, 0);
                        const int left = leftAfterCls(ratio, [&](PictureBox& pic) {
                            inwards ? pic.Line(b.x(), b.y(), a.x(), a.y()) : pic.Line(a.x(), a.y(), b.x(), b.y());
                        });
                        if (left != 0 && ++failures <= 5)
                            ADD_FAILURE() << "ratio " << ratio << ": line to (" << d.x() << "," << d.y() << ")"
                                          << (inwards ? " inwards" : "") << " shifted " << shift << " leaves " << left;
                    }
        EXPECT_EQ(failures, 0) << "ratio " << ratio;
    }
}

TEST_F(RatioClear, MarkerShapesLeaveNothing)
{
    for (const double ratio : {1.0, 1.5, 2.0})
        for (const Shape& shape : kShapes)
            for (int k = 0; k < shape.variants; ++k) {
                const int left = leftAfterCls(ratio, [&](PictureBox& pic) { shape.draw(pic, k); });
                EXPECT_EQ(left, 0) << shape.name << " " << k << " at ratio " << ratio;
            }
}

TEST_F(RatioClear, OutlinesAndSpansLeaveNothing)
{
    for (const double ratio : {1.0, 1.5, 2.0})
        for (const Shape& shape : kPartShapes)
            for (int k = 0; k < shape.variants; ++k) {
                const int left = leftAfterCls(ratio, [&](PictureBox& pic) {
                    // Once more after a clear, which starts the parts afresh.
                    shape.draw(pic, k);
                    pic.Cls();
                    shape.draw(pic, k);
                });
                EXPECT_EQ(left, 0) << shape.name << " " << k << " at ratio " << ratio;
            }
}
