// The form's control stand-ins: timer, button, combo box.

#include "shell/Controls.h"

#include "platform/MessageBox.h"

#include "support/Waits.h"

#include <QElapsedTimer>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

using tallowby::Timer;

namespace {

// Drives the form's controls on their own and counts the signals they raise. The timer runs while
// it is enabled and has an interval other than zero; `fire` raises a tick at once and tells by its
// result whether it did, so a test can tick without waiting. The button, combo box and option
// button are checked for which changes made by code raise Click and which do not.
TEST(TimerTest, IntervalZeroNeverTicks)
{
    Timer timer(nullptr, 0, true);
    QSignalSpy ticks(&timer, &Timer::Tick);
    EXPECT_FALSE(timer.isRunning());
    EXPECT_FALSE(timer.fire());
    testsupport::waitPast(30);
    EXPECT_EQ(ticks.count(), 0);
    // The timer is still enabled from its constructor, so an interval is enough to start it.
    timer.setInterval(5);
    EXPECT_TRUE(timer.isRunning());
    timer.setInterval(0);
    EXPECT_FALSE(timer.isRunning());
}

TEST(TimerTest, EnablingARunningTimerKeepsItsCountAndANewIntervalAppliesAtOnce)
{
    // The bounds come from the time each step took, so a busy machine that stretches
    // a step changes the bound with it: a count kept runs on from before the sleep, a
    // new one starts at setInterval.
    Timer timer(nullptr, 1000, true);
    QElapsedTimer sinceStart;
    sinceStart.start();
    QThread::msleep(500);
    timer.setEnabled(true);
    // Read before remainingTime, so a delay in between cannot break the bound: after a 500 ms step
    // at most 501 may remain, where a restarted count would stand near 1000.
    const qint64 slept = sinceStart.elapsed();
    EXPECT_LE(timer.remainingTime(), std::max<qint64>(1000 - slept, 0) + 1) << "enabling a running timer keeps its count";
    QElapsedTimer sinceNewInterval;
    // Started before setInterval, so its time covers the new count's: with 2 ms gone at least 997
    // must remain, while the old count would have about 500.
    sinceNewInterval.start();
    timer.setInterval(1000);
    const int remaining = timer.remainingTime();
    EXPECT_GE(remaining, 1000 - sinceNewInterval.elapsed() - 1) << "a new interval starts a new count";
    timer.setInterval(50);
    EXPECT_LE(timer.remainingTime(), 50);
    timer.setEnabled(false);
    EXPECT_FALSE(timer.isRunning());
    EXPECT_FALSE(timer.fire());
}

TEST(TimerTest, NoTickStartsWhileThePreviousOneRuns)
{
    Timer timer(nullptr, 5, true);
    int depth = 0, deepest = 0, ticks = 0;
    QObject::connect(&timer, &Timer::Tick, [&] {
        ++ticks;
        // A tick raised inside another would find depth at 1 and push deepest to 2.
        deepest = std::max(deepest, ++depth);
        if (ticks == 1)
            testsupport::waitPast(60); // an event loop inside the tick, as a modal box runs one, past the next tick
        --depth;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, testsupport::kHangGuardMs));
    EXPECT_EQ(deepest, 1);
}

TEST(TimerTest, FailingTickIsReportedAndTheTimerGoesOn)
{
    platform::RecordingMessageSink boxes;
    Timer timer(nullptr, 1000, true);
    timer.setObjectName(QStringLiteral("Timer1"));
    int ticks = 0;
    QObject::connect(&timer, &Timer::Tick, [&] {
        if (++ticks == 1)
            throw std::runtime_error("no data");
    });
    // fire returns true although the handler throws: the exception ends in a message box and does
    // not reach the caller.
    EXPECT_TRUE(timer.fire());
    ASSERT_EQ(boxes.calls().size(), 1);
    EXPECT_TRUE(boxes.calls()[0].text.startsWith(QStringLiteral("Timer1 failed: no data")));
    EXPECT_TRUE(timer.fire());
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(timer.isRunning());
}

TEST(CommandButtonTest, PressedByCodeRaisesClickAlsoWhenHidden)
{
    tallowby::CommandButton button(QStringLiteral("Start"));
    QSignalSpy clicks(&button, &tallowby::CommandButton::Click);
    button.setValue(true);
    button.setValue(false);
    EXPECT_EQ(clicks.count(), 1);
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 2);
}

TEST(ComboBoxTest, OnlyAPickFromTheListRaisesClick)
{
    tallowby::ComboBox combo;
    combo.addItems({QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("500")});
    combo.show();
    QSignalSpy clicks(&combo, &tallowby::ComboBox::Click);
    combo.setText(QStringLiteral("1000"));
    EXPECT_EQ(combo.Text(), QStringLiteral("1000"));
    QTest::keyClicks(combo.lineEdit(), QStringLiteral("7"));
    EXPECT_EQ(clicks.count(), 0);
    // Puts the box on "50" without a Click, so that the Down key has an entry to move from and
    // lands on "100".
    combo.setCurrentIndex(0);
    EXPECT_EQ(clicks.count(), 0);
    QTest::keyClick(&combo, Qt::Key_Down);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(combo.Text(), QStringLiteral("100"));
}

TEST(OptionButtonTest, SelectingByCodeRaisesClick)
{
    tallowby::OptionButton option(QStringLiteral("Text"));
    QSignalSpy clicks(&option, &tallowby::OptionButton::Click);
    option.setValue(true);
    // Selecting an option already selected raises Click again, and clearing it raises none: two in
    // total.
    option.setValue(true);
    option.setValue(false);
    EXPECT_EQ(clicks.count(), 2);
}

} // namespace
