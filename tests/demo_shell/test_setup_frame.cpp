// What the example set-ups share: the description text, the random generator and
// the trend tail.

#include "ShellFixture.h"

#include "../support/ScopedPlatform.h"

#include <QLocale>
#include <QSignalSpy>

#include <cmath>

using namespace shelltest;
using namespace tallowby;

namespace {

TEST(DescriptionTextTest, LinesJoinWithCrLfAndNothingAfterTheLast)
{
    // Three items need two separators, so the empty middle item leaves two CR LF pairs side by
    // side, which reads as a blank line.
    EXPECT_EQ(DescriptionText({QStringLiteral("Title"), QString(), QStringLiteral("Text")}), QStringLiteral("Title\r\n\r\nText"));
    EXPECT_EQ(DescriptionText({QStringLiteral("Title")}), QStringLiteral("Title"));
    // An empty last line is how a text ends with CR LF.
    EXPECT_EQ(DescriptionText({QStringLiteral("Code:"), QString()}), QStringLiteral("Code:\r\n"));
    EXPECT_EQ(Quoted(QStringLiteral("hh:mm:ss AMPM")), QStringLiteral("\"hh:mm:ss AMPM\""));
    EXPECT_EQ(QStringLiteral("   .XScale(1).DateTimeFormat = ") + Quoted(QStringLiteral("mmm dd yyyy")),
              QStringLiteral("   .XScale(1).DateTimeFormat = \"mmm dd yyyy\""));
}

TEST(DescriptionTextTest, ReadBacksUseTheDefaultNumberText)
{
    // A double is written with 15 significant digits, here two before the point and thirteen
    // after; the float further down stops at 7, 33.33333.
    EXPECT_EQ(NumberText(100.0 / 3), QStringLiteral("33.3333333333333"));
    EXPECT_EQ(NumberText(0.5), QStringLiteral("0.5"));
    EXPECT_EQ(NumberText(1.0 / 86400), QStringLiteral("1.15740740740741E-05"));
    EXPECT_EQ(NumberText(50.0f), QStringLiteral("50"));
    EXPECT_EQ(NumberText(100.0f / 3), QStringLiteral("33.33333"));
    EXPECT_EQ(NumberText(5000), QStringLiteral("5000"));
    // This stays last: the checks above expect a decimal point, and the German locale holds until
    // the test ends.
    testsupport::ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(NumberText(0.5), QStringLiteral("0,5"));
}

TEST(RndTest, FixedSequenceInTheUnitInterval)
{
    ResetRnd();
    std::vector<float> first;
    for (int i = 0; i < 1000; ++i) {
        const float r = Rnd();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        first.push_back(r);
    }
    ResetRnd();
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(Rnd(), first[std::size_t(i)]) << i;
    // Spread over the interval, not stuck.
    double mean = 0;
    // Each draw adds a thousandth of itself, so the sum is the mean; a generator stuck at 0.9
    // would give 0.9 and fail.
    for (float r : first)
        mean += r / 1000.0;
    EXPECT_NEAR(mean, 0.5, 0.05);
}

TEST(RndTest, TestsReplaceTheGenerator)
{
    ResetRnd();
    const float firstDraw = Rnd();
    // The sequence is rewound once its first draw is noted; had the two replaced draws consumed
    // it, the last check would get the third value.
    ResetRnd();
    {
        ScopedRnd fixed([] { return 0.25f; });
        EXPECT_EQ(Rnd(), 0.25f);
        EXPECT_EQ(Rnd(), 0.25f);
    }
    EXPECT_EQ(Rnd(), firstDraw) << "the replacement draws nothing from the sequence";
}

using TrendTailTest = ShellTest;

TEST_F(TrendTailTest, ResetsTheCounterWritesTheTimeAndPressesStart)
{
    QSignalSpy starts(form->cmdStartTrend, &CommandButton::Click);
    QSignalSpy picks(form->cbTrendUpdateTime, &ComboBox::Click);
    QString textAtStart;
    // Starting from -1 keeps a Click that never came from passing for a counter of 0.
    double sampleAtStart = -1;
    // The handler copies both values during the press, because reading them after RunTrendTail
    // could not tell whether they were set before the Click or after it.
    QObject::connect(form->cmdStartTrend, &CommandButton::Click, form.get(), [&] {
        textAtStart = form->cbTrendUpdateTime->Text();
        sampleAtStart = form->TrendSample;
    });
    form->TrendSample = 17;
    RunTrendTail(*form, QStringLiteral("100"));
    EXPECT_EQ(starts.count(), 1);
    EXPECT_EQ(picks.count(), 0);
    EXPECT_EQ(textAtStart, QStringLiteral("100"));
    EXPECT_EQ(sampleAtStart, 0);
}

} // namespace
