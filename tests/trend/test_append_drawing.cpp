// A strip chart fed row by row and in blocks, each append drawn by a Redraw, shows
// what a new control given the final window at once shows after one drawing: the
// same pixels on the screen (grab) and in Image(), the same ranges and read-outs, at
// device ratios 1, 1.5 and 2, on numeric and date-time X scales, with stacks, in
// crosshair mode and in zoom mode; no setting of theirs is refused. What drawing keeps
// between appends (label texts, scale memos, the fonts' substitutes and the surfaces'
// ratios read once in a scale generation, a scale's drawing shown again when it is
// drawn over two ranges in turn) must leave no trace.

#include "AppendCharts.h"
#include "Orvane4_4.h"
#include "platform/MessageBox.h"
#include "support/PixelDifference.h"
#include "support/ScopedDeviceRatio.h"

#include <gtest/gtest.h>

#include <vector>

namespace append_drawing {

using namespace Orvane4_4;

using appendcharts::kProfiles;
using appendcharts::kWindow;

struct Case {
    const char* name;
    double ratio;
    bool dates = false;
    bool stacks = false;
    bool crosshairs = false;
    bool zoom = false; // zoom mode, which appends keep
    bool secondXScale = false; // shown, with no profile: drawn over two ranges in turn
    // X scales whose range pass the window's drawing cannot stand in for: the range, or
    // what the pass hands on to that drawing, depends on what the pass draws.
    enum class X { Plain, Log, OneInstant, Boolean, SecondOfDates } x = X::Plain;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

double xAt(const Case& c, long k)
{
    if (c.x == Case::X::OneInstant) // a range of no width, widened by its repair
        return appendcharts::xAt(c.dates, 0);
    return appendcharts::xAt(c.dates, k);
}

std::vector<double> rows(const Case& c, long from, int count)
{
    std::vector<double> v = appendcharts::rows(c.dates, from, count);
    if (c.x == Case::X::OneInstant)
        for (std::size_t i = 0; i < v.size(); i += 2)
            v[i] = xAt(c, 0);
    return v;
}

void settings(Orvane4Ctl& ctl, const Case& c)
{
    appendcharts::settings(ctl, c.dates, c.stacks);
    if (c.secondXScale)
        ctl.setNumXScales(2);
    if (c.x == Case::X::Log)
        ctl.XScale(1)->setScaleType(stLog);
    if (c.x == Case::X::Boolean)
        ctl.XScale(1)->setNumericFormat(QStringLiteral("True/False"));
    if (c.x == Case::X::SecondOfDates) {
        // Both scales date-time, each with profiles of its own.
        ctl.setNumXScales(2);
        ctl.XScale(2)->setFormatStyle(fsDateTime);
        ctl.XScale(2)->setDateTimeFormat(QStringLiteral("hh:mm:ss"));
        ctl.Profile(2)->setXScale(2);
    }
}

struct Drawn {
    QImage screen, image;
    std::vector<double> ranges;
    std::vector<QString> readOuts;
};

Drawn drawn(Orvane4Ctl& ctl, const Case& c)
{
    if (c.crosshairs)
        ctl.SetCrosshairsPosition(xAt(c, 50), 2.0, 1, 1);
    Drawn d;
    d.screen = ctl.grab().toImage();
    d.ranges = {ctl.MinXValue(1), ctl.MaxXValue(1), ctl.MinYValue(1), ctl.MaxYValue(1)};
    if (c.crosshairs)
        d.readOuts = {ctl.XCoordinate(1), ctl.YCoordinate(1), ctl.XCoordinate(1, false), ctl.YCoordinate(1, false)};
    d.image = ctl.Image();
    return d;
}

void expectSame(const Drawn& got, const Drawn& want)
{
    EXPECT_EQ(got.ranges, want.ranges);
    EXPECT_EQ(got.readOuts, want.readOuts);
    EXPECT_EQ(testsupport::describe(testsupport::pixelDifference(got.screen, want.screen)), QString()) << "on the screen";
    EXPECT_EQ(testsupport::describe(testsupport::pixelDifference(got.image, want.image)), QString()) << "in Image()";
}

class AppendDrawing : public ::testing::TestWithParam<Case> {};

TEST_P(AppendDrawing, EachAppendShowsWhatOneDrawingOfTheSameWindowShows)
{
    const Case& c = GetParam();
    const testsupport::ScopedDeviceRatio ratio(c.ratio);
    const platform::RecordingMessageSink boxes;
    // Blocks of one row and of several; the last window starts at row `from`.
    const int blocks[] = {1, 1, 3, 1, 7, 1, 1, 2};
    long appended = 0;
    for (const int b : blocks)
        appended += b;

    Orvane4Ctl want;
    settings(want, c);
    want.Trend()->AddData(kWindow, rows(c, appended, kWindow), 2 * kProfiles);
    // The window made again by the range pass that draws every scale it ranges.
    want.Trend()->setDisplayLength(want.Trend()->DisplayLength());
    want.Refresh();
    if (c.zoom)
        want.SetZoom(true);
    if (c.crosshairs)
        want.SetCrosshairs(true);
    const Drawn wanted = drawn(want, c);

    Orvane4Ctl got;
    settings(got, c);
    got.Trend()->AddData(kWindow, rows(c, 0, kWindow), 2 * kProfiles);
    got.Refresh();
    if (c.zoom)
        got.SetZoom(true);
    if (c.crosshairs)
        got.SetCrosshairs(true);
    long next = kWindow;
    for (const int b : blocks) {
        got.Trend()->AddData(b, rows(c, next, b), 2 * kProfiles);
        next += b;
        got.Redraw();
        // Drawn in between, as a host's screen is: the kept things of this drawing
        // meet the next append.
        got.grab();
    }
    expectSame(drawn(got, c), wanted);
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
}

const Case kCases[] = {
    {"Numbers", 1},
    {"NumbersAtOneAndAHalf", 1.5},
    {"NumbersAtTwo", 2},
    {"Dates", 1, true},
    {"DatesAtOneAndAHalf", 1.5, true},
    {"DatesAtTwo", 2, true},
    {"Stacks", 1, false, true},
    {"StacksAtTwo", 2, true, true},
    {"Crosshairs", 1, false, false, true},
    {"CrosshairsWithDatesAtOneAndAHalf", 1.5, true, false, true},
    {"ZoomMode", 1, false, false, false, true},
    {"ZoomModeAtTwo", 2, true, false, false, true},
    {"SecondXScale", 1, false, false, false, false, true},
    {"SecondXScaleWithDatesAtTwo", 2, true, false, false, false, true},
    {"SecondXScaleInCrosshairModeAtOneAndAHalf", 1.5, false, true, true, false, true},
    {"LogDates", 1, true, false, false, false, false, Case::X::Log},
    {"LogDatesAtTwo", 2, true, false, false, false, false, Case::X::Log},
    {"DatesOfOneInstant", 1, true, false, false, false, false, Case::X::OneInstant},
    {"NumbersOfOneValueAtOneAndAHalf", 1.5, false, false, false, false, false, Case::X::OneInstant},
    {"BooleanNumbers", 1, false, false, false, false, false, Case::X::Boolean},
    {"SecondXScaleOfDates", 1, true, false, false, false, false, Case::X::SecondOfDates},
    {"SecondXScaleOfDatesInCrosshairModeAtOneAndAHalf", 1.5, true, false, true, false, false, Case::X::SecondOfDates},
};

INSTANTIATE_TEST_SUITE_P(Trend, AppendDrawing, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace append_drawing
