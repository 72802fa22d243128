// Pictures of opaque and clear pixels only (marker sprites) drawn many at a time
// with drawImages: each lands on the device pixels of its place, clipped to the clip
// rectangle, at ratio 1 and 2, whether it lies inside the clip whole, across one of
// its edges or outside it, and however often it repeats a place.

#include "SurfaceTestSupport.h"

#include "platform/draw/DeviceScale.h"
#include "platform/draw/DeviceRatio.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <vector>

using namespace platform;
using namespace surface_test;

namespace test_sprites {

// A sprite of 5 x 4 surface pixels at a ratio: every device pixel its own colour,
// every third one clear.
QImage sprite(int ratio)
{
    QImage img(5 * ratio, 4 * ratio, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, (x + y) % 3 == 0 ? qRgba(0, 0, 0, 0) : qRgb(20 + 20 * x, 20 + 20 * y, 90));
    img.setDevicePixelRatio(ratio);
    return img;
}

// The layer expected after drawing `sprite` at each place in turn on a white layer of
// `size` surface pixels: its opaque device pixels inside the clip, the rest white.
QImage expected(QSize size, int ratio, const QImage& sprite, const std::vector<QPoint>& places, QRect clip)
{
    const raster::DeviceScale ds{double(ratio)};
    QImage out(ds.size(size), QImage::Format_RGB32);
    out.fill(Qt::white);
    const QRect deviceClip = ds.rect(clip & QRect(QPoint(0, 0), size));
    for (const QPoint& p : places)
        for (int y = 0; y < sprite.height(); ++y)
            for (int x = 0; x < sprite.width(); ++x) {
                const QPoint at(ds.edge(p.x()) + x, ds.edge(p.y()) + y);
                if (qAlpha(sprite.pixel(x, y)) == 255 && deviceClip.contains(at))
                    out.setPixel(at, sprite.pixel(x, y));
            }
    return out;
}

class Sprites : public SurfaceTest, public ::testing::WithParamInterface<int> {
protected:
    void TearDown() override
    {
        setDeviceRatioOverride(0);
        SurfaceTest::TearDown();
    }
};

TEST_P(Sprites, OpaquePixelsLandInsideTheClipWhereverTheSpriteLies)
{
    const int ratio = GetParam();
    setDeviceRatioOverride(ratio);
    PictureBox pic;
    makePlain(pic, 30, 20);
    const QRect clip(6, 4, 18, 12); // columns 6..23, rows 4..15
    const std::vector<QPoint> places = {
        {10, 7},  {10, 7},  {12, 8}, {10, 7}, // inside whole, the same place again at once and later
        {4, 9},   {21, 6},  {9, 2},  {13, 14}, // across the left, right, top and bottom edges
        {20, 12}, {12, 13},                    // one pixel beyond the right and bottom edges
        {3, 2},   {22, 14},                    // across two edges at once
        {-4, 9},  {26, 18}, {-20, -20},        // outside the clip
        {18, 12}, {19, 12},                    // inside whole, touching the right and bottom edges
    };
    const QImage img = sprite(ratio);
    pic.drawImages(img, places.data(), int(places.size()), clip);
    const QImage drawn = pic.image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(drawn.devicePixelRatio(), ratio);
    const QImage want = expected(QSize(30, 20), ratio, img, places, clip);
    ASSERT_EQ(drawn.size(), want.size());
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x)
            ASSERT_EQ(drawn.pixel(x, y), want.pixel(x, y)) << "device pixel " << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(Ratios, Sprites, ::testing::Values(1, 2));

} // namespace test_sprites
