// A copy from a surface with its persistent layer on reads that layer directly;
// it must give what the same copy gives through the shown drawing (the layer
// kept as background once AutoRedraw is off), whatever part of the source the
// block covers: its origin's left and top, the layer, and beyond the layer.

#include "SurfaceTestSupport.h"

using namespace platform;
using namespace surface_test;

using BlitLayers = SurfaceTest;

TEST_F(BlitLayers, DirectLayerCopyMatchesTheComposedCopy)
{
    struct Case {
        int x, y, cx, cy, xSrc, ySrc;
        bool destAutoRedraw;
    };
    const Case cases[] = {
        {-1, -1, 41, 31, -1, -1, true},   // the whole picture from (-1, -1)
        {5, 6, 20, 10, -3, -2, true},     // partly left of and above the source origin
        {0, 0, 120, 40, 10, 5, true},     // running far beyond the source's layer
        {30, 20, 60, 60, 0, 0, true},     // running beyond the target
        {-10, -10, 30, 30, 4, 4, true},   // a negative destination
        {3, 2, 25, 20, -2, -1, false},    // into the transient drawing
        {0, 0, 0, 5, 0, 0, true},         // an empty block
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.cx << "x" << c.cy << " from " << c.xSrc << ","
                                        << c.ySrc);
        PictureBox src;
        src.setBorderStyle(0);
        src.setAutoRedraw(true);
        src.Move(0, 0, 40 * 15.0, 30 * 15.0);
        src.setBackColor(kRed);
        src.setScaleMode(PictureBox::Pixels);
        src.Line(0, 0, 39, 29, kBlue);
        src.Line(0, 29, 39, 0, kGreen);
        src.PSet(0, 0, kBlack);
        QImage results[2];
        for (int pass = 0; pass < 2; ++pass) {
            // The first pass reads the layer directly, the second through what the
            // source shows with its persistent layer as background.
            src.setAutoRedraw(pass == 0);
            PictureBox dest;
            makePlain(dest, 70, 50);
            dest.setAutoRedraw(c.destAutoRedraw);
            EXPECT_TRUE(dest.copyFrom(c.x, c.y, c.cx, c.cy, src, c.xSrc, c.ySrc));
            results[pass] = dest.screenImage();
        }
        EXPECT_EQ(results[0], results[1]);
    }
}
