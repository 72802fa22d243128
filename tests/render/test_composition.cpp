// The plot border, the copy of the plot to the visible picture, the crosshairs put
// back after a redraw, and a whole default chart rendered offscreen.

#include "RenderFixture.h"

#include "state/YStackClassInternal.h"
#include "platform/Color.h"
#include "platform/draw/PictureBox.h"
#include "render/Layout.h"
#include "render/PlotComposition.h"
#include "render/RenderDriver.h"

#include <QImage>

using namespace Orvane4_4;
using rendertest::RenderTest;

namespace {
class Composition : public RenderTest {
protected:
    QRgb rgb(int color) { return platform::toQColor(color).rgb(); }
};
} // namespace

TEST_F(Composition, DefaultChartRendersOffscreen)
{
    auto& s = st();
    ctl->resize(600, 400);
    // Without grid lines the plot shows only its border around its back colour.
    ctl->XGrid(1)->setLineOption(loNone);
    ctl->YGrid(1)->setLineOption(loNone);
    ctl->Refresh();
    const platform::PictureBox& g = *s.GraphPicture[0];
    const platform::PictureBox& v = *s.GraphPictureVisible;
    EXPECT_EQ(v.Left(), g.Left());
    EXPECT_EQ(v.Top(), g.Top());
    EXPECT_EQ(v.Width(), g.Width());
    EXPECT_EQ(v.Height(), g.Height());
    ASSERT_EQ(s.PlotBorderWidth, 15); // the default border: one pixel

    const QImage img = v.screenImage();
    ASSERT_GE(img.width(), 100);
    ASSERT_GE(img.height(), 100);
    const int midY = img.height() / 2, midX = img.width() / 2;
    const QRgb border = rgb(s.Plot->Border()->LineColor());
    EXPECT_EQ(img.pixel(0, midY), border);
    EXPECT_EQ(img.pixel(midX, 0), border);
    EXPECT_EQ(img.pixel(img.width() - 1, midY), border);
    EXPECT_EQ(img.pixel(midX, img.height() - 1), border);
    EXPECT_EQ(img.pixel(midX, midY), rgb(s.Plot->BackColor()));
    EXPECT_EQ(img.pixel(1, midY), rgb(s.Plot->BackColor()));

    // The control's own surface shows its back colour around the children.
    ctl->show();
    const QImage whole = ctl->grab().toImage();
    EXPECT_EQ(whole.pixel(whole.width() - 2, whole.height() - 2), rgb(s.BackColor));
}

TEST_F(Composition, ThickerBorderIsDrawnInsideThePicture)
{
    auto& s = st();
    ctl->resize(600, 400);
    s.Plot->Border()->setLineOption(loCustom);
    s.Plot->Border()->setLineWidth(woThreePoint);
    s.Plot->Border()->setLineColor(0x0000FF);
    ctl->Refresh();
    ASSERT_EQ(s.PlotBorderWidth, 45);
    const QImage img = s.GraphPicture[0]->image();
    const int midY = img.height() / 2;
    const QRgb border = rgb(0x0000FF);
    // A 3-pixel pen centred 2 pixels in (30 twips): pixels 1 to 3.
    for (int x = 1; x <= 3; ++x)
        EXPECT_EQ(img.pixel(x, midY), border) << x;
    EXPECT_EQ(img.pixel(5, midY), rgb(s.Plot->BackColor()));
    EXPECT_EQ(s.PlotWidth, s.GraphPicture[0]->Width() - 90);
}

TEST_F(Composition, CrosshairsFollowTheirDataPointAlsoAtZero)
{
    auto& s = st();
    ctl->resize(600, 400);
    ctl->Refresh();
    struct Case {
        const char* what;
        bool log;
        double min, max, dataX; // dataX: log10 of the value on a log scale
        double fraction;        // expected place along the plot
    } cases[] = {
        {"linear, at 0", false, 0, 10, 0, 0},
        {"linear, at 2.5", false, 0, 10, 2.5, 0.25},
        {"log, at 1", true, 1, 100, 0, 0},
        {"log, at 10", true, 1, 100, 1, 0.5},
    };
    for (const auto& c : cases) {
        s.CrosshairsMode = true;
        s.CrosshairsDataKnown = true;
        s.CrosshairsX = -999;
        s.XLogScale[0] = c.log;
        s.XScaleState[0].Ticks.Min = c.min;
        s.XScaleState[0].Ticks.Max = c.max;
        s.CrosshairsDataX = c.dataX;
        DisplayGraph(s);
        EXPECT_DOUBLE_EQ(s.CrosshairsX, s.PlotLeft + c.fraction * s.PlotWidth) << c.what;
    }
    // With no crosshair data yet nothing is moved.
    s.CrosshairsDataKnown = false;
    s.CrosshairsX = -999;
    DisplayGraph(s);
    EXPECT_EQ(s.CrosshairsX, -999);
}

TEST_F(Composition, HorizontalCrosshairUsesItsOwnStack)
{
    auto& s = st();
    ctl->resize(600, 500);
    ctl->setNumYScales(2);
    s.NumYScales = 2; // whether or not the count setter is in place yet
    s.YStacking = true;
    s.NumYStacks = 2;
    for (int i = 0; i < 2; ++i) {
        YStackClass::Internal::Class_SetNumYScalesUB(*s.YStack[std::size_t(i)], 10);
        s.YStack[std::size_t(i)]->setNumYScales(1);
        YStackClass::Internal::Class_SetHeightPercentage(*s.YStack[std::size_t(i)], i == 0 ? 70 : 30);
    }
    s.YAxis[1].Scale->setVisible(true);
    PosSizeControls(s);
    ASSERT_NE(s.PlotHeight[0], s.PlotHeight[1]);
    ASSERT_EQ(s.FirstYScaleOfStack[1], 1);

    s.CrosshairsMode = true;
    s.CrosshairsDataKnown = true;
    s.CrosshairsStack = 1;
    s.YScaleState[0].Ticks.Min = 0;
    s.YScaleState[0].Ticks.Max = 1;
    s.YScaleState[1].Ticks.Min = 0;
    s.YScaleState[1].Ticks.Max = 100;
    s.CrosshairsStackDataY = 25;
    s.CrosshairsDataY = 0.9; // Y scale 1's value, which belongs to stack 0
    DisplayGraph(s);
    EXPECT_DOUBLE_EQ(s.CrosshairsY, s.PlotTop + 0.75 * s.PlotHeight[1]);
    EXPECT_EQ(s.CrosshairsStack, 1);
}

TEST_F(Composition, StackedPlotsAreCopiedWithTheGapBetweenThem)
{
    auto& s = st();
    ctl->resize(600, 500);
    s.NumYScales = 3;
    s.YStacking = true;
    s.NumYStacks = 3;
    for (int i = 0; i < 3; ++i) {
        YStackClass::Internal::Class_SetNumYScalesUB(*s.YStack[std::size_t(i)], 10);
        s.YStack[std::size_t(i)]->setNumYScales(1);
        YStackClass::Internal::Class_SetHeightPercentage(*s.YStack[std::size_t(i)], 40);
    }
    s.YStack[1]->setVisible(false);
    PosSizeControls(s);
    GenerateChart(s);
    const auto& g0 = *s.GraphPicture[0];
    const auto& g2 = *s.GraphPicture[2];
    const auto& v = *s.GraphPictureVisible;
    EXPECT_EQ(v.Top(), g0.Top());
    EXPECT_EQ(v.Top() + v.Height(), g2.Top() + g2.Height());
    // The hidden stack publishes no geometry.
    EXPECT_EQ(s.YStack[1]->Height(), 0.0f);
    const QImage img = v.screenImage();
    const int gapRow = int((g0.Top() + g0.Height() - v.Top()) / 15) + 2;
    ASSERT_LT(gapRow, int((g2.Top() - v.Top()) / 15));
    EXPECT_EQ(img.pixel(img.width() / 2, gapRow), rgb(s.BackColor));
    const int plotRow = int((g2.Top() - v.Top()) / 15) + 10;
    EXPECT_EQ(img.pixel(img.width() / 2, plotRow), rgb(s.Plot->BackColor()));
}
