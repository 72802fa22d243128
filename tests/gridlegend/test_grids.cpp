// Grid lines in the plot pictures: at the tick positions with the grid's own pen,
// the minor lines of a logarithmic decade, the major lines of a logarithmic scale in
// a stack taller than the first, and nothing outside the plot box.

#include "render/RenderFixture.h"

#include "state/YStackClassInternal.h"
#include "platform/Color.h"
#include "platform/draw/PictureBox.h"
#include "render/Grids.h"
#include "render/Layout.h"

#include <QImage>

#include <cmath>

using namespace Orvane4_4;
using rendertest::RenderTest;

namespace {

constexpr int kRed = 0x0000FF;   // colours as the control stores them (BGR)
constexpr int kBlue = 0xFF0000;
constexpr int kGreen = 0x00C000;

class Grids : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        ctl->resize(600, 400);
    }
    // The tick block the scale renderers leave; where they leave none, a plain block
    // of the same form stands in, so that what is tested is the grid's own work.
    static void ensureTicks(ScaleState& sc, int numTicks, double firstPos, double spacing)
    {
        if (sc.Ticks.NumTicks > 0)
            return;
        sc.Ticks.NumTicks = numTicks;
        sc.Ticks.FirstTickPos = sc.LabelOverhang + firstPos;
        sc.Ticks.TickSpacing = spacing;
    }
    static void ensureLogTicks(ScaleState& sc, double min, double max, int numTicks, double firstDecade,
                               double interval, double firstPos, double spacing)
    {
        if (sc.Ticks.NumTicks > 0)
            return;
        ensureTicks(sc, numTicks, firstPos, spacing);
        sc.Min = min;
        sc.Max = max;
        sc.Ticks.FirstDecade = firstDecade;
        sc.Ticks.DecadeStep = 1;
        sc.Ticks.Interval = interval;
    }
    static double wholePixels(double twips) { return std::floor(twips / 15) * 15; }
    // The grid pass alone on cleared plot pictures, with no border over it.
    void drawGridsOnly()
    {
        auto& s = st();
        for (auto* g : s.GraphPicture)
            g->Cls();
        DrawGrids(s);
    }
    static QRgb rgb(int color) { return platform::toQColor(color).rgb(); }
    static int px(double twips) { return int(std::lround(twips / 15.0)); }

    // Plot positions (twips) of the major ticks of a scale.
    static std::vector<double> majorPositions(const ScaleState& sc, double plotEdge, int direction)
    {
        std::vector<double> out;
        for (int k = 0; k < sc.Ticks.NumTicks; ++k)
            out.push_back(sc.Ticks.FirstTickPos - sc.LabelOverhang + plotEdge + direction * k * sc.Ticks.TickSpacing);
        return out;
    }

    // Share of the pixels of column x (rows from..to) that have the colour.
    static double columnShare(const QImage& img, int x, int from, int to, QRgb c)
    {
        int hits = 0;
        for (int y = from; y <= to; ++y)
            hits += img.pixel(x, y) == c ? 1 : 0;
        return double(hits) / (to - from + 1);
    }
    static double rowShare(const QImage& img, int y, int from, int to, QRgb c)
    {
        int hits = 0;
        for (int x = from; x <= to; ++x)
            hits += img.pixel(x, y) == c ? 1 : 0;
        return double(hits) / (to - from + 1);
    }
    static bool nearRow(const QImage& img, int x, int y, QRgb c)
    {
        for (int d = -1; d <= 1; ++d)
            if (y + d >= 0 && y + d < img.height() && img.pixel(x, y + d) == c)
                return true;
        return false;
    }
};

TEST_F(Grids, LinearGridLinesStandAtTheTicksWithTheirPen)
{
    struct Case {
        const char* what;
        StyleOptions style;
        WidthOptions width;
        double minShare, maxShare; // share of a line's pixels in its colour
    } cases[] = {
        {"solid, 1 pixel", soSolid, woOnePoint, 0.97, 1.0},
        {"solid, 3 pixels", soSolid, woThreePoint, 0.97, 1.0},
        {"dash", soDash, woOnePoint, 0.3, 0.9},
        {"dot", soDot, woOnePoint, 0.2, 0.8},
    };
    auto& s = st();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto grid : {ctl->XGrid(1), ctl->YGrid(1)}) {
            grid->setLineOption(loCustom);
            grid->setLineStyle(c.style);
            grid->setLineWidth(c.width);
        }
        ctl->XGrid(1)->setLineColor(kRed);
        ctl->YGrid(1)->setLineColor(kBlue);
        ctl->Refresh();
        ensureTicks(s.XScaleState[0], 5, 0, wholePixels(s.PlotWidth / 4));
        ensureTicks(s.YScaleState[0], 5, s.PlotHeight[0], wholePixels(s.PlotHeight[0] / 4));
        drawGridsOnly();

        const QImage img = s.GraphPicture[0]->image();
        const auto xs = majorPositions(s.XScaleState[0], s.PlotLeft, +1);
        const auto ys = majorPositions(s.YScaleState[0], s.PlotTop, -1);
        ASSERT_GE(xs.size(), 3u);
        ASSERT_GE(ys.size(), 3u);
        // Between the first two horizontal lines, clear of both.
        const int rowFrom = px(ys[1]) + 3, rowTo = px(ys[0]) - 3;
        const int colFrom = px(xs[0]) + 3, colTo = px(xs[1]) - 3;
        ASSERT_LT(rowFrom, rowTo);
        ASSERT_LT(colFrom, colTo);
        const int half = int(c.width) / 2;
        for (double x : xs) {
            if (px(x) <= 1 || px(x) >= img.width() - 2)
                continue; // under the border
            for (int d = -half; d <= half; ++d) {
                const double share = columnShare(img, px(x) + d, rowFrom, rowTo, rgb(kRed));
                EXPECT_GE(share, c.minShare) << "x " << x << " + " << d;
                EXPECT_LE(share, c.maxShare) << "x " << x << " + " << d;
            }
        }
        for (double y : ys) {
            if (px(y) <= 1 || px(y) >= img.height() - 2)
                continue;
            for (int d = -half; d <= half; ++d) {
                const double share = rowShare(img, px(y) + d, colFrom, colTo, rgb(kBlue));
                EXPECT_GE(share, c.minShare) << "y " << y << " + " << d;
                EXPECT_LE(share, c.maxShare) << "y " << y << " + " << d;
            }
        }
        // Nothing of either grid between two lines.
        const int midX = (px(xs[0]) + px(xs[1])) / 2, midY = (px(ys[0]) + px(ys[1])) / 2;
        EXPECT_EQ(img.pixel(midX, midY), rgb(s.Plot->BackColor()));
    }
}

TEST_F(Grids, DefaultLinesOnlyWithoutBorderAndCustomGrid)
{
    auto& s = st();
    s.Plot->Border()->setLineOption(loNone);
    ctl->XGrid(1)->setLineOption(loNone);
    ctl->YGrid(1)->setLineOption(loNone);
    ctl->Refresh();
    ASSERT_EQ(s.PlotLeft, 0);
    QImage img = s.GraphPicture[0]->image();
    const QRgb black = rgb(0);
    EXPECT_EQ(img.pixel(0, img.height() / 2), black);                // left edge
    EXPECT_EQ(img.pixel(img.width() / 2, img.height() - 1), black);  // bottom edge
    EXPECT_NE(img.pixel(img.width() / 2, 0), black);

    // A custom grid on the third X axis removes the left line, not the bottom one.
    ctl->setNumProfiles(3);
    ctl->setNumXScales(3);
    ASSERT_EQ(s.NumXScales, 3);
    ctl->XGrid(2)->setLineOption(loNone); // grids are custom (black) by default
    ctl->XGrid(3)->setLineOption(loCustom);
    ctl->XGrid(3)->setLineColor(kGreen);
    ctl->Refresh();
    img = s.GraphPicture[0]->image();
    EXPECT_NE(img.pixel(0, img.height() / 2 + 1), black);
    EXPECT_EQ(img.pixel(img.width() / 2 + 1, img.height() - 1), black);
}

TEST_F(Grids, LogDecadeHasItsMinorLinesUpToThePlotEdge)
{
    auto& s = st();
    auto y = ctl->YScale(1);
    y->setScaleType(stLog);
    y->setScaleMode(smManual);
    y->setMin(1);
    y->setMax(100);
    ctl->YGrid(1)->setLineOption(loCustom);
    ctl->YGrid(1)->setLineColor(kGreen);
    ctl->Refresh();
    ensureLogTicks(s.YScaleState[0], 1, 100, 3, 0, 1, s.PlotHeight[0], wholePixels(s.PlotHeight[0] / 2));
    drawGridsOnly();

    const ScaleState& sc = s.YScaleState[0];
    ASSERT_TRUE(s.YLogScale[0]);
    ASSERT_EQ(sc.Ticks.NumTicks, 3); // 1, 10, 100
    ASSERT_GT(sc.Ticks.TickSpacing, 1000);
    const double sp = sc.Ticks.TickSpacing;
    const double p0 = sc.Ticks.FirstTickPos - sc.LabelOverhang + s.PlotTop; // value 1
    const QImage img = s.GraphPicture[0]->image();
    const int x = img.width() / 2;
    const QRgb green = rgb(kGreen);
    // 90 lies close to the top edge, within the overhang of the scale's labels.
    for (double v : {2.0, 3.0, 5.0, 9.0, 20.0, 50.0, 90.0}) {
        const double pos = p0 - sp * std::log10(v);
        EXPECT_TRUE(nearRow(img, x, px(pos), green)) << v;
    }
    // No line between two minor positions.
    EXPECT_NE(img.pixel(x, px(p0 - sp * std::log10(1.5))), green);
    EXPECT_NE(img.pixel(x, px(p0 - sp * std::log10(15.0))), green);
}

TEST_F(Grids, NoGridLineOutsideThePlotBox)
{
    auto& s = st();
    s.Plot->Border()->setLineOption(loCustom);
    s.Plot->Border()->setLineWidth(woFivePoint);
    // Ranges just above 2 put the decade's first minor line (at 2) a few pixels
    // before the plot's edge.
    for (auto scale : {ctl->XScale(1), ctl->YScale(1)}) {
        scale->setScaleType(stLog);
        scale->setScaleMode(smManual);
        scale->setMin(2.05);
        scale->setMax(500);
    }
    for (auto grid : {ctl->XGrid(1), ctl->YGrid(1)}) {
        grid->setLineOption(loCustom);
        grid->setLineColor(kGreen);
    }
    ctl->Refresh();
    ASSERT_EQ(s.PlotLeft, 75);
    const double decades = std::log10(500 / 2.05), below = std::log10(10 / 2.05);
    const double spX = s.PlotWidth / decades, spY = s.PlotHeight[0] / decades;
    ensureLogTicks(s.XScaleState[0], 2.05, 500, 2, 1, 10, spX * below, spX);
    ensureLogTicks(s.YScaleState[0], 2.05, 500, 2, 1, 10, s.PlotHeight[0] - spY * below, spY);
    drawGridsOnly();
    const QImage img = s.GraphPicture[0]->image();
    const int left = px(s.PlotLeft), top = px(s.PlotTop);
    const int right = px(s.PlotLeft + s.PlotWidth), bottom = px(s.PlotTop + s.PlotHeight[0]);
    const QRgb green = rgb(kGreen);
    int inside = 0, outside = 0;
    for (int yy = 0; yy < img.height(); ++yy)
        for (int xx = 0; xx < img.width(); ++xx)
            if (img.pixel(xx, yy) == green)
                ++(xx >= left && xx <= right && yy >= top && yy <= bottom ? inside : outside);
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
}

TEST_F(Grids, LogMajorLinesFillATallerLowerStack)
{
    auto& s = st();
    ctl->resize(600, 500);
    ctl->setNumProfiles(2);
    ctl->setNumYScales(2);
    s.YStacking = true;
    s.NumYStacks = 2;
    for (int i = 0; i < 2; ++i) {
        YStackClass::Internal::Class_SetNumYScalesUB(*s.YStack[std::size_t(i)], 10);
        s.YStack[std::size_t(i)]->setNumYScales(1);
        YStackClass::Internal::Class_SetHeightPercentage(*s.YStack[std::size_t(i)], i == 0 ? 25 : 75);
    }
    s.YAxis[1].Scale->setVisible(true);
    auto y = ctl->YScale(2);
    y->setScaleType(stLog);
    y->setScaleMode(smManual);
    y->setMin(1);
    y->setMax(1000);
    ctl->YGrid(2)->setLineOption(loCustom);
    ctl->YGrid(2)->setLineColor(kGreen);
    ctl->Refresh();
    ASSERT_EQ(s.StackOfYScale[1], 1);
    ASSERT_GT(s.PlotHeight[1], 2 * s.PlotHeight[0]);
    ensureLogTicks(s.YScaleState[1], 1, 1000, 4, 0, 1, s.PlotHeight[1], wholePixels(s.PlotHeight[1] / 3));
    drawGridsOnly();

    const QRgb green = rgb(kGreen);
    const QImage lower = s.GraphPicture[1]->image();
    const auto ys = majorPositions(s.YScaleState[1], s.PlotTop, -1);
    int below = 0;
    for (double pos : ys) {
        if (pos <= s.PlotHeight[0] || px(pos) >= lower.height() - 2)
            continue;
        ++below;
        EXPECT_TRUE(nearRow(lower, lower.width() / 2, px(pos), green)) << pos;
    }
    EXPECT_GE(below, 1);
    // The first stack's picture gets none of that grid.
    const QImage upper = s.GraphPicture[0]->image();
    for (int yy = 0; yy < upper.height(); ++yy)
        ASSERT_NE(upper.pixel(upper.width() / 2, yy), green) << yy;
}

} // namespace
