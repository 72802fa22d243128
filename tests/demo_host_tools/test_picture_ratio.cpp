// Tallowby's toolbar pictures and the control's About-box and property-page pictures
// at a screen ratio of 2: each has the device size, carries the ratio and is drawn
// anew, not its ratio-1 picture enlarged.

#include "pages/Brand.h"
#include "pages/Pickers.h"
#include "platform/draw/PaintedPicture.h"
#include "shell/HostToolbar.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace pictureratiotest {

// The picture is held as a function of the ratio, so that one entry can be drawn at 1 and again at
// 2 and the results compared. The name tells which picture failed.
struct Case {
    std::string name;
    std::function<QImage(qreal ratio)> picture;
};

std::vector<Case> cases()
{
    std::vector<Case> out;
    // Picture() counts from 1 and the button list from 0. The lambdas take i by value because they
    // run after this function has returned.
    for (int i = 1; i <= int(tallowby::HostToolbar::Buttons().size()); ++i)
        out.push_back({std::string("host toolbar ") + tallowby::HostToolbar::Buttons()[std::size_t(i - 1)].key,
                       [i](qreal r) { return platform::renderPicture(tallowby::HostToolbar::Picture(i), r); }});
    out.push_back({"banner", [](qreal r) { return platform::renderPicture(Orvane4_4::pages::BannerPicture(), r); }});
    out.push_back({"product icon", [](qreal r) { return Orvane4_4::pages::ProductIcon().pixmap(QSize(32, 32), r).toImage(); }});
    // The marker list's pictures (its line pictures are level lines, the same at any ratio).
    for (int i = 0; i < 4; ++i)
        out.push_back({"marker " + std::to_string(i + 1), [i](qreal r) {
                           // Without a parent the combo belongs to the pointer, which deletes it
                           // after each drawing; the returned image doesn't depend on it.
                           const std::unique_ptr<QComboBox> combo(
                               Orvane4_4::pages::newPictureCombo(Orvane4_4::pages::PictureList::MarkerStyle, QStringLiteral("m"), nullptr));
                           return combo->itemIcon(i).pixmap(QSize(15, 15), r).toImage();
                       }});
    return out;
}

} // namespace pictureratiotest

TEST(PictureRatio, PicturesAtRatioTwoAreDrawnAtTheDeviceSize)
{
    for (const pictureratiotest::Case& c : pictureratiotest::cases()) {
        SCOPED_TRACE(c.name);
        // Images of different formats compare as unequal, so both get the same one; otherwise the
        // last check could pass without any difference in the drawing.
        const QImage small = c.picture(1).convertToFormat(QImage::Format_ARGB32);
        QImage picture = c.picture(2).convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(picture.size(), small.size() * 2);
        EXPECT_EQ(picture.devicePixelRatio(), 2);
        picture.setDevicePixelRatio(1);
        // The fast transformation turns each pixel into a 2 by 2 block, exactly what a merely
        // enlarged picture would look like.
        EXPECT_NE(picture, small.scaled(small.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
}

TEST(PictureRatio, PictureListsAreDrawnAtEveryRatio)
{
    using Orvane4_4::pages::PictureList;
    // Only size and ratio are checked here, so the line lists can take part too.
    for (const PictureList list : {PictureList::LineStyle, PictureList::LineWidth, PictureList::MarkerStyle}) {
        const std::unique_ptr<QComboBox> combo(Orvane4_4::pages::newPictureCombo(list, QStringLiteral("list"), nullptr));
        const QSize size = list == PictureList::MarkerStyle ? QSize(15, 15) : QSize(100, 15);
        for (int i = 0; i < combo->count(); ++i)
            for (const qreal ratio : {1.0, 1.5, 2.0}) {
                const QPixmap pm = combo->itemIcon(i).pixmap(size, ratio);
                // The product is rounded to whole pixels: at 1.5 a marker of 15 by 15 becomes 23
                // by 23, and a line picture 150 by 23.
                EXPECT_EQ(pm.size(), size * ratio) << int(list) << " " << i << " at " << ratio;
                EXPECT_EQ(pm.devicePixelRatio(), ratio) << int(list) << " " << i << " at " << ratio;
            }
    }
}
