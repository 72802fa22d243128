#pragma once
// Helpers of the drawing-surface tests: a fixture with fixed screen metrics and
// pixel probes on captured images.

#include "platform/Color.h"
#include "platform/RuntimeError.h"
#include "platform/Screen.h"
#include "platform/draw/PictureBox.h"
#include "support/ScopedDeviceRatio.h"

#include <QImage>
#include <QString>

#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

namespace surface_test {

constexpr int kWhite = 0xFFFFFF;
constexpr int kBlack = 0x000000;
constexpr int kRed = 0x0000FF;   // red in the low byte
constexpr int kGreen = 0x00FF00;
constexpr int kBlue = 0xFF0000;

inline QRgb rgbOf(int color)
{
    return platform::toQColor(color).rgb();
}

// Bounding box of every pixel of a colour; empty when there is none.
inline QRect boundsOf(const QImage& img, int color)
{
    const QRgb c = rgbOf(color);
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == c)
                r = r.united(QRect(x, y, 1, 1));
    return r;
}

inline int countOf(const QImage& img, int color, QRect area = QRect())
{
    if (area.isNull())
        area = img.rect();
    const QRgb c = rgbOf(color);
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (img.valid(x, y) && img.pixel(x, y) == c)
                ++n;
    return n;
}

inline bool isColor(const QImage& img, int x, int y, int color)
{
    return img.valid(x, y) && img.pixel(x, y) == rgbOf(color);
}

// One row as text: '#' for the colour, '.' for anything else.
inline std::string rowPattern(const QImage& img, int y, int x0, int x1, int color)
{
    std::string s;
    for (int x = x0; x <= x1; ++x)
        s += isColor(img, x, y, color) ? '#' : '.';
    return s;
}

// A white, borderless surface with a persistent layer in twips (at 15 twips per pixel).
inline void makePlain(platform::PictureBox& pic, int widthPx, int heightPx)
{
    pic.setBorderStyle(0);
    pic.setAutoRedraw(true);
    pic.Move(0, 0, widthPx * 15.0, heightPx * 15.0);
    pic.setBackColor(kWhite);
    pic.setForeColor(kBlack);
    pic.Cls();
}

// A stamp road (text or ellipse stamps) must set the pixels drawing sets: at each
// ratio, on the persistent and on the transient layer, `draw(persistent)` returns
// what a surface shows, once with the road switched off by `setStamps` and once
// with it on, and the two must be equal. The road is on again afterwards.
template <class Draw>
void expectStampsDrawAlike(void (*setStamps)(bool), std::initializer_list<int> ratios, Draw&& draw)
{
    struct StampsBack {
        void (*set)(bool);
        ~StampsBack() { set(true); }
    } back{setStamps};
    for (const int ratio : ratios)
        for (const bool persistent : {true, false}) {
            const auto drawWith = [&](bool stamps) {
                setStamps(stamps);
                const testsupport::ScopedDeviceRatio scaled(ratio);
                return draw(persistent);
            };
            const QImage drawn = drawWith(false);
            const QImage stamped = drawWith(true);
            ASSERT_EQ(drawn.devicePixelRatio(), ratio);
            EXPECT_EQ(stamped, drawn) << "ratio " << ratio << (persistent ? ", persistent layer" : ", transient layer");
        }
}

// Everything a later reader can see of a surface, beyond its edge too: what it
// paints and holds, a few points, a copy out of it reaching `beyond` pixels past its
// edge, and what it shows once grown by as much.
struct Reading {
    QImage painted, image, screen, copiedOut, grown;
    std::vector<int> points;
    bool operator==(const Reading&) const = default;
};

inline Reading readAll(platform::PictureBox& v, int beyond = 40)
{
    Reading r;
    r.painted = v.grab().toImage().convertToFormat(QImage::Format_RGB32);
    r.image = v.image();
    r.screen = v.screenImage();
    const QSize inner = v.innerSizePx();
    for (const QPoint p : {QPoint(0, 0), QPoint(inner.width() / 2, inner.height() / 2),
                           QPoint(inner.width() - 1, inner.height() - 1)})
        r.points.push_back(v.Point(v.fromPixelX(p.x()), v.fromPixelY(p.y())));
    platform::PictureBox probe;
    makePlain(probe, inner.width() + beyond, inner.height() + beyond);
    probe.copyFrom(0, 0, inner.width() + beyond, inner.height() + beyond, v, 0, 0);
    r.copiedOut = probe.image();
    v.Move(v.Left(), v.Top(), v.Width() + beyond * 15.0, v.Height() + beyond * 15.0);
    r.grown = v.screenImage();
    return r;
}

// Screen metrics of 96 dpi (15 twips per pixel) for every test, whatever the
// machine.
class SurfaceTest : public ::testing::Test {
protected:
    void SetUp() override { platform::setTwipsPerPixelOverride(15, 15); }
    void TearDown() override { platform::setTwipsPerPixelOverride(0, 0); }
};

} // namespace surface_test
