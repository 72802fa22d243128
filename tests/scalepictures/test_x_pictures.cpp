// X scale pictures: label overhang, ticks, spacing, heights with captions and pixels.

#include "ScalePictureFixture.h"

#include "platform/Convert.h"
#include "support/ParamName.h"

#include <cmath>

using namespace Orvane4_4;
using namespace scalepictures_test;

namespace {
using testsupport::PrintTo;

class XScalePictureTest : public ScalePictureTest {
protected:
    // Renders twice as the grid pass does: the second time with the picture widened by
    // the overhang that the first render stored, so the usable width is `usable`.
    void renderPlaced(void (*render)(ChartState&, short), double usable)
    {
        ScaleState& r = s->XScaleState[0];
        xPic().setWidth(usable + 2 * r.LabelOverhang);
        render(*s, 0);
        xPic().setWidth(usable + 2 * r.LabelOverhang);
        render(*s, 0);
    }

    // The overhang for a widest label text: half its width plus 5 %, in whole pixels.
    double overhangFor(const QString& widest)
    {
        return 15.0 * platform::CInt32(xPic().TextWidth(widest) * 1.05 / 2 / 15);
    }
};

TEST_F(XScalePictureTest, LinearScaleOverhangTicksLabelsAndBaseline)
{
    ScaleState& r = setUpX(6000, 0, 100);
    renderPlaced(DrawXScaleLinear, 6000);

    const double lo = overhangFor(QStringLiteral("100"));
    ASSERT_GT(lo, 0);
    EXPECT_EQ(r.LabelOverhang, lo);
    EXPECT_EQ(r.Ticks.Interval, 20);
    EXPECT_EQ(r.Ticks.NumTicks, 6);
    EXPECT_DOUBLE_EQ(r.Ticks.TickSpacing, 1200);
    EXPECT_DOUBLE_EQ(r.Ticks.FirstTickPos, lo);
    EXPECT_DOUBLE_EQ(r.Ticks.TickEndPos, lo - 6 * 1200);
    EXPECT_EQ(xPic().Height(), 195 + s->MajorTickLength + s->TickLabelGap + 15) << "an empty caption adds a pixel";

    const QImage img = xPic().image();
    const double w = xPic().Width();
    for (int k = 0; k < 6; ++k) {
        const double x = lo + 1200 * k;
        EXPECT_TRUE(inkAt(xPic(), x, 60)) << "major tick " << k;
        EXPECT_TRUE(hasInk(img, kInk, QRect(int(x / 15) - 8, 9, 17, 13))) << "label " << k;
        if (k < 5) {
            // Equal margins: the minor tick lies half a spacing toward the maximum.
            EXPECT_TRUE(inkAt(xPic(), x + 600, 45)) << "minor tick " << k;
            EXPECT_FALSE(inkAt(xPic(), x + 600, 90)) << "minor ticks are shorter";
            EXPECT_FALSE(hasInk(img, kInk, QRect(int((x + 600) / 15) - 2, 9, 5, 13))) << "no label between";
        }
    }
    EXPECT_TRUE(inkAt(xPic(), lo + 300, 15)) << "baseline one pixel below the top";
    EXPECT_FALSE(inkAt(xPic(), lo + 300, 0));
    EXPECT_FALSE(inkAt(xPic(), lo - 15, 15));
    EXPECT_FALSE(inkAt(xPic(), w - lo + 15, 15));
}

struct XCaptionCase {
    const char* name;
    const char* label;
    double scaleWidthHeight;
    bool keepInterval;
    double expectedHeight;
    bool overhangRecomputed;
};

class XCaptionTest : public XScalePictureTest, public ::testing::WithParamInterface<XCaptionCase> {};

// Ticks and labels take 195 + 90 + 30 twips; each caption line adds an "Ag" height.
TEST_P(XCaptionTest, HeightAndOverhang)
{
    const XCaptionCase& c = GetParam();
    ScaleState& r = setUpX(6000, 0, 100);
    r.Label = QString::fromLatin1(c.label);
    r.ScaleWidthHeight = c.scaleWidthHeight;
    r.KeepInterval = c.keepInterval;
    r.LabelOverhang = 45;
    DrawXScaleLinear(*s, 0);
    EXPECT_EQ(xPic().Height(), c.expectedHeight);
    if (c.overhangRecomputed)
        EXPECT_EQ(r.LabelOverhang, overhangFor(QStringLiteral("100")));
    else
        EXPECT_EQ(r.LabelOverhang, 45);
}

INSTANTIATE_TEST_SUITE_P(Captions, XCaptionTest,
                         ::testing::Values(XCaptionCase{"NoCaption", "", 0, false, 315 + 15, true},
                                           XCaptionCase{"OneLine", "Time", 0, false, 315 + 195, true},
                                           XCaptionCase{"TwoLines", "Time\r\n(s)", 0, false, 315 + 2 * 195, true},
                                           XCaptionCase{"FixedHeightKeepsTheOverhang", "Time\r\n(s)", 900, false, 900, false},
                                           XCaptionCase{"KeptIntervalKeepsTheOverhang", "Time", 0, true, 315 + 195, false}),
                         testsupport::ParamName());

TEST_F(XScalePictureTest, CaptionLinesAreCentredBelowTheLabels)
{
    ScaleState& r = setUpX(6000, 0, 100);
    r.Label = QStringLiteral("Time\r\n(s)");
    renderPlaced(DrawXScaleLinear, 6000);
    const QRect box = inkBox(xPic().image(), kCaption);
    ASSERT_FALSE(box.isNull());
    EXPECT_GE(box.top(), 315 / 15);
    EXPECT_LT(box.bottom(), 705 / 15);
    EXPECT_GT(box.height(), 195 / 15) << "two lines";
    EXPECT_NEAR(box.center().x(), xPic().Width() / 15 / 2, 2);
    EXPECT_EQ(xPic().ForeColor(), kCaption) << "the caption font stays set";
}

TEST_F(XScalePictureTest, BooleanFormatTakesTheWholeRangeWithoutMinorTicks)
{
    ScaleState& r = setUpX(6000, 0, 1);
    r.Min = 0.2;
    r.Max = 0.4;
    r.NumericFormat = QStringLiteral("On/Off");
    renderPlaced(DrawXScaleLinear, 6000);
    EXPECT_EQ(r.Ticks.Min, 0);
    EXPECT_EQ(r.Ticks.Max, 1);
    EXPECT_EQ(r.Ticks.NumTicks, 2);
    EXPECT_DOUBLE_EQ(r.Ticks.TickSpacing, 6000);
    EXPECT_FALSE(inkAt(xPic(), r.Ticks.FirstTickPos + 3000, 45));
}

// A picture the layout has not widened by the overhang yet keeps its drawing, but
// takes the height of its labels and caption, which the layout places the plot by:
// else the first layout of a chart with wide labels left the caption below the
// control's edge.
TEST_F(XScalePictureTest, NoRoomLeavesThePixelsAndTakesTheHeightOfLabelsAndCaption)
{
    ScaleState& r = setUpX(600, 0, 100);
    r.LabelOverhang = 300;
    xPic().PSet(150, 150, kCaption);
    DrawXScaleLinear(*s, 0);
    EXPECT_EQ(xPic().Point(150, 150), kCaption);
    EXPECT_EQ(xPic().Height(), 315 + 15) << "as a drawn picture without caption";
    EXPECT_EQ(r.Ticks.NumTicks, 0);
    r.Label = QStringLiteral("Time");
    DrawXScaleLinear(*s, 0);
    EXPECT_EQ(xPic().Height(), 315 + 195) << "as a drawn picture with a caption of a line";
}

// An interval wider than the ticks' span would leave one tick, which shows no range:
// the automatic ticks are drawn, afresh, whatever the picture held before.
TEST_F(XScalePictureTest, ScaleIntervalWiderThanTheTicksDrawsTheAutomaticOnes)
{
    ScaleState& r = setUpX(6000, 0, 100);
    renderPlaced(DrawXScaleLinear, 6000);
    const QImage automatic = xPic().image();
    const double height = xPic().Height();
    xPic().PSet(150, 150, kCaption);
    r.ScaleInterval = 500;
    DrawXScaleLinear(*s, 0);
    EXPECT_EQ(r.Ticks.NumTicks, 6);
    EXPECT_EQ(r.Ticks.Interval, 20);
    EXPECT_EQ(xPic().Height(), height);
    EXPECT_EQ(xPic().image(), automatic);
}

TEST_F(XScalePictureTest, LinearMinorTicksOnlyAboveFiveHundredTwips)
{
    ScaleState& r = setUpX(3000, 0, 120);
    r.TickLabelSpacing = 0; // labels side by side: room for 9
    renderPlaced(DrawXScaleLinear, 3000); // step 20: spacing exactly 500
    ASSERT_EQ(r.Ticks.Interval, 20);
    ASSERT_DOUBLE_EQ(r.Ticks.TickSpacing, 500);
    EXPECT_FALSE(inkAt(xPic(), r.Ticks.FirstTickPos + 250, 45));
    EXPECT_TRUE(inkAt(xPic(), r.Ticks.FirstTickPos + 500, 45));
}

TEST_F(XScalePictureTest, LogScaleDecadesAndMinorTicks)
{
    ScaleState& r = setUpX(6000, 1, 1000);
    r.LogScale = true;
    renderPlaced(DrawXScaleLog, 6000);

    EXPECT_EQ(r.LabelOverhang, overhangFor(QStringLiteral("1,000")));
    EXPECT_EQ(r.Ticks.NumTicks, 4);
    EXPECT_NEAR(r.Ticks.TickSpacing, 2000, 1e-9);
    const double p = r.Ticks.FirstTickPos;
    EXPECT_EQ(p, r.LabelOverhang);
    const QImage img = xPic().image();
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(inkAt(xPic(), p + 2000 * k, 60)) << k;
    for (int decade = 0; decade < 3; ++decade) {
        for (int u = 2; u <= 9; ++u) {
            const double xm = p + 2000 * decade + 2000 * std::log10(u);
            EXPECT_TRUE(inkAt(xPic(), xm, 45)) << u << " in decade " << decade;
            EXPECT_FALSE(inkAt(xPic(), xm, 90));
        }
    }
    // Three decades: no minor labels.
    EXPECT_FALSE(hasInk(img, kInk, QRect(int((p + 2000 * std::log10(2)) / 15) - 2, 9, 5, 13)));
}

TEST_F(XScalePictureTest, LogScaleLabelsMinorValuesThatHaveRoom)
{
    ScaleState& r = setUpX(6000, 1, 100);
    r.LogScale = true;
    renderPlaced(DrawXScaleLog, 6000);
    ASSERT_EQ(r.Ticks.NumTicks, 3);
    const double p = r.Ticks.FirstTickPos;
    const QImage img = xPic().image();
    const auto labelUnder = [&](double value) {
        const double xm = p + 3000 * std::log10(value);
        return hasInk(img, kInk, QRect(int(xm / 15) - 2, 9, 5, 13));
    };
    EXPECT_TRUE(labelUnder(2));
    EXPECT_TRUE(labelUnder(20));
    EXPECT_FALSE(labelUnder(8)) << "too close to the next minor value";
    EXPECT_FALSE(labelUnder(80));
}

} // namespace
