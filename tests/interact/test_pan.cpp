// Pan: the single-scale move with its clamp, the proportional plot pan, the scale
// drag, the failure report and the stacked bar that decides between following a
// bar and moving proportionally.

#include "InteractFixture.h"

#include "interact/Pan.h"
#include "support/ParamName.h"

#include <cmath>

using namespace Orvane4_4;
using interacttest::InteractTest;

namespace {
using testsupport::PrintTo;

class PanTest : public InteractTest {
protected:
    // X scale i showing [lo, hi] within [absLo, absHi].
    void window(int i, double lo, double hi, double absLo, double absHi, bool log = false)
    {
        auto& s = st();
        ScaleTicks& t = s.XScaleState[std::size_t(i)].Ticks;
        // The window is held in more than one place, in the ticks and in the scale state, and the
        // log flag likewise. All are written here so that a pan starts from values that agree.
        t.Min = lo;
        t.Max = hi;
        // Log scales also carry their window in decades: 1 to 10 becomes 0 to 1.
        t.LogMin = log ? std::log10(lo) : 0;
        t.LogMax = log ? std::log10(hi) : 0;
        s.XLogScale[std::size_t(i)] = log;
        s.XScaleState[std::size_t(i)].LogScale = log;
        s.XScaleState[std::size_t(i)].Min = lo;
        s.XScaleState[std::size_t(i)].Max = hi;
        s.AbsMinX[std::size_t(i)] = absLo;
        s.AbsMaxX[std::size_t(i)] = absHi;
    }
};

// delta is in scale units, or in decades when log is set; wantLo and wantHi are plain values in
// both cases.
struct MoveCase {
    const char* name;
    double lo, hi, absLo, absHi, delta;
    bool log;
    double wantLo, wantHi;
};

class PanMoveTest : public PanTest, public ::testing::WithParamInterface<MoveCase> {};

} // namespace

TEST_P(PanMoveTest, MovesWithinTheAbsoluteRange)
{
    const MoveCase& c = GetParam();
    loadLine();
    window(0, c.lo, c.hi, c.absLo, c.absHi, c.log);
    PanXScale(st(), c.delta, 0);
    EXPECT_NEAR(st().MinX[0], c.wantLo, 1e-9);
    EXPECT_NEAR(st().MaxX[0], c.wantHi, 1e-9);
    EXPECT_EQ(st().XScaleState[0].Min, st().MinX[0]);
    EXPECT_TRUE(st().XScaleState[0].KeepInterval);
}

// By 85, the window 10 to 20 would reach 95 to 105, so it stops at 90 to 100 with its span kept.
// One decade takes 1 to 10 to 10 to 100. A window of span 120 cannot fit in 0 to 100, so its
// maximum is held at 100 and its minimum falls to -20.
INSTANTIATE_TEST_SUITE_P(Pan, PanMoveTest,
                         ::testing::Values(MoveCase{"By5", 10, 20, 0, 100, 5, false, 15, 25},
                                           MoveCase{"By85StopsAtTheMaximum", 10, 20, 0, 100, 85, false, 90, 100},
                                           MoveCase{"ByMinus15StopsAtTheMinimum", 10, 20, 0, 100, -15, false, 0, 10},
                                           MoveCase{"LogByOneDecade", 1, 10, 0.1, 1000, 1, true, 10, 100},
                                           MoveCase{"WiderThanItsRangeTheMaximumWins", -10, 110, 0, 100, 0, false, -20, 100}),
                         testsupport::ParamName());

TEST_F(PanTest, APlotPanMovesEveryScaleByTheSameShareOfItsSpan)
{
    ctl->setNumProfiles(2);
    ctl->setNumXScales(2);
    loadLine();
    auto& s = st();
    // The bar is hidden so that the pan moves the scales proportionally instead of following the
    // bar.
    s.HScroll1->hide();
    window(0, 10, 20, 0, 100);
    window(1, 100, 300, 0, 1000);
    // A move of 1 is a tenth of the first scale's span of 10, so the second scale, with a span of
    // 200, moves by 20 from 100 to 120.
    DisplayPanWindow(s, 1, 0, true);
    EXPECT_NEAR(s.MinX[0], 11, 1e-9);
    EXPECT_NEAR(s.MinX[1], 120, 1e-9);
}

TEST_F(PanTest, AnXScaleDragMovesOnlyThatScale)
{
    ctl->setNumProfiles(3);
    ctl->setNumXScales(3);
    loadLine();
    auto& s = st();
    for (int i = 0; i < 3; ++i)
        window(i, 10, 20, 0, 100);
    s.XScaleDrag = true;
    // DragIndex counts from 0, so this is the third scale.
    s.DragIndex = 2;
    DisplayPanWindow(s, 5, 0, false);
    s.XScaleDrag = false;
    EXPECT_NEAR(s.MinX[2], 15, 1e-9);
    EXPECT_NEAR(s.MinX[0], 10, 1e-9);
    EXPECT_NEAR(s.MinX[1], 10, 1e-9);
}

TEST_F(PanTest, AFailureNamesTheOneBasedScale)
{
    ctl->setNumProfiles(3);
    ctl->setNumXScales(3);
    loadLine();
    auto& s = st();
    s.HScroll1->hide();
    for (int i = 0; i < 3; ++i)
        window(i, 10, 20, 0, 100);
    // Scale 3's moved window would end beyond the largest double.
    window(2, 1.2e308, 1.7e308, 0, 1.79e308);
    // The move is a fifth of the first scale's span. A fifth of 0.5e308 would put scale 3's
    // maximum at 1.8e308, just past the largest double of about 1.797e308.
    DisplayPanWindow(s, 2, 0, true);
    bool found = false;
    for (const QString& l : logLines())
        found = found || (l.contains(QStringLiteral("PanXScale")) && l.contains(QStringLiteral("XScale Pan - Set min and max for index 3")));
    EXPECT_TRUE(found) << qPrintable(logLines().join('\n'));
    // The failure of one scale must not hold back the others: both still go from 10 to 12.
    EXPECT_NEAR(s.MinX[0], 12, 1e-9);
    EXPECT_NEAR(s.MinX[1], 12, 1e-9);
}

TEST_F(PanTest, StackedThePlotPanAsksTheDraggedStacksBar)
{
    stackTwo();
    auto& s = st();
    // Only stack 2's bar is left showing, so a pan that asked any other stack's bar would find it
    // hidden and would not follow.
    for (auto* v : s.VScroll1)
        v->hide();
    s.VScroll1[1]->show();
    s.VScroll1[1]->setMin(0);
    s.VScroll1[1]->setMax(1000);
    s.AbsMinY[1] = -100;
    s.AbsMaxY[1] = 100;
    s.DragIndex = 1;
    const int before = s.VScroll1[1]->Value();
    DisplayPanWindow(s, 0, 5, true);
    // Following its bar, stack 2's scale moved and the bar with it.
    EXPECT_NE(s.VScroll1[1]->Value(), before);
    EXPECT_NEAR(s.MinY[1] - s.YScaleState[1].Ticks.Min, 0, 10);
}
