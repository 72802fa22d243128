// The marker picture a chart keeps is drawn again for any profile whose markers
// differ in anything it is made from: two profiles whose fill colours and pen
// styles differ by little still show markers of their own colour.

#include "plot/PlotFixture.h"

#include "platform/Color.h"
#include "support/PixelDifference.h"

#include <QImage>

namespace marker_pictures {

using MarkerPictures = plottest::PlotTest;

qint64 countOf(const QImage& image, int color)
{
    return testsupport::pixelsOf(image, platform::toQColor(color).rgb());
}

TEST_F(MarkerPictures, ProfilesOfNearlyEqualMarkersShowTheirOwn)
{
    struct Profile {
        int fill, border, lineStyle;
    };
    // Pairs whose fill, border and pen style once packed to one and the same key.
    const std::pair<Profile, Profile> pairs[] = {
        {{0xFF0000, 0x000000, Orvane4_4::soSolid}, {0xFE0000, 0x000000, Orvane4_4::soDash}},
        {{0x0100FF, 0x000000, Orvane4_4::soSolid}, {0x0000FF, 0x000000, Orvane4_4::soDash}},
        {{0x03FF00, 0x000000, Orvane4_4::soSolid}, {0x00FF00, 0x000000, Orvane4_4::soDashDot}},
    };
    for (const auto& [first, second] : pairs) {
        plottest::Series a, b;
        for (int i = 0; i < 10; ++i) {
            a.x.push_back(i);
            a.y.push_back(1);
            b.x.push_back(i);
            b.y.push_back(3);
        }
        load({a, b});
        manual(ctl->YScale(1), 0, 4);
        short p = 1;
        for (const Profile& prof : {first, second}) {
            line(p, 0x808080);
            ctl->Profile(p)->setLineStyle(prof.lineStyle);
            ctl->Profile(p)->setMarkerOption(Orvane4_4::loCustom);
            ctl->Profile(p)->setMarkerStyle(Orvane4_4::msSquare);
            ctl->Profile(p)->setMarkerSize(4);
            ctl->Profile(p)->setMarkerFillcolor(prof.fill);
            ctl->Profile(p)->setMarkerBordercolor(prof.border);
            ++p;
        }
        ctl->Refresh();
        const QImage shown = ctl->grab().toImage();
        // The same squares, the same number of them: as many pixels of each fill.
        EXPECT_GT(countOf(shown, first.fill), 0);
        EXPECT_EQ(countOf(shown, second.fill), countOf(shown, first.fill))
            << std::hex << first.fill << " against " << second.fill;
    }
}

} // namespace marker_pictures
