// A surface's change count, the key by which what was drawn from it is kept, rises
// with every change of what it holds or shows: also when it gives back a layer it
// shared, and when its background picture is set.

#include "draw/SurfaceTestSupport.h"

#include "platform/draw/PictureBox.h"

#include <QImage>

namespace change_counts {

using ChangeCounts = surface_test::SurfaceTest;

struct Case {
    const char* name;
    void (*change)(platform::PictureBox& target, const platform::PictureBox& owner);
};

TEST_F(ChangeCounts, RiseWithEveryChangeOfWhatASurfaceShows)
{
    const Case cases[] = {
        {"giving back a shared layer",
         [](platform::PictureBox& target, const platform::PictureBox& owner) { target.returnSharedLayer(owner); }},
        {"setting a background picture",
         [](platform::PictureBox& target, const platform::PictureBox&) {
             QImage picture(8, 8, QImage::Format_RGB32);
             picture.fill(Qt::red);
             target.setPicture(picture);
         }},
    };
    for (const Case& c : cases) {
        platform::PictureBox owner, target;
        surface_test::makePlain(owner, 60, 40);
        surface_test::makePlain(target, 60, 40);
        owner.setScaleMode(platform::PictureBox::Pixels);
        owner.Line(5, 5, 30, 20);
        ASSERT_TRUE(target.clsAndCopyFrom(-1, -1, 62, 42, owner, -1, -1));
        ASSERT_EQ(target.layerInfo().key, owner.layerInfo().key) << "the surfaces should share one image";
        const std::uint64_t before = target.changeCount();
        c.change(target, owner);
        EXPECT_GT(target.changeCount(), before) << c.name;
    }

    // A picture set before anything is drawn shows at the first clear.
    platform::PictureBox fresh;
    const std::uint64_t before = fresh.changeCount();
    fresh.setPicture(QImage(4, 4, QImage::Format_RGB32));
    EXPECT_GT(fresh.changeCount(), before);
}

} // namespace change_counts
