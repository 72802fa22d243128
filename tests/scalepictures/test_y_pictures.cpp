// Y scale pictures: label count, ticks, spacing, caption columns, width and pixels.

#include "ScalePictureFixture.h"

#include "platform/Convert.h"
#include "support/ParamName.h"
#include "platform/draw/Gdi.h"

#include <cmath>

using namespace Orvane4_4;
using namespace scalepictures_test;

namespace {
using testsupport::PrintTo;

class YScalePictureTest : public ScalePictureTest {};

TEST_F(YScalePictureTest, ArialEightAtNinetySixDpiIs195TwipsHigh)
{
    setUpY(3180, 0, 100);
    EXPECT_EQ(yPic().TextHeight(QStringLiteral("A")), 195);
}

TEST_F(YScalePictureTest, LinearScalePlacesTicksLabelsAndAxis)
{
    ScaleState& r = setUpY(3180, 0, 100); // usable height 3000: 7 labels fit

    DrawYScaleLinear(*s, 0);

    EXPECT_EQ(r.Ticks.Interval, 20);
    EXPECT_EQ(r.Ticks.NumTicks, 6);
    EXPECT_DOUBLE_EQ(r.Ticks.TickSpacing, 600);
    EXPECT_DOUBLE_EQ(r.Ticks.FirstTickPos, 3090);
    EXPECT_DOUBLE_EQ(r.Ticks.TickEndPos, 3090 - 6 * 600);

    // The widest label is measured as "100.0": the scale's values show a decimal.
    const double widest = platform::CInt32(yPic().TextWidth(QStringLiteral("100.0")));
    const double wp = yPic().Width();
    EXPECT_EQ(wp, snapped(widest + s->MajorTickLength + s->TickLabelGap));

    const QImage img = yPic().image();
    for (int k = 0; k < 6; ++k) {
        const double y = 3090 - 600 * k;
        EXPECT_TRUE(inkAt(yPic(), wp - 45, y)) << "major tick " << k;
        // Equal margins: the minor tick lies half a spacing above its major tick.
        if (k < 5) {
            EXPECT_TRUE(inkAt(yPic(), wp - 30, y - 300)) << "minor tick " << k;
            EXPECT_FALSE(inkAt(yPic(), wp - 75, y - 300)) << "minor ticks are shorter";
        }
        const int labelRight = int((wp - 90 - 30) / 15);
        EXPECT_TRUE(hasInk(img, kInk, QRect(0, int(y / 15) - 5, labelRight, 11))) << "label " << k;
        EXPECT_FALSE(hasInk(img, kInk, QRect(labelRight, int(y / 15) - 5, 2, 11))) << "labels keep the gap";
    }
    // The axis runs down the right edge from the top of the band.
    EXPECT_TRUE(inkAt(yPic(), wp - 15, 1500));
    EXPECT_TRUE(inkAt(yPic(), wp - 15, 90));
    EXPECT_FALSE(inkAt(yPic(), wp - 15, 75));
}

TEST_F(YScalePictureTest, MinorTicksLeanTowardTheLargerMargin)
{
    // 10 to 100 by 20: ticks 20 to 100, a margin of 10 below and none above, so each
    // minor tick lies below its major tick; the lowest one sits on the band's bottom.
    ScaleState& r = setUpY(2880, 10, 100);
    DrawYScaleLinear(*s, 0);
    ASSERT_EQ(r.Ticks.FirstTick, 20);
    ASSERT_DOUBLE_EQ(r.Ticks.TickSpacing, 600);
    const double wp = yPic().Width();
    EXPECT_TRUE(inkAt(yPic(), wp - 45, 2490));
    EXPECT_TRUE(inkAt(yPic(), wp - 30, 2790));
}

// The axis line reaches one pixel further down on a linear scale than on a log scale.
TEST_F(YScalePictureTest, AxisEndsAtTheBandOnLogScalesAndOnePixelLowerOnLinearOnes)
{
    // Neither range has a tick at the bottom of its band (3180 - 90).
    ScaleState& r = setUpY(3180, 5, 100);
    DrawYScaleLinear(*s, 0);
    double wp = yPic().Width();
    EXPECT_TRUE(inkAt(yPic(), wp - 15, 3090));
    EXPECT_FALSE(inkAt(yPic(), wp - 15, 3105));

    r.Min = r.FullMin = 1.5;
    r.Max = r.FullMax = 100;
    r.LogScale = true;
    DrawYScaleLog(*s, 0);
    wp = yPic().Width();
    EXPECT_TRUE(inkAt(yPic(), wp - 15, 3075));
    EXPECT_FALSE(inkAt(yPic(), wp - 15, 3090));
}

// The widest label is measured with room for one more digit: a decimal text gets a
// "0", a whole number ".0" when the scale shows decimals; exponent texts stay as
// they are.
struct WidestLabelCase {
    const char* name;
    double max;
    const char* numericFormat;
    const char* measuredText;
};

class YWidestLabelTest : public YScalePictureTest, public ::testing::WithParamInterface<WidestLabelCase> {};

TEST_P(YWidestLabelTest, WidthHoldsTheWidenedLabel)
{
    const WidestLabelCase& c = GetParam();
    ScaleState& r = setUpY(3180, 0, c.max);
    r.NumericFormat = QString::fromLatin1(c.numericFormat);
    DrawYScaleLinear(*s, 0);
    const double widest = platform::CInt32(yPic().TextWidth(QString::fromLatin1(c.measuredText)));
    EXPECT_EQ(yPic().Width(), snapped(widest + s->MajorTickLength + s->TickLabelGap));
}

INSTANTIATE_TEST_SUITE_P(Labels, YWidestLabelTest,
                         ::testing::Values(WidestLabelCase{"WholeNumberGainsADecimal", 100, "(Auto)", "100.0"},
                                           WidestLabelCase{"DecimalGainsADigit", 2.5, "(Auto)", "2.50"},
                                           WidestLabelCase{"ExponentStaysAsItIs", 100, "0.00E+00", "1.00E+02"}),
                         testsupport::ParamName());

// The label count follows the usable height and the label spacing; the step chosen
// for the range tells how many labels were asked for.
struct LabelCountCase {
    const char* name;
    double max;
    double usableHeight;
    double tickLabelSpacing;
    double expectedInterval;
    const char* why;
};

class YLabelCountTest : public YScalePictureTest, public ::testing::WithParamInterface<LabelCountCase> {};

TEST_P(YLabelCountTest, StepFollowsTheLabelsThatFit)
{
    const LabelCountCase& c = GetParam();
    ScaleState& r = setUpY(c.usableHeight + 180, 0, c.max);
    r.TickLabelSpacing = c.tickLabelSpacing;
    DrawYScaleLinear(*s, 0);
    EXPECT_EQ(r.Ticks.Interval, c.expectedInterval) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Heights, YLabelCountTest,
                         ::testing::Values(LabelCountCase{"SevenLabelsFit", 14, 3000, 1, 2, "3000 / 390 - 1 = 6.69 rounds to 7 labels"},
                                           LabelCountCase{"FourLabelsAtDoubleSpacing", 14, 3000, 2, 5, "3000 / 585 - 1 = 4.1: 4 labels"},
                                           LabelCountCase{"OneLabelRaisedToTwo", 20, 600, 1, 10, "0.54 rounds to 1, raised to 2 labels"},
                                           LabelCountCase{"NoLabelRaisedToTwo", 20, 300, 1, 10, "-0.23 rounds to 0, raised to 2 labels"}),
                         testsupport::ParamName());

TEST_F(YScalePictureTest, BooleanFormatTakesTheWholeRangeWithOneLabelAndNoMinorTicks)
{
    ScaleState& r = setUpY(3180, 0, 1);
    r.Min = 0.2;
    r.Max = 0.4;
    r.NumericFormat = QStringLiteral("Yes/No");
    DrawYScaleLinear(*s, 0);
    EXPECT_EQ(r.Ticks.Min, 0);
    EXPECT_EQ(r.Ticks.Max, 1);
    EXPECT_EQ(r.Ticks.NumTicks, 2);
    EXPECT_DOUBLE_EQ(r.Ticks.TickSpacing, 3000);
    const double wp = yPic().Width();
    EXPECT_FALSE(inkAt(yPic(), wp - 30, 3090 - 1500)) << "no minor tick";

    // The same words in lower case are no Boolean format: the window's own range.
    r.NumericFormat = QStringLiteral("yes/no");
    DrawYScaleLinear(*s, 0);
    EXPECT_EQ(r.Ticks.Min, 0.2);
    EXPECT_EQ(r.Ticks.Max, 0.4);
}

TEST_F(YScalePictureTest, NoRoomLeavesPictureAndRecordUntouched)
{
    ScaleState& r = setUpY(180, 0, 100); // no taller than twice the overhang
    yPic().PSet(300, 90, kCaption);
    r.Ticks.TickSpacing = 123;
    r.Ticks.Interval = 7;
    DrawYScaleLinear(*s, 0);
    EXPECT_EQ(yPic().Point(300, 90), kCaption) << "not even cleared";
    EXPECT_EQ(r.Ticks.TickSpacing, 123);
    EXPECT_EQ(r.Ticks.Interval, 7);
}

TEST_F(YScalePictureTest, ScaleIntervalOverridesTheStep)
{
    ScaleState& r = setUpY(3180, 0, 100);
    r.ScaleInterval = 25;
    DrawYScaleLinear(*s, 0);
    EXPECT_EQ(r.Ticks.Interval, 25);
    EXPECT_EQ(r.Ticks.NumTicks, 5);
    EXPECT_DOUBLE_EQ(r.Ticks.TickSpacing, 750);
}

// An interval wider than the ticks' span would leave one tick, which shows no range:
// the automatic ticks are drawn, afresh, whatever the picture held before.
TEST_F(YScalePictureTest, ScaleIntervalWiderThanTheTicksDrawsTheAutomaticOnes)
{
    ScaleState& r = setUpY(3180, 0, 100);
    DrawYScaleLinear(*s, 0);
    const QImage automatic = yPic().image();
    const double width = yPic().Width();
    yPic().PSet(150, 150, kCaption);
    r.ScaleInterval = 500;
    DrawYScaleLinear(*s, 0);
    EXPECT_EQ(r.Ticks.NumTicks, 6);
    EXPECT_EQ(r.Ticks.Interval, 20);
    EXPECT_EQ(yPic().Width(), width);
    EXPECT_EQ(yPic().image(), automatic);
}

TEST_F(YScalePictureTest, WidthIsFixedOrKeptWhenAsked)
{
    ScaleState& r = setUpY(3180, 0, 100);
    r.ScaleWidthHeight = 1500;
    DrawYScaleLinear(*s, 0);
    EXPECT_EQ(yPic().Width(), 1500);

    // While the scale is moved the width stays, even when the labels grow.
    r.ScaleWidthHeight = 0;
    r.KeepInterval = true;
    r.Min = 100000;
    r.Max = 100100;
    DrawYScaleLinear(*s, 0);
    EXPECT_EQ(yPic().Width(), 1500);
    r.KeepInterval = false;
    DrawYScaleLinear(*s, 0);
    EXPECT_NE(yPic().Width(), 1500);
}

TEST_F(YScalePictureTest, MinorTicksOnlyAboveFiveHundredTwips)
{
    ScaleState& r = setUpY(3180, 0, 120); // step 20: spacing exactly 500
    DrawYScaleLinear(*s, 0);
    ASSERT_DOUBLE_EQ(r.Ticks.TickSpacing, 500);
    const double wp = yPic().Width();
    for (int k = 0; k < 6; ++k)
        EXPECT_FALSE(inkAt(yPic(), wp - 30, 3090 - 500 * k - 250)) << k;
}

TEST_F(YScalePictureTest, TickOutsideTheBandLosesItsMarkButNotItsMinorTick)
{
    // -8 to 97 by 20: ticks 0 to 100; the margin above (3) is smaller than below
    // (8), so minor ticks lie below their major ticks. Tick 100 sits above the band.
    ScaleState& r = setUpY(3180, -8, 97);
    DrawYScaleLinear(*s, 0);
    ASSERT_EQ(r.Ticks.FirstTick, 0);
    ASSERT_EQ(r.Ticks.NumTicks, 6);
    const double wp = yPic().Width();
    const double s5 = r.Ticks.FirstTickPos - 5 * r.Ticks.TickSpacing; // about 4 twips
    EXPECT_FALSE(inkAt(yPic(), wp - 45, platform::CInt16(s5)));
    EXPECT_TRUE(inkAt(yPic(), wp - 30, platform::CInt16(s5) + r.Ticks.TickSpacing / 2));
    const double s4 = platform::CInt16(r.Ticks.FirstTickPos - 4 * r.Ticks.TickSpacing);
    EXPECT_TRUE(inkAt(yPic(), wp - 45, s4));
    EXPECT_TRUE(inkAt(yPic(), wp - 30, s4 + r.Ticks.TickSpacing / 2));
}

// The caption's columns widen the picture by 3 pixels plus one "Ag" height per line.
struct CaptionCase {
    const char* name;
    const char* label;
    int expectedCaptionWidth;
};

class YCaptionTest : public YScalePictureTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(YCaptionTest, CaptionColumnsWidenThePicture)
{
    ScaleState& r = setUpY(3180, 0, 100);
    DrawYScaleLinear(*s, 0);
    const double plain = yPic().Width();
    r.Label = QString::fromLatin1(GetParam().label);
    DrawYScaleLinear(*s, 0);
    EXPECT_EQ(yPic().Width() - plain, GetParam().expectedCaptionWidth);
}

INSTANTIATE_TEST_SUITE_P(Lines, YCaptionTest,
                         ::testing::Values(CaptionCase{"NoCaption", "", 0}, CaptionCase{"OneLine", "Volts", 45 + 195},
                                           CaptionCase{"TwoLines", "Volts\r\nAmps", 45 + 2 * 195},
                                           CaptionCase{"TrailingBreakOpensALine", "Volts\r\n", 45 + 2 * 195},
                                           CaptionCase{"LineFeedAloneBreaksNothing", "Vo\nlts", 45 + 195},
                                           CaptionCase{"CarriageReturnsBreak", "A\rB\rC", 45 + 3 * 195}),
                         testsupport::ParamName());

TEST_F(YScalePictureTest, CaptionReadsUpwardsCentredInColumns)
{
    ScaleState& r = setUpY(3180, 0, 100);
    r.Label = QStringLiteral("Voltage\r\nmV");
    DrawYScaleLinear(*s, 0);
    const QImage img = yPic().image();
    const int hpPx = 3180 / 15;

    // C = 45 + 390 = 435; the second column starts at 435 / 2 = 217.5, rounded to 218.
    const QRect first = inkBox(img, kCaption, QRect(0, 0, 14, hpPx));
    const QRect second = inkBox(img, kCaption, QRect(14, 0, 15, hpPx));
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_FALSE(hasInk(img, kCaption, QRect(29, 0, 200, hpPx)));
    EXPECT_GT(first.height(), 3 * first.width()) << "a tall box: the text runs upwards";
    EXPECT_NEAR(first.center().y(), hpPx / 2.0, 2);
    EXPECT_NEAR(second.center().y(), hpPx / 2.0, 2);
    EXPECT_GT(first.height(), second.height()) << "each line is centred on its own length";
    EXPECT_GE(second.left(), 14);
    // The caption font does not stay: the ticks font and colour are back.
    EXPECT_EQ(yPic().ForeColor(), kInk);
    EXPECT_EQ(yPic().FontName(), QStringLiteral("Arial"));
}

TEST_F(YScalePictureTest, PrintRotatedTextTurnsAboutItsTopLeftAndRestoresTheFont)
{
    platform::PictureBox& pic = yPic();
    preparePicture(pic, 3000, 3000);
    pic.setFontName(QStringLiteral("Arial"));
    pic.setFontSize(12);
    pic.setForeColor(kInk);
    const double w = pic.TextWidth(QStringLiteral("Hello"));
    const double h = pic.TextHeight(QStringLiteral("Hello"));
    const double x = 600, y = 2400;
    PrintRotatedText(pic, QStringLiteral("Hello"), 900, &x, &y);

    const QRect box = inkBox(pic.image(), kInk);
    ASSERT_FALSE(box.isNull());
    EXPECT_GE(box.left(), 600 / 15);
    EXPECT_LE(box.right(), int((600 + h) / 15));
    EXPECT_LE(box.bottom(), 2400 / 15);
    EXPECT_GE(box.top(), int((2400 - w) / 15) - 1);
    EXPECT_GT(box.height(), 2 * box.width());
    EXPECT_EQ(pic.selectedFontHandle(), pic.ownFontHandle());
    EXPECT_EQ(pic.GraphicsMode(), platform::gdi::GM_ADVANCED);
}

// Log scales: 1 to 100 with a usable height of 3600 gives two decades 1800 twips apart.
TEST_F(YScalePictureTest, LogScaleHasDecadesMinorTicksAndMinorLabelsWhereTheyFit)
{
    ScaleState& r = setUpY(3780, 1, 100);
    r.LogScale = true;
    DrawYScaleLog(*s, 0);

    EXPECT_EQ(r.Ticks.NumTicks, 3);
    EXPECT_DOUBLE_EQ(r.Ticks.TickSpacing, 1800);
    EXPECT_DOUBLE_EQ(r.Ticks.FirstTickPos, 3690);
    const double wp = yPic().Width();
    const QImage img = yPic().image();
    const int labelRight = int((wp - 120) / 15);
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(inkAt(yPic(), wp - 45, 3690 - 1800 * k)) << k;
    for (int u = 2; u <= 9; ++u) {
        for (int decade = 0; decade < 2; ++decade) {
            const double ym = 3690 - 1800 * decade - 1800 * std::log10(u);
            EXPECT_TRUE(inkAt(yPic(), wp - 30, ym)) << u << " in decade " << decade;
            EXPECT_FALSE(inkAt(yPic(), wp - 75, ym));
        }
    }
    // Minor labels where the next minor value is more than an "A" away: 2 and 3, not 5.
    const auto labelNear = [&](double ym) {
        return hasInk(img, kInk, QRect(labelRight - 12, int(ym / 15) - 4, 12, 9));
    };
    EXPECT_TRUE(labelNear(3690 - 1800 * std::log10(2)));
    EXPECT_TRUE(labelNear(3690 - 1800 * std::log10(3)));
    EXPECT_FALSE(labelNear(3690 - 1800 * std::log10(5)));
}

TEST_F(YScalePictureTest, LogScaleDrawsNoMinorTicksAtExactlyAThousandTwips)
{
    ScaleState& r = setUpY(2160, 1, 100); // two decades in 2000 twips
    r.LabelOverhang = 80;
    r.LogScale = true;
    DrawYScaleLog(*s, 0);
    ASSERT_EQ(r.Ticks.TickSpacing, 1000);
    const double wp = yPic().Width();
    EXPECT_FALSE(inkAt(yPic(), wp - 30, 2080 - 1000 * std::log10(2)));
    EXPECT_TRUE(inkAt(yPic(), wp - 45, 2080 - 1000));
}

TEST_F(YScalePictureTest, LogScaleIntervalCountsDecades)
{
    ScaleState& r = setUpY(3180, 1, 1e6);
    r.LogScale = true;
    r.ScaleInterval = 2;
    DrawYScaleLog(*s, 0);
    EXPECT_EQ(r.Ticks.DecadeStep, 2);
    EXPECT_EQ(r.Ticks.NumTicks, 4);
    EXPECT_DOUBLE_EQ(r.Ticks.TickSpacing, 1000);
    EXPECT_DOUBLE_EQ(r.Ticks.Interval, 10) << "the minor step grows with the decades per label";
}

} // namespace
