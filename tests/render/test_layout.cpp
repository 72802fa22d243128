// Layout geometry at 15 twips per pixel (layout margin 45, Y-scale gap 90). Text
// widths and heights come from the fonts on this machine: expectations that depend
// on text are derived from measurements made here, never hard-coded.

#include "RenderFixture.h"

#include "state/YStackClassInternal.h"
#include "platform/Convert.h"
#include "platform/ScrollBar.h"
#include "platform/Toolbar.h"
#include "platform/draw/Label.h"
#include "platform/draw/PictureBox.h"
#include "render/Layout.h"
#include "render/RenderDriver.h"
#include "render/WidgetTwips.h"

#include <QTableView>

using namespace Orvane4_4;
using rendertest::RenderTest;

namespace {

class Layout : public RenderTest {
protected:
    void stacks(std::initializer_list<float> percentages)
    {
        auto& s = st();
        s.YStacking = true;
        s.NumYStacks = short(percentages.size());
        int i = 0;
        for (float pct : percentages) {
            s.StackVisible[std::size_t(i)] = true;
            YStackClass::Internal::Class_SetHeightPercentage(*s.YStack[std::size_t(i)], pct);
            ++i;
        }
        s.FirstVisibleStack = 0;
        s.LastVisibleStack = short(i - 1);
    }
    // A pass with the bands of the worked example: 300 above and 600 below the plots.
    LayoutPass bands(double chartHeight)
    {
        st().ChartScaleHeight = chartHeight;
        LayoutPass w;
        w.AboveHeight = 300;
        w.BelowHeight = 600;
        return w;
    }
    short measuredWidth(platform::Label& label, const QString& text)
    {
        label.setCaption(text);
        return platform::CInt16(label.Width());
    }
};

} // namespace

TEST_F(Layout, MetricsAtFifteenTwipsPerPixel)
{
    EXPECT_EQ(LayoutGap, 45);
    EXPECT_EQ(st().YScaleGap, 90);
    EXPECT_EQ(st().YStackGap, 90);
}

TEST_F(Layout, UnstackedPlotTakesTheHeightLeftInWholePixels)
{
    struct Case {
        double chartHeight, height, top;
    } cases[] = {
        {4000, 2970, 390}, // A = 2965, 197.67 pixels rounded to 198
        {100, 15, 390},    // bands taller than the control: one pixel is left
    };
    for (const auto& c : cases) {
        LayoutPass w = bands(c.chartHeight);
        layout::PictureHeights(st(), w);
        EXPECT_EQ(st().GraphPicture[0]->Height(), c.height) << c.chartHeight;
        EXPECT_EQ(st().GraphPicture[0]->Top(), c.top) << c.chartHeight;
    }
}

TEST_F(Layout, StackHeightsShareTheHeightByPercentage)
{
    struct Case {
        std::initializer_list<float> pct;
        std::vector<double> heights;
    } cases[] = {
        {{60, 60}, {1785, 1185}}, // the second is cut to the 40 % left
        {{50}, {1485}},           // 98.83 pixels rounded to 99
        {{100, 30}, {2970, 0}},   // after 100 %: 1 twip, less than a pixel
    };
    for (const auto& c : cases) {
        stacks(c.pct);
        LayoutPass w = bands(4000);
        layout::PictureHeights(st(), w);
        for (std::size_t i = 0; i < c.heights.size(); ++i)
            EXPECT_EQ(st().GraphPicture[i]->Height(), c.heights[i]) << "stack " << i;
        EXPECT_EQ(st().GraphPicture[0]->Top(), 390);
    }
    // A later stack starts one stack gap below the bottom of the one before.
    stacks({60, 60});
    LayoutPass w = bands(4000);
    layout::PictureHeights(st(), w);
    EXPECT_EQ(st().GraphPicture[1]->Top(), 390 + 1785 + 90);
}

TEST_F(Layout, PlotWidthLeftEdgeAndLegendPlace)
{
    auto& s = st();
    // The pass computes exact twips; the widgets then hold the nearest whole pixel.
    auto pixel = [](double twips) { return platform::CInt32(twips / 15) * 15.0; };
    struct Case {
        double chartWidth;
        short border;
        double left, width, plotWidth, plotLeft, legendLeft;
    } cases[] = {
        {9000, 0, 1765, 5010, 5010, 0, 6865},
        {9000, 15, 1765, 5010, 4980, 15, 6865},
        {1000, 0, 1765, 15, 15, 0, 1870}, // narrower than its margins: one pixel of plot
    };
    for (const auto& c : cases) {
        s.ChartScaleWidth = c.chartWidth;
        s.PlotBorderWidth = c.border;
        LayoutPass w;
        w.YScalesWidth = 1690;
        w.LegendBlockWidth = 2045; // a 2000-wide legend grid and one margin
        layout::PlotWidthAndGeometry(s, w);
        layout::PositionScrollbars(s, w);
        layout::PositionLegend(s, w);
        const auto& p = *s.GraphPicture[0];
        EXPECT_EQ(w.PlotPictureLeft, c.left) << c.chartWidth;
        EXPECT_EQ(w.PlotPictureWidth, c.width) << c.chartWidth;
        EXPECT_EQ(w.LegendLeft, c.legendLeft) << c.chartWidth;
        EXPECT_EQ(p.Left(), pixel(c.left)) << c.chartWidth;
        EXPECT_EQ(p.Width(), c.width) << c.chartWidth;
        EXPECT_EQ(s.PlotWidth, c.plotWidth) << c.chartWidth;
        EXPECT_EQ(s.PlotLeft, c.plotLeft) << c.chartWidth;
        EXPECT_EQ(twips::left(*s.LegendGrid), pixel(c.legendLeft)) << c.chartWidth;
        EXPECT_EQ(twips::left(*s.VScroll1[0]), pixel(c.left + c.width)) << c.chartWidth;
        // The stack's published geometry is the plot picture's.
        EXPECT_EQ(s.YStack[0]->Left(), float(p.Left()));
        EXPECT_EQ(s.YStack[0]->Width(), float(c.width));
    }
}

TEST_F(Layout, YScaleColumnsUnstacked)
{
    // Widths in whole pixels, as the scale pictures and captions really have them; the
    // captions' as their texts measured them (CaptionSizes).
    auto& s = st();
    s.NumYScales = 2;
    s.YAxis[1].Scale->setVisible(true);
    s.picYScale[0]->setWidth(600);
    s.picYScale[1]->setWidth(705);
    LayoutPass w;
    w.CaptionWidth[0] = 900;
    w.CaptionWidth[1] = 495;
    layout::YScaleColumns(s, w);
    EXPECT_EQ(s.picYScale[1]->Left(), 45); // the last scale stands furthest left
    EXPECT_EQ(s.picYLabel[1]->Left(), 45);
    EXPECT_EQ(s.picYLabel[1]->Width(), 705); // the caption spans the column
    EXPECT_EQ(s.picYLabel[0]->Left(), 840);
    EXPECT_EQ(s.picYLabel[0]->Width(), 900);
    EXPECT_EQ(s.picYScale[0]->Left(), 1140); // pushed right under its wider caption
    EXPECT_EQ(w.YScalesWidth, 705 + 900 + 90);

    // No visible Y scale: the block is as wide as the X labels reach left.
    s.YAxis[0].Scale->setVisible(false);
    s.YAxis[1].Scale->setVisible(false);
    s.XScaleState[0].LabelOverhang = 150;
    LayoutPass none;
    layout::YScaleColumns(s, none);
    EXPECT_EQ(none.YScalesWidth, 150);
}

TEST_F(Layout, YScaleColumnsOfStacksEndAtTheSameX)
{
    auto& s = st();
    stacks({50, 50});
    s.NumYScales = 2;
    s.YAxis[1].Scale->setVisible(true);
    for (int i = 0; i < 2; ++i) {
        YStackClass::Internal::Class_SetNumYScalesUB(*s.YStack[std::size_t(i)], 10);
        s.YStack[std::size_t(i)]->setNumYScales(1);
        s.FirstYScaleOfStack[std::size_t(i)] = short(i);
        s.StackOfYScale[std::size_t(i)] = short(i);
    }
    s.picYScale[0]->setWidth(1005);
    s.picYLabel[0]->setWidth(0);
    s.picYScale[1]->setWidth(1605);
    s.picYLabel[1]->setWidth(0);
    LayoutPass w;
    layout::YScaleColumns(s, w);
    EXPECT_EQ(w.YScalesWidth, 1605);
    EXPECT_EQ(s.picYScale[0]->Left(), 45 + 600);
    EXPECT_EQ(s.picYLabel[0]->Left(), 45 + 600);
    EXPECT_EQ(s.picYScale[1]->Left(), 45);
}

TEST_F(Layout, LegendColumnsWithAndWithoutTheCrosshairColumn)
{
    auto& s = st();
    s.Legend->setVisible(true);
    s.Legend->setYScaleVisible(false);
    const short L = measuredWidth(*s.LegendLabel, s.Profile[0]->Label() + QStringLiteral("   "));
    ASSERT_GT(L, 0);
    struct Case {
        bool crosshairs;
        double column3, gridWidth;
    } cases[] = {{false, 15, L + 810.0}, {true, 900, L + 1695.0}};
    for (const auto& c : cases) {
        s.CrosshairsMode = c.crosshairs;
        s.CrossHairs->setYCoordInLegend(true);
        LayoutPass w;
        layout::LegendWidth(s, w);
        const QTableView& g = *s.LegendGrid;
        const double cols[5] = {15, 150.0 + L, 405, c.column3, 225};
        // The margin gives way to the grid's frame, so the columns fit its inside.
        const int frame = g.width() - g.contentsRect().width();
        for (int col = 0; col < 5; ++col) {
            EXPECT_EQ(s.LegendColumnWidths[std::size_t(col)] * 15, cols[col]) << "column " << col << " crosshairs " << c.crosshairs;
            EXPECT_EQ((g.columnWidth(col) + (col == 4 ? frame : 0)) * 15, cols[col]) << "column " << col << " crosshairs " << c.crosshairs;
        }
        EXPECT_EQ(twips::width(g), c.gridWidth);
        EXPECT_EQ(w.LegendBlockWidth, c.gridWidth + 45);
        EXPECT_EQ(w.RightAllowance, 0);
        EXPECT_EQ(w.LongestLegendLabel, L);
    }
    // A hidden legend measures nothing and leaves room for the X labels instead.
    s.Legend->setVisible(false);
    s.MaxXLabelOverhang = 120;
    LayoutPass w;
    layout::LegendWidth(s, w);
    EXPECT_EQ(w.LegendBlockWidth, 0);
    EXPECT_EQ(w.RightAllowance, 120);
}

TEST_F(Layout, YTickLabelOverhangIsHalfALineInWholePixels)
{
    auto& s = st();
    s.NumYScales = 2;
    s.YAxis[1].Scale->setVisible(false);
    s.YAxis[1].Scale->TicksFont()->setSize(24);
    // Expected: half the measured "A" line of the largest tick font, rounded, then
    // rounded to whole pixels.
    platform::Label probe;
    platform::FontSpec big;
    big.name = s.YAxis[1].Scale->TicksFont()->Name();
    big.size = 24;
    probe.setAutoSize(true);
    probe.setFontSpec(big);
    probe.setCaption(QStringLiteral("A"));
    const short half = platform::CInt16(probe.Height() / 2);
    const short expected = platform::CInt16(15.0 * platform::CInt32(half / 15.0));

    LoadYScaleInfo(s);
    EXPECT_EQ(s.YScaleState[0].LabelOverhang, expected); // a hidden scale still counts
    EXPECT_EQ(s.YScaleState[1].LabelOverhang, expected);
    EXPECT_FALSE(s.YScaleState[2].Visible);

    // With stacking, the scales of a hidden stack get none.
    stacks({50, 50});
    s.YStack[1]->setVisible(false);
    s.StackOfYScale = {0, 1};
    LoadYScaleInfo(s);
    EXPECT_GT(s.YScaleState[0].LabelOverhang, 0);
    EXPECT_EQ(s.YScaleState[1].LabelOverhang, 0);
}

TEST_F(Layout, DateTimeScaleIsNeverLogarithmic)
{
    auto& s = st();
    s.XAxis[0].Scale->setFormatStyle(fsDateTime);
    s.XAxis[0].Scale->setScaleType(stLog);
    s.YAxis[0].Scale->setScaleType(stLog);
    LoadXScaleInfo(s);
    LoadYScaleInfo(s);
    EXPECT_FALSE(s.XLogScale[0]);
    EXPECT_FALSE(s.XScaleState[0].LogScale);
    EXPECT_TRUE(s.XScaleState[0].DateTimeScale);
    EXPECT_TRUE(s.YLogScale[0]);
}

TEST_F(Layout, SixteenBitOverflowIsReportedAndSkipped)
{
    auto& s = st();
    s.NumXScales = 2;
    s.XScaleGap = 20000; // two gaps pass 32767
    LayoutPass w;
    layout::ControlsAboveGraph(s, w);
    EXPECT_EQ(w.BelowHeight, 0); // the failed sum is not assigned
    ASSERT_EQ(boxes.calls().size(), 1);
    EXPECT_TRUE(boxes.texts().first().contains(QStringLiteral("Overflow"))) << boxes.texts().first().toStdString();
    // Later failures of the same pass are logged without another box.
    layout::ControlsAboveGraph(s, w);
    EXPECT_EQ(boxes.calls().size(), 1);
}

TEST_F(Layout, StackScaleCountsPastTenAreReportedAndTheRestIsLaidOut)
{
    auto& s = st();
    s.YStacking = true;
    s.NumYStacks = 2;
    for (int i = 0; i < 2; ++i) {
        YStackClass::Internal::Class_SetNumYScalesUB(*s.YStack[std::size_t(i)], 10);
        s.YStack[std::size_t(i)]->setNumYScales(8);
    }
    ctl->resize(600, 400);
    PosSizeControls(s);
    EXPECT_EQ(boxes.calls().size(), 1);
    EXPECT_EQ(s.StackOfYScale[9], 1);
    EXPECT_GT(s.PlotWidth, 0);
    EXPECT_GT(s.GraphPicture[0]->Height(), 0);
}

TEST_F(Layout, PublishedGeometryOfStackAndToolbar)
{
    auto& s = st();
    ctl->resize(600, 400);
    PosSizeControls(s);
    const auto& p = *s.GraphPicture[0];
    const auto& stack = *s.YStack[0];
    EXPECT_EQ(stack.Left(), float(p.Left()));
    EXPECT_EQ(stack.Top(), float(p.Top()));
    EXPECT_EQ(stack.Width(), float(p.Width()));
    EXPECT_EQ(stack.Height(), float(p.Height()));
    for (int i = 1; i < 10; ++i)
        EXPECT_EQ(s.YStack[std::size_t(i)]->Width(), 0.0f);

    auto tb = ctl->Toolbar();
    const double tbHeight = twips::height(*s.PicToolbar);
    EXPECT_EQ(tb->Left(), float(p.Left()));
    EXPECT_EQ(tb->Top(), float(p.Top() - 45 - tbHeight));
    EXPECT_EQ(tb->Height(), float(tbHeight));
    // The plot fills the control's height less the bands, in whole pixels.
    EXPECT_EQ(s.ChartScaleHeight, 6000);
    EXPECT_EQ(s.PlotHeight[0], p.Height() - 2.0 * s.PlotBorderWidth);
    EXPECT_LE(p.Top() + p.Height(), 6000);

    // Hidden, the toolbar still reports where it was.
    s.m_Toolbar->setVisible(false);
    PosSizeControls(s);
    EXPECT_TRUE(s.PicToolbar->isHidden());
    EXPECT_EQ(tb->Height(), float(tbHeight));
}

TEST_F(Layout, CrosshairColumnNarrowsThePlotAndWidensItBack)
{
    auto& s = st();
    ctl->resize(600, 400);
    s.Legend->setVisible(true);
    PosSizeControls(s);
    GenerateChart(s);
    const double plotWidth = s.GraphPicture[0]->Width();
    const double gridLeft = twips::left(*s.LegendGrid);
    const double gridWidth = twips::width(*s.LegendGrid);

    RedrawGridsNPlot(s, RedrawReason::CrossHairsSelect);
    EXPECT_EQ(s.GraphPicture[0]->Width(), plotWidth - 885);
    EXPECT_EQ(s.PlotWidth, plotWidth - 885 - 2.0 * s.PlotBorderWidth);
    EXPECT_EQ(s.YStack[0]->Width(), float(plotWidth - 885));
    EXPECT_EQ(twips::left(*s.LegendGrid), gridLeft - 885);
    EXPECT_EQ(twips::width(*s.LegendGrid), gridWidth + 885);
    EXPECT_EQ(s.LegendGrid->columnWidth(3) * 15, 900);
    EXPECT_EQ(twips::left(*s.VScroll1[0]), s.GraphPicture[0]->Left() + plotWidth - 885);

    RedrawGridsNPlot(s, RedrawReason::CrossHairsUnSelect);
    EXPECT_EQ(s.GraphPicture[0]->Width(), plotWidth);
    EXPECT_EQ(twips::left(*s.LegendGrid), gridLeft);
    EXPECT_EQ(twips::width(*s.LegendGrid), gridWidth);
    EXPECT_EQ(s.LegendGrid->columnWidth(3) * 15, 15);

    // Other reasons change no width.
    for (RedrawReason reason : {RedrawReason::VerticalScroll, RedrawReason::HorizontalScroll, RedrawReason::Pan}) {
        RedrawGridsNPlot(s, reason);
        EXPECT_EQ(s.GraphPicture[0]->Width(), plotWidth) << int(reason);
    }
}
