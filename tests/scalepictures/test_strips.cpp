// The visible scale strips: their rectangles and the block copies that fill them.

#include "ScalePictureFixture.h"

#include "Orvane4_4/ScaleClass.h"
#include "Orvane4_4/YStackClass.h"
#include "state/YStackClassInternal.h"
#include "scales/ScaleStrips.h"

using namespace Orvane4_4;
using namespace scalepictures_test;

namespace {

// Three different colours, so ink found in the strip can be traced to the picture it was copied
// from.
constexpr int kMarkA = 0x0000FF;
constexpr int kMarkB = 0x00FF00;
constexpr int kMarkC = 0x00FFFF;

// Its helpers mix two units: pictures are placed in twips, while markers are given and looked up
// in pixels, at 15 twips to a pixel.
class ScaleStripTest : public ScalePictureTest {
protected:
    // A picture placed in the control's twips, with one marker pixel at (px, py).
    static void place(platform::PictureBox& pic, double left, double top, double width, double height, int mark = -1,
                      int px = 0, int py = 0)
    {
        // PSet below passes twips, so the scale mode has to be set before the marker is drawn.
        pic.setScaleMode(platform::PictureBox::Twips);
        pic.setBackColor(kPaper);
        pic.Move(left, top, width, height);
        pic.Cls();
        // A negative colour means no marker; 0 would still draw one, since black is a valid
        // colour.
        if (mark >= 0)
            pic.PSet(px * 15.0, py * 15.0, mark);
    }

    // The coordinates count from the strip's own corner, so a copied marker is found at its
    // picture's offset in the strip plus its place in that picture.
    static bool markAt(const platform::PictureBox& strip, int px, int py, int color)
    {
        return strip.image().pixel(px, py) == platform::toQColor(color).rgb();
    }
};

TEST_F(ScaleStripTest, YStripTakesTheLeftmostVisibleScaleAndCopiesEachVisibleOne)
{
    s->NumYScales = 3;
    // Scale 2 is hidden but placed furthest left, at 0, so a strip that counted it would start
    // there and not at 600.
    s->YAxis[2].Scale->setVisible(false);
    place(*s->picYScale[0], 1500, 300, 900, 3000, kMarkA, 5, 10);
    place(*s->picYScale[1], 600, 300, 900, 3000, kMarkB, 2, 3);
    place(*s->picYScale[2], 0, 0, 600, 3000, kMarkC, 1, 1);
    s->picYScale[0]->setBackColor(0x123456); // erases the picture: mark it again
    s->picYScale[0]->PSet(5 * 15.0, 10 * 15.0, kMarkA);
    s->GraphPicture[0]->Move(2700, 300, 6000, 3000);

    ShowYScales(*s, true);

    const platform::PictureBox& strip = *s->picYScalesVisible;
    EXPECT_EQ(strip.Left(), 600);
    EXPECT_EQ(strip.Top(), 300);
    EXPECT_EQ(strip.Height(), 3000);
    // The strip runs from its left edge to 25 twips short of the plot: 2075 twips, which is no
    // whole number of pixels and is therefore snapped.
    EXPECT_EQ(strip.Width(), snapped(2700 - 600 - 25));
    // The colour comes from scale 0's picture, although scale 1's is the leftmost.
    EXPECT_EQ(strip.BackColor(), 0x123456);
    EXPECT_TRUE(markAt(strip, 2, 3, kMarkB));
    // Picture 0 starts 900 twips, or 60 pixels, into the strip, so its marker moves from x = 5 to
    // x = 65.
    EXPECT_TRUE(markAt(strip, (1500 - 600) / 15 + 5, 10, kMarkA));
    EXPECT_FALSE(hasInk(strip.image(), kMarkC, strip.image().rect())) << "a hidden scale is not copied";
}

TEST_F(ScaleStripTest, YStripWithoutCopyingIsPlacedAndLeftCleared)
{
    s->NumYScales = 1;
    place(*s->picYScale[0], 900, 450, 900, 3000, kMarkA, 5, 10);
    s->GraphPicture[0]->Move(2700, 300, 6000, 3000);
    platform::PictureBox& strip = *s->picYScalesVisible;
    // The strip gets old ink of its own, in another colour than the scale's, so a missed clearing
    // and an unwanted copy show up separately.
    place(strip, 0, 0, 3000, 3000, kMarkB, 5, 10);

    ShowYScales(*s, false);

    EXPECT_EQ(strip.Left(), 900);
    EXPECT_EQ(strip.Top(), 450);
    EXPECT_EQ(strip.Width(), snapped(2700 - 900 - 25));
    EXPECT_FALSE(hasInk(strip.image(), kMarkA, strip.image().rect()));
    EXPECT_FALSE(hasInk(strip.image(), kMarkB, strip.image().rect())) << "the strip's old image is discarded";
}

TEST_F(ScaleStripTest, YStripWithNoVisibleScaleKeepsItsPlace)
{
    s->NumYScales = 1;
    s->YAxis[0].Scale->setVisible(false);
    place(*s->picYScale[0], 900, 450, 900, 3000);
    s->GraphPicture[0]->Move(2700, 300, 6000, 3000);
    platform::PictureBox& strip = *s->picYScalesVisible;
    place(strip, 300, 600, 1500, 1200);

    ShowYScales(*s, true);

    EXPECT_EQ(strip.Left(), 300);
    EXPECT_EQ(strip.Top(), 600);
    EXPECT_EQ(strip.Height(), 1200);
    // The width still follows the plot, measured from the left edge the strip kept: 2700 - 300 -
    // 25 = 2375 twips before snapping.
    EXPECT_EQ(strip.Width(), snapped(2700 - 300 - 25));
}

TEST_F(ScaleStripTest, XStripPacksVisibleScalesInIndexOrderOneGapApart)
{
    for (auto& r : s->XScaleState)
        r.Visible = false;
    s->XScaleState[0].Visible = true;
    s->XScaleState[2].Visible = true;
    place(*s->picXScale[0], 900, 5000, 6000, 600, kMarkA, 3, 4);
    // The hidden scale is the leftmost, widest and tallest, so counting it would change the
    // strip's left, width and height.
    place(*s->picXScale[1], 0, 5000, 9000, 900, kMarkC, 3, 4);
    place(*s->picXScale[2], 750, 9990, 6300, 450, kMarkB, 3, 4);
    s->picXScale[0]->setBackColor(0x654321); // erases the picture: mark it again
    s->picXScale[0]->PSet(3 * 15.0, 4 * 15.0, kMarkA);

    ShowXScales(*s);

    const platform::PictureBox& strip = *s->picXScalesVisible;
    const double gap = s->XScaleGap;
    EXPECT_EQ(strip.Top(), 4995); // the first picture's top, snapped to whole pixels
    EXPECT_EQ(strip.Left(), 750);
    // Scale 2 reaches from 750 to 7050 and encloses scale 0, which reaches from 900 to 6900.
    EXPECT_EQ(strip.Width(), 6300);
    EXPECT_EQ(strip.Height(), 600 + 450 + 2 * gap) << "two scale heights and two gaps";
    EXPECT_EQ(strip.BackColor(), 0x654321);
    // Scale 0 lies (900 - 750) / 15 = 10 pixels in; scale 2 starts one gap below scale 0.
    EXPECT_TRUE(markAt(strip, 10 + 3, 4, kMarkA));
    const int gapPx = int(gap / 15);
    // Scale 0 is 600 twips high, which gives the 40 pixels; scale 2's own top of 9990 plays no
    // part.
    EXPECT_TRUE(markAt(strip, 3, 40 + gapPx + 4, kMarkB));
    EXPECT_FALSE(hasInk(strip.image(), kMarkC, strip.image().rect()));
}

TEST_F(ScaleStripTest, XStripWithNoVisibleScaleIsEmptyAndFarRight)
{
    for (auto& r : s->XScaleState)
        r.Visible = false;
    // The picture has a real size, so the zero size expected below comes from the visibility
    // flags.
    place(*s->picXScale[0], 900, 5000, 6000, 600);

    ShowXScales(*s);

    EXPECT_EQ(s->picXScalesVisible->Height(), 0);
    EXPECT_EQ(s->picXScalesVisible->Width(), 0);
    EXPECT_EQ(s->picXScalesVisible->Left(), snapped(1000000));
}

// Two stacks: scales 0 and 1 in stack 0 (the lower plot band), scale 2 in stack 1.
class StackedStripTest : public ScaleStripTest {
protected:
    void SetUp() override
    {
        s->YStacking = true;
        s->NumYScales = 3;
        YStackClass::Internal::Class_SetNumYScalesUB(*s->YStack[0], 3);
        s->YStack[0]->setNumYScales(2);
        s->YStack[1]->setNumYScales(1);
        s->FirstVisibleStack = 0;
        s->LastVisibleStack = 1;
        // These first indexes must agree with StackOfYScale below: scales 0 and 1 map to stack 0,
        // so stack 1 starts at scale 2.
        s->FirstYScaleOfStack[0] = 0;
        s->FirstYScaleOfStack[1] = 2;
        s->StackOfYScale[0] = 0;
        s->StackOfYScale[1] = 0;
        s->StackOfYScale[2] = 1;
        place(*s->picYScale[0], 1500, 600, 900, 1500, kMarkA, 5, 10);
        place(*s->picYScale[1], 600, 600, 900, 1500, kMarkC, 5, 10);
        place(*s->picYScale[2], 1500, 2400, 900, 1500, kMarkB, 5, 10);
        // The captions' tops are 300, 2100 and 3900, so caption 0 alone lies above the highest
        // scale picture, at 600.
        for (int i = 0; i < 3; ++i)
            place(*s->picYLabel[i], 1500, 300 + 1800 * i, 900, 240);
        // Each plot is inset by 90 twips at both ends of its scale pictures: 600 + 90 = 690 and
        // 1500 - 180 = 1320.
        s->GraphPicture[0]->Move(2700, 690, 6000, 1320);
        s->GraphPicture[1]->Move(2700, 2490, 6000, 1320);
    }
};

TEST_F(StackedStripTest, StripSpansTheStacksAndCopiesVisibleScalesOnly)
{
    s->YAxis[1].Scale->setVisible(false);

    ShowYScalesStacked(*s, true);

    const platform::PictureBox& strip = *s->picYScalesVisible;
    EXPECT_EQ(strip.Left(), 600) << "a hidden scale in a visible stack still widens the strip";
    EXPECT_EQ(strip.Top(), 600) << "without captions the top is the highest scale picture";
    EXPECT_EQ(strip.Width(), snapped(2700 - 600 - 25));
    // From the top at 600 to scale 2's bottom at 3900 is 3300 twips, plus one pixel of 15.
    EXPECT_EQ(strip.Height(), 1500 + 2400 - 600 + 15);
    EXPECT_TRUE(markAt(strip, (1500 - 600) / 15 + 5, 10, kMarkA));
    EXPECT_TRUE(markAt(strip, (1500 - 600) / 15 + 5, (2400 - 600) / 15 + 10, kMarkB));
    EXPECT_FALSE(hasInk(strip.image(), kMarkC, strip.image().rect()));
}

TEST_F(StackedStripTest, CaptionRaisesTheTopAndIsCopied)
{
    // A non-empty label makes the caption picture count; the test above has the same pictures
    // without labels and gets a top of 600.
    s->YAxis[0].Scale->setLabel(QStringLiteral("Volts"));
    s->picYLabel[0]->PSet(30, 45, kMarkC);

    ShowYScalesStacked(*s, true);

    const platform::PictureBox& strip = *s->picYScalesVisible;
    EXPECT_EQ(strip.Top(), 300);
    // The marker at 30, 45 twips is pixel 2, 3 of the caption, whose top is now the strip's top,
    // so y stays 3.
    EXPECT_TRUE(markAt(strip, (1500 - 600) / 15 + 2, 3, kMarkC));
}

TEST_F(StackedStripTest, TopOfZeroFallsBackToThePlot)
{
    // Both scales of stack 0 go to 0, so neither can supply a top; the result is the first plot's
    // 690, not scale 2's 2400.
    s->picYScale[0]->setTop(0);
    s->picYScale[1]->setTop(0);

    ShowYScalesStacked(*s, false);

    EXPECT_EQ(s->picYScalesVisible->Top(), 690);
}

} // namespace
