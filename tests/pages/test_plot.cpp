// The Plot page: the border states, what Apply writes with None, and the preview.

#include "PageFixture.h"
#include "pages/PlotPage.h"
#include "platform/Color.h"
#include "platform/draw/PictureBox.h"

namespace pages_test {
namespace {

// Sets up the control's plot, opens ChartPPPlot on it and then checks widgets, written values and
// preview pixels. Each test calls borderOf before it opens the page, because the page takes its
// first state from the control's plot at that time. borderOf swaps in a whole new PlotClass with a
// known background, so nothing from an earlier plot carries over. The preview is read as an image,
// by comparing single pixels.
class PlotTest : public PageTest {
protected:
    void borderOf(int option, int style, int width, int color)
    {
        auto plot = std::make_shared<PlotClass>();
        plot->setBackColor(0x00FFFF);
        plot->Border()->setLineOption(option);
        plot->Border()->setLineStyle(style);
        plot->Border()->setLineWidth(width);
        plot->Border()->setLineColor(color);
        ctl->setPlot(plot);
    }
    static platform::PictureBox& sample(QWidget& page) { return widget<platform::PictureBox>(page, "SamplePicture"); }
};

TEST_F(PlotTest, NoneDisablesTheBorderWidgetsYetApplyWritesTheirValues)
{
    borderOf(loNone, soDashDot, woThreePoint, 0x0000FF);
    auto page = open<ChartPPPlot>();
    EXPECT_TRUE(option(*page, "BorderOption0").isChecked());
    for (const char* name : {"BorderStyleImageCombo", "BorderWidthImageCombo", "BorderColorCommand", "BorderStyleLabel"})
        EXPECT_FALSE(widget<QWidget>(*page, name).isEnabled()) << name;
    // Loading the widgets and disabling some of them must not count as an edit.
    EXPECT_FALSE(page->Changed());

    // Without this swap the control would still hold the values from borderOf, and the checks
    // below would pass even if Apply wrote nothing.
    ctl->setPlot(std::make_shared<PlotClass>()); // the page writes what it shows
    page->PropertyPage_ApplyChanges();
    const auto border = ctl->Plot()->Border();
    EXPECT_EQ(border->LineOption(), loNone);
    EXPECT_EQ(border->LineStyle(), soDashDot);
    EXPECT_EQ(border->LineWidth(), woThreePoint);
    EXPECT_EQ(border->LineColor(), 0x0000FF);
    EXPECT_EQ(ctl->Plot()->BackColor(), 0x00FFFF);
}

TEST_F(PlotTest, EveryOptionClickMarksChangedAndRedrawsThePreview)
{
    borderOf(loCustom, soSolid, woOnePoint, 0);
    auto page = open<ChartPPPlot>();
    option(*page, "BorderOption0").click();
    EXPECT_TRUE(page->Changed());
    const QImage none = sample(*page).image();
    // With no border, the corner shows the same plot background as the middle.
    EXPECT_EQ(none.pixel(0, 0), none.pixel(none.width() / 2, none.height() / 2));
    EXPECT_EQ(platform::fromQColor(none.pixel(0, 0)), 0x00FFFF);
    option(*page, "BorderOption1").click();
    EXPECT_NE(sample(*page).image(), none);
}

TEST_F(PlotTest, ACustomBorderOfWidthFiveIsInsetFivePixels)
{
    borderOf(loCustom, soSolid, woFivePoint, 0x0000FF);
    auto page = open<ChartPPPlot>();
    const QImage img = sample(*page).image();
    const int midY = img.height() / 2, midX = img.width() / 2;
    // The colour at the left edge, outside the border, is the reference for the pixel checked just
    // outside the pen.
    const int face = platform::fromQColor(img.pixel(0, midY));
    EXPECT_NE(face, 0x0000FF);
    EXPECT_EQ(platform::fromQColor(img.pixel(5, midY)), 0x0000FF);         // the border line's middle
    EXPECT_EQ(platform::fromQColor(img.pixel(img.width() - 5, midY)), 0x0000FF);
    EXPECT_EQ(platform::fromQColor(img.pixel(midX, 5)), 0x0000FF);
    // A five-pixel pen centred on 5 covers pixels 3 to 7, so 2 is the nearest pixel it leaves
    // alone.
    EXPECT_EQ(platform::fromQColor(img.pixel(2, midY)), face);              // outside the pen
    EXPECT_EQ(platform::fromQColor(img.pixel(midX, midY)), 0x00FFFF);       // the plot background inside
}

} // namespace
} // namespace pages_test
