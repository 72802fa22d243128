// What shows while a mode is on follows the settings: a chart changed while the
// crosshairs show or while it is zoomed (settings, then a Refresh or a Redraw; a
// placement before the first drawing) shows what a new control given the final
// settings and data shows once its mode starts at the same place: the read-outs'
// places, texts and fonts, the scroll bars shown, the coordinates read back, and the
// control's picture, at ratios 1 and 2.

#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/OrvaneCtlInternal.h"
#include "state/YStackClassInternal.h"
#include "platform/ScrollBar.h"
#include "platform/draw/Label.h"
#include "platform/draw/PictureBox.h"

#include "support/LineChart.h"
#include "support/PixelDifference.h"
#include "support/PrintQString.h"
#include "support/ScopedDeviceRatio.h"
#include "support/Waits.h"
#include "support/WidgetPlace.h"

#include <QTest>

#include <gtest/gtest.h>

#include <vector>

using namespace Orvane4_4;
using testsupport::placeOf;

namespace readouts_follow {

using Step = void (*)(Orvane4Ctl&);

ChartState& state(Orvane4Ctl& c) { return Orvane4Ctl::Internal::state(c); }

void twoScales(Orvane4Ctl& c) { testsupport::straightLines(c, 2, 2); }

// Two stacks of one Y scale each.
void twoStacks(Orvane4Ctl& c)
{
    testsupport::straightLines(c, 2, 2);
    c.setYStacking(true);
    c.setNumYStacks(2);
    for (short i = 1; i <= 2; ++i) {
        YStackClass::Internal::Class_SetNumYScalesUB(*c.YStack(i), 10);
        c.YStack(i)->setNumYScales(1);
    }
}

void crosshairs(Orvane4Ctl& c) { c.SetCrosshairs(true); }

void zoomed(Orvane4Ctl& c)
{
    c.SetZoom(true);
    c.SetZoomWindow(20, 60, 1, 2, 6, 1);
}

// The crosshairs placed on X scale 1 and the last Y scale.
void placed(Orvane4Ctl& c) { c.SetCrosshairsPosition(30, 4, 1, c.NumYScales()); }

// The crosshairs placed on the second Y scale, whatever its stack.
void placedOnY2(Orvane4Ctl& c) { c.SetCrosshairsPosition(70, 6, 1, 2); }

enum class Road { Refresh, Redraw, FirstShow };

struct Row {
    const char* name;
    Step settings; // the first settings and the data
    Step change;   // while the mode is on (none before the first show)
    Road road;     // what draws the change
    Step mode;     // the mode started
    Step place;    // where the crosshairs are put, before the change and after it
};

const Row kRows[] = {
    {"a second Y scale hidden, Refresh", twoScales, [](Orvane4Ctl& c) { c.YScale(2)->setVisible(false); }, Road::Refresh,
     crosshairs, placed},
    {"a second Y scale shown again, Redraw",
     [](Orvane4Ctl& c) {
         twoScales(c);
         c.YScale(2)->setVisible(false);
     },
     [](Orvane4Ctl& c) { c.YScale(2)->setVisible(true); }, Road::Redraw, crosshairs, placed},
    {"a third Y scale, Refresh", [](Orvane4Ctl& c) { testsupport::straightLines(c, 3, 2); }, [](Orvane4Ctl& c) { c.setNumYScales(3); },
     Road::Refresh, crosshairs, placed},
    {"X ticks font 12 pt red, Refresh", twoScales,
     [](Orvane4Ctl& c) {
         c.XScale(1)->TicksFont()->setSize(12);
         c.XScale(1)->TicksFont()->setColor(0x0000FF);
     },
     Road::Refresh, crosshairs, placed},
    {"X ticks font 12 pt red, Redraw", twoScales,
     [](Orvane4Ctl& c) {
         c.XScale(1)->TicksFont()->setSize(12);
         c.XScale(1)->TicksFont()->setColor(0x0000FF);
     },
     Road::Redraw, crosshairs, placed},
    {"zoomed over two stacks, then one", twoStacks, [](Orvane4Ctl& c) { c.setNumYStacks(1); }, Road::Refresh, zoomed, nullptr},
    {"zoomed over two stacks, then stacking off", twoStacks, [](Orvane4Ctl& c) { c.setYStacking(false); }, Road::Refresh,
     zoomed, nullptr},
    {"placed in the second stack, then that stack hidden", twoStacks, [](Orvane4Ctl& c) { c.YStack(2)->setVisible(false); },
     Road::Refresh, crosshairs, placedOnY2},
    {"placed before the first drawing", twoScales, nullptr, Road::FirstShow, crosshairs,
     [](Orvane4Ctl& c) { c.SetCrosshairsPosition(5, 3, 1, 1); }},
    {"placed before the first drawing, values in the legend",
     [](Orvane4Ctl& c) {
         twoScales(c);
         c.Legend()->setVisible(true);
         c.CrossHairs()->setYCoordInLegend(true);
     },
     nullptr, Road::FirstShow, crosshairs, [](Orvane4Ctl& c) { c.SetCrosshairsPosition(5, 3, 1, 1); }},
};

// What a user sees and a host reads back.
struct Outcome {
    QStringList readouts, bars, coordinates;
    QImage picture;
};

QString labelText(const platform::Label& t)
{
    return QStringLiteral("'%1' %2 %3 #%4").arg(t.Caption(), placeOf(t), QStringLiteral("%1 %2pt").arg(t.FontName()).arg(t.FontSize())).arg(t.ForeColor(), 6, 16, QLatin1Char('0'));
}

Outcome taken(Orvane4Ctl& c)
{
    testsupport::settleEvents();
    ChartState& s = state(c);
    Outcome o;
    for (int i = 0; i < kMaxScales; ++i) {
        const platform::PictureBox& box = *s.XCoordPB[std::size_t(i)];
        if (box.isVisibleTo(&c))
            o.readouts << QStringLiteral("X%1 %2 %3").arg(i).arg(placeOf(box), labelText(*s.XCoordText[std::size_t(i)]));
    }
    if (s.YCoordsPB->isVisibleTo(&c)) {
        o.readouts << QStringLiteral("Y strip ") + placeOf(*s.YCoordsPB);
        for (int k = 0; k < kMaxScales; ++k)
            if (s.YCoordText[std::size_t(k)]->isVisibleTo(&c))
                o.readouts << QStringLiteral("Y%1 ").arg(k) + labelText(*s.YCoordText[std::size_t(k)]);
    }
    for (int i = 0; i < kMaxStacks; ++i)
        if (s.VScroll1[std::size_t(i)]->isVisibleTo(&c))
            o.bars << QStringLiteral("VScroll1(%1) %2").arg(i).arg(placeOf(*s.VScroll1[std::size_t(i)]));
    if (s.HScroll1->isVisibleTo(&c))
        o.bars << QStringLiteral("HScroll1 ") + placeOf(*s.HScroll1);
    for (short i = 1; i <= c.NumXScales(); ++i)
        o.coordinates << c.XCoordinate(i);
    for (short i = 1; i <= c.NumYScales(); ++i)
        o.coordinates << c.YCoordinate(i);
    o.picture = c.grab().toImage();
    return o;
}

Outcome changedStepByStep(const Row& row)
{
    Orvane4Ctl c;
    c.resize(500, 350);
    if (row.road == Road::FirstShow) {
        row.settings(c);
        row.mode(c);
        row.place(c);
        c.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&c, testsupport::kHangGuardMs));
        return taken(c);
    }
    c.show();
    row.settings(c);
    c.Refresh();
    row.mode(c);
    if (row.place)
        row.place(c);
    row.change(c);
    if (row.road == Road::Refresh)
        c.Refresh();
    else
        c.Redraw();
    if (row.place)
        row.place(c);
    return taken(c);
}

Outcome givenAtOnce(const Row& row)
{
    Orvane4Ctl c;
    c.resize(500, 350);
    c.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&c, testsupport::kHangGuardMs));
    row.settings(c);
    if (row.change)
        row.change(c);
    c.Refresh();
    row.mode(c);
    if (row.place)
        row.place(c);
    return taken(c);
}

TEST(ReadoutsFollow, AChartChangedWhileAModeIsOnShowsWhatANewControlGivenTheFinalSettingsShows)
{
    for (const double ratio : {1.0, 2.0}) {
        const testsupport::ScopedDeviceRatio scoped(ratio);
        for (const Row& row : kRows) {
            SCOPED_TRACE(QStringLiteral("%1, ratio %2").arg(QLatin1String(row.name)).arg(ratio).toStdString());
            const Outcome got = changedStepByStep(row);
            const Outcome want = givenAtOnce(row);
            EXPECT_EQ(got.readouts, want.readouts);
            EXPECT_EQ(got.bars, want.bars);
            EXPECT_EQ(got.coordinates, want.coordinates);
            const testsupport::PixelDifference d = testsupport::pixelDifference(got.picture, want.picture);
            EXPECT_EQ(d.count, 0) << testsupport::describe(d).toStdString();
            EXPECT_FALSE(d.sizesDiffer);
        }
    }
}

} // namespace readouts_follow
