// Work bounds of a scale generation: a scale interval that would give more ticks than
// the scale has pixels, and minor values that a tiny step cannot move on.

#include "ScalePictureFixture.h"

#include "Orvane4_4/ScaleClass.h"
#include "state/ScaleMemo.h"
#include "scales/Ticks.h"
#include "support/ParamName.h"

#include <QFile>

#include <cmath>
#include <ostream>

using namespace Orvane4_4;
using namespace scalepictures_test;

namespace {
using testsupport::PrintTo;

struct IntervalCase {
    const char* name;
    bool xAxis;
    bool log;
    double min, max;
    double interval;
};

void PrintTo(const IntervalCase& c, std::ostream* os)
{
    *os << c.name;
}

class TickBoundTest : public ScalePictureTest, public ::testing::WithParamInterface<IntervalCase> {
protected:
    ScaleState& setUpCase(const IntervalCase& c)
    {
        ScaleState& r = c.xAxis ? setUpX(6000, c.min, c.max) : setUpY(3000, c.min, c.max);
        r.LogScale = c.log;
        return r;
    }
    void generate(bool xAxis) { xAxis ? GenerateXScale(*s, 0) : GenerateYScale(*s, 0); }
};

// Each case would make the picture draw and label from 100,000 to two billion ticks;
// the automatic interval is drawn instead, and the report comes once.
TEST_P(TickBoundTest, AnIntervalWithMoreTicksThanPixelsIsReportedOnceAndTheAutomaticOneDrawn)
{
    const IntervalCase& c = GetParam();
    ScaleState& r = setUpCase(c);
    generate(c.xAxis);
    const ScaleTicks automatic = r.Ticks;
    ASSERT_GE(automatic.NumTicks, 2);
    const std::uint64_t reports = s->log.Reports;

    setUpCase(c).ScaleInterval = c.interval;
    generate(c.xAxis);
    EXPECT_EQ(r.Ticks.NumTicks, automatic.NumTicks);
    EXPECT_EQ(r.Ticks.Interval, automatic.Interval);
    EXPECT_EQ(r.Ticks.DecadeStep, automatic.DecadeStep);
    ASSERT_EQ(s->log.Reports, reports + 1);
    ASSERT_EQ(boxes.calls().size(), 1u);
    const QString text = boxes.calls()[0].text;
    EXPECT_TRUE(text.startsWith(c.xAxis ? "(GenerateXScale) - ScaleInterval " : "(GenerateYScale) - ScaleInterval "))
        << text.toStdString();
    EXPECT_TRUE(text.contains("the automatic interval is drawn")) << text.toStdString();

    setUpCase(c).ScaleInterval = c.interval;
    generate(c.xAxis);
    EXPECT_EQ(r.Ticks.NumTicks, automatic.NumTicks);
    EXPECT_EQ(s->log.Reports, reports + 1) << "reported once";

    // An interval the scale can take ends the report; the bad one is reported again.
    setUpCase(c).ScaleInterval = c.log ? 1 : (c.max - c.min) / 2;
    generate(c.xAxis);
    EXPECT_EQ(s->log.Reports, reports + 1);
    setUpCase(c).ScaleInterval = c.interval;
    generate(c.xAxis);
    EXPECT_EQ(s->log.Reports, reports + 2);
}

INSTANTIATE_TEST_SUITE_P(
    Intervals, TickBoundTest,
    ::testing::Values(IntervalCase{"XTinyInterval", true, false, 0, 19, 1E-4},
                      IntervalCase{"YTinyInterval", false, false, 0, 19, 1E-5},
                      IntervalCase{"XWholeStepsOverAHugeRange", true, false, 32767.5, 2147483647, 1},
                      IntervalCase{"YIntervalBelowTheSmallestDouble", false, false, 0, 19, 4.9E-324},
                      IntervalCase{"XLogThousandthsOfADecade", true, true, 1, 1E6, 1E-3},
                      IntervalCase{"YLogThousandthsOfADecade", false, true, 1, 1E6, 1E-3}),
    [](const ::testing::TestParamInfo<IntervalCase>& info) { return std::string(info.param.name); });

// An interval with no more ticks than pixels is still drawn as given.
TEST_F(TickBoundTest, AnIntervalWithinThePixelsIsTaken)
{
    ScaleState& r = setUpX(6000, 0, 19);
    r.ScaleInterval = 0.0625; // 0 to 20: 321 ticks over 400 pixels
    GenerateXScale(*s, 0);
    EXPECT_EQ(r.Ticks.Interval, 0.0625);
    EXPECT_EQ(r.Ticks.NumTicks, 321);
    EXPECT_TRUE(boxes.calls().empty());
}

// Through the control: a manual range of 0 to 19 by 1E-4 would label 190,001 ticks.
TEST_F(TickBoundTest, ARefreshWithATinyScaleIntervalDrawsTheAutomaticTicks)
{
    ctl->resize(600, 400);
    ScaleClass& scale = *ctl->XScale(1);
    scale.setScaleMode(smManual);
    scale.setMin(0);
    scale.setMax(19);
    scale.setScaleInterval(1E-4);
    ctl->Refresh();
    const ScaleTicks& t = s->XScaleState[0].Ticks;
    EXPECT_GE(t.NumTicks, 2);
    EXPECT_LE(t.NumTicks, 600);
    EXPECT_NE(t.Interval, 1E-4);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_TRUE(boxes.calls()[0].text.startsWith("(GenerateXScale) - ScaleInterval 0.0001 of X scale 1 gives 200001 ticks"))
        << boxes.calls()[0].text.toStdString();
    ctl->Refresh();
    EXPECT_EQ(boxes.calls().size(), 1u) << "reported once";
}

// An interval cleared before a Refresh over a far wider range is not measured
// against that range: the range pass must not use the last layout's interval.
TEST_F(TickBoundTest, AClearedIntervalIsNotReportedOverTheNextRange)
{
    ctl->resize(600, 400);
    ScaleClass& scale = *ctl->YScale(1);
    scale.setScaleMode(smManual);
    scale.setMin(0);
    scale.setMax(8);
    scale.setScaleInterval(4);
    ctl->Refresh();
    EXPECT_EQ(s->YScaleState[0].Ticks.Interval, 4);
    scale.setScaleInterval(0);
    scale.setMax(60000);
    ctl->Refresh();
    EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_NE(s->YScaleState[0].Ticks.Interval, 4);
}

struct MinorCase {
    const char* name;
    double lo, hi, t;
    double min, max;
    int most; // minor values the step may visit
};

void PrintTo(const MinorCase& c, std::ostream* os)
{
    *os << c.name;
}

class MinorValueTest : public ::testing::TestWithParam<MinorCase> {};

// A step too small to move the value on, or one that would take millions of steps,
// ends: the loop cannot run away.
TEST_P(MinorValueTest, TheLoopEnds)
{
    const MinorCase& c = GetParam();
    ScaleState r;
    r.Min = c.min;
    r.Max = c.max;
    MinorStep m;
    m.lo = c.lo;
    m.hi = c.hi;
    m.t = c.t;
    long long visits = 0;
    ForEachMinorValue(r, m, false, StepEnd::HiBeyondMax, [&](double, double) {
        // Without the bounds the first case never ends: stop it here so the failure shows.
        if (++visits > 10LL * kMaxMinorValues)
            throw 0;
    });
    EXPECT_GE(visits, 1);
    EXPECT_LE(visits, c.most);
}

INSTANTIATE_TEST_SUITE_P(Steps, MinorValueTest,
                         ::testing::Values(
                             // 1E4 + 1E-13 is 1E4 again.
                             MinorCase{"StepBelowTheValuesResolution", 1E4, 1E5, 1E-15, 1E4, 1E4 + 1E-11, 1},
                             // 1E6 steps of 1E-13 from 1 to 1 + 1E-7.
                             MinorCase{"MillionsOfTinySteps", 1, 10, 1E-13, 1, 1 + 1E-7, kMaxMinorValues}),
                         [](const ::testing::TestParamInfo<MinorCase>& info) { return std::string(info.param.name); });

} // namespace
