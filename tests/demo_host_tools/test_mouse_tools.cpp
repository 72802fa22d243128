// The plot tools: drawing lines, moving data points, hover values and the snap gesture.

#include "Shell2Fixture.h"

#include "shell/modOrvane.h"

#include <QLineEdit>

using namespace shell2test;

namespace {

// The X of a sample with no value yet. The tests find it at a drawn line's second end until the
// mouse moves, and compare it exactly, without a tolerance.
constexpr double NullValue = 1.79E+308;

// Gestures are emitted as the chart's own signals, so the form's handlers run at once without a
// real mouse. Positions are in twips, 15 to a pixel, and the outcome is read back from the chart's
// data.
class MouseToolTest : public Shell2Test {
protected:
    std::pair<float, float> at(double x, double y)
    {
        double px = 0, py = 0;
        tallowby::ValueToTwips(1, 0, 1, px, py, x, y, chart());
        return {float(px), float(py)};
    }
    // The line conversion's inverse: the position that gives (x, y).
    std::pair<float, float> lineAt(double x, double y)
    {
        // Holds only for a chart shown with X from 0 to 100 and Y from -50 to 50, since the ranges
        // are written into the formula. The point (80, 20) lies 0.8 of the width across and 0.3 of
        // the height down.
        const auto s = chart().YStack(1);
        return {float(s->Left() + (x - 0) / 100 * s->Width()), float(s->Top() + (50 - y) / 100 * s->Height())};
    }
    std::pair<double, double> sample(short profile, int row)
    {
        chart().setRow(row);
        // A profile keeps its X values in column 2p - 1 and its Y values in column 2p, so profile
        // 2 is read from columns 3 and 4. The chart's current row and column stay changed
        // afterwards.
        chart().setColumn(short(2 * profile - 1));
        const double x = chart().Data();
        chart().setColumn(short(2 * profile));
        return {x, chart().Data()};
    }
    void press(std::pair<float, float> p, short button = 1) { emit chart().PlotMouseDown(button, 0, p.first, p.second); }
    void move(std::pair<float, float> p, short button = 1) { emit chart().PlotMouseMove(button, 0, p.first, p.second); }
    // Sent at position 0, 0, so a line checked after the release also shows that its end came from
    // the last move and not from here.
    void release() { emit chart().PlotMouseUp(1, 0, 0, 0); }
};

TEST_F(MouseToolTest, DrawnLineIsANewProfileInAscendingX)
{
    showChart(121, {{{10, 0}}}, 0, 100, -50, 50, [](tallowby::frmMain& f) { f.DrawLinesMode = true; });
    press(lineAt(80, 20));
    ASSERT_EQ(chart().NumProfiles(), 2);
    const auto line = chart().Profile(2);
    EXPECT_EQ(line->Label(), QStringLiteral("Line 1"));
    EXPECT_EQ(line->NumSamples(), 2);
    EXPECT_EQ(line->LineWidth(), woTwoPoint);
    EXPECT_EQ(line->LineStyle(), soSolid);
    EXPECT_EQ(line->MarkerOption(), loNone);
    EXPECT_NEAR(sample(2, 1).first, 80, 0.01);
    EXPECT_NEAR(sample(2, 1).second, 20, 0.01);
    // The press alone fixes one end; the second sample already exists but has no X.
    EXPECT_EQ(sample(2, 2).first, NullValue);
    EXPECT_EQ(sample(2, 2).second, 0);
    move(lineAt(30, -10)); // drawn right to left
    release();
    EXPECT_FALSE(form->DrawingLine);
    // The move ended at X 30, left of the press at 80, so the two samples change places and the
    // pressed end becomes the second.
    EXPECT_NEAR(sample(2, 1).first, 30, 0.01);
    EXPECT_NEAR(sample(2, 2).first, 80, 0.01);
    EXPECT_NEAR(sample(2, 2).second, 20, 0.01);
}

TEST_F(MouseToolTest, PressAndReleaseWithoutMoveKeepsTheMissingEnd)
{
    showChart(121, {{{10, 0}}}, 0, 100, -50, 50, [](tallowby::frmMain& f) { f.DrawLinesMode = true; });
    press(lineAt(40, 10), 2); // a right press starts a tool too
    release();
    EXPECT_NEAR(sample(2, 1).first, 40, 0.01);
    EXPECT_EQ(sample(2, 2).first, NullValue);
    EXPECT_EQ(sample(2, 2).second, 0);
}

TEST_F(MouseToolTest, PressedModeButtonsOrCrosshairsStartNoTool)
{
    showChart(121, {{{10, 0}}}, 0, 100, -50, 50, [](tallowby::frmMain& f) { f.DrawLinesMode = true; });
    // Each press meets just one obstacle, first zoom and then crosshairs. The single count at the
    // end covers both, as either press would have added a profile.
    chart().SetZoom(true);
    press(lineAt(40, 10));
    chart().SetZoom(false);
    chart().SetCrosshairs(true);
    press(lineAt(40, 10));
    EXPECT_EQ(chart().NumProfiles(), 1);
    EXPECT_FALSE(form->DrawingLine);
}

TEST_F(MouseToolTest, AtTheProfileLimitAPressDrawsNothing)
{
    showChart(121, {{{10, 0}}}, 0, 100, -50, 50, [](tallowby::frmMain& f) {
        f.DrawLinesMode = true;
        f.Orvane4Ctl1->setNumProfiles(8000);
        // The label shows whether the last profile was overwritten, which the unchanged count
        // alone would not reveal.
        f.Orvane4Ctl1->Profile(8000)->setLabel(QStringLiteral("last"));
    });
    press(lineAt(40, 10));
    EXPECT_EQ(chart().NumProfiles(), 8000);
    EXPECT_EQ(chart().Profile(8000)->Label(), QStringLiteral("last"));
    EXPECT_FALSE(form->DrawingLine);
}

TEST_F(MouseToolTest, HitTestPicksTheLowestProfileAndSampleOnTheBoxEdge)
{
    // Three samples share the point (50, 0): the second and third of profile 1 and the first of
    // profile 2. The expected hit is therefore profile 1, sample 2.
    showChart(122, {{{70, 0}, {50, 0}, {50, 0}}, {{50, 0}}});
    // 5 pixels right of the point: on the box's edge.
    const auto p = at(50, 0);
    short profile = 0;
    int s = 0;
    double x = 0, y = 0;
    // 5 * 15 = 75 twips to the left of the samples still hits, while 7 * 15 = 105 twips misses.
    ASSERT_TRUE(form->HitTestDataPoint(0, p.first - 5 * 15, p.second, profile, s, x, y));
    EXPECT_EQ(profile, 1);
    EXPECT_EQ(s, 2);
    EXPECT_FALSE(form->HitTestDataPoint(0, p.first - 7 * 15, p.second, profile, s, x, y));
}

TEST_F(MouseToolTest, MovedPointFollowsTheDragAndTheHighlightHides)
{
    showChart(122, {{{20, 0}, {50, 10}}, {{0, 0}}}, 0, 100, -50, 50, [](tallowby::frmMain& f) {
        f.MoveDataPointsMode = true;
        // Profile 2 serves as the highlight. It starts hidden, so its becoming visible can only
        // come from the hover.
        f.Orvane4Ctl1->Profile(2)->setVisible(false);
    });
    move(at(50, 10), 0); // hovering highlights
    EXPECT_TRUE(chart().Profile(2)->Visible());
    EXPECT_EQ(sample(2, 1).first, 50);
    press(at(50, 10));
    ASSERT_TRUE(form->DraggingDataPoint);
    EXPECT_EQ(form->HitProfile, 1);
    EXPECT_EQ(form->HitSample, 2);
    // The drag writes the new values into the sample that was hit, and the highlight's own sample
    // has to go along with it.
    move(at(60, -20));
    EXPECT_NEAR(sample(1, 2).first, 60, 1e-6);
    EXPECT_NEAR(sample(1, 2).second, -20, 1e-6);
    EXPECT_NEAR(sample(2, 1).first, 60, 1e-6);
    release();
    EXPECT_FALSE(form->DraggingDataPoint);
    EXPECT_FALSE(chart().Profile(2)->Visible());
    press(at(90, 40)); // nothing there: the highlight stays hidden
    EXPECT_FALSE(form->DraggingDataPoint);
}

TEST_F(MouseToolTest, HoverArmsTheTooltipOnAPointAndDisarmsOffIt)
{
    showChart(125, {{{50, 10}}}, 0, 100, -50, 50, [](tallowby::frmMain& f) { f.HoverValuesMode = true; });
    move(at(50, 10), 0);
    EXPECT_TRUE(form->tmrDataPointTooltip->Enabled());
    EXPECT_EQ(form->TooltipProfile, 1);
    EXPECT_EQ(form->TooltipX, 50);
    EXPECT_EQ(form->TooltipY, 10);
    // Stands in for the real pointer position, and firing the timer by hand spares the test the
    // wait.
    form->cursorOverride = onPlot(50, 10);
    form->tmrDataPointTooltip->fire();
    EXPECT_TRUE(form->txtTooltip->isVisible());
    move(at(10, -40), 0);
    EXPECT_FALSE(form->txtTooltip->isVisible());
    EXPECT_FALSE(form->tmrDataPointTooltip->Enabled());
}

TEST_F(MouseToolTest, RightDragWithCrosshairsSnapsAndStartsNoTool)
{
    showChart(121, {{{30, 20}, {70, -20}}}, 0, 100, -50, 50, [](tallowby::frmMain& f) { f.DrawLinesMode = true; });
    chart().SetCrosshairs(true);
    // With crosshairs on, a right press goes to the nearest sample although line drawing is
    // enabled: from (65, -15) to X 70, and the later move to (33, 18) gives X 30.
    press(at(65, -15), 2);
    EXPECT_EQ(chart().NumProfiles(), 1);
    EXPECT_DOUBLE_EQ(chart().XCoordinate(1, false).toDouble(), 70);
    move(at(33, 18), 2);
    EXPECT_DOUBLE_EQ(chart().XCoordinate(1, false).toDouble(), 30);
}

} // namespace
