// Lines, boxes, circles and points: exact pixels, pen styles and fills.

#include "SurfaceTestSupport.h"

#include "platform/RuntimeError.h"
#include "platform/draw/EllipseStamps.h"
#include "platform/draw/PixelRaster.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace platform;
using namespace surface_test;

using Drawing = SurfaceTest;

namespace {

// Surface on which the tests compare drawing coordinates directly with image pixels: it has no
// border to shift the origin and its scale is in pixels, so Line(2, 5, ...) starts at image pixel
// (2, 5). White and black are the defaults the colour counts rely on; a test that needs another
// pen or fill sets it after construction.
struct PixelSurface {
    PictureBox pic;
    PixelSurface(int w, int h)
    {
        pic.setBorderStyle(0);
        pic.setAutoRedraw(true);
        // Sizes are given in twips, 15 to a pixel, so a surface 20 pixels wide is moved to a width
        // of 300.
        pic.Move(0, 0, w * 15.0, h * 15.0);
        pic.setBackColor(kWhite);
        pic.setForeColor(kBlack);
        pic.setScaleMode(PictureBox::Pixels);
    }
};

} // namespace

TEST_F(Drawing, ThinLinesLeaveOutTheirLastPixel)
{
    struct Row { QPoint a, b; int pixels; QPoint first, lastDrawn, notDrawn; };
    // The pixel count is the longer of the two distances, since the end point is left out: (2,5)
    // to (12,5) sets x = 2..11, which is 10 pixels.
    const Row rows[] = {
        {{2, 5}, {12, 5}, 10, {2, 5}, {11, 5}, {12, 5}},   // rightwards
        {{12, 5}, {2, 5}, 10, {12, 5}, {3, 5}, {2, 5}},    // leftwards
        {{4, 1}, {4, 9}, 8, {4, 1}, {4, 8}, {4, 9}},       // downwards
        {{1, 1}, {8, 8}, 7, {1, 1}, {7, 7}, {8, 8}},       // diagonal
        {{3, 3}, {3, 3}, 0, {-1, -1}, {-1, -1}, {3, 3}},   // no length, nothing drawn
    };
    for (const Row& r : rows) {
        PixelSurface s(20, 20);
        s.pic.Line(r.a.x(), r.a.y(), r.b.x(), r.b.y());
        const QImage img = s.pic.image();
        const std::string what = std::to_string(r.a.x()) + "," + std::to_string(r.a.y()) + "-" + std::to_string(r.b.x())
                                 + "," + std::to_string(r.b.y());
        EXPECT_EQ(countOf(img, kBlack), r.pixels) << what;
        // The row without length holds (-1,-1) as placeholders for its first and last pixels, so
        // these checks must be skipped for it.
        if (r.pixels) {
            EXPECT_TRUE(isColor(img, r.first.x(), r.first.y(), kBlack)) << what;
            EXPECT_TRUE(isColor(img, r.lastDrawn.x(), r.lastDrawn.y(), kBlack)) << what;
        }
        EXPECT_FALSE(isColor(img, r.notDrawn.x(), r.notDrawn.y(), kBlack)) << what;
    }
}

TEST_F(Drawing, LineTakesTheForeColourUnlessGivenOne)
{
    PixelSurface s(20, 20);
    s.pic.setForeColor(kGreen);
    s.pic.Line(0, 1, 10, 1);
    s.pic.Line(0, 3, 10, 3, kRed);
    EXPECT_EQ(countOf(s.pic.image(), kGreen), 10);
    EXPECT_EQ(countOf(s.pic.image(), kRed), 10);
}

TEST_F(Drawing, DashStylesLeaveGapsAndWidePensAreSolid)
{
    struct Row { short style; short width; const char* row; };
    // 40 pixels of a line from x = 0, with the desktop pens' dash lengths.
    const Row rows[] = {
        {PictureBox::Solid, 1, "########################################"},
        {PictureBox::Dash, 1, "##################......################"},
        {PictureBox::Dot, 1, "###...###...###...###...###...###...###."},
        {PictureBox::DashDot, 1, "#########......###......#########......"},
        {PictureBox::DashDotDot, 1, "#########...###...###...#########...###."},
        {PictureBox::Invisible, 1, "........................................"},
        {PictureBox::InsideSolid, 1, "########################################"},
        {PictureBox::Dash, 3, "########################################"},
    };
    for (const Row& r : rows) {
        PixelSurface s(60, 20);
        s.pic.setDrawStyle(r.style);
        s.pic.setDrawWidth(r.width);
        s.pic.Line(0, 10, 50, 10);
        // The line sets x = 0..49, so the 40 columns compared stay clear of its left-out end
        // point.
        EXPECT_EQ(rowPattern(s.pic.image(), 10, 0, 39, kBlack).substr(0, std::string(r.row).size()), r.row)
            << "style " << r.style << " width " << r.width;
    }
    PictureBox pic;
    EXPECT_THROW(pic.setDrawStyle(7), RuntimeError);
    EXPECT_THROW(pic.setDrawWidth(0), RuntimeError);
    EXPECT_THROW(pic.setFillStyle(8), RuntimeError);
}

TEST_F(Drawing, DashedRowsAndColumnsFollowThePatternInEveryDirection)
{
    // Rows and columns in both directions, starting inside, before and beyond the
    // image (the pattern counted from the line's first pixel all the same), and
    // carrying on from a phase.
    struct Row { QPoint a, b; int phase; };
    const Row rows[] = {
        {{2, 5}, {30, 5}, 0},  {{30, 5}, {2, 5}, 0},  {{-7, 5}, {40, 5}, 0}, {{45, 5}, {-3, 5}, 4},
        {{5, 2}, {5, 30}, 0},  {{5, 30}, {5, 2}, 5},  {{5, -9}, {5, 40}, 2}, {{5, 50}, {5, 1}, 0},
        {{-4, 5}, {-4, 20}, 0}, // outside the image altogether
    };
    const raster::DashPattern* dash = raster::DashPattern::forStyle(PictureBox::DashDot);
    for (const Row& r : rows) {
        QImage img(32, 32, QImage::Format_RGB32);
        img.fill(Qt::white);
        // The returned phase is where a following line would take up the pattern. As the end point
        // is not drawn, a line starting there continues without repeating a pixel.
        const int phase = raster::line(img, r.a, r.b, qRgb(0, 0, 0), dash, r.phase);
        QImage want(32, 32, QImage::Format_RGB32);
        want.fill(Qt::white);
        const QPoint d = r.b - r.a;
        const int steps = std::max(std::abs(d.x()), std::abs(d.y()));
        // Each row must be horizontal or vertical and have some length: the division then gives a
        // step of one pixel along one axis, while a row without length would divide by zero.
        const QPoint unit(d.x() / steps, d.y() / steps);
        for (int i = 0; i < steps; ++i) {
            const QPoint p = r.a + unit * i;
            // Pixels outside the image are skipped but still use up the pattern. From (5,-9) with
            // phase 2, the first visible pixel is (5,0) at i = 9, so it takes entry 11 of the
            // pattern, wrapped at its length.
            if (want.rect().contains(p) && dash->on[std::size_t((r.phase + i) % dash->length)])
                want.setPixel(p, qRgb(0, 0, 0));
        }
        EXPECT_EQ(img, want) << "from " << r.a.x() << "," << r.a.y() << " to " << r.b.x() << "," << r.b.y();
        // The phase advances by the full length of the line, even for the row that lies wholly
        // outside: 15 steps there, although nothing is drawn.
        EXPECT_EQ(phase, (r.phase + steps) % dash->length);
    }
}

TEST_F(Drawing, WidePensCoverTheirWidthAndEnds)
{
    PixelSurface s(40, 40);
    s.pic.setDrawWidth(3);
    s.pic.Line(10, 20, 30, 20);
    const QRect ink = boundsOf(s.pic.image(), kBlack);
    EXPECT_EQ(ink.height(), 3);
    // Unlike a thin line, a wide one covers its end point. The limit of 32 below leaves room for
    // the pen's half width of one pixel beyond x = 30, and one pixel more.
    EXPECT_TRUE(ink.contains(30, 20)) << "round ends reach the end point";
    EXPECT_LE(ink.right(), 32);
}

TEST_F(Drawing, BoxesIncludeBothCornersAndFillByFillStyle)
{
    PixelSurface s(30, 30);
    s.pic.Line(12, 14, 2, 4, kRed, PictureBox::LineShape::Box); // corners in any order
    QImage img = s.pic.image();
    EXPECT_EQ(boundsOf(img, kRed), QRect(2, 4, 11, 11));
    EXPECT_TRUE(isColor(img, 7, 9, kWhite)) << "transparent fill by default";
    // The current position becomes the second point as given, not the lower right corner: the call
    // ended at (2, 4), so CurrentX is 2.
    EXPECT_EQ(s.pic.CurrentX(), 2);

    s.pic.Cls();
    s.pic.setFillStyle(PictureBox::FillSolid);
    s.pic.setFillColor(kBlue);
    s.pic.Line(2, 4, 12, 14, kRed, PictureBox::LineShape::Box);
    img = s.pic.image();
    EXPECT_EQ(boundsOf(img, kRed), QRect(2, 4, 11, 11));
    EXPECT_EQ(boundsOf(img, kBlue), QRect(3, 5, 9, 9));
    // The outline covers 11 x 11 pixels and the fill the 9 x 9 inside it, so 121 - 81 = 40 pixels
    // stay red.
    EXPECT_EQ(countOf(img, kRed), 40);

    s.pic.Cls();
    s.pic.Line(2, 4, 12, 14, kGreen, PictureBox::LineShape::FilledBox);
    img = s.pic.image();
    EXPECT_EQ(countOf(img, kGreen), 121) << "filled in the line colour, fill colour unused";
    EXPECT_EQ(countOf(img, kBlue), 0);

    s.pic.Cls();
    s.pic.setFillStyle(PictureBox::FillCross);
    s.pic.Line(0, 0, 20, 20, kRed, PictureBox::LineShape::Box);
    img = s.pic.image();
    // Only the 19 x 19 pixels inside the outline are counted. The hatch is expected in blue
    // because the fill colour set earlier outlasts Cls.
    const int hatch = countOf(img, kBlue, QRect(1, 1, 19, 19));
    EXPECT_GT(hatch, 0);
    EXPECT_GT(countOf(img, kWhite, QRect(1, 1, 19, 19)), hatch) << "a hatch leaves the background between its lines";
}

TEST_F(Drawing, InsideSolidKeepsWideBoxesWithinTheirCorners)
{
    for (short style : {PictureBox::Solid, PictureBox::InsideSolid}) {
        PixelSurface s(40, 40);
        s.pic.setDrawWidth(5);
        s.pic.setDrawStyle(style);
        s.pic.Line(10, 10, 30, 30, kRed, PictureBox::LineShape::Box);
        const QRect ink = boundsOf(s.pic.image(), kRed);
        // A pen 5 wide centred on the corners reaches 2 pixels past them, from 8 to 32, hence 25 x
        // 25. InsideSolid must instead end exactly on the corners, 10 to 30, hence 21 x 21.
        if (style == PictureBox::InsideSolid)
            EXPECT_EQ(ink, QRect(10, 10, 21, 21));
        else
            EXPECT_TRUE(ink.contains(QRect(8, 8, 25, 25))) << "centred on the corners";
    }
}

TEST_F(Drawing, CirclesSpanTheirRadiusAndFill)
{
    PixelSurface s(40, 40);
    s.pic.setFillStyle(PictureBox::FillSolid);
    s.pic.setFillColor(kBlue);
    s.pic.Circle(20, 20, 8, kRed);
    const QImage img = s.pic.image();
    // Centre 20 and radius 8 reach from 12 to 28, both included, so the span is 17 pixels.
    EXPECT_EQ(boundsOf(img, kRed), QRect(12, 12, 17, 17));
    EXPECT_TRUE(isColor(img, 20, 20, kBlue));
    EXPECT_TRUE(isColor(img, 12, 20, kRed));
    EXPECT_TRUE(isColor(img, 13, 13, kWhite)) << "corner of the bounding box is outside";
    EXPECT_EQ(s.pic.CurrentX(), 20);

    // In twips the radius is measured horizontally; below a pixel it is a point.
    PictureBox pic;
    makePlain(pic, 40, 40);
    // The centre of 300 twips is pixel 20. The vertical radius of 5 gives rows 15..25; the
    // horizontal one is 5 / 2 = 2.5 and gives columns 18..22.
    pic.Circle(300, 300, 75, kRed, 2.0); // 5 px radius, aspect 2: radius is vertical
    EXPECT_EQ(boundsOf(pic.image(), kRed), QRect(18, 15, 5, 11));
    pic.Cls();
    pic.Circle(300, 300, 1, kRed);
    EXPECT_EQ(boundsOf(pic.image(), kRed), QRect(20, 20, 1, 1));
}

// On a layer of a whole ratio above 1 an ellipse is stamped from the pixels the same
// ellipse set when first drawn: the stamps set exactly the pixels drawing sets, for
// every pen (widths, dash styles, inside-solid, invisible), with and without a fill,
// round and flattened, inside the surface and cut by each of its edges, on the
// persistent and the transient layer, and where pen and fill share a colour.
TEST_F(Drawing, StampedEllipsesSetThePixelsDrawnEllipsesSet)
{
    struct Pen {
        short style;
        short width;
    };
    const Pen pens[] = {{PictureBox::Solid, 1}, {PictureBox::Dash, 1},        {PictureBox::Dot, 1},
                        {PictureBox::DashDotDot, 1}, {PictureBox::Solid, 3}, {PictureBox::InsideSolid, 4},
                        {PictureBox::Invisible, 1}};
    struct Shape {
        double radius, aspect;
    };
    const Shape shapes[] = {{1, 1}, {3, 1}, {7, 1}, {12, 0.5}, {9, 2.5}, {20, 1}};
    // On the 80 x 60 surface these are the middle, the left, top, right and bottom edges, a place
    // out of reach even of radius 20, and the top left corner.
    const QPoint places[] = {{40, 30}, {2, 30}, {40, 1}, {78, 30}, {40, 58}, {-30, -30}, {0, 0}};
    // The surface and the starting colour are made anew inside the callback, so every call with
    // the same layer draws the same sequence of 588 ellipses. Nothing is cleared between them, so
    // later ellipses paint over earlier ones and their order counts as well.
    expectStampsDrawAlike(&shape::setStamps, {2, 3}, [&](bool persistent) {
        PixelSurface s(80, 60);
        s.pic.setAutoRedraw(persistent);
        int colour = 0x123456;
        for (const Pen& pen : pens)
            for (const short fill : {PictureBox::FillSolid, PictureBox::FillTransparent})
                for (const Shape& shape : shapes)
                    for (const QPoint& at : places) {
                        // The colour changes from one ellipse to the next, so that a pixel left by
                        // the wrong ellipse shows up. The mask keeps it within 24 bits: the first
                        // step gives 0x123456 * 7 + 0x2B3C4D = 0xAAAAA7.
                        colour = (colour * 7 + 0x2B3C4D) & 0xFFFFFF;
                        s.pic.setDrawStyle(pen.style);
                        s.pic.setDrawWidth(pen.width);
                        s.pic.setFillStyle(fill);
                        // Every fifth ellipse fills in its pen's colour.
                        s.pic.setFillColor(colour % 5 == 0 ? colour : colour ^ 0x808080);
                        s.pic.Circle(at.x(), at.y(), shape.radius, colour, shape.aspect);
                    }
        return s.pic.screenImage();
    });
}

TEST_F(Drawing, PSetAndPoint)
{
    PixelSurface s(20, 20);
    s.pic.PSet(3, 4, kRed);
    EXPECT_EQ(s.pic.Point(3, 4), kRed);
    EXPECT_EQ(s.pic.Point(4, 4), kWhite);
    // Valid columns are 0..19, so x = 20 is the first one outside. The result -1 cannot be
    // mistaken for one of the colours drawn here.
    EXPECT_EQ(s.pic.Point(20, 0), -1) << "outside the inner area";
    EXPECT_EQ(s.pic.Point(-1, 0), -1);
    s.pic.setDrawWidth(3);
    s.pic.PSet(10, 10, kBlue);
    EXPECT_EQ(boundsOf(s.pic.image(), kBlue), QRect(9, 9, 3, 3));
}

TEST_F(Drawing, PolylinesUseThePenAndAreClipped)
{
    PixelSurface s(30, 30);
    s.pic.setForeColor(kRed);
    const std::vector<QPointF> points = {{0, 0}, {10, 0}, {10, 10}, {-50, 10}, {-50, 100}};
    s.pic.drawPolyline(points.data(), int(points.size()));
    const QImage img = s.pic.image();
    EXPECT_EQ(rowPattern(img, 0, 0, 12, kRed), "###########..");
    // Each segment leaves its end point to the next one: 10 pixels along row 0, 10 down column 10,
    // then 11 along row 10 from x = 10 to the edge at 0. The rest runs at x = -50 and adds
    // nothing.
    EXPECT_EQ(countOf(img, kRed), 11 + 10 + 10);
    EXPECT_EQ(s.pic.CurrentX(), 0) << "the fast path leaves the current position alone";

    s.pic.Cls();
    s.pic.setDrawStyle(PictureBox::Dot);
    const QLineF lines[] = {{0, 5, 12, 5}, {0, 7, 12, 7}};
    s.pic.drawLines(lines, 2);
    // Both rows start with a full dot, so the pattern begins anew for each line of the array
    // instead of carrying on from the one before.
    EXPECT_EQ(rowPattern(s.pic.image(), 5, 0, 11, kRed), "###...###...");
    EXPECT_EQ(rowPattern(s.pic.image(), 7, 0, 11, kRed), "###...###...");
}
