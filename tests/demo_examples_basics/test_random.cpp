// The examples that draw random numbers, with a scripted sequence in place of the
// program's generator: which draw goes where, and how a draw becomes an integer.

#include "ExamplesFixture.h"

#include <map>

using namespace examplestest;
using tallowby::ScopedRnd;

namespace {

using namespace Orvane4_4;

class RandomTest : public ShellTest {
protected:
    // The lambda keeps a reference to the script, so the script must be declared before the scope
    // and outlive it. The test then reads the number of draws from that same object once the
    // example has run.
    ScopedRnd use(ScriptedRnd& script)
    {
        return ScopedRnd([&script] { return script.next(); });
    }
};

TEST_F(RandomTest, FiftyProfilesTakeThreeDrawsEachForRedGreenBlue)
{
    ScriptedRnd script;
    // The values repeat every five draws while a profile takes three, so neighbouring profiles
    // start at different values, profile 1 at 0 and profile 2 at 0.75, and a draw too many would
    // shift the colours checked below.
    for (int i = 0; i < 150; ++i)
        script.values.push_back(float(i % 5) * 0.25f); // 0, 0.25, 0.5, 0.75, 1 x 255
    const auto scope = use(script);
    form->ShowExample(3);
    EXPECT_EQ(script.draws, 150);
    // Profile 1 takes draws 0..2, profile 2 draws 3..5: 0.75 -> 191.25 -> 191, 0 -> 0, 0.25 -> 63.75 -> 64.
    EXPECT_EQ(chart().Profile(1)->LineColor(), Rgb(0, 64, 128)); // 127.5 goes to the even 128
    EXPECT_EQ(chart().Profile(2)->LineColor(), Rgb(191, 255, 0));
}

TEST_F(RandomTest, MoreMarkersTakeElevenDrawsPerProfileInOrder)
{
    ScriptedRnd script;
    // Profile 1: style 0.5 (x3 = 1.5 -> 2), size 0.25 (x10 = 2.5 -> 2), fill, border, line.
    script.values = {0.5f, 0.25f, 1, 0, 0, 0, 1, 0, 0, 0, 1,
                     0.25f, 1, 0.5f, 0.5f, 0.5f, 0, 0, 0, 1, 1, 1};
    const auto scope = use(script);
    form->ShowExample(24);
    // Five profiles of eleven draws each. The script holds values for two of them; from profile 3
    // on its last value, 1, repeats.
    EXPECT_EQ(script.draws, 55);
    const auto p1 = chart().Profile(1);
    EXPECT_EQ(p1->MarkerStyle(), msDiamond);
    // The size is 3 plus the rounded draw: 3 + 2 here, and 3 + 10 for profile 2, whose size draw
    // is 1.
    EXPECT_EQ(p1->MarkerSize(), 5);
    EXPECT_EQ(p1->MarkerFillcolor(), Rgb(255, 0, 0));
    EXPECT_EQ(p1->MarkerBordercolor(), Rgb(0, 255, 0));
    EXPECT_EQ(p1->LineColor(), Rgb(0, 0, 255));
    const auto p2 = chart().Profile(2);
    EXPECT_EQ(p2->MarkerStyle(), msSquare); // 0.75 -> 1
    EXPECT_EQ(p2->MarkerSize(), 13);
    EXPECT_EQ(p2->MarkerFillcolor(), Rgb(128, 128, 128));
    EXPECT_EQ(p2->MarkerBordercolor(), 0);
    EXPECT_EQ(p2->LineColor(), Rgb(255, 255, 255));
}

TEST_F(RandomTest, CirclesAndTrianglesComeHalfAsOftenAsSquaresAndDiamonds)
{
    // The style draws (every eleventh) run evenly over [0, 1); the others are 0.5.
    constexpr int N = 60;
    int draw = 0;
    int styleDraw = 0;
    const ScopedRnd scope([&] {
        const bool style = draw++ % 11 == 0;
        // Twelve runs of five profiles make 60 style draws, each in the middle of its sixtieth, so
        // none falls on a rounding tie. Times 3 that is (k + 0.5) / 20: k from 0 to 9 rounds to 0,
        // 10 to 29 to 1, 30 to 49 to 2 and 50 to 59 to 3, hence 10, 20, 20 and 10.
        return style ? (float(styleDraw++) + 0.5f) / N : 0.5f;
    });
    std::map<int, int> counts;
    for (int run = 0; run < N / 5; ++run) {
        form->ShowExample(24);
        for (short p = 1; p <= 5; ++p)
            ++counts[chart().Profile(p)->MarkerStyle()];
    }
    EXPECT_EQ(counts[msCircle], 10);
    EXPECT_EQ(counts[msSquare], 20);
    EXPECT_EQ(counts[msDiamond], 20);
    EXPECT_EQ(counts[msTriangle], 10);
}

TEST_F(RandomTest, NullSamplesTakeOneDrawAndOthersTwo)
{
    ScriptedRnd script;
    // Sample 2: 0.1 -> NULL; sample 3: 0.5 then 0.25 -> 25; sample 4: 0.2 -> NULL (the bound is
    // inside); sample 5: 0.9 then 0.75 -> 75; later samples: 0.5 then 0.5 -> 50.
    script.values = {0.1f, 0.5f, 0.25f, 0.2f, 0.9f, 0.75f, 0.5f};
    const auto scope = use(script);
    form->ShowExample(25);
    // Sample 1 is fixed at 0 and takes no draw. From sample 6 on the repeated 0.5 serves both as
    // the draw that decides on NULL and as the value.
    EXPECT_EQ(script.draws, 1 + 2 + 1 + 2 + 25 * 2);
    const auto y = chart().ProfileYDataView(1);
    ASSERT_EQ(y.size(), 30u);
    EXPECT_EQ(y[0], 0.0);
    EXPECT_EQ(y[1], 1.79E+308);
    EXPECT_EQ(y[2], 25.0);
    EXPECT_EQ(y[3], 1.79E+308);
    EXPECT_EQ(y[4], 75.0);
    EXPECT_EQ(y[29], 50.0);
    EXPECT_EQ(chart().ProfileXDataView(1)[29], 29.0);
}

TEST_F(RandomTest, LabelsExampleKeepsExactlyTheSamplesItHandsOver)
{
    ScriptedRnd script;
    script.values = {0.1f, 0.5f, 0.3f};
    const auto scope = use(script);
    form->ShowExample(27);
    const auto y = chart().ProfileYDataView(1);
    ASSERT_EQ(form->DataPointLabelData.rows, 10);
    ASSERT_EQ(form->DataPointLabelData.columns, 2);
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(form->DataPointLabelData(i, 1), double(i - 1));
        EXPECT_EQ(form->DataPointLabelData(i, 2), y[std::size_t(i - 1)]) << i;
    }
    EXPECT_EQ(y[1], 1.79E+308);
}

TEST_F(RandomTest, EightThousandMarkersEachTakeThreeDraws)
{
    int draws = 0;
    const ScopedRnd scope([&] { return float(draws++ % 3) * 0.5f; });
    form->ShowExample(26);
    EXPECT_EQ(draws, 24000);
    // The draws run 0, 0.5, 1 over and over, so the last profile gets 0, 128, 255 in this order
    // after 7999 whole groups of three. The border repeats the fill without draws of its own.
    EXPECT_EQ(chart().Profile(8000)->MarkerFillcolor(), Rgb(0, 128, 255));
    EXPECT_EQ(chart().Profile(8000)->MarkerBordercolor(), Rgb(0, 128, 255));
}

TEST_F(RandomTest, TwoScalesDrawYOfProfileOneThenProfileTwoPerRow)
{
    ScriptedRnd script;
    script.values = {0, 1.0f - 1.0f / 1024, 0.5f};
    const auto scope = use(script);
    form->ShowExample(67);
    EXPECT_EQ(script.draws, 60);
    const auto y1 = chart().ProfileYDataView(1);
    const auto y2 = chart().ProfileYDataView(2);
    EXPECT_EQ(y1[0], 25.0);
    // The draws are scaled without rounding, 25 + 150 x draw for profile 1 and 75 + 900 x draw for
    // profile 2: this one gives about 974.12, and 0.5 gives 100 and 525 in the next row.
    EXPECT_FLOAT_EQ(float(y2[0]), 900.0f * (1.0f - 1.0f / 1024) + 75.0f);
    EXPECT_EQ(y1[1], 100.0);
    EXPECT_EQ(y2[1], 525.0);
}

TEST_F(RandomTest, ReselectingDrawsNewValues)
{
    form->ShowExample(24);
    const int first = chart().Profile(3)->LineColor();
    const int firstFill = chart().Profile(3)->MarkerFillcolor();
    form->ShowExample(24);
    // No script is in place here. A single colour could repeat by chance, so the test fails only
    // when line and fill both come out the same.
    EXPECT_FALSE(chart().Profile(3)->LineColor() == first && chart().Profile(3)->MarkerFillcolor() == firstFill);
}

} // namespace
