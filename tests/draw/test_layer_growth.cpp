// How a surface's layer grows and shrinks: drawing beyond the edge is kept for a
// later growth of the surface within a limit, and a layer that grew for a huge moment
// follows its surface, or the whole chart's surfaces, back down.

#include "SurfaceTestSupport.h"
#include "render/RenderFixture.h"
#include "support/ScopedDeviceRatio.h"

#include "platform/draw/PictureBox.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

using namespace platform;
using namespace surface_test;

namespace test_layer_growth {

using Layers = SurfaceTest;

TEST_F(Layers, ResizeKeepsDrawingAndGrowthRevealsDrawingBeyondTheEdge)
{
    PictureBox pic;
    makePlain(pic, 40, 20);
    pic.setScaleMode(PictureBox::Pixels);
    pic.Line(5, 5, 5, 15, kRed, PictureBox::LineShape::FilledBox);
    // Drawn below and right of the current edge: kept, not shown yet.
    pic.Line(50, 30, 55, 35, kBlue, PictureBox::LineShape::FilledBox);
    EXPECT_EQ(pic.image().size(), QSize(40, 20));
    EXPECT_EQ(countOf(pic.image(), kBlue), 0);

    pic.setWidth(10 * 15.0); // shrink past the red column, then grow again
    pic.setHeight(5 * 15.0);
    pic.Move(0, 0, 80 * 15.0, 60 * 15.0);

    const QImage img = pic.image();
    ASSERT_EQ(img.size(), QSize(80, 60));
    EXPECT_EQ(boundsOf(img, kRed), QRect(5, 5, 1, 11));
    EXPECT_EQ(boundsOf(img, kBlue), QRect(50, 30, 6, 6));
    // Area never drawn reads as the back colour.
    EXPECT_TRUE(isColor(img, 79, 59, kWhite));
}

using LayerSize = SurfaceTest;

// A surface that was huge for a moment, wide and then tall, keeps no huge layer
// once it is small again.
TEST_F(LayerSize, LayerFollowsTheSurfaceBackDown)
{
    PictureBox pic;
    makePlain(pic, 640, 480);
    const auto fill = [&](int color) {
        pic.setScaleMode(PictureBox::Pixels);
        const QSize inner = pic.innerSizePx();
        pic.Line(0, 0, inner.width() - 1, inner.height() - 1, color, PictureBox::LineShape::FilledBox);
    };
    for (const QSize size : {QSize(32767, 1), QSize(1, 32767), QSize(640, 480)}) {
        pic.Move(0, 0, size.width() * 15.0, size.height() * 15.0);
        pic.Cls();
        fill(kRed);
    }
    const QSize screen = QGuiApplication::primaryScreen()->size();
    // The limit a layer may grow to by drawing beyond the edge, with the rounding of
    // a layer's size.
    const QSize limit(std::max(screen.width(), 640 + 1024) + 80, std::max(screen.height(), 480 + 1024) + 80);
    const QSize capacity = pic.layerInfo().capacity;
    EXPECT_LE(capacity.width(), limit.width());
    EXPECT_LE(capacity.height(), limit.height());
    EXPECT_EQ(countOf(pic.image(), kRed), 640 * 480);
    pic.Move(0, 0, 700 * 15.0, 500 * 15.0);
    EXPECT_EQ(countOf(pic.image(), kRed), 640 * 480) << "what lies beyond the drawing reads as back colour";
}

TEST_F(LayerSize, DrawingBeyondTheEdgeSurvivesWithinTheGrowthLimitOnly)
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const int far = std::max(screen.width(), 100 + 1024) + 200; // beyond the limit of a 100-pixel surface
    PictureBox pic;
    makePlain(pic, far + 100, 50);
    pic.setScaleMode(PictureBox::Pixels);
    pic.Line(500, 10, 504, 14, kRed, PictureBox::LineShape::FilledBox);
    pic.Line(far, 10, far + 4, 14, kBlue, PictureBox::LineShape::FilledBox);
    pic.setWidth(100 * 15.0);
    pic.setWidth((far + 100) * 15.0);
    const QImage img = pic.image();
    EXPECT_EQ(boundsOf(img, kRed), QRect(500, 10, 5, 5)) << "within the limit: kept";
    EXPECT_EQ(countOf(img, kBlue), 0) << "beyond the limit of the small surface: dropped";
}

// Text in a huge font on a small surface grows its layer by the same number of
// device pixels at every screen scale, not by more at a higher ratio: at ratio 2 a
// slack counted in logical pixels made the first drawing twice as slow as at 1.5.
TEST_F(LayerSize, GrowthBeyondTheEdgeIsTheSameInDevicePixelsAtEveryRatio)
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    for (const double ratio : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        const testsupport::ScopedDeviceRatio scaled(ratio);
        PictureBox pic;
        makePlain(pic, 100, 21);
        pic.setScaleMode(PictureBox::Pixels);
        pic.Line(0, 0, 5000, 5000, kRed, PictureBox::LineShape::FilledBox);
        const QSize device = pic.layerInfo().capacity * ratio;
        // The rounding of a layer's size (up to 80 logical pixels) aside.
        const int round = int(80 * ratio);
        EXPECT_LE(device.width(), std::max(screen.width() * ratio, 100 * ratio + 1024) + round);
        EXPECT_LE(device.height(), std::max(screen.height() * ratio, 21 * ratio + 1024) + round);
        EXPECT_GE(pic.layerInfo().capacity.width(), screen.width()) << "grown as far as the screen";
    }
}

using ChartLayers = rendertest::RenderTest;

// A chart that was huge for a moment, wide and then tall, keeps no huge picture
// layers once it is small again.
TEST_F(ChartLayers, FollowTheChartBackDownAfterAHugeMoment)
{
    st().log.m_LogFile->setEnable(false);
    st().log.m_LogFile->setDisplayErrorMsg(false);
    for (const QSize size : {QSize(640, 480), QSize(32767, 1), QSize(1, 32767), QSize(640, 480)}) {
        ctl->resize(size);
        ctl->Refresh();
    }
    const QSize screen = QGuiApplication::primaryScreen()->size();
    // The most a layer of a surface no larger than the chart may keep: the growth
    // limit, with the rounding of a layer's size.
    const QSize most(std::max(screen.width(), 640 + 1024) + 80, std::max(screen.height(), 480 + 1024) + 80);
    for (const auto* pic : ctl->findChildren<platform::PictureBox*>()) {
        const QSize capacity = pic->layerInfo().capacity;
        EXPECT_LE(capacity.width(), most.width()) << pic->objectName().toStdString();
        EXPECT_LE(capacity.height(), most.height()) << pic->objectName().toStdString();
    }
}

} // namespace test_layer_growth
