// Two screens of different device pixel ratios, in either order: a chart on the second
// screen draws every part (markers, text, lines, the legend) pixel for pixel as the
// same chart made on a first (primary) screen of that ratio; a chart made on the first
// screen and moved to the second draws as one made there, and as it was once moved
// back: every part, the legend's line and marker samples (drawn on a surface never
// shown) included.
//
// Each desk of two screens runs in a child of this program, which saves its pictures;
// the parent compares them across the desks (support/ScreenDesks.h).

#include "Orvane4_4.h"
#include "render/RenderFixture.h"
#include "support/ItemViews.h"
#include "support/PrintQString.h"
#include "support/ScopedDeviceRatio.h"
#include "support/ScreenDesks.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <span>
#include <vector>

namespace moved_screens {

using MovedScreens = rendertest::RenderTest;
using testsupport::Desk;

// What the chart is made of, set up on a control of 600 x 400 and refreshed.
struct Look {
    const char* name;
    void (*setUp)(Orvane4_4::Orvane4Ctl&);
};

void samples(Orvane4_4::Orvane4Ctl& ctl, short profiles)
{
    ctl.resize(600, 400);
    ctl.setNumProfiles(profiles);
    constexpr int kRows = 12;
    std::vector<double> block;
    for (int r = 0; r < kRows; ++r)
        for (short p = 0; p < profiles; ++p) {
            block.push_back(r);
            block.push_back((r * (p + 3)) % 7 + p * 0.37);
        }
    for (short p = 1; p <= profiles; ++p)
        ctl.Profile(p)->setNumSamples(kRows);
    ctl.setChartData(block.data(), kRows, 2 * profiles);
}

// One profile per marker style, each its own size, fill and border.
void markers(Orvane4_4::Orvane4Ctl& ctl)
{
    samples(ctl, 4);
    const int fills[] = {0x00C000, 0xFF0000, 0x0000FF, 0x00FFFF};
    for (short p = 1; p <= 4; ++p) {
        const auto prof = ctl.Profile(p);
        prof->setLineOption(Orvane4_4::loNone);
        prof->setMarkerOption(Orvane4_4::loCustom);
        prof->setMarkerStyle(p); // circle, square, diamond, triangle
        prof->setMarkerSize(3 + p);
        prof->setMarkerFillcolor(fills[p - 1]);
        prof->setMarkerBordercolor(0x000000);
    }
    ctl.Refresh();
}

void text(Orvane4_4::Orvane4Ctl& ctl)
{
    ctl.resize(600, 400);
    ctl.setTitle(QStringLiteral("Title on a screen Wj 0123"));
    ctl.TitleFont()->setSize(14);
    ctl.TitleFont()->setItalic(true);
    ctl.XScale(1)->setLabel(QStringLiteral("Seconds"));
    ctl.YScale(1)->setLabelVertical(QStringLiteral("Volts"));
    ctl.Refresh();
}

// Solid and styled lines of several widths.
void lines(Orvane4_4::Orvane4Ctl& ctl)
{
    samples(ctl, 3);
    const int styles[] = {Orvane4_4::soSolid, Orvane4_4::soDash, Orvane4_4::soDashDot};
    for (short p = 1; p <= 3; ++p) {
        const auto prof = ctl.Profile(p);
        prof->setLineOption(Orvane4_4::loCustom);
        prof->setLineStyle(styles[p - 1]);
        prof->setLineWidth(p == 1 ? 3 : 1);
        prof->setLineColor(0x400000 * p);
        prof->setMarkerOption(Orvane4_4::loNone);
    }
    ctl.Refresh();
}

// Profiles with lines and every marker style, each of its own size, fill and pen, all
// listed with their samples in a bordered legend beside the plot.
void legend(Orvane4_4::Orvane4Ctl& ctl)
{
    markers(ctl);
    const int styles[] = {Orvane4_4::soSolid, Orvane4_4::soDash, Orvane4_4::soDot, Orvane4_4::soDashDot};
    for (short p = 1; p <= 4; ++p) {
        const auto prof = ctl.Profile(p);
        prof->setLineOption(Orvane4_4::loCustom);
        prof->setLineStyle(styles[p - 1]);
        prof->setLineColor(0x400000 * p);
        prof->setDisplayInLegend(true);
    }
    ctl.Legend()->setVisible(true);
    ctl.Legend()->setBorderVisible(true);
    ctl.Refresh();
}

// The same in crosshair mode, where a render leaves the legend's rows as they are.
void legendInCrosshairMode(Orvane4_4::Orvane4Ctl& ctl)
{
    legend(ctl);
    ctl.SetCrosshairs(true);
}

// Each part of a chart on its own, so that a difference names the part: on the two
// desks of ratios 1 and 2.
const Look kParts[] = {{"markers", markers}, {"text", text}, {"lines", lines}, {"legend", legend}};
const Desk kOneAndTwo[] = {{"one-then-two", 1, 2}, {"two-then-one", 2, 1}};

// The legend in either mode, on every pair of the ratios 1, 1.5 and 2.
const Look kLegends[] = {{"legend", legend}, {"legend-in-crosshair-mode", legendInCrosshairMode}};
const Desk kEveryPair[] = {
    {"1-then-2", 1, 2},     {"2-then-1", 2, 1},     {"1-then-1.5", 1, 1.5},
    {"1.5-then-1", 1.5, 1}, {"1.5-then-2", 1.5, 2}, {"2-then-1.5", 2, 1.5},
};

// The pictures a desk's child saves of each look.
constexpr char kFirst[] = "first";         // made on the first screen
constexpr char kSecond[] = "second";       // made on the second screen
constexpr char kMoved[] = "moved";         // made on the first, moved to the second
constexpr char kBack[] = "back";           // and moved back to the first

// The child: every look on its desk, each picture saved.
void drawDesk(rendertest::ModeContainer& container, const Desk& desk, std::span<const Look> looks)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        const auto save = [&](Orvane4_4::Orvane4Ctl& ctl, const char* shot) {
            ASSERT_TRUE(testsupport::settledShot(ctl).save(testsupport::shotFile(testsupport::deskFolder(), desk, look.name, shot)));
        };
        const auto make = [&](Orvane4_4::Orvane4Ctl& ctl, QScreen* screen) {
            testsupport::placeOn(ctl, screen);
            look.setUp(ctl);
            ctl.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&ctl, testsupport::kHangGuardMs));
            ctl.Refresh();
            testsupport::settleEvents();
        };
        for (const auto& [screen, shot] : {std::pair(screens[0], kFirst), std::pair(screens[1], kSecond)}) {
            Orvane4_4::Orvane4Ctl ctl(nullptr, &container);
            make(ctl, screen);
            save(ctl, shot);
        }
        Orvane4_4::Orvane4Ctl ctl(nullptr, &container);
        make(ctl, screens[0]);
        testsupport::placeOn(ctl, screens[1]);
        save(ctl, kMoved);
        testsupport::placeOn(ctl, screens[0]);
        save(ctl, kBack);
    }
}

// Every look on every desk: on the second screen, made there or moved there, as made
// on a primary screen of that ratio; moved back, as made on the first.
template <std::size_t Desks, std::size_t Looks>
void expectChartsAsMadeOnTheirScreen(rendertest::ModeContainer& container, const Desk (&desks)[Desks], const Look (&looks)[Looks])
{
    if (const Desk* desk = testsupport::deskOfThisChild(desks)) {
        drawDesk(container, *desk, looks);
        return;
    }
    if (testsupport::inRerunChild())
        return;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    testsupport::runOnEveryDesk(desks, folder.path());
    for (const Desk& desk : desks) {
        const Desk* primary = testsupport::deskWithPrimaryOf(desks, desk.second);
        ASSERT_NE(primary, nullptr) << desk.name;
        for (const Look& look : looks) {
            const struct {
                const char* shot;
                const Desk& expected;
                const char* what;
            } checks[] = {{kSecond, *primary, "made on the second screen"},
                          {kMoved, *primary, "moved to the second screen"},
                          {kBack, desk, "moved back to the first screen"}};
            for (const auto& c : checks)
                testsupport::expectSamePictures(testsupport::shotFile(folder.path(), desk, look.name, c.shot),
                                                testsupport::shotFile(folder.path(), c.expected, look.name, kFirst),
                                                std::string(desk.name) + ", " + look.name + ": " + c.what
                                                    + ", against a chart made on a primary screen of its ratio");
        }
    }
}

TEST_F(MovedScreens, EveryPartDrawsAsOnAPrimaryScreenOfTheRatioOfTheScreenItIsOn)
{
    expectChartsAsMadeOnTheirScreen(container, kOneAndTwo, kParts);
}

TEST_F(MovedScreens, AMovedLegendDrawsAsOneMadeOnAPrimaryScreenOfItsScreensRatio)
{
    expectChartsAsMadeOnTheirScreen(container, kEveryPair, kLegends);
}

// The ratio the surfaces draw at changes without a change of screen (the override that
// stands for a screen of another ratio): in crosshair mode, where a render leaves the
// legend's rows as they are, a Refresh draws their samples at the new ratio, as a
// chart made at that ratio shows them.
TEST_F(MovedScreens, ARefreshInCrosshairModeDrawsTheLegendsSamplesAtTheRatioDrawnAtNow)
{
    const auto samples = [](Orvane4_4::Orvane4Ctl& chart) {
        const QTableView& grid = *Orvane4_4::Orvane4Ctl::Internal::state(chart).LegendGrid;
        std::vector<QImage> shown;
        for (int row = 0; row < testsupport::RowCount(grid); ++row)
            if (const QImage sample = testsupport::CellPicture(grid, row, 2); !sample.isNull())
                shown.push_back(sample);
        return shown;
    };
    legendInCrosshairMode(*ctl);
    ASSERT_EQ(samples(*ctl).size(), 4u);
    const testsupport::ScopedDeviceRatio two(2);
    ctl->Refresh();
    Orvane4_4::Orvane4Ctl fresh(nullptr, &container);
    legendInCrosshairMode(fresh);
    const std::vector<QImage> expected = samples(fresh);
    const std::vector<QImage> refreshed = samples(*ctl);
    ASSERT_EQ(refreshed.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i].devicePixelRatio(), 2);
        EXPECT_EQ(refreshed[i].devicePixelRatio(), 2) << "sample " << i;
        EXPECT_TRUE(refreshed[i] == expected[i]) << "sample " << i << " differs from the fresh chart's";
    }
}

} // namespace moved_screens
