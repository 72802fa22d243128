// Block copies between surfaces, by surface and by device-context handle.

#include "SurfaceTestSupport.h"

#include "platform/draw/Gdi.h"

using namespace platform;
using namespace surface_test;

using Blit = SurfaceTest;

namespace {

// A 10 x 8 source: red, with a blue top-left pixel and a green bottom-right one.
void paintSource(PictureBox& src)
{
    src.setBorderStyle(0);
    src.setAutoRedraw(true);
    src.Move(0, 0, 10 * 15.0, 8 * 15.0);
    // The red is never drawn: it is the back colour, so of the 10 x 8 = 80 pixels the two points
    // below leave 78 red, the count other tests here expect.
    src.setBackColor(kRed);
    src.setScaleMode(PictureBox::Pixels);
    src.PSet(0, 0, kBlue);
    src.PSet(9, 7, kGreen);
}

} // namespace

TEST_F(Blit, WholePictureCopyFromMinusOneOrigin)
{
    // The way scale pictures go into a strip: from (-1, -1), one pixel more each way.
    PictureBox src;
    paintSource(src);
    PictureBox strip;
    makePlain(strip, 40, 30);
    strip.setScaleMode(PictureBox::Pixels);

    // Target (4, 5) pairs with source (-1, -1), a shift of (5, 6) for every pixel: the source's
    // (9, 7) lands at (14, 13).
    EXPECT_EQ(BitBlt(strip.hDC(), 5 - 1, 6 - 1, 10 + 1, 8 + 1, src.hDC(), -1, -1, gdi::SRCCOPY), 1);
    const QImage img = strip.image();
    EXPECT_TRUE(isColor(img, 5, 6, kBlue)) << "source origin lands at (5, 6)";
    EXPECT_TRUE(isColor(img, 14, 13, kGreen));
    // Column and row -1 of the source are outside it: the strip keeps its pixels.
    EXPECT_EQ(countOf(img, kWhite, QRect(4, 5, 11, 1)), 11);
    // The column covers y = 5 to 13, the block's 8 + 1 rows, and shares its corner (4, 5) with the
    // row checked before it.
    EXPECT_EQ(countOf(img, kWhite, QRect(4, 5, 1, 9)), 9);
    EXPECT_EQ(boundsOf(img, kRed).united(boundsOf(img, kBlue)).united(boundsOf(img, kGreen)), QRect(5, 6, 10, 8));
}

TEST_F(Blit, NegativeDestinationIsClipped)
{
    PictureBox src;
    paintSource(src);
    PictureBox dest;
    makePlain(dest, 20, 20);
    // The two offsets of -1 cancel, so each source pixel keeps its coordinates. The call still
    // reports success although the block's first row and column miss the target.
    EXPECT_TRUE(dest.copyFrom(-1, -1, 11, 9, src, -1, -1));
    EXPECT_TRUE(isColor(dest.image(), 0, 0, kBlue));
    EXPECT_TRUE(isColor(dest.image(), 9, 7, kGreen));
    EXPECT_FALSE(dest.copyFrom(0, 0, -1, 5, src, 0, 0)) << "negative size";
}

TEST_F(Blit, BeyondItsEdgeTheSourceReadsAsDrawnOrAsItsBackColour)
{
    PictureBox src;
    paintSource(src);
    // The source is 10 pixels wide, so column 12 is never shown, yet the point must be kept for
    // the copy below to read.
    src.PSet(12, 3, kBlue); // right of the source's edge
    PictureBox dest;
    makePlain(dest, 200, 20);
    dest.copyFrom(0, 0, 150, 8, src, 0, 0);
    const QImage img = dest.image();
    EXPECT_TRUE(isColor(img, 12, 3, kBlue));
    // Far beyond anything the source ever held, it is still its back colour.
    EXPECT_EQ(countOf(img, kRed, QRect(10, 0, 140, 8)), 140 * 8 - 1);
    // The block is only 8 rows high, so the 12 rows below it stay white across the full width.
    EXPECT_EQ(countOf(img, kWhite, QRect(0, 8, 200, 12)), 200 * 12);
}

TEST_F(Blit, CopyGoesToTheTransientDrawingWhileAutoRedrawIsOff)
{
    PictureBox src;
    paintSource(src);
    PictureBox dest;
    makePlain(dest, 20, 20);
    // Switched off only after makePlain, which turns it on: the persistent layer stays plain
    // white, and image() and screenImage() can then be told apart.
    dest.setAutoRedraw(false);
    dest.copyFrom(0, 0, 10, 8, src, 0, 0);
    EXPECT_EQ(countOf(dest.image(), kRed), 0);
    EXPECT_EQ(countOf(dest.screenImage(), kRed), 78);

    // A source with AutoRedraw off gives what it shows.
    PictureBox again;
    makePlain(again, 20, 20);
    again.copyFrom(0, 0, 20, 20, dest, 0, 0);
    EXPECT_EQ(countOf(again.image(), kRed), 78);
}

TEST_F(Blit, OverlappingCopyWithinOneSurface)
{
    PictureBox pic;
    paintSource(pic);
    // Source and target overlap in all but one row and column. Pixel (0, 0) is outside the target
    // and stays blue, (9, 7) takes the red of (8, 6), and the green point would land at (10, 8),
    // past the edge.
    pic.copyFrom(1, 1, 10, 8, pic, 0, 0);
    const QImage img = pic.image();
    EXPECT_TRUE(isColor(img, 0, 0, kBlue));
    EXPECT_TRUE(isColor(img, 1, 1, kBlue)) << "read before written";
    EXPECT_TRUE(isColor(img, 9, 7, kRed));
}

TEST_F(Blit, HandlesAndOperations)
{
    PictureBox a, b;
    paintSource(a);
    makePlain(b, 10, 10);
    EXPECT_NE(a.hDC(), b.hDC());
    EXPECT_NE(a.hDC(), a.hWnd());
    EXPECT_EQ(PictureBox::fromHdc(a.hDC()), &a);
    EXPECT_EQ(BitBlt(b.hDC(), 0, 0, 5, 5, 999999, 0, 0), 0) << "unknown source";
    EXPECT_EQ(BitBlt(b.hDC(), 0, 0, 5, 5, a.hDC(), 0, 0, 0x00EE0086), 0) << "only the plain copy";
    EXPECT_EQ(GetDC(a.hWnd()), a.hDC());
    QRect client;
    ASSERT_TRUE(GetClientRect(a.hWnd(), client));
    EXPECT_EQ(client, QRect(0, 0, 10, 8));
    // 1440 twips to the inch over the fixture's 15 twips per pixel gives 96.
    EXPECT_EQ(GetDeviceCaps(a.hDC(), gdi::LOGPIXELSY), 96);

    // The handle number outlives its surface on purpose: once the inner scope has destroyed the
    // surface, the number must find nothing and a copy to it must return 0.
    int gone = 0;
    {
        PictureBox temporary;
        gone = temporary.hDC();
    }
    EXPECT_EQ(PictureBox::fromHdc(gone), nullptr);
    EXPECT_EQ(BitBlt(gone, 0, 0, 1, 1, a.hDC(), 0, 0), 0);
}

TEST_F(Blit, StretchCopyScalesAndMirrors)
{
    PictureBox src;
    paintSource(src);
    PictureBox dest;
    makePlain(dest, 40, 40);
    // The call returns the mode it replaces, so this also pins the mode a new surface starts with.
    EXPECT_EQ(SetStretchBltMode(dest.hDC(), gdi::COLORONCOLOR), gdi::BLACKONWHITE);
    EXPECT_EQ(StretchBlt(dest.hDC(), 0, 0, 20, 16, src.hDC(), 0, 0, 10, 8), 1);
    QImage img = dest.image();
    EXPECT_EQ(boundsOf(img, kBlue), QRect(0, 0, 2, 2));
    // Both directions scale by 2, so source pixel (9, 7) becomes the 2 x 2 block at (18, 14).
    EXPECT_EQ(boundsOf(img, kGreen), QRect(18, 14, 2, 2));

    dest.Cls();
    // A negative source width reads from column 9 down to column 0, so the blue of column 0 lands
    // at x = 9 and the green of column 9 at x = 0.
    dest.stretchFrom(0, 0, 10, 8, src, 9, 0, -10, 8); // mirrored left to right
    img = dest.image();
    EXPECT_TRUE(isColor(img, 9, 0, kBlue));
    EXPECT_TRUE(isColor(img, 0, 7, kGreen));
}

TEST_F(Blit, PaintPictureStretchesInTheScale)
{
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(rgbOf(kRed));
    picture.setPixel(0, 0, rgbOf(kBlue));
    PictureBox pic;
    makePlain(pic, 40, 40);
    pic.PaintPicture(picture, 150, 150, 300, 300); // twips: at 10 px, 20 x 20 px
    const QImage img = pic.image();
    // Each of the picture's 2 x 2 pixels grows to 10 x 10, and the blue one is the top-left
    // quarter.
    EXPECT_EQ(boundsOf(img, kBlue), QRect(10, 10, 10, 10));
    EXPECT_EQ(boundsOf(img, kRed).united(boundsOf(img, kBlue)), QRect(10, 10, 20, 20));
}
