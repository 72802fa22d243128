// The chart as one picture: its size and background, which parts are copied into
// it, the crosshairs drawn into it and taken out of the plot again, and a second
// capture replacing the first.
#include "CaptureFixture.h"
#include "support/ParamName.h"

#include "platform/ScrollBar.h"
#include "platform/Toolbar.h"
#include "platform/draw/PictureBox.h"

#include <QEvent>
#include <QSet>
#include <QTableView>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace capture_test {
namespace {
using testsupport::PrintTo;

// Records the widgets that paint themselves while it watches (a control that is
// never shown paints only when a capture renders it).
class PaintSpy : public QObject {
public:
    explicit PaintSpy(const std::vector<QWidget*>& widgets)
    {
        for (QWidget* w : widgets)
            w->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            painted.insert(watched);
            // The policy is read at the moment of painting, because a capture may change it just
            // for the copy and put it back before it returns. The cast is null for widgets other
            // than a table.
            if (auto* grid = qobject_cast<QTableView*>(watched))
                legendPolicyWhilePainted = grid->verticalScrollBarPolicy();
        }
        // False passes the event on, so watching does not stop the widget from painting.
        return false;
    }
    QSet<QObject*> painted;
    Qt::ScrollBarPolicy legendPolicyWhilePainted = Qt::ScrollBarAsNeeded;
};

// The table of cases is built before a control exists, so a case holds functions: `setup` changes
// the control, then `part` looks the widget up in that control's state.
struct PartCase {
    const char* name;
    std::function<void(Orvane4Ctl&)> setup;
    std::function<QWidget*(ChartState&)> part;
    bool copied;
};

class CapturedParts : public CaptureTest, public ::testing::WithParamInterface<PartCase> {};

TEST_P(CapturedParts, FollowTheSettingsAndModes)
{
    GetParam().setup(*ctl);
    ctl->Refresh();
    QWidget* part = GetParam().part(s());
    // Installed after the Refresh and the look-up, so that what it records comes from the capture.
    PaintSpy spy({part});
    ctl->Image();
    EXPECT_EQ(spy.painted.contains(part), GetParam().copied);
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxText();
}

// Narrows X to 20..60 of the samples' 0..199 and leaves Y at the sine's whole -1..1, so that the
// horizontal bar is the one with something to scroll.
void zoomX(Orvane4Ctl& c)
{
    c.SetZoom(true);
    c.SetZoomWindow(20, 60, 1, -1, 1, 1);
}
// The other way round: X keeps its full 0..199 and Y is halved to -0.5..0.5.
void zoomY(Orvane4Ctl& c)
{
    c.SetZoom(true);
    c.SetZoomWindow(0, 199, 1, -0.5, 0.5, 1);
}
// Turns the mode on with the coordinates off, so a readout missing from the picture is due to the
// setting and not to the mode.
void crosshairsWithoutCoords(Orvane4Ctl& c)
{
    c.CrossHairs()->setCoordsVisible(false);
    c.SetCrosshairs(true);
    c.SetCrosshairsPosition(50, 0.2, 1, 1);
}
QWidget* title(ChartState& s)
{
    return s.TitleLabel;
}
QWidget* caption(ChartState& s)
{
    return s.picYLabel[0];
}
QWidget* hbar(ChartState& s)
{
    return s.HScroll1;
}
QWidget* vbar(ChartState& s)
{
    return s.VScroll1[0];
}
QWidget* yReadout(ChartState& s)
{
    return s.YCoordsPB;
}
QWidget* xReadout(ChartState& s)
{
    return s.XCoordPB[0];
}

INSTANTIATE_TEST_SUITE_P(
    CaptureTest, CapturedParts,
    ::testing::Values(
        PartCase{"EmptyTitle", [](Orvane4Ctl& c) { c.setTitle(QString()); }, title, false},
        PartCase{"Title", [](Orvane4Ctl& c) { c.setTitle(QStringLiteral("Pressure")); }, title, true},
        PartCase{"CaptionOfVisibleScale", [](Orvane4Ctl& c) { c.YScale(1)->setLabel(QStringLiteral("Volts")); }, caption,
                 true},
        PartCase{"EmptyCaption", [](Orvane4Ctl& c) { c.YScale(1)->setLabel(QString()); }, caption, false},
        PartCase{"CaptionOfHiddenScale",
                 [](Orvane4Ctl& c) {
                     // The caption has text, so its absence is put down to the hidden scale and
                     // not to an empty label.
                     c.YScale(1)->setLabel(QStringLiteral("Volts"));
                     c.YScale(1)->setVisible(false);
                 },
                 caption, false},
        PartCase{"HorizontalBarZoomedInX", zoomX, hbar, true},
        PartCase{"HorizontalBarNotZoomed", [](Orvane4Ctl&) {}, hbar, false},
        PartCase{"HorizontalBarDisabled",
                 [](Orvane4Ctl& c) {
                     c.Scrollbars()->setHorizontalVisible(false);
                     zoomX(c);
                 },
                 hbar, false},
        PartCase{"VerticalBarZoomedInY", zoomY, vbar, true},
        PartCase{"VerticalBarNotZoomed", [](Orvane4Ctl&) {}, vbar, false},
        PartCase{"VerticalBarDisabled",
                 [](Orvane4Ctl& c) {
                     c.Scrollbars()->setVerticalVisible(false);
                     zoomY(c);
                 },
                 vbar, false},
        PartCase{"YReadoutOutsideCrosshairMode", [](Orvane4Ctl&) {}, yReadout, false},
        PartCase{"XReadoutOutsideCrosshairMode", [](Orvane4Ctl&) {}, xReadout, false},
        PartCase{"YReadoutInCrosshairModeWithoutCoords", crosshairsWithoutCoords, yReadout, false},
        PartCase{"XReadoutInCrosshairModeWithoutCoords", crosshairsWithoutCoords, xReadout, false},
        PartCase{"XReadoutOfHiddenScale",
                 [](Orvane4Ctl& c) {
                     crosshairsWithoutCoords(c);
                     c.XScale(1)->setVisible(false);
                 },
                 xReadout, false}),
    testsupport::ParamName());

TEST_F(CaptureTest, IsTheControlsInnerSizeOverItsBackColour)
{
    ctl->resize(333, 211);
    // Control colours keep red in the low byte and blue in the high one, the reverse of QRgb:
    // 0x3060C0 is red 0xC0, green 0x60, blue 0x30.
    ctl->setBackColor(0x3060C0);
    ctl->Refresh();
    const QImage image = ctl->Image();
    ASSERT_EQ(image.size(), QSize(333, 211));
    // The control's own corner is covered by no part.
    EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, qRgb(0xC0, 0x60, 0x30) & 0xFFFFFF);
    // Where parts lie, the picture shows what the control shows.
    EXPECT_EQ(differing(image, ctl->grab().toImage()), 0);
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxText();
}

// The toolbar on the chart's colour: every button's picture stands out from the
// button's face, in the window and in the captured picture alike, the Pan button
// disabled before a zoom and enabled after it.
struct BarCase {
    const char* name;
    int backColor;
    friend void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }
};
class ToolbarOnTheChart : public CaptureTest, public ::testing::WithParamInterface<BarCase> {
protected:
    // The largest difference in grey between a pixel of the picture's square in the
    // button's middle and the button's face (the grey most of the button shows).
    static int pictureContrast(const QImage& bar, const QRect& button)
    {
        std::vector<int> greys;
        for (int y = button.top(); y <= button.bottom(); ++y)
            for (int x = button.left(); x <= button.right(); ++x)
                greys.push_back(qGray(bar.pixel(x, y)));
        // A partial sort is enough to put the median at the middle index. As long as more than
        // half of the button is its face, the median is the face's grey, whatever the picture's
        // pixels are.
        std::nth_element(greys.begin(), greys.begin() + greys.size() / 2, greys.end());
        const int face = greys[greys.size() / 2];
        int most = 0;
        // QRect::center rounds down, so going 7 back gives a centred 16-pixel square: a button 24
        // wide from x = 0 has its centre at 11, and the square covers 4 to 19 with 4 pixels free
        // on each side.
        const QRect picture(button.center() - QPoint(7, 7), QSize(16, 16));
        for (int y = picture.top(); y <= picture.bottom(); ++y)
            for (int x = picture.left(); x <= picture.right(); ++x)
                most = std::max(most, std::abs(qGray(bar.pixel(x, y)) - face));
        return most;
    }
};

TEST_P(ToolbarOnTheChart, EveryButtonPictureStandsOutFromItsFace)
{
    ctl->setBackColor(GetParam().backColor);
    ctl->Refresh();
    platform::Toolbar& tb = *s().PicToolbar;
    // The order matters: nothing resets the zoom, so the unzoomed pass has to come first.
    for (bool zoomed : {false, true}) {
        if (zoomed) {
            ctl->SetZoom(true);
            ctl->SetZoomWindow(50, 150, 1, -0.5, 0.5, 1);
        }
        ASSERT_EQ(tb.buttonEnabled(QStringLiteral("Pan")), zoomed);
        const QRect at = tb.geometry();
        const QImage window = ctl->grab().toImage().copy(at).convertToFormat(QImage::Format_RGB32);
        const QImage picture = ctl->Image().copy(at);
        EXPECT_EQ(differing(window, picture), 0) << "zoomed " << zoomed;
        const auto buttons = tb.findChildren<QWidget*>();
        ASSERT_EQ(buttons.size(), 7);
        // A widget's geometry is relative to its parent, so it fits the image cut to the toolbar's
        // rectangle as long as the buttons are direct children of the toolbar. Contrast is
        // measured in the window alone because the comparison above ties the picture to it.
        for (const QWidget* b : buttons)
            EXPECT_GE(pictureContrast(window, b->geometry()), 64) << b->objectName().toStdString() << " zoomed " << zoomed;
    }
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxText();
}

INSTANTIATE_TEST_SUITE_P(CaptureTest, ToolbarOnTheChart,
                         ::testing::Values(BarCase{"Black", 0x000000}, BarCase{"Navy", 0x800000}, BarCase{"White", 0xFFFFFF},
                                           BarCase{"ButtonFace", 0xF0F0F0}),
                         testsupport::ParamName());

TEST(CaptureOfAControlNeverShown, KeepsItsSize)
{
    platform::RecordingMessageSink boxes;
    Orvane4Ctl ctl;
    const QSize size = ctl.size();
    // Taken twice so that a size change left behind by the first capture would show in the second.
    EXPECT_EQ(ctl.Image().size(), size);
    EXPECT_EQ(ctl.Image().size(), size);
    EXPECT_EQ(ctl.size(), size);
    EXPECT_TRUE(boxes.calls().isEmpty());
}

TEST_F(CaptureTest, LegendIsCopiedWithoutItsScrollBar)
{
    ctl->setNumProfiles(40);
    ctl->Refresh();
    QTableView* grid = s().LegendGrid;
    ASSERT_FALSE(grid->isHidden());
    PaintSpy spy({grid});
    ctl->Image();
    // Without a paint the policy below would still be the spy's initial value, so the test stops
    // here.
    ASSERT_TRUE(spy.painted.contains(grid));
    EXPECT_EQ(spy.legendPolicyWhilePainted, Qt::ScrollBarAlwaysOff);
    EXPECT_NE(grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

class CrosshairCapture : public CaptureTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first because it creates the control. The lines are then set at X 80
        // and Y 0.3, inside the sine's 0..199 and -1..1.
        CaptureTest::SetUp();
        ctl->CrossHairs()->setColor(kCrosshair);
        ctl->SetCrosshairs(true);
        ctl->SetCrosshairsPosition(80, 0.3, 1, 1);
    }
    // Green is the middle byte in both colour orders, so it matches qRgb(0, 255, 0) without
    // swapping.
    static constexpr int kCrosshair = 0x00FF00; // green
    QRect plotRect() { return s().GraphPictureVisible->geometry(); }
};

TEST_F(CrosshairCapture, AreInThePictureOverThePlot)
{
    const QImage image = ctl->Image();
    const QRect plot = plotRect();
    // An unbroken horizontal line gives at least one green pixel per column, so half the width is
    // a loose lower bound: a plot 400 wide needs more than 200.
    EXPECT_GT(countColour(image, qRgb(0, 255, 0), plot), plot.width() / 2) << "both lines";
    // The plot itself is there too: the profile line and the plot's background.
    EXPECT_EQ(differing(image.copy(plot), s().GraphPictureVisible->screenImage()), 0);
}

TEST_F(CrosshairCapture, LeaveThePlotAsAFullRedrawLeavesIt)
{
    ctl->Image();
    // A QImage copy keeps its pixels when the plot is drawn again, so these two hold the state
    // right after the capture for comparison with the full redraw.
    const QImage layer = s().GraphPictureVisible->image();
    const QImage shown = s().GraphPictureVisible->screenImage();
    EXPECT_EQ(countColour(layer, qRgb(0, 255, 0)), 0) << "no crosshairs left in the plot's layer";
    ctl->Refresh();
    EXPECT_EQ(differing(layer, s().GraphPictureVisible->image()), 0);
    EXPECT_EQ(differing(shown, s().GraphPictureVisible->screenImage()), 0);
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxText();
}

TEST_F(CaptureTest, ASecondCaptureReplacesTheFirstEntirely)
{
    // In the control's colour order 0x0000FF is pure red and the later 0xFF0000 pure blue, so the
    // red count tells the first background from the second.
    ctl->setBackColor(0x0000FF);
    ctl->setTitle(QStringLiteral("First"));
    ctl->Refresh();
    const QImage first = ctl->Image();
    ASSERT_GT(countColour(first, qRgb(255, 0, 0)), 0);

    ctl->setBackColor(0xFF0000);
    ctl->setTitle(QString());
    // Smaller than the first capture's 480 x 320, so a picture kept at the old size would fail the
    // size check.
    ctl->resize(300, 200);
    ctl->Refresh();
    const QImage second = ctl->Image();
    EXPECT_EQ(second.size(), QSize(300, 200));
    EXPECT_EQ(countColour(second, qRgb(255, 0, 0)), 0) << "nothing of the first capture";
    EXPECT_EQ(first.size(), QSize(480, 320)) << "a picture handed out earlier keeps its pixels";
}

} // namespace
} // namespace capture_test
