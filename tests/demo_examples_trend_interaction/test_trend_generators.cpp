// The trend generators tick by tick: the rows each example appends, the replays
// and where they stop, and the fan state of the analog-and-Boolean example.

#include "Examples3Fixture.h"

#include "shell/ExampleRegistry.h"
#include "support/ParamName.h"

#include <QImage>
#include <QLabel>

using namespace examples3;

namespace {
using testsupport::PrintTo;

// r * scale + offset as the generators compute it, in single precision.
double single(float r, float scale, float offset)
{
    // The product is stored in a float so that it is rounded before the sum, as in the generators.
    // The tests compare exactly, and extra precision in between could change the last bit. For
    // example, single(0.5f, 30, 40) is 55.
    const float product = r * scale;
    return double(product + offset);
}

void expectAllZero(std::span<const double> values)
{
    // An empty span passes, so the callers assert the size first. A failed ASSERT leaves only this
    // helper, and the calling test goes on.
    for (double v : values)
        ASSERT_EQ(v, 0);
}

TEST_F(Examples3Test, ThreeRandomAppendsOneRowInThreeBands)
{
    useRandom({0.125f, 0.5f, 0.875f, 0.3f});
    show(81);
    EXPECT_EQ(form->TrendSample, 0);
    EXPECT_EQ(form->Timer1->Interval(), 100);
    EXPECT_TRUE(form->Timer1->Enabled());
    EXPECT_TRUE(chart().Trend()->Enable());
    EXPECT_EQ(chart().Trend()->DisplayLength(), 100);
    EXPECT_EQ(form->cbTrendUpdateTime->Text(), QStringLiteral("100"));
    for (short p = 1; p <= 3; ++p) {
        ASSERT_EQ(xs(p).size(), 500u);
        expectAllZero(xs(p));
        expectAllZero(ys(p));
    }
    // The set-up may already have used some draws, so the expected values are counted from here
    // and not from the start of the sequence.
    const int before = draws;
    const float r[] = {0.125f, 0.5f, 0.875f, 0.3f};
    for (int k = 1; k <= 4; ++k) {
        ASSERT_TRUE(tick());
        EXPECT_EQ(form->TrendSample, k);
        // Each tick uses three draws and the sequence repeats after four, so the profiles meet the
        // values in changing order. With before at 0, tick 2 starts at d = 3 and uses 0.3, 0.125
        // and 0.5, giving about 79, then 43.75 and 25.
        const int d = before + 3 * (k - 1);
        const double expected[] = {single(r[d % 4], 30, 70), single(r[(d + 1) % 4], 30, 40), single(r[(d + 2) % 4], 30, 10)};
        for (short p = 1; p <= 3; ++p) {
            // X is the row number counted from 0, while TrendSample is the number of rows
            // appended, so after tick k the two differ by one.
            EXPECT_EQ(xs(p).back(), k - 1);
            EXPECT_EQ(ys(p).back(), expected[p - 1]) << "profile " << p << " tick " << k;
            // The size stays at 500: each new sample pushes out the oldest.
            EXPECT_EQ(xs(p).size(), 500u);
        }
    }
    EXPECT_FALSE(chart().YStacking());
    for (short p = 1; p <= 3; ++p)
        EXPECT_EQ(chart().Profile(p)->YScale(), 1);
}

TEST_F(Examples3Test, RandomBandsHoldForAnySequence)
{
    // The sequence holds values at both ends of the range, 0 and 0.999. In example 81 three draws
    // per tick against five values let every profile meet each value within 25 ticks.
    useRandom({0.0f, 0.999f, 0.4f, 0.61f, 0.2f});
    for (short example : {81, 82}) {
        show(example);
        for (int k = 0; k < 25; ++k) {
            ASSERT_TRUE(tick());
            for (short p = 1; p <= 3; ++p) {
                const double y = ys(p).back();
                // In example 81 the bands start at 70, 40 and 10 and are 30 wide, so they touch
                // but do not overlap. In example 82 all profiles share 10 to 90. The upper end is
                // excluded because the draws stay below 1.
                const double low = example == 81 ? 70 - 30 * (p - 1) : 10;
                const double high = example == 81 ? low + 30 : 90;
                EXPECT_GE(y, low);
                EXPECT_LT(y, high);
            }
        }
    }
}

TEST_F(Examples3Test, StackedRandomHasItsStacksAndQuotesThem)
{
    show(82);
    EXPECT_TRUE(chart().YStacking());
    EXPECT_EQ(chart().NumYStacks(), 3);
    const float heights[] = {60, 25, 15};
    const QStringList lines = form->txtDescription->Text().split(tallowby::CrLf);
    for (short k = 1; k <= 3; ++k) {
        EXPECT_EQ(chart().YStack(k)->HeightPercentage(), heights[k - 1]);
        EXPECT_EQ(chart().Profile(k)->YScale(), k);
        // The description quotes the heights on three lines in a row. The list counts from 0, so
        // stack 1 is at index 11 and its line has to end in "60".
        EXPECT_TRUE(lines[10 + k].endsWith(QString::number(heights[k - 1]))) << lines[10 + k].toStdString();
    }
}

TEST_F(Examples3Test, CaptureReplaysEveryRowThenStopsWithoutRedrawing)
{
    show(83);
    EXPECT_EQ(chart().Trend()->DisplayLength(), 61);
    for (short p = 1; p <= 4; ++p) {
        ASSERT_EQ(xs(p).size(), 61u);
        expectAllZero(xs(p));
    }
    // A reference to the form's own table, so the samples are compared with the very rows the
    // replay reads.
    const tallowby::DataArray& data = form->Data083;
    for (int k = 1; k <= 61; ++k) {
        ASSERT_TRUE(tick());
        EXPECT_EQ(form->TrendSample, k);
        for (short p = 1; p <= 4; ++p) {
            // Rows and columns count from 1, and each profile has a pair of columns, X then Y:
            // profile 3 uses columns 5 and 6.
            ASSERT_EQ(xs(p).back(), data(k, 2 * p - 1));
            ASSERT_EQ(ys(p).back(), data(k, 2 * p));
        }
    }
    // The window holds 61 samples, so after 61 ticks the starting zeros are all gone and it
    // contains the whole recording in order.
    for (short p = 1; p <= 4; ++p)
        for (int r = 1; r <= 61; ++r)
            ASSERT_EQ(ys(p)[std::size_t(r - 1)], data(r, 2 * p));

    // Tick 62 ends the replay and leaves the last picture: a change that only a
    // redraw would show stays unseen.
    const QImage before = chart().grab().toImage();
    chart().Plot()->setBackColor(0x00FF00);
    chart().Profile(2)->setLineColor(0x00FF00);
    ASSERT_TRUE(tick());
    EXPECT_FALSE(form->Timer1->Enabled());
    EXPECT_FALSE(chart().Trend()->Enable());
    EXPECT_EQ(form->TrendSample, 61);
    EXPECT_EQ(chart().grab().toImage(), before);
    // This gives the comparison above its weight: if the new colours made no visible difference,
    // an unchanged picture would prove nothing.
    chart().Refresh();
    EXPECT_NE(chart().grab().toImage(), before); // what a redraw would have shown

    // Start after the end: one tick that stops again and appends nothing.
    form->cmdStartTrend->setValue(true);
    ASSERT_TRUE(tick());
    EXPECT_FALSE(form->Timer1->Enabled());
    EXPECT_EQ(form->TrendSample, 61);
    EXPECT_EQ(xs(1).back(), data(61, 1));
    EXPECT_TRUE(boxes.calls().isEmpty());
}

// Rows first+1 .. first+n of Data084 are the newest n samples of every profile.
void expectNewestRows(Examples3Test* test, const tallowby::DataArray& data, std::span<const double> x, std::span<const double> y,
                      short p, int first, int n)
{
    (void)test;
    // The sizes are unsigned, so without this check a short span would make the subtraction below
    // wrap to a huge offset.
    ASSERT_GE(x.size(), std::size_t(n));
    // The newest samples are at the end: with 5000 samples and n = 4500 the comparison starts at
    // index 500.
    const std::size_t offset = x.size() - std::size_t(n);
    for (int j = 0; j < n; ++j) {
        // The first argument counts the rows already played, so with 1500 the comparison begins at
        // row 1501.
        ASSERT_EQ(x[offset + j], data(first + j + 1, 2 * p - 1)) << "row " << first + j + 1;
        ASSERT_EQ(y[offset + j], data(first + j + 1, 2 * p)) << "row " << first + j + 1;
    }
}

TEST_F(Examples3Test, FortyThousandReplaysBlocksOfHalfTheInterval)
{
    show(84);
    EXPECT_EQ(form->Timer1->Interval(), 1000);
    EXPECT_EQ(chart().Trend()->DisplayLength(), 10);
    for (short p = 1; p <= 8; ++p)
        ASSERT_EQ(xs(p).size(), 5000u);
    // A tick of 1000 ms plays 500 rows, so nine ticks reach 4500. The tenth block would reach row
    // 5000, and that tick stops the replay instead.
    for (int k = 1; k <= 9; ++k) {
        ASSERT_TRUE(tick());
        EXPECT_EQ(form->TrendSample, 500 * k);
    }
    for (short p = 1; p <= 8; ++p)
        expectNewestRows(this, form->Data084, xs(p), ys(p), p, 0, 4500);
    ASSERT_TRUE(tick());
    EXPECT_FALSE(form->Timer1->Enabled());
    EXPECT_FALSE(chart().Trend()->Enable());
    EXPECT_EQ(form->TrendSample, 4500);
    // The stopping tick must not append anything, so the newest samples are still rows 1 to 4500.
    expectNewestRows(this, form->Data084, xs(1), ys(1), 1, 0, 4500);
}

TEST_F(Examples3Test, FortyThousandFollowsANewInterval)
{
    show(84);
    ticks(3);
    ASSERT_EQ(form->TrendSample, 1500);
    const int index = form->cbTrendUpdateTime->findText(QStringLiteral("100"));
    form->cbTrendUpdateTime->setCurrentIndex(index);
    // Qt sends activated only when the user picks an entry, not on setCurrentIndex, so the test
    // has to emit it for the form to take the new interval.
    emit form->cbTrendUpdateTime->activated(index);
    ASSERT_TRUE(tick());
    // At 100 ms a tick plays 50 rows, and the replay carries on from row 1500 instead of starting
    // over.
    EXPECT_EQ(form->TrendSample, 1550);
    // The check covers the new block alone: rows 1501 to 1550 must be the last 50 samples of every
    // profile.
    for (short p = 1; p <= 8; ++p)
        expectNewestRows(this, form->Data084, xs(p), ys(p), p, 1500, 50);
}

// One replay: the text typed as the interval, and where the run should begin and end.
struct Replay {
    const char* name;
    const char* text;
    int start; // rows already played when the ticks begin
    // Ticks after which the timer is still on; the tick that stops the replay is not counted.
    int playingTicks;
    int end; // rows played when the replay stops
};

class ReplayTest : public Examples3Test, public ::testing::WithParamInterface<Replay> {};

// Every row once and in order, whatever the interval; the block that would reach
// row 5000 stays unplayed.
TEST_P(ReplayTest, EveryRowOnceInOrder)
{
    show(84);
    // The replay is stopped while the interval changes and then started again. The start row is
    // set last, just before the first tick, so a run can begin near the end of the data.
    form->cmdStopTrend->setValue(true);
    form->cbTrendUpdateTime->setText(QString::fromUtf8(GetParam().text));
    form->cmdStartTrend->setValue(true);
    form->TrendSample = GetParam().start;
    int ticksPlayed = 0;
    // The tick comes first and the timer is checked afterwards, so the loop ends on the stopping
    // tick without counting it.
    while (tick() && form->Timer1->Enabled())
        ++ticksPlayed;
    EXPECT_EQ(ticksPlayed, GetParam().playingTicks);
    EXPECT_EQ(form->TrendSample, GetParam().end);
    const int played = GetParam().end - GetParam().start;
    expectNewestRows(this, form->Data084, xs(3), ys(3), 3, GetParam().start, played);
    // The sample just before the played block is still a starting zero, so no extra row slipped
    // in. With 4750 rows played that is index 249; with none played it is the last sample.
    EXPECT_EQ(xs(3)[xs(3).size() - std::size_t(played) - 1], 0); // nothing before the first block
    EXPECT_TRUE(boxes.calls().isEmpty());
}

// 50 ms plays 25 rows a tick: 4000 + 39 * 25 = 4975, and the next block would reach 5000. Odd
// intervals are rounded: 75 ms plays 38 rows (4902 + 76 = 4978) and 3 ms plays 2. At 1 ms a tick
// still plays one row, so the replay cannot stand still. 9999 ms asks for 5000 rows at once and
// stops on the first tick.
INSTANTIATE_TEST_SUITE_P(Intervals, ReplayTest,
                         ::testing::Values(Replay{"Ms50", "50", 4000, 39, 4975}, Replay{"Ms100", "100", 4000, 19, 4950},
                                           Replay{"Ms500", "500", 0, 19, 4750}, Replay{"Ms2000", "2000", 0, 4, 4000},
                                           Replay{"Ms75", "75", 4902, 2, 4978}, Replay{"Ms3", "3", 4990, 4, 4998},
                                           Replay{"Ms1", "1", 4990, 9, 4999}, Replay{"Ms9999", "9999", 0, 0, 0}),
                         testsupport::ParamName());

TEST_F(Examples3Test, ReplaysWithoutTheirDataFileStartNothing)
{
    // Pointers to members let one loop empty either table in the form. This happens before the
    // example is shown, so the set-up finds no data and names the file in the description.
    for (auto [example, array, file] : {std::tuple{short(83), &tallowby::SampleDataArrays::Data083, "083.txt"},
                                        std::tuple{short(84), &tallowby::SampleDataArrays::Data084, "084.txt"}}) {
        ((*form).*array) = tallowby::DataArray{};
        show(example);
        EXPECT_TRUE(form->txtDescription->Text().contains(QLatin1String(file)));
        EXPECT_FALSE(form->Timer1->Enabled());
        EXPECT_FALSE(form->frameTrend->isVisibleTo(form.get()));
        // Start pressed anyway: the first tick stops again.
        form->cmdStartTrend->setValue(true);
        ASSERT_TRUE(tick());
        EXPECT_FALSE(form->Timer1->Enabled());
        EXPECT_FALSE(chart().Trend()->Enable());
    }
    EXPECT_TRUE(boxes.calls().isEmpty());
}

TEST_F(Examples3Test, DateTimeTrendStartsOnTheOneMinuteWindow)
{
    useRandom({0.25f, 0.75f});
    show(85);
    // The test clock stands still until it is moved by hand, so this is the same time the set-up
    // used and exact comparisons are possible.
    const double t = nowOle();
    const double start = t - 0.000694444;
    const tallowby::DataArray& data = form->DateTimeTrendData;
    ASSERT_EQ(data.rows, 300);
    ASSERT_EQ(data.columns, 4);
    for (int row = 1; row <= 300; ++row) {
        // Only the first row lies at the start of the window and all others at the current time.
        // These two X values are enough to stretch the axis over the full minute before any tick.
        EXPECT_EQ(data(row, 1), row == 1 ? start : t);
        EXPECT_EQ(data(row, 3), data(row, 1));
        // The last row alone has values, 80 and 30; the rows before it are 0.
        EXPECT_EQ(data(row, 2), row == 300 ? 80 : 0);
        EXPECT_EQ(data(row, 4), row == 300 ? 30 : 0);
    }
    EXPECT_DOUBLE_EQ(chart().MinXValue(1), start);
    EXPECT_DOUBLE_EQ(chart().MaxXValue(1), t);
    EXPECT_FALSE(form->lblUpdateTime->isVisibleTo(form->frameTrend));
    EXPECT_FALSE(form->cbTrendUpdateTime->isVisibleTo(form->frameTrend));
    EXPECT_FALSE(form->lblUpdateTimeUnits->isVisibleTo(form->frameTrend));
    EXPECT_EQ(form->cbTrendUpdateTime->Text(), QStringLiteral("1000"));
    EXPECT_EQ(form->Timer1->Interval(), 1000);

    clock = clock.addSecs(1);
    ASSERT_TRUE(tick());
    for (short p = 1; p <= 2; ++p) {
        EXPECT_EQ(xs(p).back(), nowOle());
        // The one sample at the start of the window was pushed out by the new row, so the oldest
        // is now one of those at t.
        EXPECT_EQ(xs(p).front(), t); // the oldest prepared sample left
    }
    // The draws give 0.25 * 20 + 70 = 75 and 0.75 * 20 + 20 = 35.
    EXPECT_EQ(ys(1).back(), single(0.25f, 20, 70));
    EXPECT_EQ(ys(2).back(), single(0.75f, 20, 20));
    EXPECT_EQ(form->TrendSample, 1);
}

TEST_F(Examples3Test, TwoXScalesRunAtTwoPaces)
{
    useRandom({0.5f, 0.9f});
    show(86);
    EXPECT_EQ(chart().NumXScales(), 2);
    EXPECT_EQ(chart().Profile(2)->XScale(), 2);
    EXPECT_EQ(chart().Profile(1)->Label(), QStringLiteral("Y1 & X1 "));
    for (int n = 1; n <= 30; ++n) {
        ASSERT_TRUE(tick());
        // The second profile moves two units on its own X scale for each unit of the first: at
        // tick 30 they stand at 29 and 58.
        EXPECT_EQ(xs(1).back(), n - 1);
        EXPECT_EQ(xs(2).back(), 2 * (n - 1));
        EXPECT_GE(ys(1).back(), 65);
        EXPECT_LT(ys(1).back(), 90);
        EXPECT_GE(ys(2).back(), 300);
        EXPECT_LT(ys(2).back(), 550);
    }
    // Two draws per tick and a sequence of two give each profile the same draw every time: 0.5 *
    // 25 + 65 = 77.5 and 0.9 * 250 + 300 = 525.
    EXPECT_EQ(ys(1).back(), single(0.5f, 25, 65));
    EXPECT_EQ(ys(2).back(), single(0.9f, 250, 300));
}

TEST_F(Examples3Test, AnalogBooleanLimitLinesSpanTheWindow)
{
    useRandom({0.5f});
    show(87);
    const double t = nowOle();
    // The length is read back from the chart and subtracted, so the result can be compared exactly
    // with the first X of the limit lines.
    const double start = t - chart().Trend()->DisplayLength();
    // Before the first tick the limit lines already span the window.
    for (short p : {3, 4}) {
        ASSERT_EQ(xs(p).size(), 2u);
        EXPECT_EQ(xs(p)[0], start);
        EXPECT_EQ(xs(p)[1], t);
    }
    // A limit line needs only two samples with the same Y, one at each end of the window. The
    // limits 19.75 and 22.75 enclose the values the analog profile takes in either fan state.
    EXPECT_EQ(ys(3)[0], 22.75);
    EXPECT_EQ(ys(3)[1], 22.75);
    EXPECT_EQ(ys(4)[0], 19.75);
    EXPECT_EQ(ys(4)[1], 19.75);
    // The temperature and fan profiles start filled with the gap value, so they hold no real
    // reading before the first tick.
    for (short p : {1, 2})
        for (double y : ys(p))
            ASSERT_EQ(y, 1.79e308);
    EXPECT_DOUBLE_EQ(chart().MinXValue(1), start);
    EXPECT_DOUBLE_EQ(chart().MaxXValue(1), t);

    clock = clock.addSecs(1);
    ASSERT_TRUE(tick());
    const double first = nowOle();
    for (short p : {3, 4}) {
        EXPECT_EQ(xs(p)[0], t); // the second-oldest Temp X before the tick
        // The right end of the limit lines moves to the time of the newest sample, so the lines
        // keep spanning the window as it scrolls.
        EXPECT_EQ(xs(p)[1], first);
    }
    EXPECT_EQ(xs(1).back(), first);
    EXPECT_EQ(xs(2).back(), first);
}

TEST_F(Examples3Test, AnalogFollowsTheFanState)
{
    useRandom({0.0f, 0.4f, 0.99f});
    show(87);
    // Fan on lowers the temperature band by one degree: 21.5 to 22.5 in state 0 and 20.5 to 21.5
    // in state 1. The test sets the state itself and does not fire Timer2, so it holds for all six
    // ticks.
    for (short state : {0, 1}) {
        form->BooleanTrendState = state;
        for (int k = 0; k < 6; ++k) {
            clock = clock.addSecs(1);
            ASSERT_TRUE(tick());
            EXPECT_GE(ys(1).back(), 21.5 - state);
            EXPECT_LT(ys(1).back(), 22.5 - state);
            EXPECT_EQ(ys(2).back(), state);
        }
    }
}

TEST_F(Examples3Test, FanTogglesAtRandomIntervals)
{
    useRandom({0.25f, 0.5f, 0.00005f, 0.99999994f});
    // The state is set before the example is shown because the set-up keeps whatever it finds; the
    // alternation below relies on starting from 0.
    form->BooleanTrendState = 0;
    show(87);
    EXPECT_EQ(form->Timer2->Interval(), 3000);
    EXPECT_TRUE(form->Timer2->Enabled());
    // 10000 r + 5000 in single precision, rounded halves to even.
    const int intervals[] = {7500, 10000, 5000, 15000};
    for (int k = 1; k <= 4; ++k) {
        ASSERT_TRUE(form->Timer2->fire());
        // Starting from 0, the state runs 1, 0, 1, 0, which is the remainder of k.
        EXPECT_EQ(form->BooleanTrendState, k % 2);
        // Each firing also chooses the wait until the next one. The draw 0.25 gives 7500 ms, and
        // 0.00005 gives 5000.5, which rounds to the even 5000 and not to 5001.
        EXPECT_EQ(form->Timer2->Interval(), intervals[k - 1]) << k;
    }
    // Stop leaves the fan timer running; the state carries over to the next run.
    form->cmdStopTrend->setValue(true);
    EXPECT_TRUE(form->Timer2->Enabled());
    // Four firings left the state at 0, so this fifth one sets it to 1. Showing the example again
    // must not put it back to 0.
    ASSERT_TRUE(form->Timer2->fire());
    show(87);
    EXPECT_EQ(form->BooleanTrendState, 1);
}

TEST_F(Examples3Test, IntroductionNodeRunsTheAnalogBooleanExample)
{
    show(6);
    EXPECT_EQ(form->CurrentExample, 87);
    // Text and profile count are kept from the run through node 6, then compared with those of a
    // direct run of 87, so both ways have to lead to the same example.
    const QString text = form->txtDescription->Text();
    const int profiles = chart().NumProfiles();
    show(87);
    EXPECT_EQ(form->txtDescription->Text(), text);
    EXPECT_EQ(chart().NumProfiles(), profiles);
    EXPECT_TRUE(form->Timer2->Enabled());
}

} // namespace
