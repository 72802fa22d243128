// The persistent layer and the transient drawing: what survives a change of size,
// a switch of AutoRedraw, Cls and a new back colour.

#include "SurfaceTestSupport.h"

using namespace platform;
using namespace surface_test;

using Layers = SurfaceTest;

TEST_F(Layers, SwitchingOffAndOnDiscardsTheLayer)
{
    PictureBox pic;
    makePlain(pic, 30, 30);
    pic.setScaleMode(PictureBox::Pixels);
    pic.Line(0, 0, 9, 9, kRed, PictureBox::LineShape::FilledBox);
    // The layer keeps this 2 by 2 box although the surface is only 30 pixels wide and high, so a
    // later growth to 80 would show it if it survived the switch.
    pic.Line(60, 60, 61, 61, kRed, PictureBox::LineShape::FilledBox); // beyond the edge

    pic.setAutoRedraw(false);
    EXPECT_EQ(countOf(pic.image(), kRed), 100) << "switching off keeps the layer as background";
    pic.setAutoRedraw(true);
    EXPECT_EQ(countOf(pic.image(), kRed), 0);
    // Move takes twips, 15 to the pixel: 80 * 15.0 makes the surface 80 pixels wide and high,
    // enough to uncover pixels 60 and 61.
    pic.Move(0, 0, 80 * 15.0, 80 * 15.0);
    EXPECT_EQ(countOf(pic.image(), kRed), 0) << "drawing beyond the edge is gone too";

    // Setting the same value again changes nothing.
    pic.Line(0, 0, 1, 1, kRed, PictureBox::LineShape::FilledBox);
    // AutoRedraw is already on here, so this is no switch and the 2 by 2 box just drawn must stay.
    pic.setAutoRedraw(true);
    EXPECT_EQ(countOf(pic.image(), kRed), 4);
}

TEST_F(Layers, TransientDrawingOverTheLayer)
{
    PictureBox pic;
    makePlain(pic, 30, 30);
    pic.setScaleMode(PictureBox::Pixels);
    pic.Line(0, 0, 4, 4, kRed, PictureBox::LineShape::FilledBox);
    pic.setAutoRedraw(false);
    pic.Line(10, 10, 14, 14, kBlue, PictureBox::LineShape::FilledBox);

    EXPECT_EQ(countOf(pic.image(), kBlue), 0) << "not part of the persistent image";
    EXPECT_EQ(countOf(pic.screenImage(), kBlue), 25);
    // Point reads what is on screen, transient drawing included, whereas image() above leaves it
    // out.
    EXPECT_EQ(pic.Point(12, 12), kBlue);

    pic.Cls(); // clears only the transient drawing
    EXPECT_EQ(countOf(pic.screenImage(), kBlue), 0);
    EXPECT_EQ(countOf(pic.screenImage(), kRed), 25);

    // Drawn again because the Cls above removed it; without it the resize would have nothing to
    // discard.
    pic.Line(10, 10, 14, 14, kBlue, PictureBox::LineShape::FilledBox);
    pic.setHeight(31 * 15.0); // a new size discards what was never persistent
    EXPECT_EQ(countOf(pic.screenImage(), kBlue), 0);
    EXPECT_EQ(countOf(pic.screenImage(), kRed), 25);
}

TEST_F(Layers, ClsAndBackColorEraseTheLayer)
{
    PictureBox pic;
    makePlain(pic, 20, 20);
    pic.setScaleMode(PictureBox::Pixels);
    // Both corners are included, so the box runs through pixel 50, far past the 20 pixel edge;
    // growing to 60 below shows whether that part was cleared too.
    pic.Line(2, 2, 50, 50, kRed, PictureBox::LineShape::FilledBox);
    // Values other than zero, so that the checks after Cls prove a reset.
    pic.setCurrentX(7);
    pic.setCurrentY(8);

    pic.Cls();
    EXPECT_EQ(pic.CurrentX(), 0);
    EXPECT_EQ(pic.CurrentY(), 0);
    EXPECT_EQ(countOf(pic.image(), kWhite), 400);
    pic.Move(0, 0, 60 * 15.0, 60 * 15.0);
    EXPECT_EQ(countOf(pic.image(), kWhite), 3600) << "the whole layer is cleared, not only the visible part";

    pic.Line(2, 2, 5, 5, kRed, PictureBox::LineShape::FilledBox);
    // No Cls follows: the new colour alone must erase the red box, on all 60 * 60 pixels.
    pic.setBackColor(kGreen);
    EXPECT_EQ(countOf(pic.image(), kGreen), 3600);
}

TEST_F(Layers, BorderTakesPixelsFromTheInnerArea)
{
    struct Row { short border; short appearance; int inner; };
    // The border is taken from both sides: one pixel each leaves 50 - 2 = 48, two each leave 50 -
    // 4 = 46. Without a border the appearance costs nothing.
    const Row rows[] = {{0, 1, 50}, {1, 0, 48}, {1, 1, 46}};
    for (const Row& r : rows) {
        PictureBox pic;
        pic.Move(0, 0, 50 * 15.0, 30 * 15.0);
        pic.setBorderStyle(r.border);
        pic.setAppearance(r.appearance);
        EXPECT_EQ(pic.innerSizePx().width(), r.inner) << r.border << "/" << r.appearance;
        // The scale width follows the inner area in twips, 46 * 15 = 690 for the last row, while
        // the outer width stays at 50 * 15 = 750.
        EXPECT_EQ(pic.ScaleWidth(), r.inner * 15.0);
        EXPECT_EQ(pic.Width(), 750.0);
        EXPECT_EQ(pic.image().width(), r.inner);
    }
    PictureBox pic;
    EXPECT_THROW(pic.setBorderStyle(2), RuntimeError);
}

TEST_F(Layers, PictureIsTheBackgroundOfEveryClear)
{
    PictureBox pic;
    makePlain(pic, 20, 20);
    QImage bg(4, 3, QImage::Format_RGB32);
    bg.fill(rgbOf(kBlue));
    pic.setPicture(bg);
    // The picture shows at once, without a Cls, in its own 4 by 3 size at the top left, neither
    // tiled nor stretched.
    EXPECT_EQ(boundsOf(pic.image(), kBlue), QRect(0, 0, 4, 3));
    pic.setScaleMode(PictureBox::Pixels);
    // Covers the whole surface, so blue found after the Cls can only come from the picture being
    // painted again.
    pic.Line(0, 0, 19, 19, kRed, PictureBox::LineShape::FilledBox);
    pic.Cls();
    EXPECT_EQ(boundsOf(pic.image(), kBlue), QRect(0, 0, 4, 3));
    // A null image takes the picture away, and the next clear leaves the plain back colour.
    pic.setPicture(QImage());
    pic.Cls();
    EXPECT_EQ(countOf(pic.image(), kBlue), 0);
}
