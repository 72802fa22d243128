// The trend panel: Start, Stop and the update time, and what they do to Timer1 and
// to the chart's trend mode.

#include "Examples3Fixture.h"

#include "support/ParamName.h"

#include <QTest>

using namespace examples3;

namespace {
using testsupport::PrintTo;

// Starts and stops the trend through the form's panel and checks Timer1, the chart's trend mode
// and the message boxes afterwards. Stop and Start are given by setting a button's value to true
// or by a mouse click. Start turns the text of the update-time box into Timer1's interval, so text
// entered while stopped waits for it. The fixture's tick returns false while Timer1 is stopped.
// The last test stands apart and checks how many rows a replay takes per tick.
struct TimeText {
    const char* name;
    const char* text;
    const char* shown; // the box after Start
    int interval;      // Timer1 after Start
};

class StartTextTest : public Examples3Test, public ::testing::WithParamInterface<TimeText> {};

TEST_P(StartTextTest, StartMakesTheTextUsable)
{
    show(81);
    // Example 81 comes up with the trend running at 100, so it is stopped first. Otherwise the
    // enabled timer and trend mode checked below would not prove that Start switched them on.
    form->cmdStopTrend->setValue(true);
    form->cbTrendUpdateTime->setText(QString::fromUtf8(GetParam().text));
    form->cmdStartTrend->setValue(true);
    // The box is rewritten when its text gives no usable interval or one above 32767; a usable
    // fraction or surrounding blanks stay as typed.
    EXPECT_EQ(form->cbTrendUpdateTime->Text(), QString::fromUtf8(GetParam().shown));
    EXPECT_EQ(form->Timer1->Interval(), GetParam().interval);
    EXPECT_TRUE(form->Timer1->Enabled());
    EXPECT_TRUE(form->Timer1->isRunning());
    EXPECT_TRUE(chart().Trend()->Enable());
    EXPECT_TRUE(boxes.calls().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Texts, StartTextTest,
                         ::testing::Values(TimeText{"Empty", "", "1000", 1000}, TimeText{"Letters", "abc", "1000", 1000},
                                           TimeText{"Zero", "0", "1000", 1000}, TimeText{"Negative", "-5", "1000", 1000},
                                           TimeText{"HalfRoundsBelowOne", "0.5", "1000", 1000},
                                           TimeText{"TwoAndAHalfToEven", "2.5", "2.5", 2},
                                           TimeText{"ThreeAndAHalfToEven", "3.5", "3.5", 4},
                                           TimeText{"One", "1", "1", 1},
                                           TimeText{"Largest", "32767", "32767", 32767},
                                           TimeText{"AboveIntegerRange", "40000", "32767", 32767},
                                           TimeText{"Exponent", "1e9", "32767", 32767},
                                           TimeText{"Blanks", " 100 ", " 100 ", 100},
                                           TimeText{"WithUnit", "100ms", "1000", 1000},
                                           TimeText{"Overflowing", "1e999", "1000", 1000}),
                         testsupport::ParamName());

TEST_F(Examples3Test, ButtonsAnswerTheMouse)
{
    show(86);
    QTest::mouseClick(form->cmdStopTrend, Qt::LeftButton);
    EXPECT_FALSE(form->Timer1->Enabled());
    EXPECT_FALSE(chart().Trend()->Enable());
    form->cbTrendUpdateTime->setText(QStringLiteral("500"));
    QTest::mouseClick(form->cmdStartTrend, Qt::LeftButton);
    EXPECT_TRUE(form->Timer1->Enabled());
    EXPECT_EQ(form->Timer1->Interval(), 500);
    EXPECT_TRUE(chart().Trend()->Enable());
}

TEST_F(Examples3Test, PickWhileRunningAppliesAtOnce)
{
    show(81);
    ASSERT_EQ(form->Timer1->Interval(), 100);
    const int index = form->cbTrendUpdateTime->findText(QStringLiteral("500"));
    form->cbTrendUpdateTime->setCurrentIndex(index);
    // In Qt, setCurrentIndex does not send activated, which stands for a user's choice, so the
    // test sends it itself.
    emit form->cbTrendUpdateTime->activated(index);
    EXPECT_EQ(form->Timer1->Interval(), 500);
    EXPECT_TRUE(form->Timer1->isRunning());
}

TEST_F(Examples3Test, PickOrTypedTextWhileStoppedWaitsForStart)
{
    show(81);
    form->cmdStopTrend->setValue(true);
    const int index = form->cbTrendUpdateTime->findText(QStringLiteral("2000"));
    form->cbTrendUpdateTime->setCurrentIndex(index);
    emit form->cbTrendUpdateTime->activated(index);
    EXPECT_FALSE(form->Timer1->Enabled());
    EXPECT_FALSE(chart().Trend()->Enable());
    EXPECT_EQ(form->Timer1->Interval(), 100);

    form->cbTrendUpdateTime->setText(QStringLiteral("50"));
    EXPECT_EQ(form->Timer1->Interval(), 100);
    form->cmdStartTrend->setValue(true);
    EXPECT_EQ(form->Timer1->Interval(), 50);
}

TEST_F(Examples3Test, StopEndsTrendModeAndStartGoesOnWhereItStopped)
{
    useRandom({0.5f});
    show(81);
    ticks(3);
    for (int round = 0; round < 20; ++round) {
        form->cmdStopTrend->setValue(true);
        EXPECT_FALSE(form->Timer1->Enabled());
        EXPECT_FALSE(chart().Trend()->Enable());
        EXPECT_FALSE(tick());
        form->cmdStartTrend->setValue(true);
        EXPECT_TRUE(chart().Trend()->Enable());
        ASSERT_TRUE(tick());
    }
    // Three ticks plus one in each of the 20 rounds make 23 samples. X counts from 0, so the last
    // is at 22; a Start that began the trace anew would fail both checks.
    EXPECT_EQ(form->TrendSample, 23);
    EXPECT_EQ(xs(1).back(), 22);
    EXPECT_TRUE(boxes.calls().isEmpty());
}

TEST_F(Examples3Test, StopShowsTheScrollBarOverTheWholeTrace)
{
    useRandom({0.5f});
    show(81);
    ticks(150);
    // 150 ticks give X from 0 to 149, and while trending the view holds the last 100 units.
    EXPECT_DOUBLE_EQ(chart().MinXValue(1), 49);
    EXPECT_DOUBLE_EQ(chart().MaxXValue(1), 149);
    form->cmdStopTrend->setValue(true);
    // Trending off is a setting the range is made of: the whole trace, widened as an
    // automatic range is without trending.
    EXPECT_DOUBLE_EQ(chart().AbsMinXValue(1), 0);
    EXPECT_DOUBLE_EQ(chart().AbsMaxXValue(1), 149 * 1.05);
}

TEST_F(Examples3Test, AnotherExampleMidTrendStopsTheTimers)
{
    show(87);
    ASSERT_TRUE(form->Timer1->Enabled());
    ASSERT_TRUE(form->Timer2->Enabled());
    show(101);
    EXPECT_FALSE(form->Timer1->Enabled());
    EXPECT_FALSE(form->Timer2->Enabled());
    EXPECT_FALSE(chart().Trend()->Enable());
    EXPECT_FALSE(form->frameTrend->isVisibleTo(form.get()));
    // The frame is what gets hidden; the box inside keeps its own visible state and so reappears
    // with the frame.
    EXPECT_TRUE(form->cbTrendUpdateTime->isVisibleTo(form->frameTrend));
    // A stray tick of another example does nothing.
    form->Timer1->setEnabled(true);
    const int samples = chart().Profile(1)->NumSamples();
    ASSERT_TRUE(tick());
    EXPECT_EQ(chart().Profile(1)->NumSamples(), samples);
    EXPECT_TRUE(boxes.calls().isEmpty());
}

TEST(ReplayRows, HalfTheIntervalToEvenAndAtLeastOne)
{
    // 75 halves to 37.5 and 77 to 38.5, and both go to the even 38; 5 gives 2.5 and so 2. An
    // interval of 1 would round to 0 rows, which is raised to 1 so that a tick still moves the
    // replay on.
    const std::pair<int, int> cases[] = {{1000, 500}, {100, 50}, {75, 38}, {77, 38}, {3, 2}, {5, 2}, {2, 1}, {1, 1}};
    for (const auto& [interval, rows] : cases)
        EXPECT_EQ(tallowby::ReplayRowsPerTick(interval), rows) << interval;
}

} // namespace
