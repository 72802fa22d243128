// Markers: each shape at sizes 1 and 3, the stamped picture against drawing the
// shape in place, the skip rules, the sample step and the unknown-style report.

#include "ProfileFixture.h"

#include "Orvane4_4.h"
#include "render/Markers.h"

#include "platform/draw/DeviceScale.h"
#include "support/ScopedDeviceRatio.h"
#include "support/ShapeFaults.h"

#include <vector>

using namespace Orvane4_4;
using proftest::ProfileTest;

namespace markers_test {

constexpr double kNull = 1.79E+308;
constexpr int kFill = 0x00FF00;


class Markers : public ProfileTest {
protected:
    void pen(platform::PictureBox& pic, short drawStyle = platform::PictureBox::Solid)
    {
        pic.setDrawStyle(drawStyle);
        pic.setDrawWidth(1);
        pic.setFillStyle(platform::PictureBox::FillSolid);
        pic.setFillColor(kFill);
        pic.setForeColor(0x000000);
    }
    MarkerJob job(const std::vector<double>& x, const std::vector<double>& y, int style, int size)
    {
        MarkerJob j;
        j.x = x.data();
        j.y = y.data();
        j.count = std::int64_t(x.size());
        j.xmap = identity();
        j.ymap = identity();
        j.box = box;
        j.minX = box.L;
        j.maxX = box.R;
        j.minY = box.T;
        j.maxY = box.B;
        j.style = style;
        j.size = size;
        return j;
    }
};


TEST_F(Markers, ShapesAtSizesOneAndThree)
{
    struct Case {
        int style, size;
        const char* art;
    } cases[] = {
        {msSquare, 1, "...........\n...........\n...........\n...........\n....###....\n....#o#....\n....###....\n...........\n...........\n...........\n..........."},
        {msSquare, 3, "...........\n...........\n..#######..\n..#ooooo#..\n..#ooooo#..\n..#ooooo#..\n..#ooooo#..\n..#ooooo#..\n..#######..\n...........\n..........."},
        {msDiamond, 1, "...........\n...........\n...........\n...........\n.....#.....\n....#o#....\n.....#.....\n...........\n...........\n...........\n..........."},
        {msDiamond, 3, "...........\n...........\n.....#.....\n....#o#....\n...#ooo#...\n..#ooooo#..\n...#ooo#...\n....#o#....\n.....#.....\n...........\n..........."},
        {msTriangle, 1, "...........\n...........\n...........\n...........\n.....#.....\n....###....\n....###....\n...........\n...........\n...........\n..........."},
        {msTriangle, 3, "...........\n...........\n.....#.....\n.....##....\n....#o#....\n....#oo#...\n...#ooo#...\n...#oooo#..\n..#######..\n...........\n..........."},
    };
    for (const Case& c : cases) {
        auto pic = picture(11, 11, 0);
        pen(*pic);
        DrawProfileMarkers(st(), *pic, job({5.3}, {4.8}, c.style, c.size));
        EXPECT_EQ(art(*pic), QString::fromLatin1(c.art)) << c.style << " size " << c.size;
    }
    // Circles: centred, filled, outlined, spanning the radius either way.
    for (int size : {1, 3}) {
        auto pic = picture(11, 11, 0);
        pen(*pic);
        DrawProfileMarkers(st(), *pic, job({5}, {5}, msCircle, size));
        const QStringList r = rows(*pic);
        EXPECT_EQ(r[5][5 - size], QLatin1Char('#')) << size;
        EXPECT_EQ(r[5][5 + size], QLatin1Char('#')) << size;
        EXPECT_EQ(r[5 - size][5], QLatin1Char('#')) << size;
        EXPECT_EQ(r[5 + size][5], QLatin1Char('#')) << size;
        EXPECT_EQ(r[5][5 + size + 1], QLatin1Char('.')) << size;
        EXPECT_EQ(r[5 - size - 1][5], QLatin1Char('.')) << size;
        if (size > 1) {
            EXPECT_EQ(r[5][5], QLatin1Char('o'));
        }
    }
}

TEST_F(Markers, StampedPictureEqualsTheShapeDrawnInPlace)
{
    for (short drawStyle : {platform::PictureBox::Solid, platform::PictureBox::Dot}) {
        for (int style = msCircle; style <= msTriangle; ++style) {
            for (int size : {1, 2, 5, 12}) {
                auto stamped = picture(40, 40, 0);
                auto direct = picture(40, 40, 0);
                pen(*stamped, drawStyle);
                pen(*direct, drawStyle);
                DrawProfileMarkers(st(), *stamped, job({19.6}, {20.2}, style, size));
                DrawMarkerShape(*direct, style, size, 20, 20);
                EXPECT_EQ(art(*stamped), art(*direct)) << style << " " << size << " " << drawStyle;
            }
        }
    }
}

TEST_F(Markers, SkipRulesAndSampleStep)
{
    // Samples: 0 drawn; 1 repeats 0 (skipped); 2 NULL; 3 outside both ranges;
    // 4 outside the Y range only (drawn, cut at the box); 5 at 0 again (drawn: the
    // last marker drawn is 4's).
    auto pic = picture(30, 12, 2);
    pen(*pic);
    const std::vector<double> x{5, 5, kNull, 40, 12, 5, 20};
    const std::vector<double> y{5, 5, 5, -9, 1, 5, 6};
    DrawProfileMarkers(st(), *pic, job(x, y, msSquare, 1));
    const QStringList r = rows(*pic);
    EXPECT_EQ(r[5], QStringLiteral("....#o#............###........"));
    EXPECT_EQ(r[6], QStringLiteral("....###............#o#........"));
    EXPECT_EQ(r[2], QStringLiteral("...........###................")); // sample 4's square, rows 0 and 1 cut off
    EXPECT_EQ(r[1], QStringLiteral(".............................."));
    EXPECT_FALSE(paintedOutsideBox(*pic));

    // 11 samples with marker step 3: samples 0, 3, 6 and 9.
    auto stepped = picture(40, 8, 0);
    pen(*stepped);
    std::vector<double> sx, sy;
    for (int k = 0; k < 11; ++k) {
        sx.push_back(3 * k + 1);
        sy.push_back(4);
    }
    MarkerJob j = job(sx, sy, msDiamond, 1);
    j.step = 3;
    DrawProfileMarkers(st(), *stepped, j);
    EXPECT_EQ(rows(*stepped)[4], QStringLiteral("#o#......#o#......#o#......#o#.........."));
    EXPECT_EQ(st().log.StepText, QStringLiteral("Draw markers for profile 1, datapoint index 10"));
}

TEST_F(Markers, UnknownStyleIsReportedOnceAndDrawsNothing)
{
    st().log.m_LogFile->setDisplayErrorMsg(true);
    auto pic = picture(20, 20, 0);
    pen(*pic);
    DrawProfileMarkers(st(), *pic, job({3, 8, 13}, {3, 8, 13}, 7, 3));
    EXPECT_EQ(art(*pic).count(QLatin1Char('#')) + art(*pic).count(QLatin1Char('o')), 0);
    EXPECT_EQ(st().log.ErrorMessage, QStringLiteral("SW error - Marker Style(7)"));
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_EQ(boxes.texts()[0], QStringLiteral("(DrawPlot) - SW error - Marker Style(7)"));
}

// A NULL sample never gets a marker, whatever the scale factors (the NULL value is
// recognised as stored, before a factor could turn it into a drawable or an
// overflowing number), and a sample whose scaled value overflows is skipped alone.
TEST_F(Markers, NullAndOverflowingSamplesGetNoMarkerWhateverTheScaleFactor)
{
    struct Case {
        const char* what;
        double xScale, yScale;
        std::vector<double> x, y; // stored values: pixel positions times 1/scale
    };
    const Case cases[] = {
        {"NULL Y, factor 2", 1, 2, {4, 12, 20}, {2, kNull, 2}},
        {"NULL Y, factor 0.5", 1, 0.5, {4, 12, 20}, {8, kNull, 8}},
        {"NULL X, factor -0.5", -0.5, 1, {-8, kNull, -40}, {4, 4, 4}},
        {"NULL X, factor 10", 10, 1, {0.4, kNull, 2.0}, {4, 4, 4}},
        {"Y overflows, factor 10", 1, 10, {4, 12, 20}, {0.4, 1e308, 0.4}},
        {"X overflows, factor -4", -4, 1, {-1, -1e308, -5}, {4, 4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto pic = picture(30, 10, 0);
        pen(*pic);
        MarkerJob j = job(c.x, c.y, msSquare, 1);
        j.xmap.scale = c.xScale;
        j.ymap.scale = c.yScale;
        DrawProfileMarkers(st(), *pic, j);
        // The first and the last sample at rows 3..5; nothing from the middle one.
        const QString row = rows(*pic)[4];
        EXPECT_EQ(row.count(QLatin1Char('o')), 2) << row.toStdString();
        EXPECT_EQ(row.mid(9, 6), QStringLiteral("......")) << row.toStdString();
        EXPECT_FALSE(paintedOutsideBox(*pic));
    }
}

// A diamond is solid (no hole inside its outline, the outline closed) and
// symmetric about the middle of its box at every device ratio, centred on pixels of
// either parity, as a plot marker (stamped) and drawn in place; drawn in place it
// fills the device pixels of its box of ratio 1, tip to tip. With a dashed pen at a
// ratio above 1 it is the solid pen's diamond with the outline's pixels left out
// where the outline drawn at ratio 1 leaves them out. A triangle with a solid pen is
// solid and fills its box too, and above ratio 1 it is symmetric about its middle
// column.
TEST_F(Markers, DiamondsAndTrianglesAreSolidAndSymmetricAtEveryRatio)
{
    using platform::PictureBox;
    struct Row {
        int shape;
        short pen;
    };
    const Row rows[] = {
        {msDiamond, PictureBox::Solid},  {msDiamond, PictureBox::InsideSolid},  {msDiamond, PictureBox::Dash},
        {msDiamond, PictureBox::Dot},    {msDiamond, PictureBox::DashDot},      {msDiamond, PictureBox::DashDotDot},
        {msTriangle, PictureBox::Solid}, {msTriangle, PictureBox::InsideSolid},
    };
    for (const Row& row : rows)
        for (const double ratio : {1.0, 1.25, 1.5, 2.0})
            for (const int size : {1, 2, 3, 5, 12})
                for (const QPoint centre : {QPoint(20, 20), QPoint(21, 20), QPoint(20, 21)})
                    for (const bool stamped : {true, false}) {
                        const bool dashed = platform::raster::DashPattern::forStyle(row.pen) != nullptr;
                        if (dashed && ratio == 1.0)
                            continue;
                        const auto draw = [&](double at, short pen) {
                            const testsupport::ScopedDeviceRatio scaled(at);
                            auto pic = picture(40, 40, 0);
                            this->pen(*pic, pen);
                            if (stamped && at == ratio)
                                DrawProfileMarkers(st(), *pic, job({double(centre.x())}, {double(centre.y())}, row.shape, size));
                            else
                                DrawMarkerShape(*pic, row.shape, size, centre.x(), centre.y());
                            EXPECT_EQ(pic->image().devicePixelRatio(), at);
                            return pic->image();
                        };
                        const std::string what = "shape " + std::to_string(row.shape) + ", pen " + std::to_string(row.pen)
                                                 + ", size " + std::to_string(size) + " at ratio " + std::to_string(ratio)
                                                 + " round (" + std::to_string(centre.x()) + "," + std::to_string(centre.y())
                                                 + (stamped ? "), stamped" : "), in place");
                        const QImage img = draw(ratio, row.pen);
                        if (dashed) {
                            // A stamp at a ratio that is not whole lies on a grid of its own.
                            const QImage unit = stamped && ratio != 2.0 ? QImage() : draw(1.0, row.pen);
                            EXPECT_EQ(testsupport::diamondDashFaults(img, draw(ratio, PictureBox::Solid), unit, ratio,
                                                                     centre, size, 0xFFFFFF, 0x000000),
                                      0)
                                << what;
                            continue;
                        }
                        const testsupport::ShapeFaults f = testsupport::shapeFaults(img, 0xFFFFFF, 0x000000);
                        EXPECT_EQ(f.markerFaults(row.shape == msDiamond, ratio), "") << what;
                        const QRect box(centre - QPoint(size, size), QSize(2 * size + 1, 2 * size + 1));
                        if (!stamped) {
                            EXPECT_EQ(f.box, platform::raster::DeviceScale{ratio}.rect(box)) << what;
                        }
                    }
}

} // namespace markers_test
