// Stamps set at many places at a time with drawStamps (marker stamps): each copy
// lands on the device pixels of its place, clipped to the clip rectangle, at ratios
// 1, 1.5 and 2, whether it lies inside the clip whole, across one of its edges or
// outside it, and however often it repeats a place; stamps read at another ratio
// than the layer's are painted as their picture, scaled.

#include "SurfaceTestSupport.h"

#include "platform/draw/DeviceScale.h"
#include "platform/draw/DeviceRatio.h"
#include "platform/draw/Stamps.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <cmath>
#include <ostream>
#include <vector>

using namespace platform;
using namespace surface_test;

namespace draw_stamps {

// A picture of 5 x 4 surface pixels at a ratio: every device pixel its own colour,
// every third one clear.
QImage picture(double ratio)
{
    QImage img(int(std::ceil(5 * ratio)), int(std::ceil(4 * ratio)), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, (x + y) % 3 == 0 ? qRgba(0, 0, 0, 0) : qRgb(20 + 20 * x, 20 + 20 * y, 90));
    return img;
}

// The layer expected after setting `picture` (of device pixel ratio `pictureRatio`) at
// each place in turn on a white layer of `size` surface pixels and ratio `ratio`: its
// opaque pixels inside the clip, the rest white. A picture of the layer's ratio lands
// on the device pixels from its place's; one of ratio 1 on a layer of a whole ratio
// fills `ratio` x `ratio` device pixels with each of its pixels.
QImage expected(QSize size, double ratio, const QImage& picture, double pictureRatio, const std::vector<QPoint>& places,
                QRect clip)
{
    const raster::DeviceScale ds{ratio};
    const int k = pictureRatio == ratio ? 1 : int(ratio);
    QImage out(ds.size(size), QImage::Format_RGB32);
    out.fill(Qt::white);
    const QRect deviceClip = ds.rect(clip & QRect(QPoint(0, 0), size));
    for (const QPoint& p : places)
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                for (int dy = 0; dy < k; ++dy)
                    for (int dx = 0; dx < k; ++dx) {
                        const QPoint at(ds.edge(p.x()) + x * k + dx, ds.edge(p.y()) + y * k + dy);
                        if (qAlpha(picture.pixel(x, y)) == 255 && deviceClip.contains(at))
                            out.setPixel(at, picture.pixel(x, y));
                    }
    return out;
}

struct Ratios {
    double layer, stamps;
};

void PrintTo(const Ratios& r, std::ostream* os)
{
    *os << "layer at " << r.layer << ", stamps at " << r.stamps;
}

class DrawStamps : public SurfaceTest, public ::testing::WithParamInterface<Ratios> {
protected:
    void TearDown() override
    {
        setDeviceRatioOverride(0);
        SurfaceTest::TearDown();
    }

    // Sets the picture's stamps at the places on a plain surface of `size` and
    // compares every device pixel with the expected layer.
    void check(QSize size, const std::vector<QPoint>& places, QRect clip)
    {
        const Ratios r = GetParam();
        setDeviceRatioOverride(r.layer);
        PictureBox pic;
        makePlain(pic, size.width(), size.height());
        const QImage img = picture(r.stamps);
        std::vector<QRgb> colours;
        std::vector<raster::Stamp> stamps;
        raster::readColourStamps(img, QPoint(0, 0), colours, stamps);
        pic.drawStamps(stamps, colours, r.stamps, places.data(), int(places.size()), clip);
        const QImage drawn = pic.image().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(drawn.devicePixelRatio(), r.layer);
        const QImage want = expected(size, r.layer, img, r.stamps, places, clip);
        ASSERT_EQ(drawn.size(), want.size());
        for (int y = 0; y < want.height(); ++y)
            for (int x = 0; x < want.width(); ++x)
                ASSERT_EQ(drawn.pixel(x, y), want.pixel(x, y)) << "device pixel " << x << ", " << y;
    }
};

TEST_P(DrawStamps, OpaquePixelsLandInsideTheClipWhereverThePictureLies)
{
    const std::vector<QPoint> places = {
        {10, 7},  {10, 7},  {12, 8}, {10, 7}, // inside whole, the same place again at once and later
        {4, 9},   {21, 6},  {9, 2},  {13, 14}, // across the left, right, top and bottom edges
        {20, 12}, {12, 13},                    // one pixel beyond the right and bottom edges
        {3, 2},   {22, 14},                    // across two edges at once
        {-4, 9},  {26, 18}, {-20, -20},        // outside the clip
        {18, 12}, {19, 12},                    // inside whole, touching the right and bottom edges
    };
    check(QSize(30, 20), places, QRect(6, 4, 18, 12)); // columns 6..23, rows 4..15
}

TEST_P(DrawStamps, ManyPlacesAtOnce)
{
    // More places than the surface converts to device pixels at a time, spread over
    // the clip and past its edges, overlapping in their order.
    std::vector<QPoint> places;
    for (int i = 0; i < 2500; ++i)
        places.emplace_back((i * 37) % 97 - 5, (i * 13) % 61 - 4);
    check(QSize(90, 55), places, QRect(2, 3, 80, 48));
}

INSTANTIATE_TEST_SUITE_P(Ratios, DrawStamps,
                         ::testing::Values(Ratios{1, 1}, Ratios{1.5, 1.5}, Ratios{2, 2}, Ratios{2, 1}));

} // namespace draw_stamps
