// Text is stamped only where a stamp pays: text whose stamp picture would pass the
// bound (a very long line, a very large font) is drawn at every print, with the
// pixels drawing sets, and nothing of it is kept; the stamps kept stay within their
// bound in bytes however many large texts are printed.

#include "draw/SurfaceTestSupport.h"

#include "platform/KeptCache.h"
#include "platform/draw/PictureBox.h"
#include "platform/draw/TextStamps.h"

namespace stamp_bounds {

using StampBounds = surface_test::SurfaceTest;

struct Case {
    const char* name;
    double points;
    int repeats; // of "0123456789 "
    bool kept;   // at ratios 1 and 2
};

TEST_F(StampBounds, TextBeyondTheBoundIsDrawnAndNotKept)
{
    const Case cases[] = {
        {"a label", 8, 1, true},
        {"a line of 33,000 characters", 8, 3000, false},
        {"a 600-point label", 600, 1, false},
    };
    for (const Case& c : cases) {
        const QString text = QStringLiteral("0123456789 ").repeated(c.repeats);
        const auto print = [&](platform::PictureBox& pic, bool persistent) {
            surface_test::makePlain(pic, 180, 100);
            pic.setAutoRedraw(persistent);
            pic.setScaleMode(platform::PictureBox::Pixels);
            pic.setFontName(QStringLiteral("Arial"));
            pic.setFontSize(c.points);
            pic.setCurrentX(-20);
            pic.setCurrentY(-30);
            pic.Print(text);
        };
        surface_test::expectStampsDrawAlike(&platform::text::setStamps, {1, 2}, [&](bool persistent) {
            platform::PictureBox pic;
            print(pic, persistent);
            return pic.screenImage();
        });
        for (const int ratio : {1, 2}) {
            const testsupport::ScopedDeviceRatio scaled(ratio);
            platform::kept::forgetAll();
            platform::PictureBox pic;
            print(pic, true);
            EXPECT_EQ(platform::text::keptStamps().count, c.kept ? 1 : 0) << c.name << " at ratio " << ratio;
        }
    }
}

TEST_F(StampBounds, KeptStampsStayWithinTheirBytes)
{
    const testsupport::ScopedDeviceRatio scaled(2);
    platform::PictureBox pic;
    surface_test::makePlain(pic, 180, 100);
    pic.setFontName(QStringLiteral("Arial"));
    pic.setFontSize(8);
    // Texts of 3,000 characters, each stamped (its picture within the pixel bound)
    // and each keeping over a megabyte of runs.
    for (int i = 0; i < 40; ++i) {
        pic.Print(QString::number(i) + QStringLiteral("Wg|_j ").repeated(500));
        EXPECT_LE(platform::text::keptStamps().bytes, platform::text::kMaxKeptStampBytes);
    }
    EXPECT_GT(platform::text::keptStamps().count, 0);
}

} // namespace stamp_bounds
