// The redraw road: how many layouts and renders each entry point runs, the
// scale comparison of Refresh, and the paint handler's handling of failures.

#include "RenderFixture.h"

#include "platform/draw/Label.h"
#include "platform/draw/PictureBox.h"
#include "render/Layout.h"
#include "interact/RedrawRoad.h"
#include "render/RenderDriver.h"
#include "scales/AbsoluteRanges.h"
#include "support/Waits.h"

#include <QPaintEvent>
#include <QRegion>
#include <QSignalSpy>
#include <QTest>

using namespace Orvane4_4;
using rendertest::RenderTest;

namespace {
class RedrawRoad : public RenderTest {
protected:
    struct Counts {
        unsigned layouts, renders;
        int resizeEvents;
    };
    template <class F>
    Counts count(F&& f)
    {
        QSignalSpy resize(ctl.get(), &Orvane4Ctl::Resize);
        const unsigned l0 = st().LayoutPassCount, r0 = st().RenderCount;
        f();
        return {st().LayoutPassCount - l0, st().RenderCount - r0, int(resize.count())};
    }
};
} // namespace

TEST_F(RedrawRoad, LayoutsAndRendersPerEntryPoint)
{
    ctl->resize(600, 400);
    ctl->show();
    struct Case {
        const char* what;
        bool runTime;
        std::function<void(Orvane4Ctl&)> act;
        Counts expected;
    } cases[] = {
        {"Refresh", true, [](Orvane4Ctl& c) { c.Refresh(); }, {1, 1, 0}},
        {"Redraw", true, [](Orvane4Ctl& c) { c.Redraw(); }, {1, 1, 0}},
        {"resize at run time", true, [](Orvane4Ctl& c) { c.resize(700, 450); }, {0, 0, 1}},
        {"resize at design time", false, [](Orvane4Ctl& c) { c.resize(650, 420); }, {1, 1, 0}},
        {"paint with nothing pending", true, [](Orvane4Ctl& c) { c.repaint(); }, {0, 0, 0}},
        {"setters", true,
         [](Orvane4Ctl& c) {
             c.setTitle(QStringLiteral("T"));
             c.setBackColor(255);
         },
         {0, 0, 0}},
    };
    for (const auto& c : cases) {
        container.runTime = c.runTime;
        const Counts got = count([&] { c.act(*ctl); });
        EXPECT_EQ(got.layouts, c.expected.layouts) << c.what;
        EXPECT_EQ(got.renders, c.expected.renders) << c.what;
        EXPECT_EQ(got.resizeEvents, c.expected.resizeEvents) << c.what;
    }
}

TEST_F(RedrawRoad, RefreshNotesScaleChangesOnce)
{
    auto& s = st();
    ctl->resize(600, 400);
    ctl->Refresh();
    ASSERT_FALSE(s.RescaleNeeded);

    // A pending rescale resets the toolbar state before the layout consumes the
    // flag: a mode left on shows whether Refresh found a change.
    auto rescaled = [&] {
        s.ZoomMode = true;
        ctl->Refresh();
        EXPECT_FALSE(s.RescaleNeeded);
        return !s.ZoomMode;
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        bool rescale;
    } cases[] = {
        {"nothing changed", [] {}, false},
        {"manual Max", [&] {
             s.YAxis[0].Scale->setScaleMode(smManual);
             s.YAxis[0].Scale->setMax(50);
         }, true},
        {"same manual Max again", [] {}, false},
        {"manual Min of a scale beyond NumXScales", [&] {
             s.XAxis[7].Scale->setScaleMode(smManual);
             s.XAxis[7].Scale->setMin(-3);
         }, true},
        {"a scale made manual and automatic again", [&] {
             s.XAxis[0].Scale->setScaleMode(smManual);
             s.XAxis[0].Scale->setMin(-5);
             s.XAxis[0].Scale->setScaleMode(smAuto);
         }, true},
        {"that scale's mode set to what it is", [&] { s.XAxis[0].Scale->setScaleMode(smAuto); }, false},
        {"that scale switched to manual", [&] { s.XAxis[0].Scale->setScaleMode(smManual); }, true},
    };
    for (const auto& c : cases) {
        c.change();
        EXPECT_EQ(rescaled(), c.rescale) << c.what;
    }
}

TEST_F(RedrawRoad, RedrawKeepsTheDisplayedRangesAndDropsARescale)
{
    auto& s = st();
    ctl->resize(600, 400);
    s.RescaleNeeded = true;
    s.ZoomMode = true;
    ctl->Redraw();
    EXPECT_FALSE(s.RescaleNeeded);
    EXPECT_TRUE(s.ZoomMode); // no toolbar reset on this road
}

// A Redraw that takes new scale factors keeps the shown ranges; the whole ranges are
// the range pass's, never the shown ones.
TEST_F(RedrawRoad, RedrawAfterAScaleFactorChangeKeepsTheDisplayedRanges)
{
    auto& s = st();
    ctl->resize(600, 400);
    (void)CalculateAbsXY(s);
    const ScaleState wholeX = s.XScaleState[3], wholeY = s.YScaleState[4];
    s.ScaleFactorChanged = true;
    // The shown ranges in the new factors' units, as the factors' setters leave them.
    s.XScaleState[3].Min = 2;
    s.XScaleState[3].Max = 8;
    s.YScaleState[4].Min = -1;
    s.YScaleState[4].Max = 1;
    RedrawChart(s);
    EXPECT_FALSE(s.ScaleFactorChanged);
    EXPECT_EQ(s.XScaleState[3].Min, 2);
    EXPECT_EQ(s.XScaleState[3].Max, 8);
    EXPECT_EQ(s.YScaleState[4].Min, -1);
    EXPECT_EQ(s.YScaleState[4].Max, 1);
    EXPECT_EQ(s.XScaleState[3].FullMin, wholeX.FullMin);
    EXPECT_EQ(s.XScaleState[3].FullMax, wholeX.FullMax);
    EXPECT_EQ(s.YScaleState[4].FullMin, wholeY.FullMin);
    EXPECT_EQ(s.YScaleState[4].FullMax, wholeY.FullMax);
}

TEST_F(RedrawRoad, ShowBeforeInitialisationDrawsNothing)
{
    auto& s = st();
    s.ChartInitialised = false;
    const unsigned layouts = s.LayoutPassCount;
    UserControl_Show(s);
    EXPECT_EQ(s.LayoutPassCount, layouts);
    s.ChartInitialised = true;
    UserControl_Show(s);
    EXPECT_EQ(s.LayoutPassCount, layouts + 1);
}

TEST_F(RedrawRoad, PaintRunsTheRedrawFirstThenTheToolbarParts)
{
    auto& s = st();
    ctl->resize(600, 400);
    s.RescaleNeeded = false; // a rescale would reset the toolbar state first
    s.RedrawPending = true;
    s.ToolbarActionPending = true;
    s.ZoomOutAllPending = true;
    const unsigned layouts = s.LayoutPassCount;
    UserControl_Paint(s);
    EXPECT_EQ(s.LayoutPassCount, layouts + 2); // the redraw, then zoom out all
    EXPECT_FALSE(s.RedrawPending);
    EXPECT_FALSE(s.ToolbarActionPending);
    EXPECT_FALSE(s.ZoomOutAllPending);
}

TEST_F(RedrawRoad, AFailingPartIsReportedAndTheOtherPendingWorkStillRuns)
{
    auto& s = st();
    ctl->resize(600, 400);
    ctl->Refresh();
    // Read-out labels of a negative width: switching crosshairs on fails.
    s.YScaleGap = -30000;
    s.ToolbarActionPending = true;
    s.CrosshairsOnPending = true;
    s.ZoomOutAllPending = true;
    const unsigned layouts = s.LayoutPassCount;
    EXPECT_NO_THROW(UserControl_Paint(s));
    EXPECT_EQ(s.LayoutPassCount, layouts + 1); // zoom out all still laid out
    EXPECT_FALSE(s.CrosshairsOnPending);
    ASSERT_GE(boxes.calls().size(), 1);
    EXPECT_TRUE(boxes.texts().first().contains(QStringLiteral("Invalid property value")))
        << boxes.texts().first().toStdString();

    // Through the platform's paint as well: nothing escapes to the event loop.
    s.ToolbarActionPending = true;
    s.CrosshairsOnPending = true;
    ctl->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ctl.get(), testsupport::kHangGuardMs));
    EXPECT_NO_THROW(ctl->repaint());
    EXPECT_FALSE(s.ToolbarActionPending);
}

// A paint event only shows what is drawn: the pending work it finds (a redraw, the
// toolbar's actions) draws and shows children, which repaints them, so it runs once
// the paint is over. Counted by the layouts and renders run inside the paint.
TEST_F(RedrawRoad, APaintEventRunsNoPendingWorkInsideItself)
{
    ctl->resize(400, 300);
    ctl->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ctl.get(), testsupport::kHangGuardMs));
    ctl->Refresh();
    testsupport::settleEvents();
    auto& s = st();
    s.RescaleNeeded = false;
    const struct {
        const char* name;
        void (*pend)(ChartState&);
        unsigned layoutsAfter; // once the paint is over
    } rows[] = {
        {"a redraw", [](ChartState& c) { c.RedrawPending = true; }, 1},
        {"zoom out all",
         [](ChartState& c) {
             c.ToolbarActionPending = true;
             c.ZoomOutAllPending = true;
         },
         1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.pend(s);
        const Counts inside = count([&] { ctl->repaint(); });
        EXPECT_EQ(inside.layouts, 0u);
        EXPECT_EQ(inside.renders, 0u);
        EXPECT_TRUE(PaintWorkPending(s));
        const Counts after = count([] { testsupport::settleEvents(); });
        EXPECT_EQ(after.layouts, row.layoutsAfter);
        EXPECT_FALSE(PaintWorkPending(s));
    }
}

namespace test_redraw_road {
// Records the region of every paint the control gets for its own surface.
class PaintRegions : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
    QRegion painted;
};
} // namespace test_redraw_road

// A Refresh repaints the control's own surface (and so every child over it) when its
// back colour changed, and leaves it alone otherwise: the screen then shows the new
// colour where no child covers the control.
TEST_F(RedrawRoad, RefreshRepaintsTheControlsSurfaceOnlyForANewBackColor)
{
    ctl->resize(400, 300);
    ctl->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ctl.get(), testsupport::kHangGuardMs));
    ctl->Refresh();
    QCoreApplication::processEvents();
    // A point of the control's own surface, under no child.
    QPoint bare(-1, -1);
    for (int y = 0; y < ctl->height() && bare.x() < 0; y += 2)
        for (int x = 0; x < ctl->width() && bare.x() < 0; x += 2)
            if (!ctl->childAt(x, y))
                bare = QPoint(x, y);
    ASSERT_GE(bare.x(), 0);

    const struct {
        int color;
        bool repainted;
    } cases[] = {{0x00FF00, true}, {0x00FF00, false}, {0x0000FF, true}};
    for (const auto& c : cases) {
        ctl->setBackColor(c.color);
        test_redraw_road::PaintRegions regions;
        ctl->installEventFilter(&regions);
        ctl->Refresh();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        ctl->removeEventFilter(&regions);
        EXPECT_EQ(regions.painted.contains(bare), c.repainted) << std::hex << c.color;
    }
}
