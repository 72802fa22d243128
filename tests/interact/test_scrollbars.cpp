// The scroll bars: their ranges after a zoom, the zoomed flags with stacking,
// the synchronisation of the scales of an axis, and moving the windows by the
// bars (end and middle cases, followers, log scales, stacks, the guard).

#include "InteractFixture.h"

#include "state/YStackClassInternal.h"
#include "interact/Scrollbars.h"
#include "scales/Ticks.h"

#include <cmath>

using namespace Orvane4_4;
using interacttest::InteractTest;

namespace {

class Bars : public InteractTest {
protected:
    // Three profiles, three X and three Y scales; with `stacks`, one Y scale per stack.
    void loadThree(bool stacks)
    {
        ctl->setNumProfiles(3);
        ctl->setNumXScales(3);
        ctl->setNumYScales(3);
        if (stacks) {
            ctl->setYStacking(true);
            ctl->setNumYStacks(3);
            for (short i = 1; i <= 3; ++i) {
                YStackClass::Internal::Class_SetNumYScalesUB(*ctl->YStack(i), 10);
                ctl->YStack(i)->setNumYScales(1);
            }
            for (short p = 1; p <= 3; ++p)
                ctl->Profile(p)->setYScale(p);
        }
        loadLine();
    }
    // Shows window [lo, hi] on X scale i, as a move would leave it.
    void showX(int i, double lo, double hi)
    {
        st().XScaleState[std::size_t(i)].Min = lo;
        st().XScaleState[std::size_t(i)].Max = hi;
        GenerateXScale(st(), short(i));
    }
    void expectX(short n, double lo, double hi, const char* what)
    {
        EXPECT_NEAR(ctl->MinXValue(n), lo, 1e-9) << what;
        EXPECT_NEAR(ctl->MaxXValue(n), hi, 1e-9) << what;
    }
    void expectY(short n, double lo, double hi, const char* what)
    {
        EXPECT_NEAR(ctl->MinYValue(n), lo, 1e-9) << what;
        EXPECT_NEAR(ctl->MaxYValue(n), hi, 1e-9) << what;
    }
};

} // namespace

TEST_F(Bars, RangesAfterAZoom)
{
    loadLine();
    ctl->SetZoom(true);
    ctl->SetZoomWindow(10, 20, 1, 0, 10, 1);
    const platform::ScrollBar& h = *st().HScroll1;
    EXPECT_EQ(h.Max(), 900);
    EXPECT_EQ(h.Value(), 100);
    EXPECT_EQ(h.LargeChange(), 100);
    EXPECT_TRUE(h.isVisibleTo(ctl.get()));
    EXPECT_EQ(st().VScroll1[0]->Max(), 0) << "a window equal to the full range after a zoom";

    // The full window hides its bar at the next range setting.
    SetScrollProps(st());
    EXPECT_TRUE(st().XZoomed);
    EXPECT_FALSE(st().YZoomed);
    EXPECT_FALSE(st().VScroll1[0]->isVisibleTo(ctl.get()));
}

TEST_F(Bars, WithStackingYIsZoomedWhenAnyVisibleStackIs)
{
    loadThree(true);
    auto& s = st();
    // First stack zoomed, the other two at their full ranges.
    s.YScaleState[0].Min = 2;
    s.YScaleState[0].Max = 4;
    GenerateYScale(s, 0);
    SetScrollProps(s);
    EXPECT_TRUE(s.YZoomed);
    EXPECT_TRUE(s.VScroll1[0]->isVisibleTo(ctl.get()));
    EXPECT_FALSE(s.VScroll1[2]->isVisibleTo(ctl.get()));
    EXPECT_EQ(s.VScroll1[0]->Value(), 600);

    // A zoomed stack that is hidden does not count.
    ctl->YStack(1)->setVisible(false);
    SetScrollProps(s);
    EXPECT_FALSE(s.YZoomed);
}

TEST_F(Bars, ABarValueBeyondSixteenBitsIsReportedAndLeavesTheBar)
{
    loadLine();
    ctl->SetZoom(true);
    ctl->SetZoomWindow(10, 20, 1, 0, 10, 1);
    clearReports();
    auto& s = st();
    s.AbsMaxX[0] = 0.01; // the window now lies far beyond its absolute range
    SetScrollProps(s);
    EXPECT_TRUE(runtimeReported(QStringLiteral("SetScrollProps")));
    EXPECT_EQ(s.HScroll1->Max(), 900);
    EXPECT_EQ(s.HScroll1->Value(), 100);
    EXPECT_FALSE(s.UpdatingScrollbars);
}

TEST_F(Bars, SynchronisationLinesTheScalesUp)
{
    loadThree(false);
    manual(*ctl->XScale(2), {0, 1000});
    ctl->Refresh();
    ctl->SetZoom(true);
    ctl->SetZoomWindow(40, 60, 1, 0, 10, 1);
    auto& s = st();
    showX(1, 0, 10);
    s.AbsMinX[2] = s.AbsMaxX[2] = 0.1; // left alone
    showX(2, 0.05, 0.15);
    SyncAllXScales(s, 10);
    EXPECT_NEAR(s.XScaleState[0].Ticks.Min, 50, 1e-9);
    EXPECT_NEAR(s.XScaleState[0].Ticks.Max, 70, 1e-9);
    EXPECT_NEAR(s.XScaleState[1].Ticks.Min, 690, 1e-9);
    EXPECT_NEAR(s.XScaleState[1].Ticks.Max, 700, 1e-9);
    EXPECT_NEAR(s.XScaleState[2].Ticks.Min, 0.05, 1e-12);
    EXPECT_NEAR(s.XScaleState[2].Ticks.Max, 0.15, 1e-12);
    EXPECT_EQ(s.HScroll1->Value(), 500);
    EXPECT_TRUE(s.XScaleState[0].KeepInterval) << "the caller clears it";
    EXPECT_FALSE(s.UpdatingScrollbars);
    EXPECT_TRUE(events.contains(QStringLiteral("ZoomInComplete")));
    EXPECT_FALSE(events.contains(QStringLiteral("XScroll"))) << "setting the value moves nothing more";
}

TEST_F(Bars, MovingTheHorizontalBar)
{
    loadThree(false);
    manual(*ctl->XScale(2), {0, 10});
    ctl->Refresh();
    ctl->SetZoom(true);
    ctl->SetZoomWindow(10, 30, 1, 0, 10, 1);
    auto& s = st();
    showX(1, 0, 2);
    showX(2, 0, 50);
    clearReports();
    s.HScroll1->setValue(250);
    expectX(1, 25, 45, "reference");
    expectX(2, 2.5, 4.5, "follower of span 2");
    expectX(3, 0, 50, "follower reaching below its minimum is pushed back");
    EXPECT_EQ(events, QStringList{"XScroll"});
    for (const auto& r : s.XScaleState)
        EXPECT_FALSE(r.KeepInterval);

    s.HScroll1->setValue(s.HScroll1->Max());
    expectX(1, 80, 100, "at the bar's end every window is at its maximum");
    expectX(2, 8, 10, "at the end");
    s.HScroll1->setValue(0);
    expectX(1, 0, 20, "at the start every window is at its minimum");
    expectX(3, 0, 50, "at the start");
}

TEST_F(Bars, MovingTheVerticalBarAndALogBar)
{
    loadLine();
    ctl->SetZoom(true);
    ctl->SetZoomWindow(0, 50, 1, 4, 6, 1);
    manual(*ctl->YScale(1), {0, 100});
    st().AbsMaxY[0] = 100;
    st().YScaleState[0].Min = 40;
    st().YScaleState[0].Max = 60;
    GenerateYScale(st(), 0);
    SetScrollProps(st());
    clearReports();
    st().VScroll1[0]->setValue(250);
    expectY(1, 55, 75, "span 20 from the top");
    EXPECT_EQ(events, QStringList{"YScroll(0)"});

    manual(*ctl->XScale(1), {1, 1000}, stLog);
    ctl->Refresh();
    ctl->SetZoom(true);
    ctl->SetZoomWindow(10, 100, 1, 0, 10, 1);
    st().HScroll1->setValue(500);
    EXPECT_NEAR(ctl->MinXValue(1), std::pow(10, 1.5), 1e-9);
    EXPECT_NEAR(ctl->MaxXValue(1), std::pow(10, 2.5), 1e-9);
}

TEST_F(Bars, AStackBarMovesOnlyItsStack)
{
    loadThree(true);
    ctl->SetZoom(true);
    ctl->SetZoomWindow(0, 50, 1, 2, 4, 1);
    for (short n = 1; n <= 3; ++n)
        expectY(n, 2, 4, "every stack zoomed");
    clearReports();
    st().VScroll1[2]->setValue(0);
    expectY(1, 2, 4, "stack 1 stays");
    expectY(2, 2, 4, "stack 2 stays");
    expectY(3, 8, 10, "stack 3 at its top");
    EXPECT_EQ(events, QStringList{"YScroll(3)"});
}

TEST_F(Bars, NothingMovesWhileTheBarsAreBeingSet)
{
    loadLine();
    ctl->SetZoom(true);
    ctl->SetZoomWindow(10, 30, 1, 0, 10, 1);
    clearReports();
    const unsigned renders = st().RenderCount;
    st().UpdatingScrollbars = true;
    st().HScroll1->setValue(500);
    st().UpdatingScrollbars = false;
    expectX(1, 10, 30, "unchanged");
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(st().RenderCount, renders);
}

TEST_F(Bars, SettingsApplyAtTheNextRefreshAndOnlyToZoomedAxes)
{
    loadLine();
    ctl->Scrollbars()->setHorizontalVisible(true);
    ctl->Refresh();
    EXPECT_FALSE(st().HScroll1->isVisibleTo(ctl.get())) << "not zoomed: no bar";

    ctl->SetZoom(true);
    ctl->SetZoomWindow(20, 40, 1, 2, 4, 1);
    ctl->Scrollbars()->setHorizontalVisible(false);
    EXPECT_TRUE(st().HScroll1->isVisibleTo(ctl.get())) << "waits for the next Refresh";
    ctl->Refresh();
    EXPECT_FALSE(st().HScroll1->isVisibleTo(ctl.get()));
    EXPECT_TRUE(st().XZoomed);
    expectX(1, 20, 40, "the window stays");

    ctl->Scrollbars()->setHorizontalVisible(true);
    ctl->Scrollbars()->setVerticalVisible(false);
    ctl->Refresh();
    EXPECT_TRUE(st().HScroll1->isVisibleTo(ctl.get()));
    EXPECT_FALSE(st().VScroll1[0]->isVisibleTo(ctl.get()));
    EXPECT_EQ(st().HScroll1->Value(), 200);
    expectX(1, 20, 40, "lined up with itself");
    for (const auto& r : st().XScaleState)
        EXPECT_FALSE(r.KeepInterval);
}

// A reference scale of span 1e-300 and a follower of span 2e300: the share of
// the reference's range the bar moves the window by carries over to the follower
// although the ratio of the two spans is below the smallest double.
TEST_F(Bars, AFollowerOfAVastlyWiderScaleFollowsTheBar)
{
    ctl->setNumProfiles(2);
    ctl->setNumXScales(2);
    loadLine({0, 100}, {0, 100});
    ctl->Profile(2)->setXScale(2);
    manual(*ctl->XScale(1), {0, 1e-300});
    manual(*ctl->XScale(2), {-1e300, 1e300});
    ctl->Refresh();
    ctl->SetZoom(true);
    ctl->SetZoomWindow(2.5e-301, 7.5e-301, 1, 10, 30, 1);
    ASSERT_EQ(st().HScroll1->Value(), 250);
    clearReports();
    st().HScroll1->setValue(400);
    EXPECT_NEAR(ctl->MinXValue(1), 4e-301, 1e-310);
    EXPECT_NEAR(ctl->MaxXValue(1), 9e-301, 1e-310);
    EXPECT_NEAR(ctl->MinXValue(2), -2e299, 1e290);
    EXPECT_NEAR(ctl->MaxXValue(2), 8e299, 1e290);
    EXPECT_EQ(events, QStringList{"XScroll"});
    EXPECT_TRUE(messages().isEmpty()) << qPrintable(messages().join(u'|'));
    EXPECT_TRUE(logLines().isEmpty()) << qPrintable(logLines().join(u'|'));
}

// A displayed window wider than the absolute range: over both ends it is the
// whole range (bar hidden, not zoomed, the bar as it was); short of one end the
// bar has no room and stands at its start. Either way the bar stays valid.
TEST_F(Bars, AWindowWiderThanTheRangeLeavesAValidBar)
{
    loadLine();
    struct Case {
        const char* what;
        double lo, hi;
        bool zoomed;
        int max;
    } cases[] = {
        {"over both ends", -10, 110, false, 900},
        {"wider, short of the maximum", -30, 95, true, 0},
    };
    for (const auto& c : cases) {
        ctl->SetZoomOutAll();
        ctl->SetZoom(true);
        ctl->SetZoomWindow(10, 20, 1, 0, 10, 1);
        clearReports();
        auto& s = st();
        showX(0, c.lo, c.hi);
        SetScrollProps(s);
        const platform::ScrollBar& h = *s.HScroll1;
        EXPECT_TRUE(messages().isEmpty()) << c.what << " " << qPrintable(messages().join(u'|'));
        EXPECT_EQ(s.XZoomed, c.zoomed) << c.what;
        EXPECT_EQ(h.isVisibleTo(ctl.get()), c.zoomed) << c.what;
        EXPECT_EQ(h.Min(), 0) << c.what;
        EXPECT_EQ(h.Max(), c.max) << c.what;
        EXPECT_GE(h.Value(), h.Min()) << c.what;
        EXPECT_LE(h.Value(), h.Max()) << c.what;
    }
}
