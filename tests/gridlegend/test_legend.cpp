// The legend grid: rows and their order, texts, colours and row map for a chart with
// two labelled Y scales; the value column in crosshair mode; the height cut to whole
// rows; the top row; the line-and-marker samples; the largest possible legend.

#include "render/RenderFixture.h"

#include "platform/Color.h"
#include "platform/draw/DeviceScale.h"
#include "platform/draw/PictureBox.h"
#include "render/Grids.h"
#include "render/Legend.h"
#include "render/LegendModel.h"
#include "render/Profiles.h"
#include "render/WidgetTwips.h"
#include "support/ItemViews.h"
#include "support/ScopedDeviceRatio.h"
#include "support/ShapeFaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QScrollBar>
#include <QTableView>

#include <array>
#include <cmath>

using namespace Orvane4_4;
using rendertest::RenderTest;

namespace {

constexpr int kScale1Color = 0x0000C0;
constexpr int kScale2Color = 0x008000;

class Legend : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        ctl->resize(600, 400);
        ctl->setNumProfiles(3);
        ctl->setNumYScales(2);
        auto& s = st();
        s.YAxis[0].Scale->setLabel(QStringLiteral("Pressure\r\nbar"));
        s.YAxis[0].Scale->LabelFont()->setColor(kScale1Color);
        s.YAxis[1].Scale->setLabel(QStringLiteral("Flow"));
        s.YAxis[1].Scale->LabelFont()->setColor(kScale2Color);
        s.Legend->setVisible(true);
        s.Legend->setYScaleVisible(true);
        for (int p = 0; p < 3; ++p)
            s.Profile[std::size_t(p)]->setDisplayInLegend(true);
        ctl->Refresh();
        // Profiles 1 and 3 on Y scale 1, profile 2 on Y scale 2.
        list(0, {{0, "P one"}, {2, "P three"}});
        list(1, {{1, "P two"}});
    }
    void TearDown() override
    {
        SetLegendValueLookup(nullptr);
        RenderTest::TearDown();
    }
    void list(int scale, std::initializer_list<std::pair<short, const char*>> items)
    {
        auto& d = st().LegendDisplay[std::size_t(scale)];
        d.Item.clear();
        for (const auto& [p, label] : items)
            d.Item.push_back({p, QString::fromUtf8(label)});
        d.Count = short(d.Item.size());
    }
    QTableView& grid() { return *st().LegendGrid; }
    // Profile p (from 0) with a marker of its own in these colours.
    ProfileClass& customMarker(int p, short style, int fill, int border)
    {
        ProfileClass& prof = *st().Profile[std::size_t(p)];
        prof.setMarkerOption(loCustom);
        prof.setMarkerStyle(style);
        prof.setMarkerFillcolor(fill);
        prof.setMarkerBordercolor(border);
        return prof;
    }
    // The pixel of the sample picture that a sample's marker is centred on.
    QPoint sampleCentre()
    {
        const auto half = [](double twips) { return int(std::lround((int(std::lround(twips)) / 2) / 15.0)); };
        return QPoint(half(st().LegendPB->ScaleWidth()), half(st().LegendPB->ScaleHeight()));
    }
    QString text(int r, int c) { return testsupport::CellText(grid(), r, c); }
    int color(int r, int c) { return platform::fromQColor(testsupport::CellColor(grid(), r, c)); }
    QImage sampleOf(int r) { return testsupport::CellPicture(grid(), r, 2); }

    struct Row {
        const char* text;
        int color;
        bool isProfile;
        short number;
    };
    void expectRows(const std::vector<Row>& rows)
    {
        ASSERT_EQ(testsupport::RowCount(grid()), int(rows.size()));
        for (std::size_t r = 0; r < rows.size(); ++r) {
            SCOPED_TRACE(r);
            EXPECT_EQ(text(int(r), 1), QString::fromUtf8(rows[r].text));
            EXPECT_EQ(color(int(r), 1), rows[r].color);
            EXPECT_EQ(st().LegendRows->rows()[r].key.isProfile, rows[r].isProfile);
            EXPECT_EQ(st().LegendRows->rows()[r].key.number, rows[r].number);
            const bool hasSample = !sampleOf(int(r)).isNull();
            EXPECT_EQ(hasSample, rows[r].isProfile);
        }
    }
};

TEST_F(Legend, RowsFollowTheScalesAndTheirProfiles)
{
    auto& s = st();
    DisplayLegend(s, false);
    EXPECT_FALSE(grid().isHidden());
    EXPECT_EQ(grid().model()->columnCount(), 5);
    expectRows({{"Pressure bar", kScale1Color, false, 1},
                {"P one   ", kScale1Color, true, 1},
                {"P three   ", kScale1Color, true, 3},
                {"Flow", kScale2Color, false, 2},
                {"P two   ", kScale2Color, true, 2}});

    // A profile kept out of the legend gives no row; the map follows the rows.
    s.Profile[2]->setDisplayInLegend(false);
    DisplayLegend(s, false);
    expectRows({{"Pressure bar", kScale1Color, false, 1},
                {"P one   ", kScale1Color, true, 1},
                {"Flow", kScale2Color, false, 2},
                {"P two   ", kScale2Color, true, 2}});

    // No header rows without scale labels, nor for a scale with an empty label.
    s.Legend->setYScaleVisible(false);
    DisplayLegend(s, false);
    expectRows({{"P one   ", kScale1Color, true, 1}, {"P two   ", kScale2Color, true, 2}});
    s.Legend->setYScaleVisible(true);
    s.YAxis[0].Scale->setLabel(QString());
    list(1, {});
    DisplayLegend(s, false);
    expectRows({{"P one   ", kScale1Color, true, 1}, {"Flow", kScale2Color, false, 2}});
}

TEST_F(Legend, EmptyLegendIsShownWithItsHeightKept)
{
    auto& s = st();
    list(0, {});
    list(1, {});
    s.Legend->setYScaleVisible(false);
    twips::setHeight(grid(), 1500);
    DisplayLegend(s, false);
    EXPECT_EQ(testsupport::RowCount(grid()), 0);
    EXPECT_FALSE(grid().isHidden());
    EXPECT_EQ(twips::height(grid()), 1500);
}

QString fakeValue(ChartState&, short profile, double x)
{
    static const char* texts[] = {"-1234.5", "", "0.25"};
    Q_UNUSED(x);
    return QString::fromLatin1(texts[profile]);
}
double lastLookupX = 0;
QString recordX(ChartState&, short, double x)
{
    lastLookupX = x;
    return QStringLiteral("3");
}

TEST_F(Legend, CrosshairModeShowsEachProfilesValueInItsScalesFormat)
{
    auto& s = st();
    SetLegendValueLookup(&fakeValue);
    s.YAxis[0].Scale->setNumericFormat(QStringLiteral("#,##0.00"));
    s.YAxis[1].Scale->setNumericFormat(QStringLiteral("0.0"));
    DisplayLegend(s, true);
    EXPECT_EQ(text(1, 3), QStringLiteral("-1,234.50"));
    EXPECT_EQ(color(1, 3), kScale1Color);
    EXPECT_EQ(text(2, 3), QStringLiteral("0.25"));
    EXPECT_EQ(text(4, 3), QString()); // no value at the crosshair: empty cell
    EXPECT_EQ(text(0, 3), QString()); // header rows have no value

    // Without the value column the cells stay empty.
    DisplayLegend(s, false);
    EXPECT_EQ(text(1, 3), QString());

    // On a logarithmic X scale the crosshair's stored logarithm is looked up as its value.
    SetLegendValueLookup(&recordX);
    s.XLogScale[0] = true;
    s.CrosshairsXValues[0] = 2;
    DisplayLegend(s, true);
    EXPECT_DOUBLE_EQ(lastLookupX, 100);
    s.XLogScale[0] = false;
    DisplayLegend(s, true);
    EXPECT_DOUBLE_EQ(lastLookupX, 2);
}

TEST_F(Legend, TallLegendIsCutToWholeRowsAndShortOneGetsThreePixels)
{
    auto& s = st();
    auto& d = s.LegendDisplay[0];
    d.Item.assign(60, LegendDisplayItem{0, QStringLiteral("P")});
    d.Count = 60;
    DisplayLegend(s, false);
    const double row = grid().rowHeight(0) * 15.0;
    const double plot = s.GraphPicture[0]->Height();
    ASSERT_GT(row * 60, plot);
    EXPECT_EQ(twips::height(grid()), row * std::floor(plot / row));

    list(0, {{0, "P one"}});
    list(1, {});
    DisplayLegend(s, false);
    EXPECT_EQ(testsupport::RowCount(grid()), 3); // two headers and one profile
    EXPECT_EQ(twips::height(grid()), 3 * 15 + 3 * row);
}

TEST_F(Legend, FillScrollsToTheStoredTopRow)
{
    auto& s = st();
    ctl->show();
    auto& d = s.LegendDisplay[0];
    d.Item.assign(60, LegendDisplayItem{0, QStringLiteral("P")});
    d.Count = 60;
    s.LegendTopRow = 7;
    DisplayLegend(s, false);
    EXPECT_EQ(grid().verticalScrollBar()->value(), 7);
    EXPECT_EQ(grid().rowAt(0), 7);
    ctl->Refresh(); // scrolls back to the first row
    d.Item.assign(60, LegendDisplayItem{0, QStringLiteral("P")});
    d.Count = 60;
    DisplayLegend(s, false);
    EXPECT_EQ(grid().rowAt(0), 0);
}

TEST_F(Legend, SampleShowsLineAndMarkerOfTheProfile)
{
    auto& s = st();
    ProfileClass* prof = &customMarker(0, msSquare, 0x00FF00, 0xFF0000);
    prof->setLineOption(loCustom);
    prof->setLineStyle(soSolid);
    prof->setLineWidth(woOnePoint);
    prof->setLineColor(0x0000FF);
    struct Case {
        short size;
        int edge; // pixels from the centre to the outline
    } cases[] = {{3, 3}, {5, 5}, {8, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        prof->setMarkerSize(c.size);
        DisplayLegend(s, false);
        const QImage img = sampleOf(1);
        ASSERT_FALSE(img.isNull());
        ASSERT_EQ(img.size(), s.LegendPB->innerSizePx());
        const int xc = sampleCentre().x(), yc = sampleCentre().y();
        auto at = [&](int x, int y) { return platform::fromQColor(QColor(img.pixel(x, y))); };
        EXPECT_EQ(at(0, yc), 0x0000FF);             // the line through the middle
        EXPECT_EQ(at(xc, yc), 0x00FF00);            // the marker's fill
        EXPECT_EQ(at(xc + c.edge, yc), 0xFF0000);   // its outline
        EXPECT_EQ(at(xc + c.edge + 1, yc), 0x0000FF);
    }
    // Both off: an empty sample in the control's back colour.
    prof->setLineOption(loNone);
    prof->setMarkerOption(loNone);
    DisplayLegend(s, false);
    const QImage img = sampleOf(1);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ASSERT_EQ(platform::fromQColor(QColor(img.pixel(x, y))), s.BackColor) << x << "," << y;
}

// The sample of a diamond marker is solid and symmetric at device ratios above 1
// too, as at 1, and fills the device pixels of its box of ratio 1. The outline
// takes the pen of the profile's line: dashed, at a ratio above 1 it is the solid
// pen's sample with the outline's pixels left out where the sample at ratio 1
// leaves them out. A triangle's sample with a solid pen is solid and fills its box
// too, and above ratio 1 it is symmetric about its middle column.
TEST_F(Legend, DiamondAndTriangleSamplesAreSolidAndSymmetricAtEveryRatio)
{
    auto& s = st();
    ProfileClass& prof = customMarker(0, msDiamond, 0x00FF00, 0xFF0000);
    // The line in the back colour: only its pen shows, in the marker's outline.
    prof.setLineOption(loCustom);
    prof.setLineWidth(woOnePoint);
    prof.setLineColor(s.BackColor);
    const QRgb back = platform::toQColor(s.BackColor).rgb(), outline = platform::toQColor(0xFF0000).rgb();
    const auto sample = [&](short line, double ratio) {
        const testsupport::ScopedDeviceRatio scaled(ratio);
        prof.setLineStyle(line);
        DisplayLegend(s, false);
        return sampleOf(1);
    };
    struct Row {
        short shape, line;
    };
    const Row rows[] = {{msDiamond, soSolid},      {msDiamond, soDash},   {msDiamond, soDot},
                        {msDiamond, soDashDot},    {msDiamond, soDashDotDot}, {msTriangle, soSolid}};
    for (const Row& row : rows)
        for (const double ratio : {1.0, 1.5, 2.0})
            for (const short size : {1, 2, 3, 4, 5}) {
                const std::string what = "shape " + std::to_string(row.shape) + ", line style " + std::to_string(row.line)
                                         + ", size " + std::to_string(size) + " at ratio " + std::to_string(ratio);
                prof.setMarkerStyle(row.shape);
                prof.setMarkerSize(size);
                const QImage img = sample(row.line, ratio);
                ASSERT_EQ(img.devicePixelRatio(), ratio) << what;
                if (row.line != soSolid) {
                    if (ratio != 1.0) {
                        EXPECT_EQ(testsupport::diamondDashFaults(img, sample(soSolid, ratio), sample(row.line, 1.0), ratio,
                                                                 sampleCentre(), size, back, outline),
                                  0)
                            << what;
                    }
                    continue;
                }
                const testsupport::ShapeFaults f = testsupport::shapeFaults(img, back, outline);
                EXPECT_EQ(f.markerFaults(row.shape == msDiamond, ratio), "") << what;
                const QRect box(sampleCentre() - QPoint(size, size), QSize(2 * size + 1, 2 * size + 1));
                EXPECT_EQ(f.box, platform::raster::DeviceScale{ratio}.rect(box)) << what;
            }
}

// The legend draws each sample on one picture after a clear: at a device ratio
// above 1 nothing of the sample before may show in the next, whatever its marker.
TEST_F(Legend, ASampleKeepsNothingOfTheSampleBefore)
{
    auto& s = st();
    list(0, {{0, "P one"}, {2, "P three"}});
    ProfileClass& first = customMarker(0, msDiamond, 0x00FF00, 0x0000FF);
    first.setLineOption(loNone);
    auto next = s.Profile[2];
    next->setLineOption(loNone);
    next->setMarkerOption(loNone);
    for (const double ratio : {1.0, 1.5, 2.0})
        for (const short style : {msDiamond, msTriangle})
            for (const short size : {1, 2, 3, 4, 5}) {
                const testsupport::ScopedDeviceRatio scaled(ratio);
                first.setMarkerStyle(style);
                first.setMarkerSize(size);
                DisplayLegend(s, false);
                ASSERT_EQ(text(2, 1).trimmed(), QStringLiteral("P three"));
                const QImage img = sampleOf(2).convertToFormat(QImage::Format_RGB32);
                int left = 0;
                for (int y = 0; y < img.height(); ++y)
                    for (int x = 0; x < img.width(); ++x)
                        left += img.pixel(x, y) != platform::toQColor(s.BackColor).rgb();
                EXPECT_EQ(left, 0) << "style " << style << " size " << size << " at ratio " << ratio;
            }
}

TEST_F(Legend, LargestLegendFitsTheRowMap)
{
    auto& s = st();
    ctl->setNumProfiles(10);
    ctl->setNumYScales(10);
    ASSERT_EQ(s.NumYScales, 10);
    s.Profile[0]->setMarkerOption(loNone);
    for (int i = 0; i < kMaxScales; ++i) {
        s.YAxis[std::size_t(i)].Scale->setLabel(QStringLiteral("Y%1").arg(i + 1));
        auto& d = s.LegendDisplay[std::size_t(i)];
        d.Item.assign(kMaxProfiles / kMaxScales, LegendDisplayItem{0, QStringLiteral("P")});
        d.Count = short(d.Item.size());
    }
    DisplayLegend(s, false);
    ASSERT_EQ(testsupport::RowCount(grid()), kMaxProfiles + kMaxScales);
    const LegendRowKey& last = s.LegendRows->rows()[std::size_t(kMaxProfiles + kMaxScales - 1)].key;
    EXPECT_TRUE(last.isProfile);
    EXPECT_EQ(last.number, 1);
    const LegendRowKey& lastHeader = s.LegendRows->rows()[std::size_t(9 * (kMaxProfiles / kMaxScales + 1))].key;
    EXPECT_FALSE(lastHeader.isProfile);
    EXPECT_EQ(lastHeader.number, 10);
    EXPECT_TRUE(boxes.calls().isEmpty());
}

TEST_F(Legend, ScreenshotOfAChartWithGridsAndLegend)
{
    auto& s = st();
    ctl->resize(640, 420);
    ctl->XGrid(1)->setLineOption(loCustom);
    ctl->XGrid(1)->setLineStyle(soDot);
    ctl->XGrid(1)->setLineColor(0x808080);
    auto y = ctl->YScale(1);
    y->setScaleType(stLog);
    y->setScaleMode(smManual);
    y->setMin(1);
    y->setMax(1000);
    ctl->YGrid(1)->setLineOption(loCustom);
    ctl->YGrid(1)->setLineColor(0xC0C0C0);
    ctl->YGrid(2)->setLineOption(loCustom);
    ctl->YGrid(2)->setLineStyle(soDash);
    ctl->YGrid(2)->setLineColor(0x80C080);
    for (int p = 0; p < 3; ++p) {
        auto prof = s.Profile[std::size_t(p)];
        prof->setLineOption(loCustom);
        prof->setLineColor(p == 0 ? 0x0000FF : p == 1 ? 0x008000 : 0xFF0000);
        prof->setMarkerOption(loCustom);
        prof->setMarkerStyle(MarkerStyleOptions(p + 1 == 1 ? msCircle : p + 1 == 2 ? msDiamond : msTriangle));
        prof->setMarkerFillcolor(0xFFFFFF);
        prof->setMarkerBordercolor(prof->LineColor());
    }
    ctl->show();
    ctl->Refresh();
    // Where the scale renderers leave no ticks, plain ones stand in for the picture.
    auto ticks = [](ScaleState& sc, int n, double first, double spacing) {
        if (sc.Ticks.NumTicks > 0)
            return;
        sc.Ticks.NumTicks = n;
        sc.Ticks.FirstTickPos = sc.LabelOverhang + first;
        sc.Ticks.TickSpacing = spacing;
        sc.Ticks.FirstDecade = 0;
        sc.Ticks.DecadeStep = 1;
        sc.Ticks.Interval = 1;
    };
    ticks(s.XScaleState[0], 6, 0, std::floor(s.PlotWidth / 5 / 15) * 15);
    ticks(s.YScaleState[0], 4, s.PlotHeight[0], std::floor(s.PlotHeight[0] / 3 / 15) * 15);
    s.GraphPicture[0]->Cls();
    DrawGrids(s);
    DrawPlot(s);
    list(0, {{0, "P one"}, {2, "P three"}});
    list(1, {{1, "P two"}});
    DisplayLegend(s, false);
    const QImage shot = ctl->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(shot.save(folder + QStringLiteral("/grids_and_legend.png")));
}

} // namespace

// Redraws that draw the same samples hand the grid the same images again, and the
// sample column paints them without making an icon per paint (whose cached copies
// made memory grow with every Refresh while the legend was shown).
TEST_F(Legend, RedrawsReuseTheSamplePicturesAndPaintThemDirectly)
{
    auto& s = st();
    auto keys = [&] {
        std::vector<qint64> out;
        for (int r = 0; r < testsupport::RowCount(grid()); ++r)
            if (!sampleOf(r).isNull())
                out.push_back(sampleOf(r).cacheKey());
        return out;
    };
    DisplayLegend(s, false);
    const std::vector<qint64> first = keys();
    ASSERT_EQ(first.size(), 3u);
    for (int i = 0; i < 50; ++i) {
        DisplayLegend(s, false);
        (void)grid().grab(); // paints every row
    }
    EXPECT_EQ(keys(), first);

    // A changed sample is a new picture, painted where the decoration goes.
    s.Profile[0]->setLineColor(0x00FFFF);
    DisplayLegend(s, false);
    const std::vector<qint64> changed = keys();
    EXPECT_NE(changed[0], first[0]);
    EXPECT_EQ(changed[1], first[1]);
    const QImage sample = sampleOf(1);
    const QImage shot = grid().grab().toImage();
    const QRect cellRect = grid().visualRect(grid().model()->index(1, 2));
    bool found = false;
    for (int y = cellRect.top(); y <= cellRect.bottom() && !found; ++y)
        for (int x = cellRect.left(); x <= cellRect.right() && !found; ++x)
            found = shot.pixel(x + grid().frameWidth(), y + grid().frameWidth()) == sample.pixel(0, sample.height() / 2)
                && sample.pixel(0, sample.height() / 2) == QColor(Qt::yellow).rgb();
    EXPECT_TRUE(found);
    EXPECT_NE(grid().itemDelegateForColumn(2), nullptr);
}

// A chart shown before its first Refresh: the grid's scroll bars still stand as they
// did for the empty grid when the legend's columns are fitted, and they settle only
// when the event loop turns. The columns are fitted to the rows and the height the
// grid has, so the first Refresh draws the legend as every later one does.
TEST_F(RenderTest, TheFirstRefreshOfAShownChartFitsTheLegendAsTheNextOne)
{
    ctl->resize(600, 400);
    ctl->show();
    QCoreApplication::processEvents();
    ctl->setNumProfiles(4);
    for (short p = 1; p <= 4; ++p) {
        ctl->Profile(p)->setLineOption(loCustom);
        ctl->Profile(p)->setMarkerOption(loCustom);
        ctl->Profile(p)->setDisplayInLegend(true);
    }
    ctl->Legend()->setVisible(true);
    ctl->Legend()->setBorderVisible(true);
    ctl->Refresh();
    QCoreApplication::processEvents();
    const QImage first = ctl->grab().toImage();
    std::array<int, 5> shown{};
    for (int c = 0; c < 5; ++c)
        shown[std::size_t(c)] = st().LegendGrid->columnWidth(c);
    ctl->Refresh();
    QCoreApplication::processEvents();
    std::array<int, 5> again{};
    for (int c = 0; c < 5; ++c)
        again[std::size_t(c)] = st().LegendGrid->columnWidth(c);
    EXPECT_EQ(shown, again) << "the legend's column widths after the first Refresh and the next";
    EXPECT_FALSE(st().LegendGrid->verticalScrollBar()->isVisible());
    EXPECT_TRUE(first == ctl->grab().toImage()) << "the first Refresh's picture differs from the next one's";
}
