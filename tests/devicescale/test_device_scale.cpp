// The chart at device pixel ratios above 1: the surfaces draw at the screen's
// resolution, while the layout, the published coordinates, the mouse's mapping and
// the pictures saved stay those of ratio 1.

#include "interact/InteractFixture.h"
#include "platform/Screen.h"
#include "platform/draw/DeviceRatio.h"
#include "platform/draw/DeviceScale.h"
#include "support/AsUser.h"
#include "support/ParamName.h"
#include "support/ScopedDeviceRatio.h"
#include "support/Waits.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <cmath>
#include <memory>

namespace devicescale_test {
using testsupport::PrintTo;

using namespace Orvane4_4;
using interacttest::InteractTest;

using testsupport::ScopedDeviceRatio;

// 2 x 2 blocks of device pixels (one pixel of the surface at ratio 2) that hold more
// than one colour: none in a picture enlarged from ratio 1.
qint64 mixedBlocks(const QImage& image)
{
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    qint64 mixed = 0;
    for (int y = 0; y + 1 < img.height(); y += 2) {
        const auto* top = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        const auto* bottom = reinterpret_cast<const QRgb*>(img.constScanLine(y + 1));
        for (int x = 0; x + 1 < img.width(); x += 2)
            mixed += !(top[x] == top[x + 1] && top[x] == bottom[x] && top[x] == bottom[x + 1]);
    }
    return mixed;
}

// What the control lays out, publishes and saves, to compare between ratios.
struct Published {
    QStringList layout;                 // every child: name, geometry, shown or not
    std::array<double, 4> plot{};       // the plot's place in twips
    QImage picture;                     // Image()
    QByteArray bitmap, metafile;        // the saved files
};

struct Ratio {
    const char* name;
    double value;
};

class DeviceScale : public InteractTest, public ::testing::WithParamInterface<Ratio> {
protected:
    void SetUp() override
    {
        InteractTest::SetUp();
        ctl->setTitle(QStringLiteral("Device scale"));
        ctl->Legend()->setVisible(true);
        loadLine();
        ctl->Image(); // the capture's picture takes the control's size
    }

    QByteArray fileBytes(const QString& name)
    {
        QFile f(dir.filePath(name));
        QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        f.close();
        QFile::remove(dir.filePath(name));
        return bytes;
    }

    Published take(double ratio)
    {
        const ScopedDeviceRatio scoped(ratio);
        Published out;
        ctl->Refresh();
        EXPECT_EQ(plot().image().devicePixelRatio(), ratio);
        for (const QWidget* w : ctl->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            const QRect g = w->geometry();
            out.layout << QStringLiteral("%1 %2,%3 %4x%5 %6")
                              .arg(w->objectName())
                              .arg(g.x())
                              .arg(g.y())
                              .arg(g.width())
                              .arg(g.height())
                              .arg(w->isVisibleTo(ctl.get()));
        }
        out.plot = {st().PlotLeft, st().PlotTop, st().PlotWidth, st().PlotHeight[0]};
        out.picture = ctl->Image();
        ctl->SaveChartImageToBitmap(dir.filePath(QStringLiteral("chart.bmp")));
        out.bitmap = fileBytes(QStringLiteral("chart.bmp"));
        ctl->SaveChartImageToMetafile(dir.filePath(QStringLiteral("chart.emf")));
        out.metafile = fileBytes(QStringLiteral("chart.emf"));
        return out;
    }

    // The ranges a rubber band drawn with the mouse zooms in to, from the whole ranges.
    std::array<double, 4> zoomed(double ratio)
    {
        const ScopedDeviceRatio scoped(ratio);
        ctl->SetZoom(true);
        const QPoint from = at(0.25, 0.2), to = at(0.5, 0.7);
        QTest::mousePress(&plot(), Qt::LeftButton, {}, from);
        QTest::mouseMove(&plot(), (from + to) / 2);
        QTest::mouseMove(&plot(), to);
        QTest::mouseRelease(&plot(), Qt::LeftButton, {}, to);
        const std::array<double, 4> ranges{ctl->MinXValue(1), ctl->MaxXValue(1), ctl->MinYValue(1), ctl->MaxYValue(1)};
        ctl->SetZoomOutAll();
        return ranges;
    }
};

TEST_P(DeviceScale, LayoutPublishedValuesPicturesAndMouseAreThoseOfRatioOne)
{
    const Published one = take(1.0);
    const Published scaled = take(GetParam().value);
    ASSERT_EQ(scaled.layout.size(), one.layout.size());
    for (qsizetype i = 0; i < one.layout.size(); ++i)
        EXPECT_EQ(scaled.layout[i], one.layout[i]);
    EXPECT_EQ(scaled.plot, one.plot);
    EXPECT_EQ(scaled.picture.size(), ctl->size());
    EXPECT_EQ(scaled.picture.devicePixelRatio(), 1.0);
    EXPECT_TRUE(scaled.picture == one.picture);
    EXPECT_FALSE(one.bitmap.isEmpty());
    EXPECT_TRUE(scaled.bitmap == one.bitmap);
    EXPECT_FALSE(one.metafile.isEmpty());
    EXPECT_TRUE(scaled.metafile == one.metafile);
    // The first band leaves the zoom's own state behind: the two compared start alike.
    zoomed(1.0);
    const std::array<double, 4> zoomedScaled = zoomed(GetParam().value);
    const std::array<double, 4> zoomedOne = zoomed(1.0);
    EXPECT_EQ(zoomedScaled, zoomedOne);
    EXPECT_NE(zoomedOne[0], 0.0);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('|')).toStdString();
}

TEST_P(DeviceScale, SurfacesHoldTheirDrawingAtTheRatio)
{
    const double ratio = GetParam().value;
    const ScopedDeviceRatio scoped(ratio);
    ctl->Refresh();
    const auto deviceSize = [ratio](QSize s) {
        return QSize(int(std::floor(s.width() * ratio + 0.5)), int(std::floor(s.height() * ratio + 0.5)));
    };
    for (platform::PictureBox* pic : {&plot(), st().picXScalesVisible, st().picYScalesVisible, st().TitleLabel}) {
        const QImage img = pic->image();
        EXPECT_EQ(img.devicePixelRatio(), ratio) << pic->objectName().toStdString();
        EXPECT_EQ(img.size(), deviceSize(pic->innerSizePx())) << pic->objectName().toStdString();
    }
    if (ratio == 2.0) {
        // The diagonal line, the labels and the title have edges inside the pixels of
        // the surface: they are drawn at the device's resolution, not enlarged.
        EXPECT_GT(mixedBlocks(plot().image()), 50);
        EXPECT_GT(mixedBlocks(st().picXScalesVisible->image()), 50);
        EXPECT_GT(mixedBlocks(st().TitleLabel->image()), 20);
    }
}

// A title in a huge font reaches far past the control: its layer holds no more than
// the control (or the screen, which is larger here) can show, and the control shows
// and captures the same as with the whole title held.
TEST_P(DeviceScale, ATitleBeyondTheControlHoldsOnlyWhatTheControlShows)
{
    const double ratio = GetParam().value;
    const ScopedDeviceRatio scoped(ratio);
    ctl->resize(640, 480);
    ctl->setTitle(QStringLiteral("Wg|_j title"));
    ctl->TitleFont()->setSize(300);
    platform::PictureBox& title = *st().TitleLabel;
    // The part of the title inside the control as its layer holds it, and the capture.
    const auto shown = [&] {
        ctl->Refresh();
        const QRect part = QRect(-title.pos(), ctl->size()) & QRect(QPoint(0, 0), title.innerSizePx());
        return std::pair(title.image().copy(platform::raster::DeviceScale{ratio}.rect(part)), ctl->Image());
    };
    const auto bounded = shown();
    const QSize capacity = title.layerInfo().capacity;
    const QSize bound = ctl->size().expandedTo(QGuiApplication::primaryScreen()->size());
    EXPECT_LT(capacity.width(), bound.width() + 64);
    EXPECT_LT(capacity.height(), bound.height() + 64);

    title.setLayerBoundByParent(false);
    const auto whole = shown();
    ASSERT_GT(title.layerInfo().capacity.width(), bound.width() + 64) << "the title reaches past the control";
    EXPECT_FALSE(bounded.first.isNull());
    EXPECT_TRUE(bounded.first == whole.first);
    EXPECT_FALSE(bounded.second.isNull());
    EXPECT_TRUE(bounded.second == whole.second);
}

INSTANTIATE_TEST_SUITE_P(Ratios, DeviceScale,
                         ::testing::Values(Ratio{"One", 1.0}, Ratio{"OneAndAQuarter", 1.25}, Ratio{"OneAndAHalf", 1.5},
                                           Ratio{"Two", 2.0}),
                         testsupport::ParamName());

class RatioChange : public InteractTest {};

TEST_F(RatioChange, DrawsTheChartAnewAtTheNewRatio)
{
    loadLine();
    ASSERT_EQ(plot().image().devicePixelRatio(), 1.0);
    const ScopedDeviceRatio scoped(2.0);
    // A paint finds the layers at another ratio than the screen's; the chart is
    // drawn anew from the event queue.
    plot().update();
    EXPECT_TRUE(QTest::qWaitFor([&] { return plot().image().devicePixelRatio() == 2.0; }, testsupport::kHangGuardMs));
    EXPECT_EQ(st().picXScalesVisible->image().devicePixelRatio(), 2.0);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('|')).toStdString();
}

// A white surface of 64 x 48 pixels measured in pixels, drawing in a style.
void prepareSurface(platform::PictureBox& pic, short drawStyle)
{
    pic.setBorderStyle(0);
    pic.setAutoRedraw(true);
    pic.Move(0, 0, 64 * 15.0, 48 * 15.0);
    pic.setScaleMode(platform::PictureBox::Pixels);
    pic.setBackColor(0xFFFFFF);
    pic.setDrawStyle(drawStyle);
}

// A thin line at ratio 2 covers the device pixels of the pixels it covers at ratio
// 1 when it runs along an axis, dashes included; a diagonal one is two device
// pixels wide, its ends in the pixels of its ends at ratio 1.
TEST(DeviceScaleSurface, ThinLinesAtRatioTwo)
{
    struct Case {
        const char* name;
        QPoint a, b;
        short drawStyle;
    } cases[] = {
        {"horizontal", {2, 5}, {30, 5}, platform::PictureBox::Solid},
        {"vertical upwards", {7, 30}, {7, 3}, platform::PictureBox::Solid},
        {"dashed leftwards", {60, 9}, {1, 9}, platform::PictureBox::Dash},
        {"dotted downwards", {4, 2}, {4, 40}, platform::PictureBox::Dot},
    };
    for (const Case& c : cases) {
        platform::PictureBox one, two;
        prepareSurface(one, c.drawStyle);
        prepareSurface(two, c.drawStyle);
        one.Line(c.a.x(), c.a.y(), c.b.x(), c.b.y(), 0);
        {
            const ScopedDeviceRatio scoped(2.0);
            two.Line(c.a.x(), c.a.y(), c.b.x(), c.b.y(), 0);
        }
        const QImage expected = one.image().scaled(one.image().size() * 2).convertToFormat(QImage::Format_RGB32);
        QImage got = two.image().convertToFormat(QImage::Format_RGB32);
        got.setDevicePixelRatio(1);
        EXPECT_TRUE(got == expected) << c.name;
    }

    platform::PictureBox two;
    prepareSurface(two, platform::PictureBox::Solid);
    const ScopedDeviceRatio scoped(2.0);
    two.Line(3, 4, 50, 30, 0);
    const QImage img = two.image().convertToFormat(QImage::Format_RGB32);
    const QRgb ink = qRgb(0, 0, 0);
    // Two device pixels across in every device column of the line.
    for (int x = 6; x < 100; ++x) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            n += img.pixel(x, y) == ink;
        EXPECT_EQ(n, 2) << "column " << x;
    }
    EXPECT_EQ(img.pixel(6, 8), ink);      // in the first pixel
    EXPECT_NE(img.pixel(100, 60), ink);   // not in the last
    EXPECT_GT(mixedBlocks(img), 20);      // steps inside the surface's pixels

    // Steep lines whose strokes lie wholly beside the surface leave it as it is.
    two.Cls();
    const QImage blank = two.image();
    two.Line(-3, 0, -2, 40, 0);
    two.Line(66, 2, 65, 45, 0);
    EXPECT_TRUE(two.image() == blank);
}

// The chart of the scaled-screen test, shown, with its toolbar and legend.
std::unique_ptr<Orvane4Ctl> screenChart()
{
    auto ctl = std::make_unique<Orvane4Ctl>();
    ctl->resize(400, 300);
    ctl->Legend()->setVisible(true);
    ctl->show();
    std::vector<double> xy;
    for (int k = 0; k < 101; ++k) {
        xy.push_back(k);
        xy.push_back(std::sin(k / 8.0));
    }
    ctl->Profile(1)->setNumSamples(101);
    ctl->setProfileData(1, xy.data(), 101);
    ctl->Refresh();
    return ctl;
}

// The real path: children of this program on screens scaled by QT_SCALE_FACTOR 1.5
// and 2 (which has to be set before the application exists).
TEST(DeviceScaleScreen, SurfacesTakeTheRatioOfAScaledScreen)
{
    if (!testsupport::inRerunChild()) {
        const auto ctl = screenChart();
        const QImage atOne = ctl->Image().convertToFormat(QImage::Format_RGB32);
        for (const char* factor : {"1.5", "2"}) {
            QTemporaryDir out;
            ASSERT_TRUE(out.isValid());
            const QString capturedScaled = QDir(out.path()).filePath(QStringLiteral("capture.png"));
            const testsupport::UserRunResult run = testsupport::rerunWithEnvironment(
                {{"QT_SCALE_FACTOR", factor}, {"ORVANE_DEVICE_SCALE_CAPTURE", capturedScaled.toStdString()}});
            ASSERT_TRUE(run.started) << run.output;
            EXPECT_EQ(run.exitCode, 0) << "scale " << factor << ": " << run.output;
            // The chart's picture (what is saved, copied and printed), toolbar
            // pictograms and legend text included, is the one a screen of ratio 1
            // gives.
            const QImage atScale = QImage(capturedScaled).convertToFormat(QImage::Format_RGB32);
            ASSERT_FALSE(atScale.isNull()) << "scale " << factor;
            EXPECT_TRUE(atScale == atOne) << "scale " << factor;
        }
        return;
    }
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    ASSERT_EQ(qApp->devicePixelRatio(), factor);
    // The screen's logical resolution, and so the layout's twips, stay.
    EXPECT_EQ(platform::twipsPerPixelX(), 15.0);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString saved = QDir::currentPath();
    QDir::setCurrent(dir.path());
    {
        // The legend's grid takes the system's font hinting, which Qt switches off
        // on a scaled screen: the capture must still show its text as a screen of
        // ratio 1 does.
        const auto chart = screenChart();
        Orvane4Ctl& ctl = *chart;
        ChartState& s = Orvane4Ctl::Internal::state(ctl);
        ASSERT_TRUE(s.m_Toolbar->Visible());
        EXPECT_EQ(s.GraphPictureVisible->image().devicePixelRatio(), factor);
        const QImage shown = ctl.grab().toImage();
        EXPECT_EQ(shown.size(), QSize(400, 300) * factor);
        if (factor == 2.0) {
            const QRect plot = s.GraphPictureVisible->geometry();
            EXPECT_GT(mixedBlocks(shown.copy(QRect(plot.topLeft() * 2, plot.size() * 2))), 50);
        }
        const QImage captured = ctl.Image();
        EXPECT_EQ(captured.size(), QSize(400, 300));
        EXPECT_EQ(captured.devicePixelRatio(), 1.0);
        EXPECT_TRUE(captured.save(qEnvironmentVariable("ORVANE_DEVICE_SCALE_CAPTURE")));
    }
    QDir::setCurrent(saved);
}

} // namespace devicescale_test
