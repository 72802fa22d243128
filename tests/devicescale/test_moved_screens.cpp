// A chart shown on one screen and moved to a screen of another device pixel ratio
// draws as the same chart made on a primary screen of that ratio, device pixel for
// device pixel, and as it was once moved back: every part, the legend's line and
// marker samples (drawn on a surface never shown) included. Both orders of the
// ratios 1, 1.5 and 2.
//
// The screens are those of Qt's offscreen platform, read from a file named before the
// application object exists: each desk runs in a child of this program, which saves
// its pictures; the parent compares them across the desks.

#include "Orvane4_4.h"
#include "render/RenderFixture.h"
#include "support/AsUser.h"
#include "support/OffscreenScreens.h"
#include "support/PixelDifference.h"
#include "support/ScopedDeviceRatio.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace moved_screens {

using MovedScreens = rendertest::RenderTest;

// Two screens side by side: the chart is made on the first (the primary) and moved
// to the second.
struct Desk {
    const char* name;
    const char* first;
    const char* second;
};
const Desk kDesks[] = {
    {"1-then-2", "1", "2"},     {"2-then-1", "2", "1"},     {"1-then-1.5", "1", "1.5"},
    {"1.5-then-1", "1.5", "1"}, {"1.5-then-2", "1.5", "2"}, {"2-then-1.5", "2", "1.5"},
};

// The chart in either mode: in crosshair mode a render leaves the legend's rows as
// they are.
struct Mode {
    const char* name;
    bool crosshairs;
};
const Mode kModes[] = {{"legend", false}, {"legend-in-crosshair-mode", true}};

// Profiles with lines and every marker style, each of its own size, fill and pen, all
// listed in a bordered legend beside the plot.
void dress(Orvane4_4::Orvane4Ctl& ctl, const Mode& mode)
{
    ctl.resize(600, 400);
    constexpr short kProfiles = 4;
    constexpr int kRows = 12;
    ctl.setNumProfiles(kProfiles);
    std::vector<double> block;
    for (int r = 0; r < kRows; ++r)
        for (short p = 0; p < kProfiles; ++p) {
            block.push_back(r);
            block.push_back((r * (p + 3)) % 7 + p * 0.37);
        }
    const int fills[] = {0x00C000, 0xFF0000, 0x0000FF, 0x00FFFF};
    const int styles[] = {Orvane4_4::soSolid, Orvane4_4::soDash, Orvane4_4::soDot, Orvane4_4::soDashDot};
    for (short p = 1; p <= kProfiles; ++p) {
        const auto prof = ctl.Profile(p);
        prof->setNumSamples(kRows);
        prof->setLineOption(Orvane4_4::loCustom);
        prof->setLineStyle(styles[p - 1]);
        prof->setLineColor(0x400000 * p);
        prof->setMarkerOption(Orvane4_4::loCustom);
        prof->setMarkerStyle(p); // circle, square, diamond, triangle
        prof->setMarkerSize(3 + p);
        prof->setMarkerFillcolor(fills[p - 1]);
        prof->setMarkerBordercolor(0x000000);
        prof->setDisplayInLegend(true);
    }
    ctl.setChartData(block.data(), kRows, 2 * kProfiles);
    ctl.Legend()->setVisible(true);
    ctl.Legend()->setBorderVisible(true);
    ctl.Refresh();
    if (mode.crosshairs)
        ctl.SetCrosshairs(true);
}

// The pictures a child saves: the chart made on the first screen, and a chart made
// there, moved to the second screen and moved back.
enum class Shot { Made, Moved, Back };

QString fileOf(const QString& folder, const Desk& desk, const Mode& mode, Shot shot)
{
    static const char* const names[] = {"made", "moved", "back"};
    return QDir(folder).filePath(
        QStringLiteral("%1-%2-%3.png").arg(QLatin1String(desk.name), QLatin1String(mode.name), QLatin1String(names[int(shot)])));
}

constexpr char kFolderVariable[] = "MOVED_SCREENS_FOLDER";
constexpr char kDeskVariable[] = "MOVED_SCREENS_DESK";

// Events, paints and the calls they queue, as between two actions of a user.
QImage shown(Orvane4_4::Orvane4Ctl& ctl)
{
    for (int k = 0; k < 3; ++k)
        QCoreApplication::processEvents();
    return ctl.grab().toImage();
}

void moveTo(Orvane4_4::Orvane4Ctl& ctl, QScreen* screen)
{
    ctl.move(screen->geometry().topLeft() + QPoint(20, 20));
    shown(ctl);
}

// The child: the desk of its screens file.
void drawDesk(rendertest::ModeContainer& container, const QString& folder, const Desk& desk)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    ASSERT_EQ(screens[0]->devicePixelRatio(), QString::fromLatin1(desk.first).toDouble());
    ASSERT_EQ(screens[1]->devicePixelRatio(), QString::fromLatin1(desk.second).toDouble());
    for (const Mode& mode : kModes) {
        SCOPED_TRACE(mode.name);
        const auto save = [&](QImage image, Shot shot) {
            image.setDevicePixelRatio(1); // the file keeps the device pixels
            ASSERT_TRUE(image.save(fileOf(folder, desk, mode, shot)));
        };
        // Made, shown on a screen and refreshed there.
        const auto made = [&](Orvane4_4::Orvane4Ctl& ctl) {
            dress(ctl, mode);
            ctl.show();
            moveTo(ctl, screens[0]);
            ctl.Refresh();
        };
        {
            Orvane4_4::Orvane4Ctl fresh(nullptr, &container);
            made(fresh);
            save(shown(fresh), Shot::Made);
        }
        Orvane4_4::Orvane4Ctl ctl(nullptr, &container);
        made(ctl);
        shown(ctl);
        moveTo(ctl, screens[1]);
        save(shown(ctl), Shot::Moved);
        moveTo(ctl, screens[0]);
        save(shown(ctl), Shot::Back);
    }
}

TEST_F(MovedScreens, AMovedChartDrawsAsOneMadeOnAPrimaryScreenOfItsScreensRatio)
{
    if (testsupport::inRerunChild()) {
        for (const Desk& desk : kDesks)
            if (qEnvironmentVariable(kDeskVariable) == QLatin1String(desk.name))
                drawDesk(container, qEnvironmentVariable(kFolderVariable), desk);
        return;
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const Desk& desk : kDesks) {
        const testsupport::UserRunResult run = testsupport::rerunOnTwoScreens(
            folder.path(), QLatin1String(desk.name), QLatin1String(desk.first), QLatin1String(desk.second),
            {{kFolderVariable, folder.path().toStdString()}, {kDeskVariable, desk.name}});
        ASSERT_TRUE(run.started) << run.output;
        ASSERT_EQ(run.exitCode, 0) << desk.name << ": " << run.output;
    }
    for (const Desk& desk : kDesks) {
        // A chart made on a primary screen of the second screen's ratio.
        const Desk* primary = nullptr;
        for (const Desk& other : kDesks)
            if (QLatin1String(other.first) == QLatin1String(desk.second))
                primary = &other;
        ASSERT_NE(primary, nullptr);
        for (const Mode& mode : kModes) {
            const struct {
                Shot shot;
                const Desk& expected;
                const char* what;
            } checks[] = {{Shot::Moved, *primary, "moved to the second screen"}, {Shot::Back, desk, "moved back to the first screen"}};
            for (const auto& c : checks) {
                const testsupport::PixelDifference d = testsupport::pixelDifference(
                    QImage(fileOf(folder.path(), desk, mode, c.shot)), QImage(fileOf(folder.path(), c.expected, mode, Shot::Made)));
                EXPECT_FALSE(d.sizesDiffer) << desk.name << ", " << mode.name << ": " << c.what;
                EXPECT_EQ(d.count, 0) << desk.name << ", " << mode.name << ": " << c.what
                                      << ", against a chart made on a primary screen of its ratio: "
                                      << testsupport::describe(d).toStdString();
            }
        }
    }
}

// The ratio the surfaces draw at changes without a change of screen (the override that
// stands for a screen of another ratio): in crosshair mode, where a render leaves the
// legend's rows as they are, a Refresh draws their samples at the new ratio, as a
// chart made at that ratio shows them.
TEST_F(MovedScreens, ARefreshInCrosshairModeDrawsTheLegendsSamplesAtTheRatioDrawnAtNow)
{
    const Mode& crosshairs = kModes[1];
    const auto samples = [](Orvane4_4::Orvane4Ctl& chart) {
        const QTableWidget& grid = *Orvane4_4::Orvane4Ctl::Internal::state(chart).LegendGrid;
        std::vector<QImage> shown;
        for (int row = 0; row < grid.rowCount(); ++row)
            if (const QTableWidgetItem* item = grid.item(row, 2))
                shown.push_back(item->data(Qt::DecorationRole).value<QImage>());
        return shown;
    };
    dress(*ctl, crosshairs);
    ASSERT_EQ(samples(*ctl).size(), 4u);
    const testsupport::ScopedDeviceRatio two(2);
    ctl->Refresh();
    Orvane4_4::Orvane4Ctl fresh(nullptr, &container);
    dress(fresh, crosshairs);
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
