// The handlers of the chart's zoom and legend events: the drawing step of the
// large example, milliseconds on a narrow date-time view, and the legend's width toggle.

#include "Shell2Fixture.h"

#include "support/ParamName.h"

using namespace shell2test;

namespace {
using testsupport::PrintTo;

// Zooms small charts or emits the chart's signals, then checks what the form's handlers changed:
// the sample step, the date-time pattern or a profile's line width. Zoom tests go through
// SetZoomWindow on a chart whose range is known, so the shown fraction or the number of seconds
// follows from the window's edges. Legend tests emit LegendClick directly, with the mouse button
// first and the profile second. The example number passed to showChart matters, since the step
// rule holds for example 101 and leaves example 21 alone.
class ZoomStepTest : public Shell2Test {
protected:
    void SetUp() override
    {
        // The base SetUp has to come first, because showChart works on the form that it starts.
        Shell2Test::SetUp();
        std::vector<Sample> samples;
        // X runs from 0 to 1000, so a view's width divided by 1000 is the fraction shown.
        for (int i = 0; i <= 1000; ++i)
            samples.push_back({double(i), double(i % 7)});
        showChart(101, {samples}, 0, 1000, 0, 10, [](tallowby::frmMain& f) { f.Orvane4Ctl1->Profile(1)->setSampleStep(10); });
    }
    void zoomTo(double xMin, double xMax)
    {
        // Zoom mode is on just for the window call. The view stays zoomed after it is switched
        // off, which lets the next zoom start from there.
        chart().SetZoom(true);
        chart().SetZoomWindow(xMin, xMax, 1, 0, 10, 1);
        chart().SetZoom(false);
    }
    int step() { return chart().Profile(1)->SampleStep(); }
};

// The zoom handler judges the view as it was before the zoom, while AdjustSampleStepForZoom judges
// the present one. The step drops to 1 below a fifth of the range: 200 of 1000 is exactly 0.2 and
// keeps 10, 199 of 1000 is 0.199 and gives 1. Zooming out brings back the example's 10.
TEST_F(ZoomStepTest, StepFollowsTheViewTheZoomStartsFrom)
{
    zoomTo(0, 200); // starts from the full view
    EXPECT_EQ(step(), 10);
    EXPECT_TRUE(form->ChartZoomedIn);
    form->AdjustSampleStepForZoom(); // a fifth shown: still coarse
    EXPECT_EQ(step(), 10);
    zoomTo(0, 199); // starts from a fifth
    EXPECT_EQ(step(), 10);
    form->AdjustSampleStepForZoom(); // 0.199 shown
    EXPECT_EQ(step(), 1);
    emit chart().ZoomOutSelected();
    EXPECT_EQ(step(), 10);
    form->AdjustSampleStepForZoom();
    chart().SetZoomOutAll();
    EXPECT_EQ(step(), 10);
    EXPECT_FALSE(form->ChartZoomedIn);
}

TEST_F(ZoomStepTest, OtherExamplesKeepTheirStep)
{
    showChart(21, {{{0, 0}, {100, 1}, {200, 2}}}, 0, 200, 0, 2,
              [](tallowby::frmMain& f) { f.Orvane4Ctl1->Profile(1)->setSampleStep(2); });
    chart().SetZoom(true);
    // The view is 10 of 200, or 0.05 of the range, which would refine the step in example 101.
    chart().SetZoomWindow(0, 10, 1, 0, 2, 1);
    form->AdjustSampleStepForZoom();
    emit chart().ZoomOutAllSelected();
    EXPECT_EQ(step(), 2);
}

class TimeFormatTest : public Shell2Test {
protected:
    void showTimes(const QString& pattern)
    {
        // One minute from 10:00:00 on 1 January 2020, in days.
        const double start = 43831 + 10.0 / 24;
        std::vector<Sample> samples;
        // One sample per second, with both ends included, makes 61; a day has 86400 seconds.
        for (int s = 0; s <= 60; ++s)
            samples.push_back({start + s / 86400.0, double(s)});
        showChart(68, {samples}, start, start + 60 / 86400.0, 0, 60, [pattern](tallowby::frmMain& f) {
            f.Orvane4Ctl1->XScale(1)->setFormatStyle(fsDateTime);
            f.Orvane4Ctl1->XScale(1)->setDateTimeFormat(pattern);
        });
        // zoomSeconds measures from this left edge, so showTimes must run before it.
        begin = start;
    }
    void zoomSeconds(double seconds)
    {
        chart().SetZoom(true);
        chart().SetZoomWindow(begin, begin + seconds / 86400.0, 1, 0, 60, 1);
        chart().SetZoom(false);
    }
    QString pattern() { return chart().XScale(1)->DateTimeFormat(); }
    double begin = 0;
};

TEST_F(TimeFormatTest, MillisecondsShowOnceTheViewSpansTenSecondsOrLess)
{
    showTimes(QStringLiteral("hh:mm:ss ampm"));
    zoomSeconds(20);
    EXPECT_EQ(pattern(), QStringLiteral("hh:mm:ss ampm"));
    // At 8 seconds the fraction goes in right after the seconds and before the ampm part. Zooming
    // out all takes it away again.
    zoomSeconds(8);
    EXPECT_EQ(pattern(), QStringLiteral("hh:mm:ss.fff ampm"));
    zoomSeconds(5); // already with milliseconds: unchanged
    EXPECT_EQ(pattern(), QStringLiteral("hh:mm:ss.fff ampm"));
    chart().SetZoomOutAll();
    EXPECT_EQ(pattern(), QStringLiteral("hh:mm:ss ampm"));
}

TEST_F(TimeFormatTest, NumericScaleKeepsItsFormat)
{
    showChart(21, {{{0, 0}, {100, 1}}}, 0, 100, 0, 1,
              [](tallowby::frmMain& f) { f.Orvane4Ctl1->XScale(1)->setDateTimeFormat(QStringLiteral("hh:mm:ss")); });
    chart().SetZoom(true);
    // The window is far narrower than ten seconds if read as days, 1e-6 * 86400 = 0.0864 seconds,
    // so what keeps the pattern is that the scale is not in date-time style.
    chart().SetZoomWindow(0, 1e-6, 1, 0, 1, 1);
    EXPECT_EQ(pattern(), QStringLiteral("hh:mm:ss"));
}

struct Toggle {
    const char* name;
    int exampleWidth;
    std::vector<int> widths; // after each left click
};

class LegendToggleTest : public Shell2Test, public ::testing::WithParamInterface<Toggle> {};

TEST_P(LegendToggleTest, LeftClickTogglesTheWidth)
{
    const int width = GetParam().exampleWidth;
    showChart(21, {{{0, 0}, {1, 1}}}, 0, 1, 0, 1,
              [width](tallowby::frmMain& f) { f.Orvane4Ctl1->Profile(1)->setLineWidth(WidthOptions(width)); });
    // The toggle works from the width recorded when the example was shown, so the expected widths
    // hold only if this matches.
    ASSERT_EQ(form->ExampleLineWidth, width);
    for (int expected : GetParam().widths) {
        emit chart().LegendClick(1, 1, 0);
        EXPECT_EQ(chart().Profile(1)->LineWidth(), expected);
    }
}

// The wide state is two above the example's width, up to 5: 1 goes to 3 and back, 4 goes to 5 and
// back, and 5 has no room, so its clicks change nothing.
const Toggle toggles[] = {
    {"One", 1, {3, 1, 3}},
    {"Four", 4, {5, 4}},
    {"Five", 5, {5, 5}},
};
INSTANTIATE_TEST_SUITE_P(Widths, LegendToggleTest, ::testing::ValuesIn(toggles),
                         testsupport::ParamName());

TEST_F(Shell2Test, LegendClickOtherThanLeftOnAProfileDoesNothing)
{
    showChart(21, {{{0, 0}, {1, 1}}, {{0, 1}, {1, 0}}}, 0, 1, 0, 1,
              [](tallowby::frmMain& f) { f.Orvane4Ctl1->Profile(2)->setLineWidth(woFourPoint); });
    // Buttons 2 and 4 are not the left one, and the third click is a left click with profile 0,
    // which names no profile.
    emit chart().LegendClick(2, 1, 0);
    emit chart().LegendClick(4, 1, 0);
    emit chart().LegendClick(1, 0, 1);
    EXPECT_EQ(chart().Profile(1)->LineWidth(), 1);
    // A profile whose width differs from the example's goes to the example's width.
    emit chart().LegendClick(1, 2, 0);
    EXPECT_EQ(chart().Profile(2)->LineWidth(), 1);
}

} // namespace
