// Conversions between positions and values, the stacking rule, and the crosshair snap.

#include "Shell2Fixture.h"

#include "shell/modOrvane.h"

#include <QSignalSpy>

#include <cmath>

using namespace shell2test;
using tallowby::FindNearestDataPoint;
using tallowby::TwipsToValue;
using tallowby::ValueToTwips;
using tallowby::YScaleInStack;

namespace {

// Converts values to positions in twips and back, asks which stack holds a Y scale, and looks for
// the sample nearest to a position. Expected positions come from the edges of the chart's own
// YStack, with X shifted left by one pixel, which is 15 twips here. The snap tests build on the
// conversions: a value becomes a position through ValueToTwips, and that position goes to
// FindNearestDataPoint or SnapCrosshairsToNearestPoint. A chart must be shown first, since
// positions depend on its scales and layout.
constexpr double Pixel = 15;

TEST_F(Shell2Test, LinearEdgesMapToThePlotEdges)
{
    showChart(21, {{{0, 0}}});
    const auto s = chart().YStack(1);
    double x = 0, y = 0;
    // X 0 is the left end and Y 50 the top of the scale, so this is the plot's upper left corner;
    // Y positions grow downwards.
    ValueToTwips(1, 0, 1, x, y, 0, 50, chart());
    EXPECT_DOUBLE_EQ(x, s->Left() - Pixel);
    EXPECT_DOUBLE_EQ(y, s->Top());
    ValueToTwips(1, 1, 1, x, y, 100, -50, chart());
    EXPECT_DOUBLE_EQ(x, double(s->Left()) + s->Width() - Pixel);
    EXPECT_DOUBLE_EQ(y, double(s->Top()) + s->Height());
    double vx = 0, vy = 0;
    // Turns the lower right corner from the step before back into values, with stack 0 although
    // the position was made with stack 1; with a single stack both give the same place.
    TwipsToValue(1, 0, 1, x, y, vx, vy, chart());
    EXPECT_NEAR(vx, 100, 1e-9);
    EXPECT_NEAR(vy, -50, 1e-9);
}

TEST_F(Shell2Test, LogScaleMapsByDecades)
{
    showChart(72, {{{1, 1}, {1000, 1000}}}, 1, 1000, 1, 1000, [](tallowby::frmMain& f) {
        f.Orvane4Ctl1->XScale(1)->setScaleType(stLog);
        f.Orvane4Ctl1->YScale(1)->setScaleType(stLog);
    });
    ASSERT_NEAR(chart().MinXValue(1), 1, 1e-9);
    ASSERT_NEAR(chart().MaxXValue(1), 1000, 1e-9);
    const auto s = chart().YStack(1);
    double x = 0, y = 0;
    ValueToTwips(1, 0, 1, x, y, 10, 100, chart());
    // The scales span three decades. 10 is one decade up, a third of the width from the left; 100
    // is two decades up, which leaves a third of the height above it.
    EXPECT_NEAR(x, s->Left() + s->Width() / 3.0 - Pixel, 1e-6);
    EXPECT_NEAR(y, s->Top() + s->Height() / 3.0, 1e-6);
    double vx = 0, vy = 0;
    TwipsToValue(1, 0, 1, x, y, vx, vy, chart());
    EXPECT_NEAR(vx, 10, 1e-9);
    EXPECT_NEAR(vy, 100, 1e-9);

    // A value <= 0 has no place on a log axis: that output stays, the other is done.
    x = -1;
    // X starts at -1 so that an untouched output can be told from a written one. Y 10 is one
    // decade of three from the bottom, hence two thirds down from the top.
    ValueToTwips(1, 0, 1, x, y, 0, 10, chart());
    EXPECT_EQ(x, -1);
    EXPECT_NEAR(y, s->Top() + s->Height() * 2 / 3.0, 1e-6);
}

struct Membership {
    short scale;
    std::vector<short> stacks; // the stacks 1..3 that hold it
};

TEST_F(Shell2Test, ScalesBelongToStacksInOrder)
{
    showChart(66, {{{0, 0}}, {{0, 0}}, {{0, 0}}, {{0, 0}}, {{0, 0}}}, 0, 100, -50, 50, [](tallowby::frmMain& f) {
        Orvane4Ctl& c = *f.Orvane4Ctl1;
        c.setNumYScales(5);
        c.setYStacking(true);
        c.setNumYStacks(3);
        c.YStack(1)->setNumYScales(2);
        c.YStack(2)->setNumYScales(1);
        c.YStack(3)->setNumYScales(2);
    });
    // Stacks take scales in turn by their counts 2, 1 and 2: stack 1 gets scales 1 and 2, stack 2
    // gets 3, stack 3 gets 4 and 5. Scale 6 is past the last and belongs to none.
    const Membership cases[] = {{1, {1}}, {2, {1}}, {3, {2}}, {4, {3}}, {5, {3}}, {6, {}}};
    for (const Membership& m : cases)
        for (short k = 1; k <= 3; ++k) {
            const bool expected = std::find(m.stacks.begin(), m.stacks.end(), k) != m.stacks.end();
            EXPECT_EQ(YScaleInStack(chart(), m.scale, k), expected) << "scale " << m.scale << " stack " << k;
        }
    EXPECT_FALSE(YScaleInStack(chart(), 1, 0));
    chart().setYStacking(false);
    // Without stacking the answer is true even for scale 6 and stack 3, which stacking had just
    // refused.
    EXPECT_TRUE(YScaleInStack(chart(), 6, 3));
}

// Helpers that turn values into positions, snap there and read the crosshair back. Positions are
// worked out from the scales at the time of the call, so they must be taken after the chart has
// its final scales.
class SnapTest : public Shell2Test {
protected:
    // The position of (x, y) on the first scales.
    std::pair<double, double> at(double x, double y, short ys = 1, short stack = 0)
    {
        double px = 0, py = 0;
        ValueToTwips(ys, stack, 1, px, py, x, y, chart());
        return {px, py};
    }
    void snapAt(std::pair<double, double> p, short stack = 0)
    {
        tallowby::SnapCrosshairsToNearestPoint(stack, p.first, p.second, chart());
    }
    // The coordinate is text, and an empty one converts to 0. To tell a missing crosshair from one
    // at 0, compare the text itself.
    double crossX() { return chart().XCoordinate(1, false).toDouble(); }
    double crossY(short ys = 1) { return chart().YCoordinate(ys, false).toDouble(); }
};

TEST_F(SnapTest, TiesGoToTheLowerProfileThenTheLowerSample)
{
    showChart(41, {{{40, 0}, {60, 0}}, {{40, 0}}});
    short p = 0;
    int s = 0;
    double x = 0, y = 0;
    // X 50 lies midway between 40 and 60, so three samples are equally far away. Profile 1 wins
    // over profile 2, and its sample 1 over its sample 2.
    ASSERT_TRUE(FindNearestDataPoint(0, at(50, 0).first, at(50, 0).second, p, s, x, y, chart()));
    EXPECT_EQ(p, 1);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(x, 40);
}

TEST_F(SnapTest, SkipsMissingAndHiddenSamples)
{
    // Two samples sit at X 50, but 1.79E+308 marks a missing value and profile 2 is hidden. That
    // leaves (90, 10), sample 2 of profile 1, although it is far from the position.
    showChart(41, {{{50, 1.79E+308}, {90, 10}}, {{50, 0}}},
              0, 100, -50, 50, [](tallowby::frmMain& f) { f.Orvane4Ctl1->Profile(2)->setVisible(false); });
    short p = 0;
    int s = 0;
    double x = 0, y = 0;
    ASSERT_TRUE(FindNearestDataPoint(0, at(50, 0).first, at(50, 0).second, p, s, x, y, chart()));
    EXPECT_EQ(p, 1);
    EXPECT_EQ(s, 2);
    chart().Profile(1)->setVisible(false);
    // With both profiles hidden there is no candidate, and the search reports false.
    EXPECT_FALSE(FindNearestDataPoint(0, at(50, 0).first, at(50, 0).second, p, s, x, y, chart()));
}

TEST_F(SnapTest, LandsOnTheScaledValue)
{
    // The factor 2 draws the sample's X 20 at 40. A snap from 45 must land on that drawn place,
    // not on the stored 20.
    showChart(41, {{{20, 10}}}, 0, 100, -50, 50, [](tallowby::frmMain& f) { f.Orvane4Ctl1->setXScaleFactor(1, 2); });
    chart().SetCrosshairs(true);
    // Starts the crosshair well away from the sample, so its later place can only come from the
    // snap.
    chart().SetCrosshairsPosition(90, 0, 1, 1);
    snapAt(at(45, 5));
    EXPECT_DOUBLE_EQ(crossX(), 40);
    EXPECT_DOUBLE_EQ(crossY(), 10);
}

TEST_F(SnapTest, WithoutCrosshairsNothingIsPlaced)
{
    showChart(41, {{{20, 10}}});
    // The position is right on a sample, so a missing crosshair is the one reason for the empty
    // coordinate.
    snapAt(at(20, 10));
    EXPECT_EQ(chart().XCoordinate(1, false), QString());
}

TEST_F(SnapTest, StaysInTheStackUnderTheMouse)
{
    showChart(66, {{{50, 0}}, {{10, 0}}}, 0, 100, -50, 50, [](tallowby::frmMain& f) {
        Orvane4Ctl& c = *f.Orvane4Ctl1;
        c.setNumYScales(2);
        c.Profile(2)->setYScale(2);
        c.YScale(2)->setScaleMode(smManual);
        c.YScale(2)->setMin(-50);
        c.YScale(2)->setMax(50);
        c.setYStacking(true);
        c.setNumYStacks(2);
    });
    chart().Refresh();
    short p = 0;
    int s = 0;
    double x = 0, y = 0;
    // In stack 2, right under profile 1's point's X, only profile 2 takes part.
    const auto pos = at(50, 0, 2, 2);
    ASSERT_TRUE(FindNearestDataPoint(2, pos.first, pos.second, p, s, x, y, chart()));
    EXPECT_EQ(p, 2);
    // The position is the same as before and just the stack argument differs, which shows that the
    // argument decides which profiles take part.
    ASSERT_TRUE(FindNearestDataPoint(1, pos.first, pos.second, p, s, x, y, chart()));
    EXPECT_EQ(p, 1);
}

} // namespace

namespace {

TEST_F(SnapTest, OnALogScaleValuesWithoutAPlaceTakeNoPart)
{
    showChart(72, {{{0, 10}, {-5, 10}, {100, 10}, {10, 10}}}, 1, 1000, 1, 1000,
              [](tallowby::frmMain& f) { f.Orvane4Ctl1->XScale(1)->setScaleType(stLog); });
    short p = 0;
    int s = 0;
    double x = 0, y = 0;
    // Left of every point: the nearest placed one is X 10, not the samples at 0 and -5.
    const auto s1 = chart().YStack(1);
    ASSERT_TRUE(FindNearestDataPoint(0, s1->Left(), at(10, 10).second, p, s, x, y, chart()));
    // Sample numbers start at 1 and count the skipped samples too, so X 10 is sample 4.
    EXPECT_EQ(s, 4);
    EXPECT_EQ(x, 10);
}

} // namespace
