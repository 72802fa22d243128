// Tick generation: nice linear steps, the date-time step tables, log decades with the
// one-decade fallback, and keeping the previous step while a scale is moved.

#include "scales/ScaleFormat.h"
#include "scales/Ticks.h"

#include "support/ScopedPlatform.h"

#include <QDate>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>

using namespace Orvane4_4;
using testsupport::errorNumber;

namespace {

constexpr double kDay = 1;
constexpr double kHour = kDay / 24;
constexpr double kMinute = kHour / 60;
constexpr double kSecond = kMinute / 60;

// OLE date of midnight of the given day.
double day(int y, int m, int d)
{
    return double(QDate(1899, 12, 30).daysTo(QDate(y, m, d)));
}

// Relative comparison for values that carry the rounding of their arithmetic.
::testing::AssertionResult near(double actual, double expected)
{
    const double tol = 1e-9 * std::max(1.0, std::fabs(expected));
    if (std::fabs(actual - expected) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not " << expected;
}

struct LinearCase {
    const char* name;
    double min, max;
    short labels;
    double first, last, interval;
    int numTicks;
};

} // namespace

TEST(CalcScaleTicks, LinearTakesTheFirstNiceStepWhoseTicksFit)
{
    const LinearCase cases[] = {
        {"0..100, room for 10: step 20", 0, 100, 10, 0, 100, 20, 6},
        {"0..100, room for 4: 20 gives 5, so 50", 0, 100, 4, 0, 100, 50, 3},
        {"0.13..0.87: 0.02 and 0.05 too dense", 0.13, 0.87, 8, 0.1, 0.9, 0.1, 9},
        {"halves go away from zero", 2.5, 47.5, 10, 5, 50, 5, 10},
        {"negative halves go away from zero", -47.5, -2.5, 10, -50, -5, 5, 10},
        {"negative range", -87, -13, 8, -90, -10, 10, 9},
        // 0.35 / 0.1 is 3.4999999999999996 in binary; at 15 digits it is a half.
        {"ends rounded at 15 significant digits", 0.35, 0.85, 5, 0.4, 0.9, 0.1, 6},
        {"one label over the whole range", 0, 1, 1, 0, 1, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScaleTicks t = CalcScaleTicks(false, false, false, 0, c.min, c.max, c.labels);
        EXPECT_TRUE(near(t.Interval, c.interval));
        EXPECT_TRUE(near(t.FirstTick, c.first));
        EXPECT_TRUE(near(t.LastTick, c.last));
        EXPECT_EQ(t.NumTicks, c.numTicks);
        EXPECT_EQ(t.Min, c.min);
        EXPECT_EQ(t.Max, c.max);
        EXPECT_EQ(t.DecadeStep, 0);
        EXPECT_EQ(t.FirstDecade, 0);
        EXPECT_EQ(t.LogMin, 0);
        EXPECT_EQ(t.TickSpacing, 0);
        EXPECT_EQ(t.FirstTickPos, 0);
    }
}

TEST(CalcScaleTicks, DateTimeStepsComeFromTheTableOfTheSpan)
{
    const double d = day(2024, 3, 1);
    struct Case {
        const char* name;
        double min, span;
        short labels;
        double interval;
    };
    const Case cases[] = {
        {"8 s, worked in seconds", d + 10 * kHour + 5 * kSecond, 8 * kSecond, 10, 1 * kSecond},
        {"100 s, base 60", d + 10 * kHour, 100 * kSecond, 10, 10 * kSecond},
        {"30 min, base 24", d + 10 * kHour + 7 * kMinute, 30 * kMinute, 10, 4 * kMinute},
        {"6 h", d + 6 * kHour, 6 * kHour, 10, 1 * kHour},
        {"3 days from midnight", d, 3 * kDay, 10, 12 * kHour},
        {"30 days", d, 30 * kDay, 10, 4 * kDay},
        {"2 years: steps of 24 times the days table", d, 730 * kDay, 10, 96 * kDay},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScaleTicks t = CalcScaleTicks(false, true, false, 0, c.min, c.min + c.span, c.labels);
        EXPECT_TRUE(near(t.Interval, c.interval));
        // First and last tick are the multiples of the step nearest to the ends.
        EXPECT_TRUE(near(t.FirstTick / t.Interval, std::round(c.min / c.interval)));
        EXPECT_LE(std::fabs(t.FirstTick - c.min), t.Interval / 2 * (1 + 1e-9));
        EXPECT_LE(std::fabs(t.LastTick - (c.min + c.span)), t.Interval / 2 * (1 + 1e-9));
        EXPECT_EQ(t.NumTicks, int(std::lround((t.LastTick - t.FirstTick) / t.Interval)) + 1);
        EXPECT_LE(t.NumTicks - 1, c.labels);
        EXPECT_EQ(t.Min, c.min);
        EXPECT_EQ(t.Max, c.min + c.span);
    }
}

TEST(CalcScaleTicks, DateTimeWorkedExamplesTickWhereExpected)
{
    const double d = day(2024, 3, 1);
    // 30 minutes from a whole minute: 30 s, 1 and 2 min are too dense, 4 min fits.
    ScaleTicks t = CalcScaleTicks(false, true, false, 0, d + 10 * kHour, d + 10 * kHour + 30 * kMinute, 10);
    EXPECT_TRUE(near(t.Interval, 4 * kMinute));
    EXPECT_TRUE(near(t.FirstTick, d + 10 * kHour));

    // 3 days from midnight: every 12 hours, 7 ticks.
    t = CalcScaleTicks(false, true, false, 0, d, d + 3, 10);
    EXPECT_TRUE(near(t.Interval, 0.5));
    EXPECT_TRUE(near(t.FirstTick, d));
    EXPECT_TRUE(near(t.LastTick, d + 3));
    EXPECT_EQ(t.NumTicks, 7);

    // 8 seconds from a whole second: every second, back in days.
    t = CalcScaleTicks(false, true, false, 0, d + 20 * kSecond, d + 28 * kSecond, 10);
    EXPECT_TRUE(near(t.Interval, 1.0 / 86400));
    EXPECT_TRUE(near(t.FirstTick, d + 20 * kSecond));
    EXPECT_EQ(t.NumTicks, 9);
}

TEST(CalcScaleTicks, LogScaleLabelsWholeDecades)
{
    struct Case {
        const char* name;
        double min, max;
        short labels;
        double firstDecade, lastDecade, decadeStep, interval;
        int numTicks;
    };
    const Case cases[] = {
        {"1..1000", 1, 1000, 10, 0, 3, 1, 1, 4},
        {"1..1E12 with room for 4: every third decade", 1, 1e12, 4, 0, 12, 3, 100, 5},
        {"0.001..100", 0.001, 100, 10, -3, 2, 1, 0.001, 6},
        // Within one decade the interval is a linear step of the fallback table.
        {"2..8: fallback step 1", 2, 8, 10, 0, 1, 1, 1, 2},
        {"0.5..3 straddles 1: fallback step 0.5", 0.5, 3, 10, -1, 0, 1, 0.5, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScaleTicks t = CalcScaleTicks(true, false, false, 0, c.min, c.max, c.labels);
        EXPECT_EQ(t.FirstDecade, c.firstDecade);
        EXPECT_EQ(t.LastDecade, c.lastDecade);
        EXPECT_EQ(t.DecadeStep, c.decadeStep);
        EXPECT_EQ(t.NumTicks, c.numTicks);
        EXPECT_TRUE(near(t.Interval, c.interval));
        EXPECT_TRUE(near(t.FirstTick, std::pow(10.0, c.firstDecade)));
        EXPECT_TRUE(near(t.LastTick, std::pow(10.0, c.lastDecade)));
        EXPECT_TRUE(near(t.LogMin, std::log10(c.min)));
        EXPECT_TRUE(near(t.LogMax, std::log10(c.max)));
        EXPECT_TRUE(near(t.Min, c.min));
        EXPECT_TRUE(near(t.Max, c.max));
    }
}

TEST(CalcScaleTicks, DateTimeFlagPlaysNoPartOnALogScale)
{
    const ScaleTicks a = CalcScaleTicks(true, false, false, 0, 1, 1000, 10);
    const ScaleTicks b = CalcScaleTicks(true, true, false, 0, 1, 1000, 10);
    EXPECT_EQ(a.Interval, b.Interval);
    EXPECT_EQ(a.NumTicks, b.NumTicks);
    EXPECT_EQ(a.FirstDecade, b.FirstDecade);
}

TEST(CalcScaleTicks, KeepIntervalReusesThePreviousStep)
{
    // Linear: no table is consulted.
    ScaleTicks t = CalcScaleTicks(false, false, true, 20, 15, 115, 2);
    EXPECT_EQ(t.Interval, 20);
    EXPECT_EQ(t.FirstTick, 20);
    EXPECT_EQ(t.LastTick, 120);
    EXPECT_EQ(t.NumTicks, 6);

    // Date-time: the step stays in days, even for a span that would be worked in seconds.
    t = CalcScaleTicks(false, true, true, 1.0 / 24, 45000, 45000 + 5 * kSecond, 10);
    EXPECT_EQ(t.Interval, 1.0 / 24);

    // Log: the decade step is kept where the label count would choose 1.
    t = CalcScaleTicks(true, false, true, 2, 1, 1e6, 10);
    EXPECT_EQ(t.DecadeStep, 2);
    EXPECT_EQ(t.FirstDecade, 0);
    EXPECT_EQ(t.LastDecade, 6);
    EXPECT_EQ(t.NumTicks, 4);
    EXPECT_TRUE(near(t.Interval, 10));

    // Log within one decade: the fallback step still replaces the interval.
    t = CalcScaleTicks(true, false, true, 1, 2, 8, 10);
    EXPECT_EQ(t.Interval, 1);
}

TEST(CalcScaleTicks, KeepIntervalWithoutAPreviousStepChoosesOne)
{
    // A scale moved before it ever had ticks has no step to keep.
    const ScaleTicks lin = CalcScaleTicks(false, false, true, 0, 0, 100, 10);
    EXPECT_EQ(lin.Interval, 20);
    EXPECT_EQ(lin.NumTicks, 6);
    const ScaleTicks log = CalcScaleTicks(true, false, true, 0, 1, 1000, 10);
    EXPECT_EQ(log.DecadeStep, 1);
    EXPECT_EQ(log.NumTicks, 4);
}

TEST(CalcScaleTicks, RangesWithoutTicksFail)
{
    struct Case {
        const char* name;
        bool log;
        double min, max;
        int error;
    };
    const Case cases[] = {
        {"empty linear range", false, 5, 5, 5},
        {"reversed linear range", false, 10, 0, 5},
        {"log minimum 0", true, 0, 10, 5},
        {"log minimum negative", true, -1, 10, 5},
        {"span beyond a double", false, -1.7e308, 1.7e308, 6},
        {"no number", false, std::nan(""), 1, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorNumber([&] { CalcScaleTicks(c.log, false, false, 0, c.min, c.max, 10); }), c.error);
    }
}

namespace {

// Ticks from -0.6 by 0.3 (an interval of the scale's own over the automatic step 0.2):
// -0.6000000000000001 + 2 x 0.3 is -1.1E-16, which is zero, and its label reads "0.0".
TEST(MajorTickValueTest, ATickThatIsZeroUpToRoundingIsZero)
{
    ScaleTicks t = CalcScaleTicks(false, false, false, 0, -0.6, 0.6, 10);
    ASSERT_EQ(t.Interval, 0.2);
    t.Interval = 0.3;
    ASSERT_NE(t.FirstTick + 2 * t.Interval, 0.0) << "the sum carries rounding";
    const double zero = MajorTickValue(t, 2);
    EXPECT_EQ(zero, 0.0);
    EXPECT_FALSE(std::signbit(zero));

    ScaleState scale;
    scale.NumericFormat = QStringLiteral("(Auto)");
    scale.Ticks = t;
    QStringList labels;
    for (int k = 0; k <= 4; ++k)
        labels << FormatScaleValue(MajorTickValue(t, k), scale, QStringLiteral("."));
    EXPECT_EQ(labels, (QStringList{"-0.6", "-0.3", "0.0", "0.3", "0.6"}));
}

TEST(MajorTickValueTest, AnExactSmallNegativeTickStays)
{
    ScaleTicks t;
    t.FirstTick = -3E-20;
    t.Interval = 1E-20;
    EXPECT_DOUBLE_EQ(MajorTickValue(t, 2), -1E-20);
    EXPECT_EQ(MajorTickValue(t, 3), 0.0);
    t.FirstTick = -1E-300; // a step of its own size away from zero
    t.Interval = 1E-300;
    EXPECT_EQ(MajorTickValue(t, 0), -1E-300);
}

} // namespace
