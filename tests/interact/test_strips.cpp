// The scale strips' mouse: hit tests of the Y and X strips, single-scale drags
// and the settings that forbid them, the captions with and without stacking.

#include "InteractFixture.h"

#include "interact/StripMouse.h"

#include <cmath>

using namespace Orvane4_4;
using interacttest::InteractTest;

namespace {

// Calls the strips' mouse handlers directly with strip-local coordinates instead of sending real
// mouse events. State arrays count scales from 0 while the recorded events count from 1, so index
// 0 shows up as "YScaleMouseDown(1,1)": button 1, scale 1.
class StripTest : public InteractTest {
protected:
    void SetUp() override
    {
        InteractTest::SetUp();
        recordMouseEvents();
    }
    platform::PictureBox& ys() { return *st().picYScalesVisible; }
    platform::PictureBox& xs() { return *st().picXScalesVisible; }
    // Strip-local x a little right of Y scale k's left edge.
    double rightOf(int k, double by = 15) { return st().picYScale[std::size_t(k)]->Left() + by - ys().Left(); }
};

} // namespace

TEST_F(StripTest, AYDragDownRaisesTheWindowByTheShareOfTheBand)
{
    loadLine({0, 100}, {0, 100});
    ctl->Scrollbars()->setVerticalVisible(false);
    auto& s = st();
    // Widened limits leave room for the window 0 to 100 to move past its original ends.
    s.AbsMinY[0] = -1000;
    s.AbsMaxY[0] = 1000;
    s.PlotHeight[0] = 3000;
    const double x = rightOf(0);
    picYScalesVisible_MouseDown(s, 1, 0, x, 600);
    ASSERT_TRUE(s.YScaleDrag);
    // Moving 300 down a plot height of 3000 is a tenth of the band, so the window of span 100
    // shifts up by 10, to 10 to 110.
    picYScalesVisible_MouseMove(s, 1, 0, x, 900);
    picYScalesVisible_MouseUp(s, 1, 0, x, 900);
    EXPECT_NEAR(s.MinY[0], 10, 1e-9);
    EXPECT_NEAR(s.MaxY[0], 110, 1e-9);
    EXPECT_FALSE(s.YScaleDrag);
    EXPECT_EQ(events, (QStringList{"YScaleMouseDown(1,1)", "YScaleMouseMove(1,1)", "YScaleMouseUp(1,1)"}));
}

TEST_F(StripTest, AnXDragLeftOnALogScaleMovesByDecades)
{
    loadLine({1, 1000});
    manual(*ctl->XScale(1), {1, 1000}, stLog);
    ctl->Refresh();
    ctl->Scrollbars()->setHorizontalVisible(false);
    auto& s = st();
    ASSERT_TRUE(s.XLogScale[0]);
    // Room above 1000, as the drag below ends with the maximum at 10000.
    s.AbsMaxX[0] = 1e6;
    s.PlotWidth = 1500;
    picXScalesVisible_MouseDown(s, 1, 0, 1000, 30);
    // The move of -500 over a width of 1500 is a third of the window's three decades, so both ends
    // rise by one decade: 1 to 1000 becomes 10 to 10000.
    picXScalesVisible_MouseMove(s, 1, 0, 500, 30);
    EXPECT_NEAR(std::log10(s.MinX[0]), 1, 1e-9);
    EXPECT_NEAR(std::log10(s.MaxX[0]), 4, 1e-9);
}

TEST_F(StripTest, TheYStripFindsTheLowestNumberedScaleLeftOfThePointer)
{
    ctl->setNumProfiles(3);
    ctl->setNumYScales(3);
    loadLine();
    auto& s = st();
    // Higher-numbered scales lie further left, so a point right of scale 1's edge is also right of
    // scale 2's; the lowest number must win.
    ASSERT_LT(s.picYScale[1]->Left(), s.picYScale[0]->Left());
    struct Case {
        const char* what;
        double x;
        QString event;
    } cases[] = {
        {"right of scale 1's left edge", rightOf(0), "YScaleMouseDown(2,1)"},
        {"between the left edges of 2 and 1", rightOf(1), "YScaleMouseDown(2,2)"},
        {"left of every scale", rightOf(2, -15), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        picYScalesVisible_MouseDown(s, 2, 0, c.x, 100);
        picYScalesVisible_MouseUp(s, 2, 0, c.x, 100);
        picYScalesVisible_Click(s);
        // With no scale hit, press and release raise nothing and the click falls back to the
        // control's own Click. Otherwise only the first event, the press, is compared.
        if (c.event.isEmpty())
            EXPECT_EQ(events, QStringList{"Click"});
        else
            EXPECT_EQ(events.value(0), c.event);
    }
    // A hidden scale is never reported.
    ctl->YScale(2)->setVisible(false);
    ctl->Refresh();
    events.clear();
    picYScalesVisible_MouseDown(s, 2, 0, rightOf(1), 100);
    // Only the hidden scale's event is ruled out; what the press reports instead is left open.
    EXPECT_FALSE(events.contains(QStringLiteral("YScaleMouseDown(2,2)")));
}

TEST_F(StripTest, TheXStripReportsScaleOneOutsideEveryBand)
{
    ctl->setNumProfiles(2);
    ctl->setNumXScales(2);
    loadLine();
    auto& s = st();
    // Past the bottom of the last X scale and its gap, hence outside both bands, yet reported as
    // scale 1.
    const double below = s.picXScale[1]->Top() + s.picXScale[1]->Height() + s.XScaleGap + 30 - xs().Top();
    const double inSecond = s.picXScale[1]->Top() + 15 - xs().Top();
    picXScalesVisible_MouseDown(s, 2, 0, 100, below);
    picXScalesVisible_MouseDown(s, 2, 0, 100, inSecond);
    EXPECT_EQ(events, (QStringList{"XScaleMouseDown(2,1)", "XScaleMouseDown(2,2)"}));
}

TEST_F(StripTest, AShownScrollBarSettingRaisesEventsButStartsNoDrag)
{
    loadLine();
    // The settings alone block the drag: nothing is zoomed here and no Refresh follows.
    ctl->Scrollbars()->setHorizontalVisible(true);
    ctl->Scrollbars()->setVerticalVisible(true);
    auto& s = st();
    picXScalesVisible_MouseDown(s, 1, 0, 200, 30);
    picYScalesVisible_MouseDown(s, 1, 0, rightOf(0), 100);
    EXPECT_FALSE(s.XScaleDrag);
    EXPECT_FALSE(s.YScaleDrag);
    EXPECT_EQ(events, (QStringList{"XScaleMouseDown(1,1)", "YScaleMouseDown(1,1)"}));
}

TEST_F(StripTest, CaptionsRaiseOnlyWithoutStacking)
{
    ctl->YScale(1)->setLabel(QStringLiteral("Volts"));
    loadLine();
    auto& s = st();
    picYLabel_MouseDown(s, 0, 1, 0, 10, 10);
    picYLabel_Click(s, 0);
    EXPECT_EQ(events, (QStringList{"YScaleMouseDown(1,1)", "YScaleClick(1)"}));
    stackTwo();
    // Drops the events of the unstacked half, so the final check covers only the stacked captions.
    events.clear();
    picYLabel_MouseDown(s, 0, 1, 0, 10, 10);
    picYLabel_MouseMove(s, 0, 1, 0, 12, 10);
    picYLabel_MouseUp(s, 0, 1, 0, 12, 10);
    picYLabel_Click(s, 0);
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(StripTest, TheFirstMoveOverAStripInCrosshairModeRaisesOneLeave)
{
    loadLine();
    ctl->SetCrosshairs(true);
    events.clear();
    auto& s = st();
    picXScalesVisible_MouseMove(s, 0, 0, 100, 30);
    // The leave was already raised by the move over the X strip, so entering the Y strip adds only
    // its own move event.
    picYScalesVisible_MouseMove(s, 0, 0, rightOf(0), 100);
    EXPECT_EQ(events, (QStringList{"CrossHairsLeave", "XScaleMouseMove(0,1)", "YScaleMouseMove(0,1)"}));
}
