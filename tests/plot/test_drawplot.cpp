// What a full render leaves behind in the profile pass: the per-scale legend lists,
// the displayed ranges, spans and grid factors on linear, logarithmic and stacked
// axes, and lines that pass through the pixels their samples map to.

#include "PlotFixture.h"

#include "Orvane4_4.h"
#include "support/ParamName.h"

#include <cmath>

using namespace Orvane4_4;
using plottest::PlotTest;
using plottest::Series;

namespace {
using testsupport::PrintTo;

constexpr int kLineA = 0x1E90C8; // colours as the control stores them (BGR), unlike any default
constexpr int kLineB = 0xB4329C;

struct Listed {
    short profile;
    const char* label;
};

class DrawPlotTest : public PlotTest {
protected:
    void expectListed(int scale, const std::vector<Listed>& want)
    {
        const auto& d = st().LegendDisplay[std::size_t(scale)];
        ASSERT_EQ(d.Count, short(want.size())) << "Y scale " << scale + 1;
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(d.Item[i].ProfileIndex, want[i].profile) << "Y scale " << scale + 1 << " item " << i;
            EXPECT_EQ(d.Item[i].Label, QString::fromUtf8(want[i].label)) << "Y scale " << scale + 1 << " item " << i;
        }
    }
};

TEST_F(DrawPlotTest, LegendListsEachScalesDrawnProfilesInOrder)
{
    const Series s3{{0, 1, 2}, {1, 2, 3}};
    load({s3, s3, s3, s3, s3, s3});
    ctl->setNumYScales(2);
    struct Setup {
        short yScale;
        bool visible, line, marker;
        const char* label;
    };
    const Setup setups[] = {
        {1, true, true, false, "Alpha"},  // listed on scale 1
        {2, true, true, false, "Beta"},   // listed on scale 2
        {1, false, true, true, "Gamma"},  // hidden: not listed
        {1, true, false, true, "Delta"},  // markers only: listed
        {2, true, false, false, "Eps"},   // neither line nor markers: not listed
        {1, true, true, true, "Zeta"},    // line and markers: listed once
    };
    for (short p = 1; p <= 6; ++p) {
        const Setup& c = setups[p - 1];
        auto prof = ctl->Profile(p);
        prof->setYScale(c.yScale);
        prof->setVisible(c.visible);
        prof->setLineOption(c.line ? loCustom : loNone);
        prof->setMarkerOption(c.marker ? loCustom : loNone);
        prof->setLabel(QString::fromUtf8(c.label));
    }
    ctl->Refresh();
    expectListed(0, {{0, "Alpha"}, {3, "Delta"}, {5, "Zeta"}});
    expectListed(1, {{1, "Beta"}});
    for (int j = 2; j < kMaxScales; ++j)
        EXPECT_EQ(st().LegendDisplay[std::size_t(j)].Count, 0) << j;

    // The list holds the labels as they were when drawn; the next render replaces it,
    // leaving out what is hidden now.
    ctl->Profile(6)->setLabel(QStringLiteral("Zeta 2"));
    EXPECT_EQ(st().LegendDisplay[0].Item[2].Label, QStringLiteral("Zeta"));
    ctl->Profile(1)->setVisible(false);
    ctl->Profile(3)->setVisible(true);
    ctl->Profile(2)->setYScale(1);
    ctl->Refresh();
    expectListed(0, {{1, "Beta"}, {2, "Gamma"}, {3, "Delta"}, {5, "Zeta 2"}});
    expectListed(1, {});
}

TEST_F(DrawPlotTest, ProfilesAreListedBeforeAnyDataIsLoaded)
{
    ctl->setNumProfiles(2);
    line(1, kLineA);
    line(2, kLineB);
    ctl->Profile(1)->setLabel(QStringLiteral("first"));
    ctl->Profile(2)->setLabel(QStringLiteral("second"));
    ASSERT_FALSE(st().ChartDataLoaded);
    ctl->Refresh();
    expectListed(0, {{0, "first"}, {1, "second"}});
    EXPECT_EQ(countColour(st().GraphPicture[0]->image(), kLineA), 0);
}

TEST_F(DrawPlotTest, RenderBringsChangedSampleCountsToTheirArrays)
{
    load({{{1, 2, 3}, {10, 20, 30}}, {{4, 5, 6}, {40, 50, 60}}});
    line(1, kLineA);
    line(2, kLineB);
    ctl->Refresh();
    struct Step {
        int count;
        std::vector<double> x, y;
    };
    // Growing keeps the values and adds zeros; shrinking keeps the front.
    const Step steps[] = {{5, {1, 2, 3, 0, 0}, {10, 20, 30, 0, 0}}, {2, {1, 2}, {10, 20}}};
    for (const Step& step : steps) {
        ctl->Profile(1)->setNumSamples(step.count);
        ctl->Refresh();
        EXPECT_EQ(st().m_ChartData[0].X, step.x) << step.count;
        EXPECT_EQ(st().m_ChartData[0].Y, step.y) << step.count;
        // The profile whose count did not change is left alone.
        EXPECT_EQ(st().m_ChartData[1].X, (std::vector<double>{4, 5, 6}));
        EXPECT_EQ(st().m_ChartData[1].Y, (std::vector<double>{40, 50, 60}));
    }
}

struct AxisCase {
    const char* name;
    bool xLog, yLog;
    double xMin, xMax, yMin, yMax;
};

class Spans : public DrawPlotTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(Spans, RangesSpansAndGridFactorsFollowTheScaleRecords)
{
    const AxisCase c = GetParam();
    load({{{c.xMin, c.xMax}, {c.yMin, c.yMax}}});
    manual(ctl->XScale(1), c.xMin, c.xMax, c.xLog);
    manual(ctl->YScale(1), c.yMin, c.yMax, c.yLog);
    line(1, kLineA);
    ctl->Refresh();
    auto& s = st();
    ASSERT_TRUE(s.XLogScale[0] == c.xLog && s.YLogScale[0] == c.yLog);

    for (std::size_t i = 0; i < kMaxScales; ++i) {
        EXPECT_EQ(s.MinX[i], s.XScaleState[i].Ticks.Min) << i;
        EXPECT_EQ(s.MaxX[i], s.XScaleState[i].Ticks.Max) << i;
        EXPECT_EQ(s.MinY[i], s.YScaleState[i].Ticks.Min) << i;
        EXPECT_EQ(s.MaxY[i], s.YScaleState[i].Ticks.Max) << i;
    }
    // A manual range is shown as it was set, and read back through the public interface.
    auto near = [](double v) { return 1e-12 * std::max(1.0, std::abs(v)); };
    EXPECT_NEAR(s.MinX[0], c.xMin, near(c.xMin));
    EXPECT_NEAR(s.MaxX[0], c.xMax, near(c.xMax));
    EXPECT_NEAR(s.MinY[0], c.yMin, near(c.yMin));
    EXPECT_NEAR(s.MaxY[0], c.yMax, near(c.yMax));
    EXPECT_EQ(ctl->MinXValue(1), s.MinX[0]);
    EXPECT_EQ(ctl->MaxXValue(1), s.MaxX[0]);
    EXPECT_EQ(ctl->MinYValue(1), s.MinY[0]);
    EXPECT_EQ(ctl->MaxYValue(1), s.MaxY[0]);

    ASSERT_GT(W(), 100);
    ASSERT_GT(H(0), 100);
    auto span = [](double lo, double hi, bool log) { return log ? std::log10(hi) - std::log10(lo) : hi - lo; };
    const double xSpan = span(s.MinX[0], s.MaxX[0], c.xLog), ySpan = span(s.MinY[0], s.MaxY[0], c.yLog);
    EXPECT_NEAR(xSpan, span(c.xMin, c.xMax, c.xLog), 1e-9);
    EXPECT_NEAR(ySpan, span(c.yMin, c.yMax, c.yLog), 1e-9);
    // Every axis, in use or not, gets its span and pixels per unit (per decade).
    for (std::size_t i = 0; i < kMaxScales; ++i) {
        const double xs = i == 0 ? xSpan : span(s.MinX[i], s.MaxX[i], s.XLogScale[i]);
        const double ys = i == 0 ? ySpan : span(s.MinY[i], s.MaxY[i], s.YLogScale[i]);
        ASSERT_NE(xs, 0) << i;
        ASSERT_NE(ys, 0) << i;
        EXPECT_DOUBLE_EQ(s.XSpan[i], xs) << i;
        EXPECT_DOUBLE_EQ(s.YSpan[i], ys) << i;
        EXPECT_DOUBLE_EQ(s.XGridFactor[i], W() / xs) << i;
        EXPECT_DOUBLE_EQ(s.YGridFactor[i], H(int(i)) / ys) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Axes, Spans,
                         ::testing::Values(AxisCase{"linear", false, false, -5, 15, 0, 200},
                                           AxisCase{"logY", false, true, 0, 10, 1, 1000},
                                           AxisCase{"logX", true, false, 0.1, 100, -1, 1}),
                         testsupport::ParamName());

TEST_P(Spans, LineRunsThroughItsSamplePixels)
{
    const AxisCase c = GetParam();
    // Samples inside the range, on both sides of its middle.
    auto at = [](double lo, double hi, bool log, double f) {
        return log ? std::pow(10.0, std::log10(lo) + f * (std::log10(hi) - std::log10(lo))) : lo + f * (hi - lo);
    };
    const std::vector<double> fx{0.1, 0.35, 0.6, 0.9}, fy{0.2, 0.8, 0.5, 0.3};
    Series ser;
    for (std::size_t k = 0; k < fx.size(); ++k) {
        ser.x.push_back(at(c.xMin, c.xMax, c.xLog, fx[k]));
        ser.y.push_back(at(c.yMin, c.yMax, c.yLog, fy[k]));
    }
    load({ser});
    manual(ctl->XScale(1), c.xMin, c.xMax, c.xLog);
    manual(ctl->YScale(1), c.yMin, c.yMax, c.yLog);
    line(1, kLineA);
    ctl->Refresh();

    const QImage img = st().GraphPicture[0]->image();
    for (std::size_t k = 0; k < ser.x.size(); ++k) {
        const double x = px(0, ser.x[k]), y = py(0, ser.y[k]);
        EXPECT_TRUE(colourNear(img, x, y, kLineA)) << "sample " << k << " at " << x << "," << y;
        if (k + 1 < ser.x.size()) {
            // Straight in pixel space, also on a log axis.
            const double mx = (x + px(0, ser.x[k + 1])) / 2, my = (y + py(0, ser.y[k + 1])) / 2;
            EXPECT_TRUE(colourNear(img, mx, my, kLineA)) << "middle of segment " << k << " at " << mx << "," << my;
        }
    }
    // Nothing of the line left of the first sample or right of the last one.
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < int(px(0, ser.x.front())) - 1; ++x)
            ASSERT_FALSE(colourNear(img, x, y, kLineA, 0)) << x << "," << y;
        for (int x = int(px(0, ser.x.back())) + 2; x < img.width(); ++x)
            ASSERT_FALSE(colourNear(img, x, y, kLineA, 0)) << x << "," << y;
    }
    // And it reaches the visible plot.
    EXPECT_GT(countColour(st().GraphPictureVisible->screenImage(), kLineA), 0);
}

TEST_F(DrawPlotTest, StackedScaleUsesItsStacksHeightAndPicture)
{
    load({{{0, 10}, {0, 10}}, {{0, 10}, {0, 10}}, {{1, 9}, {9, 1}}});
    ctl->setNumYScales(3);
    ctl->setNumYStacks(2);
    ctl->setYStacking(true);
    ctl->YStack(1)->setNumYScales(2);
    ctl->YStack(2)->setNumYScales(1);
    ctl->YStack(1)->setHeightPercentage(70);
    ctl->YStack(2)->setHeightPercentage(30);
    for (short p = 1; p <= 3; ++p) {
        ctl->Profile(p)->setYScale(p);
        manual(ctl->YScale(p), 0, 10);
    }
    manual(ctl->XScale(1), 0, 10);
    line(1, kLineA);
    line(2, kLineA);
    line(3, kLineB);
    ctl->Refresh();

    auto& s = st();
    ASSERT_EQ(s.StackOfYScale[0], 0);
    ASSERT_EQ(s.StackOfYScale[1], 0);
    ASSERT_EQ(s.StackOfYScale[2], 1);
    ASSERT_NE(H(0), H(2)) << "the two stacks should differ in height";
    EXPECT_DOUBLE_EQ(s.YGridFactor[0], H(0) / 10.0);
    EXPECT_DOUBLE_EQ(s.YGridFactor[2], H(2) / 10.0);

    // The third profile goes to the lower stack's picture, the others to the upper one.
    const QImage upper = s.GraphPicture[0]->image(), lower = s.GraphPicture[1]->image();
    EXPECT_EQ(countColour(upper, kLineB), 0);
    EXPECT_GT(countColour(lower, kLineB), 0);
    EXPECT_EQ(countColour(lower, kLineA), 0);
    EXPECT_TRUE(colourNear(lower, px(0, 1), py(2, 9), kLineB));
    EXPECT_TRUE(colourNear(lower, px(0, 9), py(2, 1), kLineB));
    EXPECT_TRUE(colourNear(upper, px(0, 5), py(0, 5), kLineA));
    expectListed(0, {{0, "Profile1"}});
    expectListed(1, {{1, "Profile2"}});
    expectListed(2, {{2, "Profile3"}});
}

} // namespace
