// A clear fills only what was drawn on the layer: a surface drawn on all over
// (beyond its edge too, so that its layer grew), then cleared and used on, must read
// exactly as one that held a single drawn pixel before its clear, by every reader
// and at every ratio.

#include "SurfaceTestSupport.h"

using namespace platform;
using namespace surface_test;

namespace test_clear_reads {

struct AfterClear {
    const char* name;
    void (*use)(PictureBox& pic); // in pixels, on a cleared 40 x 30 surface
};

const AfterClear kCases[] = {
    {"ReadAtOnce", [](PictureBox&) {}},
    {"SmallBoxInside", [](PictureBox& p) { p.Line(5, 6, 9, 8, kBlue, PictureBox::LineShape::FilledBox); }},
    {"LinesAcross",
     [](PictureBox& p) {
         p.Line(0, 0, 39, 29, kBlue);
         p.Line(0, 29, 39, 0, kGreen);
     }},
    {"BoxBeyondTheEdge", [](PictureBox& p) { p.Line(30, 20, 70, 50, kBlue, PictureBox::LineShape::FilledBox); }},
    {"TextThatGrowsTheLayer",
     [](PictureBox& p) {
         p.setFontSize(60);
         p.setCurrentX(10);
         p.setCurrentY(5);
         p.Print(QStringLiteral("Wide text"));
     }},
    {"BlockCopiedIn",
     [](PictureBox& p) {
         PictureBox other;
         makePlain(other, 20, 20);
         other.setScaleMode(PictureBox::Pixels);
         other.Line(2, 2, 12, 12, kBlue, PictureBox::LineShape::FilledBox);
         p.copyFrom(10, 5, 20, 20, other, 0, 0);
     }},
    {"ClearedAgainInAnotherColour",
     [](PictureBox& p) {
         p.setBackColor(kGreen);
         p.Line(5, 6, 9, 8, kBlue, PictureBox::LineShape::FilledBox);
     }},
    {"BackgroundPicture",
     [](PictureBox& p) {
         QImage bg(15, 10, QImage::Format_RGB32);
         bg.fill(rgbOf(kGreen));
         p.setPicture(bg);
     }},
    {"TransientDrawing",
     [](PictureBox& p) {
         p.setAutoRedraw(false);
         p.Line(3, 3, 9, 9, kBlue, PictureBox::LineShape::FilledBox);
     }},
    {"ShrunkAndGrown",
     [](PictureBox& p) {
         p.Move(0, 0, 10 * 15.0, 10 * 15.0);
         p.Move(0, 0, 40 * 15.0, 30 * 15.0);
     }},
    {"SharedOutThenDrawnOn",
     [](PictureBox& p) {
         PictureBox shown;
         makePlain(shown, 40, 30);
         shown.clsAndCopyFrom(-1, -1, 200, 200, p, -1, -1);
         p.Line(5, 6, 9, 8, kBlue, PictureBox::LineShape::FilledBox);
     }},
};

void PrintTo(const AfterClear& c, std::ostream* os)
{
    *os << c.name;
}

class ClearReads : public SurfaceTest, public testing::WithParamInterface<AfterClear> {};

} // namespace test_clear_reads

using namespace test_clear_reads;

TEST_P(ClearReads, ReadsAsAClearOfOnePixel)
{
    for (const double ratio : {1.0, 1.5, 2.0}) {
        const testsupport::ScopedDeviceRatio scaled(ratio);
        Reading readings[2];
        for (int pass = 0; pass < 2; ++pass) {
            PictureBox pic;
            makePlain(pic, 40, 30);
            pic.setScaleMode(PictureBox::Pixels);
            // Red all over the layer, which grows for it, or one red pixel; cleared.
            if (pass == 0)
                pic.Line(0, 0, 300, 200, kRed, PictureBox::LineShape::FilledBox);
            else
                pic.PSet(0, 0, kRed);
            pic.Cls();
            GetParam().use(pic);
            readings[pass] = readAll(pic, 60);
        }
        EXPECT_EQ(countOf(readings[0].grown, kRed), 0) << "ratio " << ratio;
        EXPECT_EQ(readings[0].painted, readings[1].painted) << "ratio " << ratio;
        EXPECT_EQ(readings[0].image, readings[1].image) << "ratio " << ratio;
        EXPECT_EQ(readings[0].screen, readings[1].screen) << "ratio " << ratio;
        EXPECT_EQ(readings[0].points, readings[1].points) << "ratio " << ratio;
        EXPECT_EQ(readings[0].copiedOut, readings[1].copiedOut) << "ratio " << ratio;
        EXPECT_EQ(readings[0].grown, readings[1].grown) << "ratio " << ratio;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ClearReads, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<AfterClear>& info) { return std::string(info.param.name); });
