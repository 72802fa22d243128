// The plot's hit test at its exact bounds, with and without Y stacking, as the
// press and the release see it.

#include "InteractFixture.h"

#include "interact/PlotMouse.h"

using namespace Orvane4_4;
using interacttest::InteractTest;

namespace {

// The helpers call the handlers directly with the left button and double coordinates, so a point
// can lie exactly on an edge instead of being rounded to a pixel.
class PlotHitTest : public InteractTest {
protected:
    void press(double x, double y) { GraphPictureVisible_MouseDown(st(), 1, 0, x, y); }
    void release(double x, double y) { GraphPictureVisible_MouseUp(st(), 1, 0, x, y); }
};

} // namespace

TEST_F(PlotHitTest, WithoutStackingEveryPressIsAPlotEventButOnlyTheInsideStartsABand)
{
    loadLine();
    ctl->SetZoom(true);
    auto& s = st();
    const double l = s.PlotLeft, t = s.PlotTop, r = s.PlotLeft + s.PlotWidth, b = s.PlotTop + s.PlotHeight[0];
    const double mx = (l + r) / 2, my = (t + b) / 2;
    // The edges themselves count as outside: only a point strictly within all four starts a band,
    // while the plot event comes in each case.
    struct Case {
        const char* what;
        double x, y;
        bool band;
    } cases[] = {
        {"on PlotLeft", l, my, false}, {"on PlotTop", mx, t, false}, {"on the right edge", r, my, false},
        {"on the bottom edge", mx, b, false}, {"on the border strip", l - 5, my, false}, {"inside", l + 1, t + 1, true},
    };
    for (const auto& c : cases) {
        clearReports();
        // No release follows these presses, so the flag is cleared by hand; otherwise a band
        // started by one case would be taken for the next one's.
        s.ZoomStarted = false;
        press(c.x, c.y);
        EXPECT_EQ(s.ZoomStarted, c.band) << c.what;
        QStringList expected;
        // A press that starts a band reports ZoomInSelected before the plot's own mouse event.
        if (c.band)
            expected << QStringLiteral("ZoomInSelected");
        expected << QStringLiteral("PlotMouseDown(1,0)");
        EXPECT_EQ(events, expected) << c.what;
    }
    s.ZoomStarted = false;
}

TEST_F(PlotHitTest, WithStackingTheBandsDecide)
{
    stackTwo();
    auto& s = st();
    const double mx = s.PlotLeft + s.PlotWidth / 2;
    // Halfway between the bottom of stack 1 and the top of stack 2.
    const double gap = (bandTop(0) + s.GraphPicture[0]->Height() + bandTop(1)) / 2;
    // The second number in an event is the stack counted from 1, with 0 for none. Press and
    // release differ beside the plot: the press is reported with stack 0, the release not at all.
    // Between the bands neither is reported.
    struct Case {
        const char* what;
        double x, y;
        QStringList downEvents, upEvents;
    } cases[] = {
        {"inside stack 2", mx, bandTop(1) + 30, {"PlotMouseDown(1,2)"}, {"PlotMouseUp(1,2)"}},
        {"inside stack 1", mx, bandTop(0) + 30, {"PlotMouseDown(1,1)"}, {"PlotMouseUp(1,1)"}},
        {"between the bands", mx, gap, {}, {}},
        {"on a band's top edge", mx, bandTop(1), {}, {}},
        {"left of the plot", s.PlotLeft - 5, bandTop(0) + 30, {"PlotMouseDown(1,0)"}, {}},
        {"on PlotLeft", s.PlotLeft, bandTop(0) + 30, {"PlotMouseDown(1,0)"}, {}},
    };
    for (const auto& c : cases) {
        clearReports();
        press(c.x, c.y);
        EXPECT_EQ(events, c.downEvents) << c.what;
        clearReports();
        release(c.x, c.y);
        EXPECT_EQ(events, c.upEvents) << c.what;
    }
}

TEST_F(PlotHitTest, AStackedBandIsCarriedOverToTheFirstStackAndEndsAtItsOwnBottom)
{
    stackTwo();
    ctl->SetZoom(true);
    auto& s = st();
    const double top2 = bandTop(1), h2 = s.GraphPicture[1]->Height();
    const double x0 = s.PlotLeft + 0.25 * s.PlotWidth, x1 = s.PlotLeft + 0.5 * s.PlotWidth;
    struct Case {
        const char* what;
        // A fraction above 1 lies below the stack. With scales from 0 to 10, the press a quarter
        // of the way down gives a maximum of 7.5, and a release at 0.75 gives a minimum of 2.5. A
        // release at 40 heights is cut off at the stack's bottom, which gives 0.
        double downFraction; // of stack 2's height, where the release is
        double expectedMin;
    } cases[] = {
        {"within the stack", 0.75, 2.5},
        {"far below the stack", 40.0, 0},
    };
    for (const auto& c : cases) {
        // Each case must start from the full scales, and zooming out all also ends zoom mode, so
        // the mode is switched on again afterwards.
        ctl->SetZoomOutAll();
        ctl->SetZoom(true);
        press(x0, top2 + 0.25 * h2);
        // CrosshairsStack counts from 0, so 1 is stack 2, where the press was made.
        EXPECT_EQ(s.CrosshairsStack, 1) << c.what;
        release(x1, top2 + c.downFraction * h2);
        // Every Y scale, in both stacks, takes the band's share of stack 2's height.
        for (short n = 1; n <= 2; ++n) {
            EXPECT_NEAR(ctl->MaxYValue(n), 7.5, 0.1) << c.what << " scale " << n;
            EXPECT_NEAR(ctl->MinYValue(n), c.expectedMin, 0.1) << c.what << " scale " << n;
        }
    }
}
