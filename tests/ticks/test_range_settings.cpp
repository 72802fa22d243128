// A scale's range follows every setting it is made of: scale settings and data changed
// between two Refreshes (by their setters, late-bound, or restored from a property bag;
// data drawn by a Redraw in between) leave the chart as a new control given the final
// settings and data shows it.

#include "Orvane4_4.h"
#include "Orvane4_4/Dispatch.h"
#include "face/TypeLibrary.h"
#include "interact/Pan.h"
#include "state/OrvaneCtlInternal.h"
#include "platform/MessageBox.h"
#include "platform/PropertyBag.h"

#include "support/PixelDifference.h"
#include "support/ScreenDesks.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <vector>

using namespace Orvane4_4;

namespace range_settings {

using Step = void (*)(Orvane4Ctl&);

std::vector<double> series(double from, double step, int n)
{
    std::vector<double> v;
    for (int k = 0; k < n; ++k)
        v.push_back(from + step * k);
    return v;
}

void setSamples(Orvane4Ctl& c, short profile, const std::vector<double>& x, const std::vector<double>& y)
{
    std::vector<double> rows;
    for (std::size_t k = 0; k < x.size(); ++k)
        rows.insert(rows.end(), {x[k], y[k]});
    c.Profile(profile)->setNumSamples(int(x.size()));
    c.setProfileData(profile, rows.data(), int(x.size()));
}

// X from 10 to 45,038 (the numbers of the days from 1900 to 2023) against Y from 0 to 70.3.
void wideX(Orvane4Ctl& c)
{
    setSamples(c, 1, series(10, (45038.0 - 10) / 19, 20), series(0, 3.7, 20));
}

// X from 0 to 19 against Y from 0 to 70.3.
void narrowY(Orvane4Ctl& c)
{
    setSamples(c, 1, series(0, 1, 20), series(0, 3.7, 20));
}

// Y from -3.8 to 4.75 against X from 0 to 19.
void aroundZeroY(Orvane4Ctl& c)
{
    setSamples(c, 1, series(0, 1, 20), series(-3.8, 0.45, 20));
}

// Y made logarithmic over values at or below zero, drawn by `draw` without the range
// pass (the drawing repairs the range), then linear again.
template <void (*draw)(Orvane4Ctl&)>
void yLogDrawnThenLinear(Orvane4Ctl& c)
{
    c.YScale(1)->setScaleType(stLog);
    draw(c);
    c.YScale(1)->setScaleType(stLinear);
}

void redraw(Orvane4Ctl& c)
{
    c.Redraw();
}

void image(Orvane4Ctl& c)
{
    (void)c.Image();
}

void firstShow(Orvane4Ctl& c)
{
    c.show();
}

// A scale property written late-bound, as a script does.
void letScale(ScaleClass& scale, const char* property, const platform::Variant& value)
{
    const std::int32_t id = *typelib::dispIdOfName(*typelib::findInterface("_ScaleClass"), property);
    Invoke(scale, id, InvokeKind::Let, {value});
}

// The control saves its settings and takes them back, as a form does.
void ownBag(Orvane4Ctl& c)
{
    platform::PropertyBag bag;
    c.WriteProperties(bag);
    c.ReadProperties(bag);
}

void setManual(ScaleClass& scale, double min, double max)
{
    scale.setScaleMode(smManual);
    scale.setMin(min);
    scale.setMax(max);
}

// X manual from 2 to 12 over narrowY's samples.
void xManual2To12(Orvane4Ctl& c)
{
    narrowY(c);
    setManual(*c.XScale(1), 2, 12);
}

// The read-backs of every scale, the picture and the boxes of the last Refresh.
struct Outcome {
    std::vector<double> ranges;
    QImage image;
    QStringList boxes;
};

// Min, Max, AbsMin and AbsMax of every X scale, then of every Y scale.
std::vector<double> readBacks(Orvane4Ctl& c)
{
    std::vector<double> r;
    for (short i = 1; i <= c.NumXScales(); ++i)
        r.insert(r.end(), {c.MinXValue(i), c.MaxXValue(i), c.AbsMinXValue(i), c.AbsMaxXValue(i)});
    for (short i = 1; i <= c.NumYScales(); ++i)
        r.insert(r.end(), {c.MinYValue(i), c.MaxYValue(i), c.AbsMinYValue(i), c.AbsMaxYValue(i)});
    return r;
}

Outcome refreshed(Orvane4Ctl& c, platform::RecordingMessageSink& sink)
{
    sink.clear();
    c.Refresh();
    Outcome o;
    o.boxes = sink.texts();
    o.ranges = readBacks(c);
    o.image = c.Image();
    return o;
}

void expectSameOutcome(const Outcome& got, const Outcome& want)
{
    EXPECT_EQ(got.ranges, want.ranges);
    EXPECT_EQ(got.boxes, want.boxes);
    const testsupport::PixelDifference d = testsupport::pixelDifference(got.image, want.image);
    EXPECT_EQ(d.count, 0) << testsupport::describe(d).toStdString();
}

// The outcome of the last of `steps`, each followed by a Refresh.
Outcome refreshedAfterEach(Orvane4Ctl& c, const std::vector<Step>& steps, platform::RecordingMessageSink& sink)
{
    Outcome o;
    for (const Step step : steps) {
        step(c);
        o = refreshed(c, sink);
    }
    return o;
}

// narrowY's chart refreshed, then zoomed by a user into X 2..6 and Y 10..20.
void zoomedNarrowY(Orvane4Ctl& c)
{
    c.resize(500, 350);
    narrowY(c);
    c.Refresh();
    c.SetZoom(true);
    c.SetZoomWindow(2, 6, 1, 10, 20, 1);
}

// The shown X and Y ranges of the first scales: X from and to, Y from and to.
std::vector<double> shownRanges(Orvane4Ctl& c)
{
    return {c.MinXValue(1), c.MaxXValue(1), c.MinYValue(1), c.MaxYValue(1)};
}

// The first step gives the first settings and the data; a Refresh follows each step.
struct Sequence {
    const char* name;
    std::vector<Step> steps;
};

const Sequence kSequences[] = {
    {"X numeric, then date-time",
     {wideX, [](Orvane4Ctl& c) { c.XScale(1)->setFormatStyle(fsDateTime); }}},
    {"X near one date numeric, then date-time",
     {[](Orvane4Ctl& c) { setSamples(c, 1, series(45000, 0.3, 20), series(0, 1, 20)); },
      [](Orvane4Ctl& c) { c.XScale(1)->setFormatStyle(fsDateTime); }}},
    {"X date-time, then numeric",
     {[](Orvane4Ctl& c) {
          c.XScale(1)->setFormatStyle(fsDateTime);
          setSamples(c, 1, series(1, 50, 20), series(0, 1, 20));
      },
      [](Orvane4Ctl& c) { c.XScale(1)->setFormatStyle(fsNumeric); }}},
    {"Y beyond the date-time days numeric, date-time, numeric again",
     {[](Orvane4Ctl& c) { setSamples(c, 1, series(0, 1, 20), series(0, 300000, 20)); },
      [](Orvane4Ctl& c) { c.YScale(1)->setFormatStyle(fsDateTime); },
      [](Orvane4Ctl& c) { c.YScale(1)->setFormatStyle(fsNumeric); }}},
    {"X linear, then log (late-bound) over samples down to -5",
     {[](Orvane4Ctl& c) { setSamples(c, 1, {-5, 0, 5}, {1, 2, 3}); },
      [](Orvane4Ctl& c) { letScale(*c.XScale(1), "ScaleType", platform::Variant(std::int32_t(stLog))); }}},
    {"X automatic over 1E+300, then manual 5..15 through the own bag and the data again",
     {[](Orvane4Ctl& c) { setSamples(c, 1, {0, 1E+280, 1E+300}, {0, 1, 2}); },
      [](Orvane4Ctl& c) {
          setManual(*c.XScale(1), 5, 15);
          ownBag(c);
          setSamples(c, 1, {0, 1E+280, 1E+300}, {0, 1, 2});
      }}},
    {"Y interval that the unplaced picture cannot hold",
     {narrowY, [](Orvane4Ctl& c) { c.YScale(1)->setScaleInterval(0.5); }}},
    {"a second Y scale over +-1E+300, the first's interval wider than its range",
     {[](Orvane4Ctl& c) {
          c.setNumProfiles(2);
          c.setNumYScales(2);
          c.Profile(2)->setYScale(2);
          narrowY(c);
          setSamples(c, 2, {0, 19}, {-1E+300, 1E+300});
      },
      [](Orvane4Ctl& c) { c.YScale(1)->setScaleInterval(100); }}},
    {"X interval that no picture can hold", {wideX, [](Orvane4Ctl& c) { c.XScale(1)->setScaleInterval(1); }}},
    {"X manual through a Redraw that takes a new scale factor",
     {narrowY,
      [](Orvane4Ctl& c) {
          setManual(*c.XScale(1), 5, 15);
          c.setXScaleFactor(1, 2);
          c.Redraw();
      }}},
    {"second Y scale given a Boolean format over a range wider than its one step",
     {[](Orvane4Ctl& c) {
          c.setNumProfiles(2);
          c.setNumYScales(2);
          c.Profile(2)->setYScale(2);
          narrowY(c);
          setSamples(c, 2, series(0, 1, 20), series(-500, 60, 20));
      },
      [](Orvane4Ctl& c) { c.YScale(2)->setNumericFormat(QStringLiteral("On/Off")); }}},
    {"a profile moved to the second Y scale",
     {[](Orvane4Ctl& c) {
          c.setNumProfiles(2);
          c.setNumYScales(2);
          narrowY(c);
          setSamples(c, 2, series(0, 1, 20), series(-500, 60, 20));
      },
      [](Orvane4Ctl& c) { c.Profile(2)->setYScale(2); }}},
    // Data written and then drawn by a Redraw, which keeps the shown ranges: the next
    // Refresh makes them from the data.
    {"data by profile, then a Redraw", {narrowY, [](Orvane4Ctl& c) {
         wideX(c);
         c.Redraw();
     }}},
    {"a cell written, then a Redraw", {narrowY, [](Orvane4Ctl& c) {
         c.setRow(20);
         c.setColumn(2);
         c.setData(500);
         c.Redraw();
     }}},
    {"data as a chart block, then two Redraws, then a cell and a Redraw",
     {narrowY,
      [](Orvane4Ctl& c) {
          std::vector<double> rows;
          for (int k = 0; k < 20; ++k)
              rows.insert(rows.end(), {-40.0 + 4 * k, 7.0 + k % 3});
          c.setChartData(rows.data(), 20, 2);
          c.Redraw();
          c.Redraw();
      },
      [](Orvane4Ctl& c) {
          c.setRow(2);
          c.setColumn(1);
          c.setData(-400);
          c.Redraw();
      }}},
    {"data as a Variant array, then a Redraw", {narrowY, [](Orvane4Ctl& c) {
         platform::VariantArray rows(1, 20, 1, 2);
         for (int k = 1; k <= 20; ++k) {
             rows.at(k, 1) = platform::Variant(-40.0 + 4 * k);
             rows.at(k, 2) = platform::Variant(7.0 + k % 3);
         }
         c.setChartData(platform::Variant(std::make_shared<platform::VariantArray>(std::move(rows))));
         c.Redraw();
     }}},
    {"data with a new X scale factor through a Redraw", {narrowY, [](Orvane4Ctl& c) {
         wideX(c);
         c.setXScaleFactor(1, 2);
         c.Redraw();
     }}},
    // A range a drawing repaired for itself, then the setting that asked for the repair
    // taken back: the next Refresh shows the range of the settings.
    {"Y log over values down to -3.8 drawn by a Redraw, then linear", {aroundZeroY, yLogDrawnThenLinear<redraw>}},
    {"Y log over values down to -3.8 drawn by Image(), then linear", {aroundZeroY, yLogDrawnThenLinear<image>}},
    {"Y log over values down to -3.8 drawn by a first show, then linear", {aroundZeroY, yLogDrawnThenLinear<firstShow>}},
    {"Y manual -5..5 drawn log by a Redraw, then linear",
     {[](Orvane4Ctl& c) {
          aroundZeroY(c);
          setManual(*c.YScale(1), -5, 5);
      },
      yLogDrawnThenLinear<redraw>}},
    {"X log over X from 0 drawn by a Redraw, then linear", {narrowY, [](Orvane4Ctl& c) {
         c.XScale(1)->setScaleType(stLog);
         c.Redraw();
         c.XScale(1)->setScaleType(stLinear);
     }}},
    {"X date-time beyond the drawable days drawn by a Redraw, then numeric",
     {[](Orvane4Ctl& c) { setSamples(c, 1, series(0, 39E+6 / 19, 20), series(0, 1, 20)); },
      [](Orvane4Ctl& c) {
          c.XScale(1)->setFormatStyle(fsDateTime);
          c.Redraw();
          c.XScale(1)->setFormatStyle(fsNumeric);
      }}},
    // Each input of the range pass, changed alone.
    {"trending switched on", {narrowY, [](Orvane4Ctl& c) { c.Trend()->setEnable(true); }}},
    {"X manual 2..12, then Min 4 while manual", {xManual2To12, [](Orvane4Ctl& c) { c.XScale(1)->setMin(4); }}},
    {"X manual 2..12, then Max 10 while manual", {xManual2To12, [](Orvane4Ctl& c) { c.XScale(1)->setMax(10); }}},
    {"X manual 2..12, then automatic", {xManual2To12, [](Orvane4Ctl& c) { c.XScale(1)->setScaleMode(smAuto); }}},
    {"fewer samples without new data", {narrowY, [](Orvane4Ctl& c) { c.Profile(1)->setNumSamples(10); }}},
    {"a profile moved to the second X scale",
     {[](Orvane4Ctl& c) {
          c.setNumProfiles(2);
          c.setNumXScales(2);
          narrowY(c);
          setSamples(c, 2, series(-500, 60, 20), series(0, 1, 20));
      },
      [](Orvane4Ctl& c) { c.Profile(2)->setXScale(2); }}},
};

TEST(RangeFollowsSettings, SettingsBetweenRefreshesDrawAsANewControlGivenThemAtOnce)
{
    platform::RecordingMessageSink sink;
    for (const Sequence& seq : kSequences) {
        SCOPED_TRACE(seq.name);
        Orvane4Ctl changed;
        changed.resize(500, 350);
        const Outcome got = refreshedAfterEach(changed, seq.steps, sink);

        Orvane4Ctl fresh;
        fresh.resize(500, 350);
        for (const Step step : seq.steps)
            step(fresh);
        const Outcome want = refreshed(fresh, sink);

        expectSameOutcome(got, want);
    }
}

// A pan through the drag's own road (one step of DisplayPanWindow, as a fuzzer drives it,
// with no mouse release after it) leaves no tick step for the ranges after it: new data
// and Zoom Out All, or a trend's window, draw as a new control given them.
TEST(RangeFollowsSettings, APanLeavesNoStepForTheNextRange)
{
    platform::RecordingMessageSink sink;
    const std::vector<std::pair<const char*, Step>> finals = {
        {"new data, zoomed out", [](Orvane4Ctl& c) {
             c.SetZoomOutAll();
             wideX(c);
         }},
        {"a manual range a thousand times wider", [](Orvane4Ctl& c) {
             c.SetZoomOutAll();
             setManual(*c.XScale(1), 0, 20000);
         }},
    };
    for (const auto& [name, last] : finals) {
        SCOPED_TRACE(name);
        Orvane4Ctl changed;
        changed.resize(500, 350);
        narrowY(changed);
        changed.Refresh();
        changed.SetZoom(true);
        changed.SetZoomWindow(2, 6, 1, 10, 20, 1);
        DisplayPanWindow(Orvane4Ctl::Internal::state(changed), 0.5, 0, true);
        last(changed);
        const Outcome got = refreshed(changed, sink);

        Orvane4Ctl fresh;
        fresh.resize(500, 350);
        narrowY(fresh);
        fresh.SetZoom(true);
        last(fresh);
        const Outcome want = refreshed(fresh, sink);
        expectSameOutcome(got, want);
    }
}

// A Y interval wider than the range would give one tick, which shows no range: the
// scale draws the automatic ticks, whether the interval came at once, after none or
// after one that fits.
TEST(RangeFollowsSettings, AnIntervalWiderThanTheRangeDrawsTheAutomaticTicks)
{
    const auto wider = [](Orvane4Ctl& c) { c.YScale(1)->setScaleInterval(100); };
    const std::vector<Step> sequences[] = {
        {[](Orvane4Ctl& c) {
            wideX(c);
            c.YScale(1)->setScaleInterval(100);
        }},
        {wideX, wider},
        {[](Orvane4Ctl& c) {
             wideX(c);
             c.YScale(1)->setScaleInterval(25);
         },
         wider},
    };
    platform::RecordingMessageSink sink;
    Orvane4Ctl automatic;
    automatic.resize(500, 350);
    wideX(automatic);
    const Outcome want = refreshed(automatic, sink);
    for (std::size_t k = 0; k < std::size(sequences); ++k) {
        SCOPED_TRACE(k);
        Orvane4Ctl c;
        c.resize(500, 350);
        expectSameOutcome(refreshedAfterEach(c, sequences[k], sink), want);
    }
}

// Settings the range is not made of leave a user's zoom through a Refresh.
TEST(RangeFollowsSettings, AZoomOutlivesARefreshAfterSettingsTheRangeIsNotMadeOf)
{
    const Step changes[] = {
        [](Orvane4Ctl&) {},
        [](Orvane4Ctl& c) { c.XScale(1)->setNumericFormat(QStringLiteral("0.000")); },
        [](Orvane4Ctl& c) { c.YScale(1)->setLabel(QStringLiteral("Pressure")); },
        [](Orvane4Ctl& c) { c.XScale(1)->setTickLabelSpacing(2); },
        [](Orvane4Ctl& c) { c.YScale(1)->setScaleInterval(2.5); },
        [](Orvane4Ctl& c) { // what the range is made of, set to what it holds
            c.XScale(1)->setScaleMode(smAuto);
            c.XScale(1)->setScaleType(stLinear);
            c.XScale(1)->setFormatStyle(fsNumeric);
            c.Profile(1)->setXScale(1);
            c.Trend()->setEnable(false);
        },
        [](Orvane4Ctl& c) { c.setTitle(QStringLiteral("Zoomed")); },
    };
    platform::RecordingMessageSink sink;
    for (std::size_t k = 0; k < std::size(changes); ++k) {
        SCOPED_TRACE(k);
        Orvane4Ctl c;
        zoomedNarrowY(c);
        const std::vector<double> zoomed = shownRanges(c);
        ASSERT_EQ(zoomed, (std::vector<double>{2, 6, 10, 20}));
        changes[k](c);
        c.Refresh();
        EXPECT_EQ(shownRanges(c), zoomed);
    }
}

// A range repaired for one drawing (a log scale over values at or below zero) is that
// drawing's own: the scale made linear again draws at the next Redraw the range shown
// before.
TEST(RangeFollowsSettings, ARangeRepairedForOneDrawingIsNotKeptByTheNextRedraw)
{
    Orvane4Ctl c;
    c.resize(500, 350);
    aroundZeroY(c);
    c.Refresh();
    const std::vector<double> shown = readBacks(c);
    c.YScale(1)->setScaleType(stLog);
    c.Redraw();
    ASSERT_EQ(c.MinYValue(1), 1);
    c.YScale(1)->setScaleType(stLinear);
    c.Redraw();
    EXPECT_EQ(readBacks(c), shown);
}

// A chart shown on a screen of ratio 1, its Y scale made logarithmic over values at or
// below zero, moved to a screen of ratio 2 and back (each move draws it anew, without
// the range pass, which repairs the range for that drawing), then made linear again:
// the next Refresh draws it as a new control given the final settings on that screen.
// The screens are read before the application object exists: the test runs in a child
// of this program (support/ScreenDesks.h).
TEST(RangeFollowsSettings, ARangeRepairedForAMoveToAnotherScreenIsNotKeptByTheNextRefresh)
{
    if (!testsupport::inRerunChild()) {
        testsupport::rerunOnScreensOfOneAndTwo();
        return;
    }
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    ASSERT_NE(screens[0]->devicePixelRatio(), screens[1]->devicePixelRatio());
    const auto shown = [&](Orvane4Ctl& c) {
        c.resize(500, 350);
        aroundZeroY(c);
        testsupport::placeOn(c, screens[0]);
        c.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&c, testsupport::kHangGuardMs));
    };
    platform::RecordingMessageSink sink;
    Orvane4Ctl changed;
    shown(changed);
    changed.Refresh();
    changed.YScale(1)->setScaleType(stLog);
    testsupport::placeOn(changed, screens[1]);
    testsupport::placeOn(changed, screens[0]);
    changed.YScale(1)->setScaleType(stLinear);
    const Outcome got = refreshed(changed, sink);

    Orvane4Ctl fresh;
    shown(fresh);
    const Outcome want = refreshed(fresh, sink);

    expectSameOutcome(got, want);
}

// A host that draws new data or a new scale factor into a user's zoom by Redraw keeps
// the zoom (in the factor's units); its next Refresh shows the range of the data, as a
// new control does.
TEST(RangeFollowsSettings, ARedrawIntoAZoomKeepsItAndTheNextRefreshShowsTheData)
{
    const struct {
        const char* name;
        Step change;
        std::vector<double> zoomDrawn; // shownRanges after the Redraw
    } cases[] = {
        {"a new cell",
         [](Orvane4Ctl& c) {
             c.setRow(20);
             c.setColumn(2);
             c.setData(500);
         },
         {2, 6, 10, 20}},
        {"an X scale factor of 2", [](Orvane4Ctl& c) { c.setXScaleFactor(1, 2); }, {4, 12, 10, 20}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Orvane4Ctl c;
        zoomedNarrowY(c);
        k.change(c);
        c.Redraw();
        EXPECT_EQ(shownRanges(c), k.zoomDrawn);
        c.Refresh();

        Orvane4Ctl fresh;
        fresh.resize(500, 350);
        narrowY(fresh);
        k.change(fresh);
        fresh.Refresh();
        EXPECT_EQ(readBacks(c), readBacks(fresh));
    }
}

// Two stacks: narrowY's profile on Y scale 1 above, an On/Off fan on Y scale 2 below
// (manual -0.05..1.05), its scale factor set to the value it holds, as a host that
// sets every factor before its chart does.
void stackedFan(Orvane4Ctl& c)
{
    c.resize(500, 350);
    c.setNumProfiles(2);
    c.setNumYScales(2);
    c.setYStacking(true);
    c.setNumYStacks(2);
    for (short k = 1; k <= 2; ++k)
        c.YStack(k)->setNumYScales(1);
    c.Profile(2)->setYScale(2);
    narrowY(c);
    std::vector<double> fan;
    for (int k = 0; k < 20; ++k)
        fan.push_back(k / 3 % 2);
    setSamples(c, 2, series(0, 1, 20), fan);
    c.YScale(2)->setNumericFormat(QStringLiteral("On/Off"));
    setManual(*c.YScale(2), -0.05, 1.05);
    c.setYScaleFactor(2, 1);
}

// A Boolean scale keeps its whole range through a zoom drawn by a Redraw (which takes
// the pending scale factor) and a Zoom Out All, as a new control shows it.
TEST(RangeFollowsSettings, ABooleanScaleStaysWholeThroughAZoomARedrawAndZoomOutAll)
{
    platform::RecordingMessageSink sink;
    const auto zoomed = [](Orvane4Ctl& c) {
        stackedFan(c);
        c.Refresh();
        c.SetZoom(true);
        c.SetZoomWindow(2, 6, 1, 10, 20, 1);
    };
    Orvane4Ctl changed;
    zoomed(changed);
    changed.Redraw();
    Orvane4Ctl zoomedOnly;
    zoomed(zoomedOnly);
    EXPECT_EQ(readBacks(changed), readBacks(zoomedOnly));
    const testsupport::PixelDifference drawn = testsupport::pixelDifference(changed.Image(), zoomedOnly.Image());
    EXPECT_EQ(drawn.count, 0) << testsupport::describe(drawn).toStdString();

    changed.SetZoomOutAll();
    Orvane4Ctl fresh;
    stackedFan(fresh);
    const Outcome want = refreshed(fresh, sink);
    EXPECT_EQ(readBacks(changed), want.ranges);
    const testsupport::PixelDifference whole = testsupport::pixelDifference(changed.Image(), want.image);
    EXPECT_EQ(whole.count, 0) << testsupport::describe(whole).toStdString();
}

} // namespace range_settings
