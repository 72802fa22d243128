// A surface that shows another surface's image instead of a copy of it
// (clsAndCopyFrom) must read exactly as after Cls and the copy: what it shows,
// what a copy out of it or Point reads, also beyond its edge and after it grows.
// The clear of a layer fills only what was drawn on it. How a layer grows and
// shrinks is in test_layer_growth.cpp.

#include "SurfaceTestSupport.h"
#include "support/ParamName.h"
#include "support/ScopedDeviceRatio.h"

#include <functional>

using namespace platform;
using namespace surface_test;

namespace {

void drawInside(PictureBox& g)
{
    g.setScaleMode(PictureBox::Pixels);
    g.Line(0, 0, 39, 29, kBlue);
    g.Line(0, 29, 39, 0, kGreen);
    g.Line(0, 0, 39, 29, kBlack, PictureBox::LineShape::Box);
}

struct ShareCase {
    const char* name;
    std::function<void(PictureBox& g, PictureBox& v)> setUp; // after both are plain
    int x, y, cx, cy, xSrc, ySrc;
    bool shared;
};

const ShareCase kShareCases[] = {
    {"DrawingInsideTheBlock", [](PictureBox& g, PictureBox&) { drawInside(g); }, -1, -1, 41, 31, -1, -1, true},
    {"EverythingCleared",
     [](PictureBox& g, PictureBox&) {
         drawInside(g);
         g.Cls();
     },
     -1, -1, 41, 31, -1, -1, true},
    {"SourceNeverDrawn", [](PictureBox&, PictureBox&) {}, -1, -1, 41, 31, -1, -1, false},
    {"DrawingBeyondTheSourceEdge",
     [](PictureBox& g, PictureBox&) {
         drawInside(g);
         g.Line(45, 5, 50, 8, kRed, PictureBox::LineShape::FilledBox);
     },
     -1, -1, 41, 31, -1, -1, false},
    {"BlockNarrowerThanTheDrawing", [](PictureBox& g, PictureBox&) { drawInside(g); }, -1, -1, 20, 31, -1, -1, false},
    {"BlockMovedOnTheWay", [](PictureBox& g, PictureBox&) { drawInside(g); }, 0, 0, 40, 30, 2, 3, false},
    {"BackColoursDiffer",
     [](PictureBox& g, PictureBox&) {
         g.setBackColor(kRed);
         drawInside(g);
     },
     -1, -1, 41, 31, -1, -1, false},
    {"TargetHasABackgroundPicture",
     [](PictureBox& g, PictureBox& v) {
         drawInside(g);
         QImage bg(5, 4, QImage::Format_RGB32);
         bg.fill(rgbOf(kRed));
         v.setPicture(bg);
     },
     -1, -1, 41, 31, -1, -1, false},
    {"SourceDrawsTransiently",
     [](PictureBox& g, PictureBox&) {
         drawInside(g);
         g.setAutoRedraw(false);
         g.Line(3, 3, 9, 9, kRed, PictureBox::LineShape::FilledBox);
     },
     -1, -1, 41, 31, -1, -1, false},
    {"TargetDrawsTransiently",
     [](PictureBox& g, PictureBox& v) {
         drawInside(g);
         v.setAutoRedraw(false);
     },
     -1, -1, 41, 31, -1, -1, false},
};

// Cases named in the output, by any table whose rows have a name.
template <class Case>
void PrintTo(const Case& c, std::ostream* os)
    requires requires { c.name; }
{
    *os << c.name;
}

// A table of cases of surfaces that switch layer sharing off; it is on again after each.
template <class Case>
class SharingCases : public SurfaceTest, public testing::WithParamInterface<Case> {
protected:
    void TearDown() override
    {
        PictureBox::setLayerSharing(true);
        SurfaceTest::TearDown();
    }

    // Runs run(pass, g, v) on a fresh source g and target v, 40 x 30 pixels each:
    // pass 0 with layer sharing on, pass 1 with it off.
    template <class Run>
    void inBothPasses(Run&& run)
    {
        for (int pass = 0; pass < 2; ++pass) {
            PictureBox::setLayerSharing(pass == 0);
            PictureBox g, v;
            makePlain(g, 40, 30);
            makePlain(v, 40, 30);
            run(pass, g, v);
        }
    }
};

using LayerSharing = SharingCases<ShareCase>;

} // namespace

TEST_P(LayerSharing, ReadsAsClsAndCopy)
{
    const ShareCase& c = GetParam();
    Reading readings[2];
    inBothPasses([&](int pass, PictureBox& g, PictureBox& v) {
        // What the target held before goes, beyond its edge too.
        v.setScaleMode(PictureBox::Pixels);
        v.Line(10, 10, 70, 60, kRed, PictureBox::LineShape::FilledBox);
        v.setScaleMode(PictureBox::Twips);
        c.setUp(g, v);
        ASSERT_TRUE(v.clsAndCopyFrom(c.x, c.y, c.cx, c.cy, g, c.xSrc, c.ySrc));
        EXPECT_EQ(v.CurrentX(), 0);
        EXPECT_EQ(v.CurrentY(), 0);
        if (pass == 0) {
            EXPECT_EQ(v.layerInfo().key == g.layerInfo().key, c.shared) << "shared image";
        }
        readings[pass] = readAll(v);
    });
    EXPECT_EQ(readings[0].image, readings[1].image);
    EXPECT_EQ(readings[0].screen, readings[1].screen);
    EXPECT_EQ(readings[0].points, readings[1].points);
    EXPECT_EQ(readings[0].copiedOut, readings[1].copiedOut);
    EXPECT_EQ(readings[0].grown, readings[1].grown);
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerSharing, testing::ValuesIn(kShareCases), testsupport::ParamName());

using SharedLayers = SurfaceTest;

// Each round the source is cleared and drawn anew while the target still shows the
// last round: the source draws into its other image, never into the one shown.
TEST_F(SharedLayers, RoundAfterRoundTheShownImageIsTheLastOneCopied)
{
    PictureBox g, v;
    makePlain(g, 40, 30);
    makePlain(v, 40, 30);
    g.setScaleMode(PictureBox::Pixels);
    QImage shown;
    for (int round = 0; round < 6; ++round) {
        g.Cls();
        g.Line(round, 0, 39 - round, 29, kBlue);
        g.Line(2 * round, 5, 2 * round + 3, 9, kRed, PictureBox::LineShape::FilledBox);
        if (!shown.isNull()) {
            EXPECT_EQ(v.image(), shown) << "round " << round << ": drawing the source changed the target";
        }
        const QImage drawn = g.image();
        v.clsAndCopyFrom(-1, -1, 41, 31, g, -1, -1);
        EXPECT_EQ(v.layerInfo().key, g.layerInfo().key) << "round " << round;
        EXPECT_EQ(v.image(), drawn) << "round " << round;
        shown = drawn;
    }
    EXPECT_EQ(g.layerInfo().capacity, v.layerInfo().capacity);
}

TEST_F(SharedLayers, DrawingAfterSharingStaysOnItsOwnSide)
{
    PictureBox g, v;
    makePlain(g, 40, 30);
    makePlain(v, 40, 30);
    drawInside(g);
    const QImage plot = g.image();
    v.clsAndCopyFrom(-1, -1, 41, 31, g, -1, -1);
    ASSERT_EQ(v.layerInfo().key, g.layerInfo().key);

    // A crosshair over the shown plot, first over the layer, then into it.
    v.setScaleMode(PictureBox::Pixels);
    v.setAutoRedraw(false);
    v.Line(20, 0, 20, 30, kRed);
    EXPECT_EQ(v.image(), plot);
    EXPECT_EQ(countOf(v.screenImage(), kRed), 30);
    v.setAutoRedraw(true); // a fresh layer, as the plot composition starts with
    v.clsAndCopyFrom(-1, -1, 41, 31, g, -1, -1);
    v.Line(0, 15, 40, 15, kRed);
    EXPECT_EQ(countOf(v.image(), kRed), 40);
    EXPECT_EQ(g.image(), plot) << "the source keeps its own pixels";

    // The source drawing on without a clear leaves the target alone.
    v.clsAndCopyFrom(-1, -1, 41, 31, g, -1, -1);
    g.Line(5, 5, 9, 9, kRed, PictureBox::LineShape::FilledBox);
    EXPECT_EQ(v.image(), plot);
}

TEST_F(SharedLayers, ClearFillsOnlyWhatWasDrawnAndSkipsABlankLayer)
{
    PictureBox pic;
    makePlain(pic, 40, 30);
    pic.setScaleMode(PictureBox::Pixels);
    EXPECT_TRUE(pic.layerInfo().drawn.isEmpty());
    pic.Line(5, 6, 9, 8, kRed, PictureBox::LineShape::FilledBox);
    pic.Line(50, 40, 52, 41, kRed, PictureBox::LineShape::FilledBox); // beyond the edge
    EXPECT_EQ(pic.layerInfo().drawn, QRect(QPoint(5, 6), QPoint(52, 41)));

    pic.Cls();
    EXPECT_TRUE(pic.layerInfo().drawn.isEmpty());
    const qint64 blank = pic.layerInfo().key;
    pic.Cls();
    pic.setBackColor(kWhite);
    EXPECT_EQ(pic.layerInfo().key, blank) << "a blank layer is not written again";
    pic.Move(0, 0, 60 * 15.0, 50 * 15.0);
    EXPECT_EQ(countOf(pic.image(), kWhite), 60 * 50) << "and reads as its back colour, beyond the old edge too";

    // A new back colour fills the whole layer, drawn or not.
    pic.setBackColor(kGreen);
    EXPECT_EQ(countOf(pic.image(), kGreen), 60 * 50);
    pic.Move(0, 0, 120 * 15.0, 90 * 15.0);
    EXPECT_EQ(countOf(pic.image(), kGreen), 120 * 90);
}

TEST_F(SharedLayers, ClearingASharedImageLeavesTheOtherSurfaceAlone)
{
    PictureBox g, v;
    makePlain(g, 40, 30);
    makePlain(v, 40, 30);
    drawInside(g);
    const QImage plot = g.image();
    v.clsAndCopyFrom(-1, -1, 41, 31, g, -1, -1);
    // Either side clearing, or taking a new back colour, clears only itself.
    g.setBackColor(kRed);
    EXPECT_EQ(v.image(), plot);
    EXPECT_EQ(countOf(g.image(), kRed), 40 * 30);
    v.clsAndCopyFrom(-1, -1, 41, 31, g, -1, -1);
    drawInside(g);
    v.Cls();
    EXPECT_EQ(countOf(v.image(), kWhite), 40 * 30);
}

// The shown surface gives the shared image back before the source is cleared and
// drawn again, so that the source draws in that image; meanwhile a paint shows the
// source as it stands, and the next share or drawing takes over as usual.
TEST_F(SharedLayers, GivenBackTheImageIsPaintedFromTheSourceUntilTakenAgain)
{
    PictureBox g, v, other;
    makePlain(g, 40, 30);
    makePlain(v, 40, 30);
    makePlain(other, 40, 30);
    const auto painted = [](PictureBox& pic) { return pic.grab().toImage().convertToFormat(QImage::Format_RGB32); };
    drawInside(g);
    const QImage plot = g.image();
    v.clsAndCopyFrom(-1, -1, 41, 31, g, -1, -1);

    // An image the surface does not share stays where it is.
    v.returnSharedLayer(other);
    v.returnSharedLayer(v);
    EXPECT_EQ(v.layerInfo().key, g.layerInfo().key);
    EXPECT_EQ(v.image(), plot);

    v.returnSharedLayer(g);
    EXPECT_TRUE(v.layerInfo().capacity.isEmpty());
    g.Cls();
    g.setScaleMode(PictureBox::Pixels);
    g.Line(3, 4, 12, 14, kRed, PictureBox::LineShape::FilledBox);
    EXPECT_EQ(painted(v), g.image()) << "a paint in between shows the source as it stands";
    EXPECT_EQ(countOf(v.image(), kWhite), 40 * 30) << "a read in between finds the surface cleared";

    v.clsAndCopyFrom(-1, -1, 41, 31, g, -1, -1);
    EXPECT_EQ(v.layerInfo().key, g.layerInfo().key);
    EXPECT_EQ(painted(v), g.image());

    // Drawing on the surface after it gave the image back starts from its back colour.
    v.returnSharedLayer(g);
    v.setScaleMode(PictureBox::Pixels);
    v.Line(0, 0, 40, 0, kBlue);
    EXPECT_EQ(countOf(v.image(), kBlue), 40);
    EXPECT_EQ(countOf(v.image(), kRed), 0);
    EXPECT_EQ(painted(v), v.image());
    EXPECT_EQ(countOf(g.image(), kRed), 10 * 11) << "the source keeps its own pixels";
}

// Drawing on a surface that shows another's image draws on a copy of its own: the
// copy's rows are of another length than the shared image's padded ones, so a drawing
// road that walks the pixels by address must take the length of the copy's rows. Each
// road draws on the shared image what it draws on an image of the surface's own, and
// leaves the source's pixels alone.
namespace {

struct SharedDrawCase {
    const char* name;
    int ratio;
    std::function<void(PictureBox& v)> draw;
};

const QPointF kZigzag[] = {{2, 3}, {37, 9}, {5, 17}, {33, 26}};
const QLineF kCross[] = {{1, 1, 38, 28}, {38, 1, 1, 28}, {20, 0, 20, 29}};

const SharedDrawCase kSharedDrawCases[] = {
    // A view over the whole image (no clip), and over a part of it.
    {"PolylineUnclippedRatio1", 1, [](PictureBox& v) { v.drawPolyline(kZigzag, 4); }},
    {"PolylineUnclippedRatio2", 2, [](PictureBox& v) { v.drawPolyline(kZigzag, 4); }},
    {"LinesClippedRatio1", 1, [](PictureBox& v) { v.drawLines(kCross, 3, QRect(4, 5, 30, 20)); }},
    {"LinesClippedRatio2", 2, [](PictureBox& v) { v.drawLines(kCross, 3, QRect(4, 5, 30, 20)); }},
    // A block filled through an image over its pixels.
    {"FilledBoxRatio2", 2, [](PictureBox& v) { v.Line(6, 4, 30, 22, kRed, PictureBox::LineShape::FilledBox); }},
};

using DrawingOnASharedImage = SharingCases<SharedDrawCase>;

} // namespace

TEST_P(DrawingOnASharedImage, DrawsAsOnAnImageOfItsOwn)
{
    const SharedDrawCase& c = GetParam();
    const testsupport::ScopedDeviceRatio scaled(c.ratio);
    QImage drawn[2];
    inBothPasses([&](int pass, PictureBox& g, PictureBox& v) {
        drawInside(g);
        const QImage plot = g.image();
        // The block reaches a pixel beyond the drawing's slanted ends at ratio 2.
        ASSERT_TRUE(v.clsAndCopyFrom(-1, -1, 42, 33, g, -1, -1));
        ASSERT_EQ(v.layerInfo().key == g.layerInfo().key, pass == 0) << "shared image";
        v.setScaleMode(PictureBox::Pixels);
        v.setForeColor(kRed);
        c.draw(v);
        drawn[pass] = v.image();
        EXPECT_EQ(g.image(), plot) << "the source keeps its own pixels";
    });
    ASSERT_GT(countOf(drawn[1], kRed), 0);
    EXPECT_EQ(drawn[0], drawn[1]);
}

INSTANTIATE_TEST_SUITE_P(Roads, DrawingOnASharedImage, testing::ValuesIn(kSharedDrawCases), testsupport::ParamName());
