// Placement in the parent's twips and the scale modes of the drawing methods.

#include "SurfaceTestSupport.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include "platform/RuntimeError.h"
#include "platform/draw/DeviceScale.h"

#include <limits>

using namespace platform;
using namespace surface_test;

using Coordinates = SurfaceTest;

TEST_F(Coordinates, GeometrySnapsToWholePixelsAndRefusesNegativeSizes)
{
    QWidget parent;
    PictureBox pic(&parent);
    // Each value is rounded by itself: 22.4 / 15 = 1.49 gives 1 pixel, 100 / 15 = 6.67 gives 7 and
    // 7.6 / 15 = 0.51 gives 1. The getters then return whole pixels times 15, not the numbers
    // passed in.
    pic.Move(1000, 22.4, 100, 7.6);
    EXPECT_EQ(pic.Left(), 1005.0); // 66.67 px -> 67
    EXPECT_EQ(pic.Top(), 15.0);
    EXPECT_EQ(pic.Width(), 105.0);
    EXPECT_EQ(pic.Height(), 15.0);
    // The width does not come from a rounded right edge: 1100 / 15 would round to 73, and 73 - 67
    // would leave 6 pixels instead of 7.
    EXPECT_EQ(pic.geometry(), QRect(67, 1, 7, 1));

    for (auto set : {&TwipsWidget::setWidth, &TwipsWidget::setHeight}) {
        // Caught by hand because the error number is checked too, which EXPECT_THROW cannot do.
        try {
            (pic.*set)(-15);
            FAIL() << "negative size accepted";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), 380);
        }
    }
    // Only the height is bad here. It has to be refused before the valid left of 0 is applied, or
    // the next check would read 0.
    EXPECT_THROW(pic.Move(0, 0, 15, -1), RuntimeError);
    EXPECT_EQ(pic.Left(), 1005.0) << "a refused Move changes nothing";
    EXPECT_THROW(pic.setLeft(1e300), RuntimeError);
    pic.setLeft(-30); // negative positions are fine
    EXPECT_EQ(pic.Left(), -30.0);
}

TEST_F(Coordinates, VisibleIsTheSurfacesOwnSetting)
{
    QWidget parent; // never shown
    PictureBox pic(&parent);
    EXPECT_TRUE(pic.Visible());
    pic.setVisible(false);
    EXPECT_FALSE(pic.Visible());
    pic.setVisible(true);
    EXPECT_TRUE(pic.Visible());
    // Qt's isVisible() also needs the parent to be shown, so it stays false while the surface's
    // own setting is true.
    EXPECT_FALSE(pic.isVisible()) << "no window is shown";
}

TEST_F(Coordinates, DrawingMapsTheScaleModeToPixels)
{
    struct Row {
        const char* what;
        short mode;
        double x1, y1, x2, y2;
        QRect pixels;
    };
    // A filled box includes both corners, so pixels 10 to 30 make 21. In the rounding row x runs
    // from 142 / 15 = 9.47 to 157 / 15 = 10.47, pixels 9 and 10, while y runs from 20.53 to 21.47,
    // both pixel 21, hence a box of 2 x 1.
    const Row rows[] = {
        {"twips", PictureBox::Twips, 150, 300, 450, 600, QRect(10, 20, 21, 21)},
        {"twips, rounding to the nearest pixel", PictureBox::Twips, 142, 308, 157, 322, QRect(9, 21, 2, 1)},
        {"pixels", PictureBox::Pixels, 10, 20, 30, 40, QRect(10, 20, 21, 21)},
        {"points", PictureBox::Points, 7.5, 15, 22.5, 30, QRect(10, 20, 21, 21)},
        {"inches", PictureBox::Inches, 1.0 / 9.6, 2.0 / 9.6, 3.0 / 9.6, 4.0 / 9.6, QRect(10, 20, 21, 21)},
    };
    for (const Row& r : rows) {
        PictureBox pic;
        makePlain(pic, 60, 60);
        pic.setScaleMode(r.mode);
        pic.Line(r.x1, r.y1, r.x2, r.y2, kRed, PictureBox::LineShape::FilledBox);
        EXPECT_EQ(boundsOf(pic.image(), kRed), r.pixels) << r.what;
        // The current position ends at the second corner in scale units, not at the pixel drawn:
        // 157 twips stays 157 and does not become 150.
        EXPECT_DOUBLE_EQ(pic.CurrentX(), r.x2) << r.what;
        EXPECT_DOUBLE_EQ(pic.CurrentY(), r.y2) << r.what;
    }
}

TEST_F(Coordinates, UserScaleSpansTheInnerArea)
{
    PictureBox pic;
    makePlain(pic, 101, 51);
    // The corners are given as left, top, right, bottom, so the height is -1 - 1 = -2, and its
    // negative sign is what turns the y axis over.
    pic.Scale(-1, 1, 1, -1); // y grows upwards
    EXPECT_EQ(pic.ScaleMode(), PictureBox::User);
    EXPECT_EQ(pic.ScaleLeft(), -1);
    EXPECT_EQ(pic.ScaleHeight(), -2);
    // x is (0 + 1) / 2 of 101 pixels, 50.5, and y is (0 - 1) / -2 of 51 pixels, 25.5. The odd
    // sizes are what put the centre on a half.
    pic.PSet(0, 0, kRed);
    pic.PSet(-1, 1, kBlue);
    EXPECT_TRUE(isColor(pic.image(), 50, 26, kRed)) << "centre, 50.5 and 25.5 rounded to even";
    EXPECT_TRUE(isColor(pic.image(), 0, 0, kBlue)) << "top-left";

    // A user scale keeps its values when the surface is resized; a unit mode
    // measures the new size.
    pic.setWidth(201 * 15.0);
    EXPECT_EQ(pic.ScaleWidth(), 2);
    pic.setScaleMode(PictureBox::Pixels);
    EXPECT_EQ(pic.ScaleLeft(), 0);
    EXPECT_EQ(pic.ScaleWidth(), 201);

    // Any of the four properties switches to the user scale, keeping the rest.
    pic.setScaleTop(10);
    EXPECT_EQ(pic.ScaleMode(), PictureBox::User);
    EXPECT_EQ(pic.ScaleWidth(), 201);
    EXPECT_EQ(pic.ScaleTop(), 10);

    for (auto bad : {&PictureBox::setScaleWidth, &PictureBox::setScaleHeight})
        EXPECT_THROW((pic.*bad)(0), RuntimeError);
    EXPECT_THROW(pic.setScaleMode(8), RuntimeError);
    // Equal x values give a width of zero, refused just as a zero set through the properties is.
    EXPECT_THROW(pic.Scale(0, 0, 0, 1), RuntimeError);
}

TEST_F(Coordinates, ScaleModeChangeKeepsThePlaceOfTheCurrentPosition)
{
    PictureBox pic;
    makePlain(pic, 50, 50);
    // 292 twips is 19.47 pixels, deliberately not a whole number: a position rounded to a pixel on
    // the mode change would come back as 285.
    pic.setCurrentX(292);
    pic.setCurrentY(45);
    pic.setScaleMode(PictureBox::Pixels);
    EXPECT_NEAR(pic.CurrentX(), 292 / 15.0, 1e-12);
    EXPECT_DOUBLE_EQ(pic.CurrentY(), 3);
    pic.setScaleMode(PictureBox::Twips);
    EXPECT_EQ(pic.CurrentX(), 292) << "a round trip reads back unchanged";
    EXPECT_EQ(pic.CurrentY(), 45);
}

TEST_F(Coordinates, ScaleXAndScaleYConvertBetweenModes)
{
    PictureBox pic;
    makePlain(pic, 100, 50);
    EXPECT_DOUBLE_EQ(pic.ScaleX(1, PictureBox::Inches, PictureBox::Twips), 1440);
    EXPECT_DOUBLE_EQ(pic.ScaleX(10, PictureBox::Pixels), 150) << "to the current mode";
    // 2540 himetric units are one inch, 96 pixels under the fixture's metrics.
    EXPECT_DOUBLE_EQ(pic.ScaleY(2540, PictureBox::Himetric, PictureBox::Pixels), 96);
    pic.Scale(0, 0, 10, 5);
    // The user scale spreads 10 units over 100 pixels, so 50 pixels are 5 units.
    EXPECT_DOUBLE_EQ(pic.ScaleX(50, PictureBox::Pixels, PictureBox::User), 5);
    EXPECT_THROW(pic.ScaleX(1, 9), RuntimeError);
}

TEST_F(Coordinates, MouseEventsReportTheCurrentScale)
{
    PictureBox pic;
    makePlain(pic, 100, 100);
    pic.setBorderStyle(1); // 2-pixel border: positions count from the inner area
    short button = 0, shift = 0;
    double x = -1, y = -1;
    int clicks = 0;
    QObject::connect(&pic, &PictureBox::MouseDown, [&](short b, short s, double X, double Y) {
        button = b;
        shift = s;
        x = X;
        y = Y;
    });
    QObject::connect(&pic, &PictureBox::Click, [&] { ++clicks; });

    // The press at (12, 7) lies 2 pixels of border further out than the inner position (10, 5),
    // which is 150 and 75 in twips. sendEvent delivers it directly, so the captured values are set
    // when it returns.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(12, 7), QPointF(12, 7), Qt::RightButton, Qt::RightButton,
                      Qt::ShiftModifier | Qt::ControlModifier);
    QCoreApplication::sendEvent(&pic, &press);
    EXPECT_EQ(button, 2);
    EXPECT_EQ(shift, 3);
    EXPECT_DOUBLE_EQ(x, 150);
    EXPECT_DOUBLE_EQ(y, 75);
    // The button list is empty because Qt reports the buttons still held after the release. The
    // click is counted once the pair is complete, for the right button too.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(12, 7), QPointF(12, 7), Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(&pic, &release);
    EXPECT_EQ(clicks, 1);
}

namespace coordinates {

// The one rounding from a position to a pixel, shared by every drawing call, the
// profile lines, the markers and the legend.
struct Rounding {
    double v;
    int pixel;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(PixelRounding, HalvesGoToEvenAndAbsurdPositionsStayHarmless)
{
    const int edge = int(raster::kMaxCoordinate);
    // Infinities give 0 like NaN, whereas huge finite values stop at the edge of their own sign.
    const Rounding cases[] = {
        {0.5, 0},       {1.5, 2},   {2.5, 2},        {-0.5, 0},     {-1.5, -2},     {2.4999, 2},
        {2.5001, 3},    {kNaN, 0},  {kInf, 0},       {-kInf, 0},    {1e300, edge},  {-1e300, -edge},
        {edge + 0.5, edge},
    };
    for (const Rounding& c : cases)
        EXPECT_EQ(raster::roundToPixel(c.v), c.pixel) << c.v;
}

TEST(PixelRounding, TheBoxFormClampsIntoTheBoxAndTakesNoNumberAsItsLowEdge)
{
    // Here the infinities go to the end of the box on their side, unlike in the plain form. Halves
    // inside still go to even: 14.5 gives 14 and 15.5 gives 16.
    const Rounding cases[] = {
        {14.5, 14}, {15.5, 16}, {9.5, 10}, {20.5, 20}, {-1e300, 10}, {kInf, 20}, {-kInf, 10}, {kNaN, 10},
    };
    for (const Rounding& c : cases)
        EXPECT_EQ(raster::roundToPixel(c.v, 10, 20), c.pixel) << c.v;
    // Inside the box the two forms are one rounding.
    for (double v = 10; v <= 20; v += 0.125)
        EXPECT_EQ(raster::roundToPixel(v, 10, 20), raster::roundToPixel(v)) << v;
}

} // namespace coordinates
