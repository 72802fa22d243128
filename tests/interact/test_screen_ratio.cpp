// The toolbar's pictograms and the plot pointers at the screen's device-pixel ratio:
// at ratio 1 each picture is exactly the one the control has always drawn; at 1.5 and
// 2 it has the device size, carries the ratio and is drawn anew rather than enlarged.
// On a screen of ratio 2 the toolbar buttons, enabled and disabled, show the pictures
// so, and the zoom pointer carries them with its hot spot at the same logical point;
// a window moved to a screen of another ratio gets its pointer at the new ratio.

#include "InteractFixture.h"
#include "face/Children.h"
#include "face/Modes.h"
#include "platform/Color.h"
#include "platform/draw/PaintedPicture.h"
#include "support/AsUser.h"
#include "support/OffscreenScreens.h"

#include <QCryptographicHash>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>

namespace screenratiotest {

struct Picture {
    const char* name; // the toolbar key, or the pointer picture's name
    bool pointer;
    // Digest of the picture's pixels at ratio 1 as the control has always drawn it.
    const char* digest;
};

const Picture kPictures[] = {
    {"Crosshairs", false, "07b3fa1eee017d19ded538a5c35c0a67"},
    {"ZoomInOut", false, "1ba42315551f516be260a540d8a250e3"},
    {"ZoomOutAll", false, "47abb2921973dd5de1f5c9e4fb32c184"},
    {"Pan", false, "8c5b1a5c30f0bcf9025b586b8da080b9"},
    {"SaveImage", false, "841cd3c9fac23ecc9d1013d0a839f717"},
    {"ExportData", false, "3ce604ee14e9c12c12ff1bfff91673d2"},
    {"PrintChart", false, "d4c6d6ed585b13765a4114cefc00992c"},
    {"ZoomInImage", true, "6d7aa62116d214df714bfccd932fba86"},
    {"ZoomInImageBlackBG", true, "9eb6ec9fdd66bfeb9799d9a68bbca085"},
    {"PanImage", true, "b5ab25521e3cbe927a9db353dda49f78"},
};

QImage argb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage pictureAt(const Picture& p, qreal ratio)
{
    const QString name = QString::fromLatin1(p.name);
    if (p.pointer)
        return argb(platform::renderPicture(Orvane4_4::PointerPicture(name), ratio));
    return argb(Orvane4_4::ToolbarIcon(name).pixmap(QSize(16, 16), ratio).toImage());
}

QByteArray digest(const QImage& image)
{
    const QImage a = argb(image);
    return QCryptographicHash::hash(QByteArrayView(a.constBits(), a.sizeInBytes()), QCryptographicHash::Md5).toHex();
}

// Whether every 2 x 2 block of pixels is one colour, as in a picture enlarged twice.
bool blocksOfTwo(const QImage& image)
{
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb c = image.pixel(x, y);
            if (image.pixel(x + 1, y) != c || image.pixel(x, y + 1) != c || image.pixel(x + 1, y + 1) != c)
                return false;
        }
    return true;
}

// Whether `shown` is `small` enlarged pixel by pixel.
bool isEnlargement(const QImage& shown, const QImage& small)
{
    QImage big = small.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    big.setDevicePixelRatio(shown.devicePixelRatio());
    return argb(shown) == argb(big);
}

bool inked(const QImage& picture, int x, int y)
{
    return picture.valid(x, y) && qAlpha(picture.pixel(x, y)) > 0;
}


TEST(ScreenRatio, PicturesAtRatioOneAreAsAlwaysDrawn)
{
    for (const Picture& p : kPictures) {
        SCOPED_TRACE(p.name);
        const QImage picture = pictureAt(p, 1);
        EXPECT_EQ(picture.devicePixelRatio(), 1);
        EXPECT_EQ(digest(picture), QByteArray(p.digest));
    }
}

TEST(ScreenRatio, PicturesAtHigherRatiosAreDrawnAtTheDeviceSize)
{
    for (const qreal ratio : {1.5, 2.0}) {
        for (const Picture& p : kPictures) {
            SCOPED_TRACE(std::string(p.name) + " at " + std::to_string(ratio));
            const QImage small = pictureAt(p, 1);
            const QImage picture = pictureAt(p, ratio);
            EXPECT_EQ(picture.size(), small.size() * ratio);
            EXPECT_EQ(picture.devicePixelRatio(), ratio);
            EXPECT_FALSE(isEnlargement(picture, small));
            if (ratio == 2) {
                EXPECT_FALSE(blocksOfTwo(picture));
            }
            if (!p.pointer) {
                // The greyed form of a disabled icon keeps the resolution.
                const QPixmap greyed = Orvane4_4::ToolbarIcon(QString::fromLatin1(p.name)).pixmap(QSize(16, 16), ratio, QIcon::Disabled);
                EXPECT_EQ(greyed.size(), small.size() * ratio);
                EXPECT_EQ(greyed.devicePixelRatio(), ratio);
            }
        }
    }
}

class ScreenRatioShown : public interacttest::InteractTest {
protected:
    // Runs the test again in a child with these variables set before its
    // application object exists; true in that child.
    bool inChildWith(const std::vector<std::pair<std::string, std::string>>& env)
    {
        if (testsupport::inRerunChild())
            return true;
        const testsupport::UserRunResult run = testsupport::rerunWithEnvironment(env);
        EXPECT_TRUE(run.started) << run.output;
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return false;
    }

    // The zoom pointer on a light plot shown now: its picture at `ratio`, its hot spot
    // in the middle.
    void expectZoomPointerAt(qreal ratio)
    {
        const QCursor pointer = plot().cursor();
        EXPECT_EQ(pointer.shape(), Qt::BitmapCursor);
        EXPECT_EQ(pointer.pixmap().devicePixelRatio(), ratio);
        EXPECT_EQ(pointer.hotSpot(), QPoint(16, 16));
        EXPECT_EQ(argb(pointer.pixmap().toImage()),
                  argb(platform::renderPicture(Orvane4_4::PointerPicture(QStringLiteral("ZoomInImage")), ratio)));
    }

    // The button shows its pictogram at `ratio` pixel for pixel: in black while
    // enabled; embossed while disabled, the shadow over the light copy one logical
    // pixel down and right.
    void expectButtonPictureAt(const QString& key, qreal ratio)
    {
        auto* button = st().PicToolbar->findChild<QToolButton*>(key);
        ASSERT_TRUE(button);
        const QImage shown = argb(button->grab().toImage());
        ASSERT_EQ(shown.devicePixelRatio(), ratio);
        const QImage picture = argb(Orvane4_4::ToolbarIcon(key).pixmap(QSize(16, 16), ratio).toImage());
        const int side = picture.width(), step = qRound(ratio);
        const QPoint at(qRound(3 * ratio), qRound(3 * ratio)); // (23 - 16) / 2, (22 - 16) / 2
        const bool enabled = button->isEnabled();
        int mismatches = 0;
        for (int y = 0; y < side + step; ++y)
            for (int x = 0; x < side + step; ++x) {
                QRgb expected = platform::toQColor(platform::syscolor::ButtonFace).rgb();
                if (enabled && inked(picture, x, y))
                    expected = qRgb(0, 0, 0);
                else if (!enabled && inked(picture, x, y))
                    expected = platform::toQColor(platform::syscolor::ButtonShadow).rgb();
                else if (!enabled && inked(picture, x - step, y - step))
                    expected = platform::toQColor(platform::syscolor::ButtonHighlight).rgb();
                mismatches += (shown.pixel(at.x() + x, at.y() + y) | 0xFF000000u) != expected;
            }
        EXPECT_EQ(mismatches, 0) << qPrintable(key);
    }
};

TEST_F(ScreenRatioShown, AtScaleTwoTheToolbarAndPointerAreSharp)
{
    if (!inChildWith({{"QT_SCALE_FACTOR", "2"}}))
        return;
    ASSERT_EQ(ctl->devicePixelRatio(), 2);
    st().PicToolbar->setButtonEnabled(QStringLiteral("Pan"), false);
    expectButtonPictureAt(QStringLiteral("ZoomInOut"), 2);
    expectButtonPictureAt(QStringLiteral("Pan"), 2);
    loadLine();
    ctl->Plot()->setBackColor(0xFFFFFF);
    ctl->SetZoom(true);
    expectZoomPointerAt(2);
}

TEST_F(ScreenRatioShown, AMoveToAScreenOfAnotherRatioDrawsThePointerAgain)
{
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("screens.json"));
    if (!testsupport::inRerunChild()) {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(testsupport::writeOffscreenScreens(
            config, {{"one", QSize(1024, 768), 1}, {"two", QSize(1024, 768), 2}}));
    }
    if (!inChildWith({{"QT_QPA_PLATFORM", testsupport::offscreenWithScreens(config)}}))
        return;
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    ctl->setScreen(screens[0]);
    QCoreApplication::processEvents();
    ASSERT_EQ(ctl->devicePixelRatio(), 1);
    loadLine();
    ctl->Plot()->setBackColor(0xFFFFFF);
    ctl->SetZoom(true);
    expectZoomPointerAt(1);

    ctl->setScreen(screens[1]);
    QCoreApplication::processEvents();
    ASSERT_EQ(ctl->devicePixelRatio(), 2);
    expectZoomPointerAt(2);
    expectButtonPictureAt(QStringLiteral("Crosshairs"), 2);

    // Back to the default pointer, nothing is drawn on a move.
    ctl->SetZoom(false);
    ctl->setScreen(screens[0]);
    QCoreApplication::processEvents();
    EXPECT_EQ(plot().cursor().shape(), Qt::ArrowCursor);
}

} // namespace screenratiotest
