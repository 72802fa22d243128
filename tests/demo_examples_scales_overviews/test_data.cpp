// The samples each example hands the chart: generated values from injected random
// sequences, fixed values, and the data files as loaded, with the cells written
// over them.

#include "Examples2Fixture.h"

#include "support/ParamName.h"

#include <cmath>

using namespace ex2test;
using namespace Orvane4_4;

namespace {
using testsupport::PrintTo;

// A random source that hands out a fixed sequence and counts its draws.
class CountingRnd {
public:
    // The lambda keeps this pointer, so the object must stay at its address while the source is in
    // use; a copy or move would leave the draws counted on the old object.
    CountingRnd() : m_scope([this] { return next(); }) {}
    // Draw k (from 0): spread over [0, 1) and hitting 0 and the largest value.
    static float value(int k) { return float((k * 37) % 1000) / 1000.0f + (k % 1000 == 999 ? 0.000999f : 0.0f); }
    int draws() const { return m_draws; }

private:
    // The post-increment hands out draw 0 first and leaves m_draws equal to the number of draws
    // taken: after three calls the values were 0, 0.037 and 0.074 and the count is 3.
    float next() { return value(m_draws++); }
    int m_draws = 0;
    // Declared after m_draws so that the counter is set up before the source can be called and
    // outlives it on destruction.
    tallowby::ScopedRnd m_scope;
};

// What one example should produce: x takes the 1-based sample number, y takes the raw draw in [0,
// 1). Both are plain function pointers, so the table's lambdas can capture nothing.
struct RandomProfile {
    std::string name;
    short number;
    int samples;
    double (*x)(int i);
    double (*y)(double r);
    double yMin, yMax; // Y lies in [yMin, yMax)
};

class RandomDataTest : public Examples2Test, public ::testing::WithParamInterface<RandomProfile> {};

// Sample i must come from draw i - 1, so an extra, missing or reordered draw shifts the expected
// values. In C074, sample 2 uses draw 1, 0.037, and must be 3.7.
TEST_P(RandomDataTest, OneDrawPerSampleInOrder)
{
    const RandomProfile& c = GetParam();
    // Has to exist before ShowExample, because the draws are taken while the example is being set
    // up.
    CountingRnd rnd;
    form->ShowExample(c.number);
    EXPECT_EQ(rnd.draws(), c.samples);
    // Fatal on a mismatch, since the loop indexes the stored samples up to this count and x() and
    // y() do no range check.
    ASSERT_EQ(chart().Profile(1)->NumSamples(), c.samples);
    for (int i = 1; i <= c.samples; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(x(1, i), c.x(i));
        // X takes no draw and is compared exactly. Y gets a tolerance that leaves room for single
        // precision: near 1000, neighbouring floats are about 0.00006 apart.
        EXPECT_NEAR(y(1, i), c.y(CountingRnd::value(i - 1)), 1e-4);
        EXPECT_GE(y(1, i), c.yMin);
        // Strictly below, as a draw never reaches 1. The highest draw in these runs is number 27,
        // 0.999, which gives about 1000 where the limit is 1001.
        EXPECT_LT(y(1, i), c.yMax);
    }
}

// C071 and C072 share a Y formula but not their X: the first runs from 10 to 1000, the second from
// 1 to 991.
INSTANTIATE_TEST_SUITE_P(
    Examples, RandomDataTest,
    ::testing::Values(
        RandomProfile{"C070", 70, 100, [](int i) { return 37009.0 + 10 * (i - 1); }, [](double r) { return r * 50 + 45; }, 45, 95},
        RandomProfile{"C071", 71, 100, [](int i) { return 10.0 * i; }, [](double r) { return r * 1000 + 1; }, 1, 1001},
        RandomProfile{"C072", 72, 100, [](int i) { return (i - 1) * 10.0 + 1; }, [](double r) { return r * 1000 + 1; }, 1, 1001},
        RandomProfile{"C074", 74, 30, [](int i) { return i - 1.0; }, [](double r) { return r * 100; }, 0, 100},
        RandomProfile{"C075", 75, 100, [](int i) { return 10.0 * i; }, [](double r) { return r * 1000 + 1; }, 1, 1001},
        RandomProfile{"C078", 78, 30, [](int i) { return i - 1.0; }, [](double r) { return r * 75 + 25; }, 25, 100}),
    testsupport::ParamName());

// No fixed source is installed here, so the second showing must carry on with fresh random values
// and not repeat the first sequence.
TEST_F(Examples2Test, SelectingAgainDrawsNewYAndKeepsX)
{
    form->ShowExample(70);
    // Copied out before the second showing, which sets the samples anew.
    const std::vector<double> xs(chart().ProfileXDataView(1).begin(), chart().ProfileXDataView(1).end());
    const std::vector<double> ys(chart().ProfileYDataView(1).begin(), chart().ProfileYDataView(1).end());
    form->ShowExample(70);
    EXPECT_EQ(std::vector<double>(chart().ProfileXDataView(1).begin(), chart().ProfileXDataView(1).end()), xs);
    EXPECT_NE(std::vector<double>(chart().ProfileYDataView(1).begin(), chart().ProfileYDataView(1).end()), ys);
}

// A random Y above the manual maximum leaves the logarithmic range as set.
TEST_F(Examples2Test, LogRangeStaysWhenAValueExceedsIt)
{
    // Close enough to 1 that r * 1000 + 1 comes to about 1000.9999, just over the maximum of 1000
    // checked below.
    tallowby::ScopedRnd top([] { return 0.9999999f; });
    for (short n : {71, 72}) {
        form->ShowExample(n);
        EXPECT_GT(y(1, 1), 1000);
        // A logarithmic range comes back through its logarithms.
        EXPECT_NEAR(chart().MinYValue(1), 1, 1e-9);
        EXPECT_NEAR(chart().MaxYValue(1), 1000, 1e-9);
    }
}

// Example 78 takes only 30 draws in the table above, so the second profile must reuse the first
// one's values; hence the exact comparison.
TEST_F(Examples2Test, StairModeDrawsTheSameSamplesTwice)
{
    form->ShowExample(78);
    for (int i = 1; i <= 30; ++i) {
        EXPECT_EQ(x(2, i), x(1, i));
        EXPECT_EQ(y(2, i), y(1, i));
    }
}

TEST_F(Examples2Test, LogAndLinearHasFixedRows)
{
    // The values are X and Y of profile 1, then X and Y of profile 2.
    struct RowValues {
        int row;
        double values[4];
    };
    form->ShowExample(73);
    for (const RowValues& r : {RowValues{1, {1, 1, 0, 0}}, RowValues{2, {4, 4, 60, 4}}, RowValues{30, {900, 900, 900, 900}}}) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(x(1, r.row), r.values[0]);
        EXPECT_EQ(y(1, r.row), r.values[1]);
        EXPECT_EQ(x(2, r.row), r.values[2]);
        EXPECT_EQ(y(2, r.row), r.values[3]);
    }
    // Every "Linear" point lies on Y = X^2 / 900; no value at or below 0 on the log pair.
    for (int i = 1; i <= 30; ++i) {
        // Row 2 has X = 60, and 3600 / 900 = 4; at the last row X = 900 gives 900, where both
        // profiles meet.
        EXPECT_DOUBLE_EQ(y(2, i), x(2, i) * x(2, i) / 900);
        EXPECT_GT(x(1, i), 0);
        EXPECT_GT(y(1, i), 0);
    }
}

TEST_F(Examples2Test, FileExamplesPlotTheirFilesAsLoaded)
{
    struct FileCase {
        short number;
        const tallowby::DataArray* data;
    };
    // Example 79 plots the array of another example, Data041, so number and array do not always
    // match.
    for (const FileCase& c : {FileCase{68, &form->Data068}, FileCase{69, &form->Data069}, FileCase{76, &form->Data076},
                              FileCase{79, &form->Data041}}) {
        SCOPED_TRACE(c.number);
        form->ShowExample(c.number);
        ASSERT_FALSE(c.data->empty());
        for (short p = 1; p <= chart().NumProfiles(); ++p)
            for (int i = 1; i <= chart().Profile(p)->NumSamples(); ++i) {
                // Profile p takes its X from column 2p - 1 and its Y from column 2p, so profile 2
                // reads columns 3 and 4. The first mismatch ends the test instead of reporting
                // every sample.
                ASSERT_EQ(x(p, i), (*c.data)(i, 2 * p - 1)) << p << ' ' << i;
                ASSERT_EQ(y(p, i), (*c.data)(i, 2 * p)) << p << ' ' << i;
            }
    }
    EXPECT_EQ(form->Data069.columns, 4);
    // Shown again because the loop ended on example 79.
    form->ShowExample(69);
    EXPECT_EQ(chart().YScale(1)->NumericFormat().size(), 6);
}

TEST_F(Examples2Test, BooleanLimitsAreLevelWhateverTheFileHolds)
{
    // Columns 6 and 8 hold the Y values of profiles 3 and 4. They are spoilt before the example is
    // shown, so the level limits below can only come from the example writing over them.
    for (int row : {1, 2}) {
        form->Data077(row, 6) = 555;
        form->Data077(row, 8) = -555;
    }
    form->ShowExample(77);
    for (int i : {1, 2}) {
        EXPECT_EQ(y(3, i), 22.75);
        EXPECT_EQ(y(4, i), 19.75);
        EXPECT_EQ(x(3, i), form->Data077(i, 5));
        EXPECT_EQ(x(4, i), form->Data077(i, 7));
    }
    // The measured profiles, 1 and 2, still follow the file at row 300.
    EXPECT_EQ(y(1, 300), form->Data077(300, 2));
    EXPECT_EQ(y(2, 300), form->Data077(300, 4));
}

// C201 and C202: ten profiles to each Y scale, one flat line each, colours from
// three draws per profile.
class OverviewTest : public Examples2Test, public ::testing::WithParamInterface<bool> {};

TEST_P(OverviewTest, FiftyFlatLinesOnFiveScales)
{
    const bool stacked = GetParam();
    CountingRnd rnd;
    form->ShowExample(stacked ? 202 : 201);
    // Three colour draws for each of 50 profiles; the flat samples take none.
    EXPECT_EQ(rnd.draws(), 150);
    ASSERT_EQ(chart().NumProfiles(), 50);
    EXPECT_EQ(chart().NumYScales(), 5);
    EXPECT_EQ(chart().NumXScales(), 2);
    EXPECT_EQ(chart().YStacking(), stacked);
    for (short p = 1; p <= 50; ++p) {
        SCOPED_TRACE(p);
        const auto profile = chart().Profile(p);
        // Integer division groups the profiles by ten: 1 to 10 give scale 1, 11 gives 2 and 50
        // gives 5.
        EXPECT_EQ(profile->YScale(), (p - 1) / 10 + 1);
        EXPECT_EQ(profile->XScale(), 1);
        EXPECT_EQ(profile->Label(), QStringLiteral("Profile%1").arg(p));
        EXPECT_EQ(profile->NumSamples(), 2);
        EXPECT_EQ(profile->LineOption(), loCustom);
        EXPECT_EQ(profile->LineWidth(), woOnePoint);
        EXPECT_EQ(profile->LineStyle(), soSolid);
        EXPECT_EQ(profile->MarkerOption(), loNone);
        // Profile p uses draws 3(p - 1) to 3(p - 1) + 2. For profile 2 these are 0.111, 0.148 and
        // 0.185, which round to RGB(28, 38, 47).
        int component[3];
        for (int j = 0; j < 3; ++j)
            component[j] = int(std::nearbyint(CountingRnd::value(3 * (p - 1) + j) * 255.0f));
        EXPECT_EQ(profile->LineColor(), RGB(component[0], component[1], component[2]));
        EXPECT_EQ(x(p, 1), -1);
        EXPECT_EQ(x(p, 2), 1);
        EXPECT_EQ(y(p, 1), 0);
        EXPECT_EQ(y(p, 2), 0);
    }
    for (short k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        const auto scale = chart().YScale(k);
        // The tick colour serves as the reference for both label fonts; its actual value is
        // checked against the list after this loop.
        const int colour = scale->TicksFont()->Color();
        EXPECT_EQ(scale->Visible(), true);
        EXPECT_EQ(scale->ScaleMode(), smManual);
        // Scale k runs from -k to k, so the flat lines at 0 lie in the middle of every scale.
        EXPECT_EQ(chart().MinYValue(k), -k);
        EXPECT_EQ(chart().MaxYValue(k), k);
        EXPECT_EQ(scale->Label(), stacked ? QStringLiteral("Y%1").arg(k) : QStringLiteral("Y%1\r\nLabel").arg(k));
        EXPECT_EQ(scale->LabelVertical(), stacked ? QStringLiteral("Y%1 Vert").arg(k) : QStringLiteral("Y%1 Vertical Label").arg(k));
        EXPECT_EQ(scale->LabelFont()->Color(), colour);
        EXPECT_EQ(scale->LabelVerticalFont()->Color(), colour);
        EXPECT_EQ(chart().YGrid(k)->LineOption(), loCustom);
        // The condition groups as (stacked || k == 1): side by side, only the first scale's grid
        // is solid.
        EXPECT_EQ(chart().YGrid(k)->LineStyle(), stacked || k == 1 ? soSolid : soDot);
        EXPECT_EQ(chart().YGrid(k)->LineColor(), RGB(0, 0, 128));
        if (stacked) {
            // Read only when stacked, as the side-by-side form has a single stack. Five stacks of
            // 20 percent fill the height.
            EXPECT_EQ(chart().YStack(k)->NumYScales(), 1);
            EXPECT_EQ(chart().YStack(k)->HeightPercentage(), 20);
        }
    }
    const int colours[5] = {RGB(0, 0, 128), RGB(128, 0, 0), RGB(0, 128, 128), RGB(0, 128, 192), RGB(128, 128, 0)};
    for (short k = 1; k <= 5; ++k)
        EXPECT_EQ(chart().YScale(k)->TicksFont()->Color(), colours[k - 1]);
    EXPECT_EQ(chart().NumYStacks(), stacked ? 5 : 1);
    for (short i = 1; i <= 2; ++i) {
        EXPECT_EQ(chart().MinXValue(i), -i);
        EXPECT_EQ(chart().MaxXValue(i), i);
        EXPECT_EQ(chart().XScale(i)->Label(), stacked ? QStringLiteral("X%1").arg(i) : QStringLiteral("X%1 Label").arg(i));
        EXPECT_EQ(chart().XScale(i)->TicksFont()->Color(), 0);
        EXPECT_EQ(chart().XScale(i)->LabelFont()->Color(), 0);
    }
    EXPECT_EQ(chart().XGrid(1)->LineStyle(), soSolid);
    EXPECT_EQ(chart().XGrid(1)->LineColor(), RGB(0, 0, 128));
    EXPECT_EQ(chart().XGrid(2)->LineOption(), loCustom);
    EXPECT_EQ(chart().XGrid(2)->LineStyle(), soDot);
    EXPECT_EQ(chart().XGrid(2)->LineColor(), 0);
    EXPECT_EQ(chart().Legend()->Visible(), true);
    EXPECT_EQ(chart().Legend()->BorderVisible(), true);
    EXPECT_EQ(chart().Legend()->YScaleVisible(), true);
    EXPECT_EQ(chart().CrossHairs()->Color(), RGB(255, 0, 0));
    EXPECT_EQ(chart().CrossHairs()->CoordsBackcolor(), RGB(255, 255, 0));
    EXPECT_EQ(chart().CrossHairs()->Width(), woTwoPoint);
    EXPECT_EQ(chart().CrossHairs()->HorizontalVisible(), true);
    EXPECT_EQ(chart().CrossHairs()->VerticalVisible(), true);
    EXPECT_EQ(chart().CrossHairs()->YCoordInLegend(), true);
    EXPECT_EQ(chart().BackColor(), RGB(230, 230, 230));
    EXPECT_EQ(chart().Plot()->BackColor(), RGB(255, 255, 255));
    EXPECT_EQ(chart().Plot()->Border()->LineOption(), loCustom);
    EXPECT_EQ(chart().Plot()->Border()->LineStyle(), soSolid);
    EXPECT_EQ(chart().Plot()->Border()->LineWidth(), stacked ? woOnePoint : woTwoPoint);
    EXPECT_EQ(chart().Plot()->Border()->LineColor(), RGB(60, 60, 60));
    EXPECT_EQ(form->CrosshairValuesGridMode, false);
    // isHidden asks whether the frame itself was hidden, whereas isVisible would also be false
    // under a parent not on screen.
    EXPECT_TRUE(form->frameTrend->isHidden());
    // The form's check boxes must agree with the cross-hair settings read from the chart above.
    EXPECT_EQ(form->chkHorzVisible->Value(), 1);
    EXPECT_EQ(form->chkVertVisible->Value(), 1);
    EXPECT_EQ(form->chkProfileValuesInLegend->Value(), 1);
    EXPECT_TRUE(boxes.calls().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Overviews, OverviewTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "C202Stacked" : "C201SideBySide"); });

// A colour component is r x 255 to the nearest whole number, halves to even.
TEST_F(Examples2Test, OverviewColourComponentsRoundHalvesToEven)
{
    // Draws whose products with 255 are exactly 2.5, 126.5 and 254.5.
    const float draws[3] = {0.00980392192f, 0.496078432f, 0.998039186f};
    // Exact comparisons on purpose: if a product missed its half, the test would no longer
    // exercise a tie.
    ASSERT_EQ(draws[0] * 255.0f, 2.5f);
    ASSERT_EQ(draws[1] * 255.0f, 126.5f);
    ASSERT_EQ(draws[2] * 255.0f, 254.5f);
    int k = 0;
    // The three draws repeat, so each profile gets the same colour and checking the first is
    // enough.
    tallowby::ScopedRnd rnd([&] { return draws[k++ % 3]; });
    form->ShowExample(201);
    // Rounding halves up would give 3, 127 and 255 instead.
    EXPECT_EQ(chart().Profile(1)->LineColor(), RGB(2, 126, 254));
}

} // namespace
