// Range repair of one scale and the absolute ranges of all scales, on a control whose
// instance state is filled directly.

#include "Orvane4_4.h"
#include "platform/MessageBox.h"

#include "state/ChartState.h"
#include "state/OrvaneCtlInternal.h"
#include "state/ProfileClassInternal.h"
#include "scales/AbsoluteRanges.h"
#include "scales/Ticks.h"

#include "support/ScopedPlatform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace Orvane4_4;
using testsupport::errorNumber;

namespace {

// The tests fill scale records or profile samples directly, run the range code and read the
// records back. The RangeRepair tests write Min and Max of one record and call GenerateXScale,
// GenerateYScale or GenerateRangeScale on it; the AbsoluteRanges tests lay down samples with
// setSeries and call CalculateAbsXY, which ranges the scales of both axes in one pass. Profiles
// and messages number scales from 1, the state arrays from 0. Cases looped over in one test share
// its control, so each case has to set again whatever an earlier one may have changed.
struct Series {
    short xScale = 1;
    short yScale = 1;
    std::vector<double> x;
    std::vector<double> y;
};

class ChartFixture : public ::testing::Test {
protected:
    // Declared ahead of ctl, so it is built before the control and destroyed after it.
    platform::RecordingMessageSink boxes;
    Orvane4Ctl ctl;
    // A reference into ctl, which must therefore be declared first: members are initialised in the
    // order of their declaration.
    ChartState& s = Orvane4Ctl::Internal::state(ctl);

    // Replaces the profiles and their samples.
    void setSeries(const std::vector<Series>& series)
    {
        // Profile and m_ChartData run in parallel, entry k of one belonging to entry k of the
        // other, so both are emptied and refilled together and NumProfiles is brought into line at
        // the end.
        s.Profile.clear();
        s.m_ChartData.clear();
        for (const Series& d : series) {
            auto p = std::make_shared<ProfileClass>();
            ProfileClass::Internal::Class_SetXScaleUB(*p, 10);
            ProfileClass::Internal::Class_SetYScaleUB(*p, 10);
            p->setXScale(d.xScale);
            p->setYScale(d.yScale);
            // The count comes from X alone, so a Series needs as many Y values as X values.
            p->setNumSamples(int(d.x.size()));
            // Clears the mark that setNumSamples leaves. The arrays already have the right length
            // here; a mark left standing is what makes CalculateAbsXY resize them, as the test of
            // changed sample counts shows.
            ProfileClass::Internal::Class_ResetNumSamplesChanged(*p);
            s.Profile.push_back(p);
            ProfileSamples samples;
            samples.X = d.x;
            samples.Y = d.y;
            s.m_ChartData.push_back(std::move(samples));
        }
        s.NumProfiles = short(series.size());
    }

    // Takes the index from 0: xScale(1) is the scale that a profile calls 2.
    ScaleClass& xScale(int i) { return *s.XAxis[std::size_t(i)].Scale; }
    ScaleClass& yScale(int i) { return *s.YAxis[std::size_t(i)].Scale; }

    // The ends are passed on as they are, so a test can set a reversed range such as 10 to 0.
    void setManual(ScaleClass& scale, double min, double max)
    {
        scale.setScaleMode(smManual);
        scale.setMin(min);
        scale.setMax(max);
    }
};

// The marker of a NULL sample. It is a finite number, so std::isfinite does not tell it from an
// ordinary sample.
constexpr double kNull = 1.79E+308;

// Whether the scale renderers have made ticks for the record (they are drawn elsewhere).
bool ticksMade(const ScaleState& r)
{
    return r.Ticks.NumTicks > 0;
}

} // namespace

using RangeRepair = ChartFixture;

// Runs each case on both axes in two steps: a Generate call, whose repair shows up only in Ticks,
// then the range pass, which writes the repair into Min and Max.
TEST_F(RangeRepair, EmptyZeroReversedAndNonPositiveLogRangesAreRepaired)
{
    struct Case {
        const char* name;
        bool log;
        double min, max;
        double repairedMin, repairedMax;
    };
    // Equal ends move apart by 1 % of their size: 200 gives 198 and 202. On a log scale an upper
    // end that is not positive ends up at ten times the lower one: 5 to -1 becomes 5 to 50, and -5
    // to -1 becomes 1 to 10.
    const Case cases[] = {
        {"zero linear", false, 0, 0, 0, 1},
        {"zero log", true, 0, 0, 0.99, 1.01},
        {"reversed", false, 10, 0, 0, 10},
        {"equal negative: 1 % either side", false, -5, -5, -5.05, -4.95},
        {"equal positive", false, 200, 200, 198, 202},
        {"log minimum not positive", true, -5, 100, 1, 100},
        {"log range not positive", true, -5, -1, 1, 10},
        {"log maximum not positive, then swapped", true, 5, -1, 5, 50},
        {"sound range untouched", false, -3, 7, -3, 7},
    };
    for (const bool xAxis : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(xAxis ? "X: " : "Y: ") + c.name);
            // The same record serves all cases of an axis, hence the flag and both ends are
            // written anew each time.
            ScaleState& r = (xAxis ? s.XScaleState : s.YScaleState)[3];
            r.LogScale = c.log;
            r.Min = c.min;
            r.Max = c.max;
            // A drawing draws the repaired range and keeps the one it was given.
            if (xAxis)
                GenerateXScale(s, 3);
            else
                GenerateYScale(s, 3);
            // (a log scale's ends come back through their logarithms)
            EXPECT_NEAR(r.Ticks.Min, c.repairedMin, 1E-12 * std::fabs(c.repairedMin));
            // The slack is relative to the expected value, so an expected 0 has to be met exactly,
            // while an expected 10 may be off by 1E-11.
            EXPECT_NEAR(r.Ticks.Max, c.repairedMax, 1E-12 * std::fabs(c.repairedMax));
            // Has to be checked before GenerateRangeScale, which overwrites both ends.
            EXPECT_EQ(r.Min, c.min);
            EXPECT_EQ(r.Max, c.max);
            // The range pass makes the repaired range its own.
            GenerateRangeScale(s, xAxis, 3);
            EXPECT_DOUBLE_EQ(r.Min, c.repairedMin);
            EXPECT_DOUBLE_EQ(r.Max, c.repairedMax);
        }
    }
    // These repairs are silent, unlike the limiting of a date-time range, which is reported.
    EXPECT_TRUE(boxes.calls().isEmpty());
}

TEST_F(RangeRepair, IndexOutsideTheScalesOrAnOverflowingRepairFails)
{
    // The valid indexes are 0 to 9; -1 and 10 are the nearest ones outside. A bad index raises
    // error 9, an overflow error 6.
    EXPECT_EQ(errorNumber([&] { GenerateXScale(s, -1); }), 9);
    EXPECT_EQ(errorNumber([&] { GenerateYScale(s, 10); }), 9);

    ScaleState& r = s.YScaleState[0];
    // Equal ends call for the 1 % widening, and 1 % more than the largest double does not fit in a
    // double.
    r.Min = r.Max = std::numeric_limits<double>::max();
    EXPECT_EQ(errorNumber([&] { GenerateYScale(s, 0); }), 6);
    EXPECT_EQ(r.Max, std::numeric_limits<double>::max()); // nothing half-repaired
    EXPECT_EQ(r.Min, std::numeric_limits<double>::max());
}

TEST_F(RangeRepair, DateTimeRangeBeyondTheDrawableDaysIsReportedAndLimited)
{
    // The reports are looked for among the message boxes, so showing them is switched on first.
    s.log.m_LogFile->setDisplayErrorMsg(true);
    // The furthest drawable day on either side of 0; the bound itself still counts as drawable.
    constexpr double bound = 999999.99999;
    struct Case {
        const char* name;
        double min, max;
        double limitedMin, limitedMax;
        bool reported;
    };
    // Limiting both ends of a range that lies wholly outside would leave it empty, so it becomes
    // one day wide at the nearer bound: 2e6 to 3e6 turns into 999998.99999 to 999999.99999.
    const Case cases[] = {
        {"bounds are drawable", -bound, bound, -bound, bound, false},
        {"maximum beyond", 999000, 1000000, 999000, bound, true},
        {"minimum beyond", -1000000, 0, -bound, 0, true},
        {"wholly beyond the upper end", 2e6, 3e6, bound - 1, bound, true},
        {"wholly beyond the lower end", -3e6, -2e6, -bound, -bound + 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        ScaleState& r = s.XScaleState[1];
        r.DateTimeScale = true;
        r.Min = c.min;
        r.Max = c.max;
        GenerateRangeScale(s, true, 1);
        EXPECT_DOUBLE_EQ(r.Min, c.limitedMin);
        EXPECT_DOUBLE_EQ(r.Max, c.limitedMax);
        // Asserted, because the checks below read the first call and need it to exist.
        ASSERT_EQ(boxes.calls().size(), c.reported ? 1 : 0);
        if (c.reported) {
            // The message names GenerateXScale although the test called GenerateRangeScale, and it
            // counts scales from 1, so index 1 reads as scale 2.
            EXPECT_TRUE(boxes.calls()[0].text.startsWith("(GenerateXScale) - "));
            EXPECT_TRUE(boxes.calls()[0].text.contains("X scale 2"));
        }
        // Once limited, the range is drawable and generating again reports nothing.
        boxes.clear();
        GenerateXScale(s, 1);
        EXPECT_TRUE(boxes.calls().isEmpty());
    }
}

TEST_F(RangeRepair, BooleanScaleWithFullRangeZeroGetsTicks)
{
    ScaleState& r = s.YScaleState[0];
    r.NumericFormat = QStringLiteral("On/Off");
    // With the full range at 0 to 0 there would be no interval to tick over, so for a Boolean
    // format the range pass repairs the full range as well as Min and Max.
    r.Min = r.Max = r.FullMin = r.FullMax = 0;
    GenerateRangeScale(s, false, 0);
    EXPECT_EQ(r.FullMin, 0);
    EXPECT_EQ(r.FullMax, 1);
    EXPECT_EQ(r.Min, 0);
    EXPECT_EQ(r.Max, 1);
    // One interval over the whole range, as a Boolean scale asks for it.
    const ScaleTicks t = CalcScaleTicks(false, false, false, 0, r.FullMin, r.FullMax, 1);
    EXPECT_EQ(t.FirstTick, 0);
    EXPECT_EQ(t.LastTick, 1);
    // Both ends carry a tick, so one interval makes two.
    EXPECT_EQ(t.NumTicks, 2);

    // Any other format keeps its full range: only the Boolean ones tick over it.
    ScaleState& other = s.YScaleState[1];
    other.NumericFormat = QStringLiteral("(Auto)");
    other.Min = other.Max = other.FullMin = other.FullMax = 0;
    GenerateRangeScale(s, false, 1);
    // FullMax stays at 0 while Max is still repaired to 1: the two ranges are repaired separately.
    EXPECT_EQ(other.FullMax, 0);
    EXPECT_EQ(other.Max, 1);
}

using AbsoluteRanges = ChartFixture;

// Each end moves outward by 5 % of its own size, not of the span: 10 becomes 9.5 and 20 becomes
// 21. An end at 0 stays at 0, and equal samples of 5 come apart to 4.75 and 5.25, which leaves
// nothing for the 1 % repair.
TEST_F(AbsoluteRanges, AutomaticRangesAreWidenedByFivePercentOfEachEnd)
{
    struct Case {
        const char* name;
        std::vector<double> y;
        double min, max;
    };
    const Case cases[] = {
        {"10..20", {10, 20, 15}, 9.5, 21},
        {"-20..-10", {-10, -20}, -21, -9.5},
        {"0..100", {100, 0}, 0, 105},
        {"all equal", {5, 5, 5}, 4.75, 5.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // X is 1 for every sample, as only the Y range is under test.
        setSeries({{1, 1, std::vector<double>(c.y.size(), 1.0), c.y}});
        CalculateAbsXY(s);
        const ScaleState& r = s.YScaleState[0];
        EXPECT_DOUBLE_EQ(r.FullMin, c.min);
        EXPECT_DOUBLE_EQ(r.FullMax, c.max);
        EXPECT_DOUBLE_EQ(r.Min, c.min);
        EXPECT_DOUBLE_EQ(r.Max, c.max);
    }
}

// An end so large that 5 % more would leave the range of a double stays where it is:
// the widening never makes an infinite end; the other end is widened as usual.
TEST_F(AbsoluteRanges, WideningNeverOverflows)
{
    constexpr double big = 1.75e308; // times 1.05 is beyond the largest double
    struct Case {
        const char* name;
        std::vector<double> y;
        double min, max;
    };
    // The largest double, about 1.797e308, lies above the NULL marker and still counts as a
    // sample, so NULL cannot be recognised by a greater-than test.
    const Case cases[] = {
        {"huge top", {10, big}, 9.5, big},
        {"huge bottom", {-big, -10}, -big, -9.5},
        {"both ends huge", {-big, big}, -big, big},
        {"largest double", {0, std::numeric_limits<double>::max()}, 0, std::numeric_limits<double>::max()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setSeries({{1, 1, std::vector<double>(c.y.size(), 1.0), c.y}});
        CalculateAbsXY(s);
        const ScaleState& r = s.YScaleState[0];
        EXPECT_DOUBLE_EQ(r.FullMin, c.min);
        EXPECT_DOUBLE_EQ(r.FullMax, c.max);
        // Finite ends do not mean a finite span: from -1.75e308 to 1.75e308 the difference is
        // beyond a double.
        EXPECT_TRUE(std::isfinite(r.Min) && std::isfinite(r.Max));
        EXPECT_TRUE(std::isfinite(s.AbsMinY[0]) && std::isfinite(s.AbsMaxY[0]));
    }
}

TEST_F(AbsoluteRanges, ScalesWithoutUsableSamplesAreRepaired)
{
    yScale(1).setScaleType(stLog);
    // The first profile has only zeros, which 5 % does not widen, so its full range stays 0 to 0
    // and just Min and Max are repaired.
    setSeries({{1, 1, {0, 0}, {0, 0}}, {1, 2, {kNull}, {kNull}}});
    CalculateAbsXY(s);
    EXPECT_EQ(s.YScaleState[0].FullMax, 0);
    EXPECT_EQ(s.YScaleState[0].Min, 0);
    EXPECT_EQ(s.YScaleState[0].Max, 1);
    // Scale 2 sees only a NULL sample; it is logarithmic.
    EXPECT_TRUE(s.YLogScale[1]);
    EXPECT_TRUE(s.YScaleState[1].LogScale);
    // The same result as for a log range of 0 to 0: 1 % either side of 1.
    EXPECT_DOUBLE_EQ(s.YScaleState[1].Min, 0.99);
    EXPECT_DOUBLE_EQ(s.YScaleState[1].Max, 1.01);
    // Scales no profile uses are repaired as well.
    EXPECT_EQ(s.XScaleState[9].Min, 0);
    EXPECT_EQ(s.XScaleState[9].Max, 1);
}

TEST_F(AbsoluteRanges, TrendingLeavesXUnwidenedAndDateTimeScalesAreNeverWidened)
{
    // The second profile stands alone on the date-time scales, where 5 % of day 45000 would add
    // 2250 days at each end.
    setSeries({{1, 1, {10, 20}, {10, 20}}, {2, 2, {45000, 45010}, {45000, 45010}}});
    xScale(1).setFormatStyle(fsDateTime);
    yScale(1).setFormatStyle(fsDateTime);
    s.m_Trend->setEnable(true);
    CalculateAbsXY(s);
    EXPECT_DOUBLE_EQ(s.XScaleState[0].Min, 10);
    EXPECT_DOUBLE_EQ(s.XScaleState[0].Max, 20);
    EXPECT_DOUBLE_EQ(s.YScaleState[0].Min, 9.5);
    EXPECT_DOUBLE_EQ(s.YScaleState[0].Max, 21);
    for (const ScaleState* r : {&s.XScaleState[1], &s.YScaleState[1]}) {
        EXPECT_EQ(r->Min, 45000);
        EXPECT_EQ(r->Max, 45010);
    }
}

TEST_F(AbsoluteRanges, NullSamplesTakeNoPartWhateverTheFactor)
{
    // The marker times 0.5 is an ordinary number and would become the maximum;
    // times 2 it would overflow.
    for (const double factor : {1.0, 0.5, 2.0, -1.0}) {
        SCOPED_TRACE(factor);
        boxes.clear();
        // Lets every factor start as if no error had been shown yet.
        s.log.ErrorMsgShown = false;
        setSeries({{1, 1, {kNull, 2, 4, kNull}, {kNull, 10, 20, kNull}}});
        s.XScaleFactor[0] = factor;
        s.YScaleFactor[0] = factor;
        CalculateAbsXY(s);
        // A negative factor swaps the ends: with -1 the samples 10 and 20 become -10 and -20, and
        // the widened range is -21 to -9.5.
        const double lo = std::min(10 * factor, 20 * factor), hi = std::max(10 * factor, 20 * factor);
        EXPECT_DOUBLE_EQ(s.YScaleState[0].FullMin, lo > 0 ? lo * 0.95 : lo * 1.05);
        EXPECT_DOUBLE_EQ(s.YScaleState[0].FullMax, hi > 0 ? hi * 1.05 : hi * 0.95);
        EXPECT_DOUBLE_EQ(s.XScaleState[0].FullMin, std::min(2 * factor, 4 * factor) * (factor > 0 ? 0.95 : 1.05));
        EXPECT_TRUE(boxes.calls().isEmpty());
    }
}

TEST_F(AbsoluteRanges, ScaledSampleBeyondADoubleIsReportedOnceAndLeftOut)
{
    // Times 10 the first and the last sample overflow in opposite directions. Only 5 remains, as
    // 50, and is widened to 47.5 and 52.5; the two overflows share one box.
    setSeries({{1, 1, {1, 2, 3}, {1e308, 5, -1e308}}});
    s.YScaleFactor[0] = 10;
    s.log.ErrorMsgShown = false;
    CalculateAbsXY(s);
    ASSERT_EQ(boxes.calls().size(), 1);
    EXPECT_TRUE(boxes.calls()[0].text.contains("Overflow"));
    EXPECT_TRUE(boxes.calls()[0].text.contains("Determine Y Min and Max"));
    EXPECT_DOUBLE_EQ(s.YScaleState[0].FullMin, 47.5);
    EXPECT_DOUBLE_EQ(s.YScaleState[0].FullMax, 52.5);
    EXPECT_TRUE(s.log.ErrorMsgShown);
}

TEST_F(AbsoluteRanges, ScaledRangeHasBothEndsWhateverTheFactorAndOverflowAtOneEnd)
{
    // A negative factor turns the largest sample into the minimum; an overflow at
    // one end leaves the other samples, also those of the other profile, ranged.
    struct Case {
        const char* name;
        std::vector<double> first, second; // two profiles on Y scale 1
        double factor;
        double min, max; // before widening
        bool overflow;
    };
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    // Traced for the overflow at the bottom: -2e307 times 10 does not fit and drops out, 3 gives
    // the minimum 30, and 9 from the other profile gives the maximum 90. The fractional factor
    // checks that tiny results such as -3e-300 are kept and not rounded to 0.
    const Case cases[] = {
        {"negative factor", {3, -1, 5}, {0.5}, -2, -10, 2, false},
        {"negative factor, NULL at the ends", {kNull, 4, kNull}, {-3, kNull}, -0.5, -2, 1.5, false},
        {"overflow at the top", {1e308, 5, 7}, {6}, 10, 50, 70, true},
        {"overflow at the top, negative factor", {1e308, 5, 7}, {6}, -10, -70, -50, true},
        {"overflow at the bottom, other profile sets the top", {-2e307, 3}, {9}, 10, 30, 90, true},
        {"infinite and NaN samples take no part", {kInf, 4, -kInf, kNaN, 3}, {kNull, 2}, 1, 2, 4, false},
        {"fractional factor", {1, 1e300, -3}, {kNull}, 1e-300, -3e-300, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        s.log.ErrorMsgShown = false;
        setSeries({{1, 1, std::vector<double>(c.first.size(), 1.0), c.first},
                   {1, 1, std::vector<double>(c.second.size(), 1.0), c.second}});
        // Both profiles stand on Y scale 1, so one factor applies to both and they share one
        // range.
        s.YScaleFactor[0] = c.factor;
        CalculateAbsXY(s);
        EXPECT_DOUBLE_EQ(s.YScaleState[0].FullMin, c.min > 0 ? c.min * 0.95 : c.min * 1.05);
        EXPECT_DOUBLE_EQ(s.YScaleState[0].FullMax, c.max > 0 ? c.max * 1.05 : c.max * 0.95);
        EXPECT_EQ(boxes.calls().size(), c.overflow ? 1 : 0);
    }
}

TEST_F(AbsoluteRanges, ManualRangesAreTheSettingsTimesTheFactor)
{
    setSeries({{1, 1, {-50, 50}, {-50, 50}}});
    // The manual ends win over the samples of -50 to 50 and are not widened: 10 times 1000 gives
    // exactly 10000.
    setManual(yScale(0), 0, 10);
    s.YScaleFactor[0] = 1000;
    s.XScaleFactor[0] = 3; // another axis's factor plays no part
    setManual(xScale(1), 10, 0);
    CalculateAbsXY(s);
    EXPECT_EQ(s.YScaleState[0].FullMin, 0);
    EXPECT_EQ(s.YScaleState[0].FullMax, 10000);
    EXPECT_EQ(s.YScaleState[0].Max, 10000);
    // A reversed manual range is swapped by generation.
    EXPECT_EQ(s.XScaleState[1].FullMin, 10);
    // Only Min and Max are put in order; FullMin keeps the 10 that was set.
    EXPECT_EQ(s.XScaleState[1].Min, 0);
    EXPECT_EQ(s.XScaleState[1].Max, 10);
    // The automatic X scale takes the scaled samples.
    EXPECT_DOUBLE_EQ(s.XScaleState[0].FullMin, -157.5);
    // 50 times 3 is 150, and 5 % more is 157.5.
    EXPECT_DOUBLE_EQ(s.XScaleState[0].FullMax, 157.5);
}

TEST_F(AbsoluteRanges, EveryProfileOnAScaleCountsVisibleOrNot)
{
    setSeries({{1, 1, {0, 1}, {3, 4}}, {1, 1, {0, 1}, {-8, 2}}, {1, 2, {0, 1}, {100, 200}}});
    // The hidden profile holds the lowest value of scale 1, so -8.4, which is -8 widened, can come
    // only from it.
    s.Profile[1]->setVisible(false);
    CalculateAbsXY(s);
    EXPECT_DOUBLE_EQ(s.YScaleState[0].FullMin, -8.4);
    EXPECT_DOUBLE_EQ(s.YScaleState[0].FullMax, 4.2);
    EXPECT_DOUBLE_EQ(s.YScaleState[1].FullMin, 95);
}

TEST_F(AbsoluteRanges, ChangedSampleCountsAreResizedAndTheNewZerosCount)
{
    setSeries({{1, 1, std::vector<double>(100, 7.0), std::vector<double>(100, 7.0)}});
    // The changed mark is left standing on purpose here: it makes CalculateAbsXY grow the arrays,
    // and the hundred new zeros pull the minimum from 7 down to 0.
    s.Profile[0]->setNumSamples(200);
    CalculateAbsXY(s);
    ASSERT_EQ(s.m_ChartData[0].X.size(), 200u);
    ASSERT_EQ(s.m_ChartData[0].Y.size(), 200u);
    EXPECT_EQ(s.m_ChartData[0].Y[99], 7);
    EXPECT_EQ(s.m_ChartData[0].Y[100], 0);
    EXPECT_DOUBLE_EQ(s.YScaleState[0].FullMin, 0);
    EXPECT_DOUBLE_EQ(s.YScaleState[0].FullMax, 7.35);
}

TEST_F(AbsoluteRanges, LogFlagsFollowTheScaleTypeEvenOnDateTimeScales)
{
    setSeries({{1, 1, {10, 1000}, {10, 1000}}});
    xScale(0).setScaleType(stLog);
    xScale(0).setFormatStyle(fsDateTime);
    CalculateAbsXY(s);
    EXPECT_TRUE(s.XLogScale[0]);
    // The flag is held twice, in XLogScale and in the scale's record, and the two have to agree.
    EXPECT_TRUE(s.XScaleState[0].LogScale);
    EXPECT_FALSE(s.YLogScale[0]);
    EXPECT_FALSE(s.YScaleState[0].LogScale);
}

TEST_F(AbsoluteRanges, AbsoluteRangeIsTheRangeTheTicksWereMadeFor)
{
    // The scale renderers make ticks only for pictures that have a size: lay the
    // control out once first.
    ctl.resize(640, 480);
    ctl.Refresh();
    // The equal Y samples are already parted by the 5 % widening, to -5.25 and -4.75, so the 1 %
    // repair does not come into play.
    setSeries({{1, 1, {10, 20}, {-5, -5}}});
    CalculateAbsXY(s);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(s.AbsMinX[i], s.XScaleState[i].Ticks.Min);
        EXPECT_EQ(s.AbsMaxX[i], s.XScaleState[i].Ticks.Max);
        EXPECT_EQ(s.AbsMinY[i], s.YScaleState[i].Ticks.Min);
        EXPECT_EQ(s.AbsMaxY[i], s.YScaleState[i].Ticks.Max);
    }
    // The loop above only compares records with each other; this makes sure that ticks were really
    // made before the values themselves are checked.
    ASSERT_TRUE(ticksMade(s.XScaleState[0]));
    ASSERT_TRUE(ticksMade(s.YScaleState[0]));
    EXPECT_DOUBLE_EQ(s.AbsMinX[0], 9.5);
    EXPECT_DOUBLE_EQ(s.AbsMaxX[0], 21);
    EXPECT_DOUBLE_EQ(s.AbsMinY[0], -5.25);
    EXPECT_DOUBLE_EQ(s.AbsMaxY[0], -4.75);
}
