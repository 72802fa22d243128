// Every drawing is right the first time: a chart taken through a sequence of setting
// changes and drawings shows, after its last drawing, what a new control given the
// final settings and data shows after its one drawing, its first show (and the same
// mode, started the same way): the control's picture on the screen and as Image()
// gives it, the scroll bars and what they do, and the ranges and crosshair
// coordinates read back; at ratios 1 and 2. A further Refresh changes neither.

#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/OrvaneCtlInternal.h"
#include "state/YStackClassInternal.h"
#include "platform/ScrollBar.h"

#include "support/LineChart.h"
#include "support/PixelDifference.h"
#include "support/PrintQString.h"
#include "support/ScopedDeviceRatio.h"
#include "support/Waits.h"
#include "support/WidgetPlace.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace Orvane4_4;
using testsupport::placeOf;

namespace first_drawing {

using Step = std::function<void(Orvane4Ctl&)>;

ChartState& state(Orvane4Ctl& c) { return Orvane4Ctl::Internal::state(c); }

void twoScales(Orvane4Ctl& c) { testsupport::straightLines(c, 2, 2); }

// Two Y scales whose ranges follow the data (and so the ticks their room holds).
void twoAutoScales(Orvane4Ctl& c)
{
    testsupport::straightLines(c, 2, 2);
    for (short i = 1; i <= 2; ++i)
        c.YScale(i)->setScaleMode(smAuto);
}

// Two stacks of one Y scale each, with a legend.
void twoStacks(Orvane4Ctl& c)
{
    testsupport::straightLines(c, 2, 2);
    c.Legend()->setVisible(true);
    c.setYStacking(true);
    c.setNumYStacks(2);
    for (short i = 1; i <= 2; ++i) {
        YStackClass::Internal::Class_SetNumYScalesUB(*c.YStack(i), 10);
        c.YStack(i)->setNumYScales(1);
    }
}

// Two Y scales dealt one to a stack, stacking on, but one stack in use.
void oneStackOfTwo(Orvane4Ctl& c)
{
    twoStacks(c);
    c.setNumYStacks(1);
}

// Two Y scales dealt one to a stack, stacking off.
void twoStacksNotStacked(Orvane4Ctl& c)
{
    twoStacks(c);
    c.setYStacking(false);
}

// Both stacks zoomed: X 20..60, Y1 2..6, Y2 4..12.
void zoomedBoth(Orvane4Ctl& c)
{
    c.SetZoom(true);
    c.SetZoomWindow(20, 60, 1, 2, 6, 1);
    c.SetZoomWindow(20, 60, 1, 4, 12, 2);
}

void crosshairsAt(Orvane4Ctl& c)
{
    c.SetCrosshairs(true);
    c.SetCrosshairsPosition(30, 4, 1, 1);
}

void refresh(Orvane4Ctl& c) { c.Refresh(); }

// A page step down the vertical bar of stack `k` (0 the first).
Step pageStep(int k)
{
    return [k](Orvane4Ctl& c) {
        state(c).VScroll1[std::size_t(k)]->triggerAction(QAbstractSlider::SliderPageStepAdd);
        testsupport::settleEvents();
    };
}

struct Row {
    const char* name;
    Step settings;           // the first settings and the data, drawn once
    Step mode;               // a mode started after that drawing
    std::vector<Step> steps; // changes and drawings, in order, while the mode is on
    Step final;              // what the steps changed, given to a new control before it is shown
    Step then;               // done to both after their last drawing
};

Step yTicksFont(short scale, double size)
{
    return [scale, size](Orvane4Ctl& c) { c.YScale(scale)->TicksFont()->setSize(size); };
}

Step xTicksFont(double size)
{
    return [size](Orvane4Ctl& c) { c.XScale(1)->TicksFont()->setSize(size); };
}

// The X scale over min..max: the labels at its ends, and so how far they reach past
// the plot, follow the range.
Step xRange(double min, double max)
{
    return [min, max](Orvane4Ctl& c) {
        c.XScale(1)->setMin(min);
        c.XScale(1)->setMax(max);
    };
}

void legendOff(Orvane4Ctl& c) { c.Legend()->setVisible(false); }

// No Y scale shows: the X labels' overhang alone keeps the plot from the edges.
void noYScales(Orvane4Ctl& c)
{
    twoScales(c);
    for (short i = 1; i <= 2; ++i)
        c.YScale(i)->setVisible(false);
}

Step both(Step a, Step b)
{
    return [a, b](Orvane4Ctl& c) {
        a(c);
        b(c);
    };
}

const std::vector<Row>& rows()
{
    static const std::vector<Row> kRows = {
        {"Y1 ticks font 20 pt", twoAutoScales, nullptr, {yTicksFont(1, 20), refresh}, yTicksFont(1, 20), nullptr},
        {"Y1 ticks font 20 pt and back to 8", both(twoAutoScales, yTicksFont(1, 20)), nullptr, {yTicksFont(1, 8), refresh},
         yTicksFont(1, 8), nullptr},
        {"Y1 and Y2 ticks font 14 pt", twoAutoScales, nullptr, {yTicksFont(1, 14), yTicksFont(2, 14), refresh},
         both(yTicksFont(1, 14), yTicksFont(2, 14)), nullptr},
        // Where no Y column or no legend stands beside the plot, the X labels' overhang
        // keeps it from the edge: that of the labels this drawing shows.
        {"X range to 1,000,000,000, no Y scale shown", noYScales, nullptr, {xRange(0, 1e9), refresh}, xRange(0, 1e9),
         nullptr},
        {"X range to 1,000,000,000, no legend", both(twoScales, legendOff), nullptr, {xRange(0, 1e9), refresh},
         xRange(0, 1e9), nullptr},
        {"X 0..1 ticks font 20 pt, no legend", both(both(twoScales, legendOff), xRange(0, 1)), nullptr,
         {xTicksFont(20), refresh}, xTicksFont(20), nullptr},
        {"two stacks zoomed, stack 1 hidden and shown again", twoStacks, zoomedBoth,
         {[](Orvane4Ctl& c) { c.YStack(1)->setVisible(false); }, refresh, [](Orvane4Ctl& c) { c.YStack(1)->setVisible(true); },
          refresh},
         nullptr, nullptr},
        {"a second stack brought into use while its scale is zoomed", oneStackOfTwo, zoomedBoth,
         {[](Orvane4Ctl& c) { c.setNumYStacks(2); }, refresh}, [](Orvane4Ctl& c) { c.setNumYStacks(2); }, pageStep(1)},
        {"stacking switched on while a scale is zoomed", twoStacksNotStacked, zoomedBoth,
         {[](Orvane4Ctl& c) { c.setYStacking(true); }, refresh}, [](Orvane4Ctl& c) { c.setYStacking(true); }, pageStep(1)},
        {"crosshairs placed in stack 2, then stack 2 hidden", twoStacks,
         [](Orvane4Ctl& c) {
             c.SetCrosshairs(true);
             c.SetCrosshairsPosition(70, 6, 1, 2);
         },
         {[](Orvane4Ctl& c) { c.YStack(2)->setVisible(false); }, refresh},
         [](Orvane4Ctl& c) { c.YStack(2)->setVisible(false); }, nullptr},
        {"crosshairs on with their read-outs hidden",
         [](Orvane4Ctl& c) {
             twoScales(c);
             c.CrossHairs()->setCoordsVisible(false);
         },
         crosshairsAt, {}, nullptr, nullptr},
    };
    return kRows;
}

// What a user sees and a host reads back.
struct Outcome {
    QStringList bars, ranges; // the ranges and the crosshairs' coordinates read back
    QImage screen, image;
};

Outcome taken(Orvane4Ctl& c)
{
    testsupport::settleEvents();
    ChartState& s = state(c);
    Outcome o;
    for (int i = 0; i < kMaxStacks; ++i) {
        const platform::ScrollBar& b = *s.VScroll1[std::size_t(i)];
        if (b.isVisibleTo(&c))
            o.bars << QStringLiteral("VScroll1(%1) %2 %3..%4 at %5 page %6")
                          .arg(i)
                          .arg(placeOf(b))
                          .arg(b.Min())
                          .arg(b.Max())
                          .arg(b.Value())
                          .arg(b.LargeChange());
    }
    if (s.HScroll1->isVisibleTo(&c))
        o.bars << QStringLiteral("HScroll1 ") + placeOf(*s.HScroll1);
    for (short i = 1; i <= c.NumXScales(); ++i)
        o.ranges << QStringLiteral("X%1 %2..%3").arg(i).arg(c.MinXValue(i)).arg(c.MaxXValue(i));
    for (short i = 1; i <= c.NumYScales(); ++i)
        o.ranges << QStringLiteral("Y%1 %2..%3").arg(i).arg(c.MinYValue(i)).arg(c.MaxYValue(i));
    for (short i = 1; i <= c.NumXScales(); ++i)
        o.ranges << QStringLiteral("X%1 read %2").arg(i).arg(c.XCoordinate(i));
    for (short i = 1; i <= c.NumYScales(); ++i)
        o.ranges << QStringLiteral("Y%1 read %2").arg(i).arg(c.YCoordinate(i));
    o.screen = c.grab().toImage();
    o.image = c.Image();
    return o;
}

// What the chart shows once the row's last action is done: the outcome, and the
// screen after one more Refresh, which changes nothing where the drawing was right.
struct Shown {
    Outcome outcome;
    QImage again;
};

Shown shown(Orvane4Ctl& c, const Row& row)
{
    testsupport::settleEvents();
    if (row.then)
        row.then(c);
    Shown s{taken(c), {}};
    c.Refresh();
    testsupport::settleEvents();
    s.again = c.grab().toImage();
    return s;
}

Shown changedStepByStep(const Row& row)
{
    Orvane4Ctl c;
    c.resize(500, 350);
    c.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&c, testsupport::kHangGuardMs));
    row.settings(c);
    c.Refresh();
    if (row.mode)
        row.mode(c);
    for (const Step& step : row.steps) {
        step(c);
        testsupport::settleEvents();
    }
    return shown(c, row);
}

Shown givenAtOnce(const Row& row)
{
    Orvane4Ctl c;
    c.resize(500, 350);
    row.settings(c);
    if (row.final)
        row.final(c);
    c.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&c, testsupport::kHangGuardMs));
    if (row.mode)
        row.mode(c);
    return shown(c, row);
}

void expectSamePicture(const QImage& got, const QImage& want, const char* what)
{
    const testsupport::PixelDifference d = testsupport::pixelDifference(got, want);
    EXPECT_FALSE(d.sizesDiffer) << what;
    EXPECT_EQ(d.count, 0) << what << ": " << testsupport::describe(d).toStdString();
}

TEST(FirstDrawing, AChartChangedStepByStepShowsWhatANewControlGivenTheFinalSettingsShows)
{
    for (const double ratio : {1.0, 2.0}) {
        const testsupport::ScopedDeviceRatio scoped(ratio);
        for (const Row& row : rows()) {
            SCOPED_TRACE(QStringLiteral("%1, ratio %2").arg(QLatin1String(row.name)).arg(ratio).toStdString());
            const Shown got = changedStepByStep(row);
            const Shown want = givenAtOnce(row);
            EXPECT_EQ(got.outcome.bars, want.outcome.bars);
            EXPECT_EQ(got.outcome.ranges, want.outcome.ranges);
            expectSamePicture(got.outcome.screen, want.outcome.screen, "on the screen");
            expectSamePicture(got.outcome.image, want.outcome.image, "Image()");
            // A drawing that needs no second one: one more Refresh changes nothing.
            expectSamePicture(want.again, want.outcome.screen, "the new control drawn again");
            expectSamePicture(got.again, got.outcome.screen, "drawn again");
            // Image() gives what the screen shows (at ratio 1: above it, the screen's
            // text is drawn at the device ratio and the picture's is not).
            if (ratio == 1.0)
                expectSamePicture(got.outcome.image, got.outcome.screen, "Image() against the screen");
        }
    }
}

} // namespace first_drawing
