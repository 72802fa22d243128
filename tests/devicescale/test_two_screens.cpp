// Two screens of different device pixel ratios, in either order: a chart on the
// second screen draws every part (markers, text, lines, the legend) pixel for pixel
// as the same chart on a first screen of that ratio, and a chart moved from one
// screen to the other draws as a chart made on the screen it is on.
//
// The screens are those of Qt's offscreen platform, read from a file named before the
// application object exists: each desk runs in a child of this program, which saves
// its pictures; the parent compares them across the desks.

#include "render/RenderFixture.h"
#include "support/AsUser.h"
#include "support/PixelDifference.h"
#include "support/OffscreenScreens.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>

namespace two_screens {

// Where two saved pictures differ: empty where they are alike.
QString difference(const QImage& a, const QImage& b)
{
    return testsupport::describe(testsupport::pixelDifference(a, b));
}

using TwoScreens = rendertest::RenderTest;

// The desk a child runs on: the first screen's ratio is the primary one's.
struct Desk {
    const char* name;
    int first, second;
};
const Desk kDesks[] = {{"one-then-two", 1, 2}, {"two-then-one", 2, 1}};

// Each part of a chart on its own, so that a difference names the part.
struct Part {
    const char* name;
    void (*setUp)(Orvane4_4::Orvane4Ctl&);
};

void samples(Orvane4_4::Orvane4Ctl& ctl, short profiles)
{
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
}

void text(Orvane4_4::Orvane4Ctl& ctl)
{
    ctl.setTitle(QStringLiteral("Title on a screen Wj 0123"));
    ctl.TitleFont()->setSize(14);
    ctl.TitleFont()->setItalic(true);
    ctl.XScale(1)->setLabel(QStringLiteral("Seconds"));
    ctl.YScale(1)->setLabelVertical(QStringLiteral("Volts"));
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
}

// Profiles with lines and markers, each in the legend with its sample picture.
void legend(Orvane4_4::Orvane4Ctl& ctl)
{
    markers(ctl);
    ctl.Legend()->setVisible(true);
    ctl.Legend()->setBorderVisible(true);
    for (short p = 1; p <= 4; ++p) {
        ctl.Profile(p)->setLineOption(Orvane4_4::loCustom);
        ctl.Profile(p)->setDisplayInLegend(true);
    }
}

const Part kParts[] = {{"markers", markers}, {"text", text}, {"lines", lines}, {"legend", legend}};

// The pictures each child saves, per part: the chart made on either screen, and the
// chart made on the first screen, moved to the second, and moved back.
enum class Shot { First, Second, Moved, Back };

QString fileOf(const QString& folder, const Desk& desk, const Part& part, Shot shot)
{
    static const char* const names[] = {"first", "second", "moved", "back"};
    return QDir(folder).filePath(
        QStringLiteral("%1-%2-%3.png").arg(QLatin1String(desk.name), QLatin1String(part.name), QLatin1String(names[int(shot)])));
}

constexpr char kFolderVariable[] = "TWO_SCREENS_FOLDER";
constexpr char kDeskVariable[] = "TWO_SCREENS_DESK";

// Puts the chart's window on a screen.
void placeOn(Orvane4_4::Orvane4Ctl& ctl, QScreen* screen)
{
    ctl.setScreen(screen);
    ctl.move(screen->geometry().topLeft() + QPoint(20, 20));
}

QImage shown(Orvane4_4::Orvane4Ctl& ctl)
{
    QCoreApplication::processEvents();
    return ctl.grab().toImage();
}

// The child: draws every part on the desk of its screens file and saves the pictures.
void drawDesk(rendertest::ModeContainer& container, const QString& folder, const Desk& desk)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    ASSERT_EQ(screens[0]->devicePixelRatio(), desk.first);
    ASSERT_EQ(screens[1]->devicePixelRatio(), desk.second);
    const auto save = [&](const QImage& image, const Part& part, Shot shot) {
        QImage stored = image;
        stored.setDevicePixelRatio(1); // the file keeps the device pixels
        ASSERT_TRUE(stored.save(fileOf(folder, desk, part, shot)));
    };
    for (const Part& part : kParts) {
        SCOPED_TRACE(part.name);
        for (const int screen : {0, 1}) {
            Orvane4_4::Orvane4Ctl ctl(nullptr, &container);
            placeOn(ctl, screens[screen]);
            ctl.resize(600, 400);
            part.setUp(ctl);
            ctl.Refresh();
            const QImage image = shown(ctl);
            ASSERT_EQ(image.devicePixelRatio(), screen == 0 ? desk.first : desk.second);
            save(image, part, screen == 0 ? Shot::First : Shot::Second);
        }
        Orvane4_4::Orvane4Ctl ctl(nullptr, &container);
        placeOn(ctl, screens[0]);
        ctl.resize(600, 400);
        part.setUp(ctl);
        ctl.Refresh();
        shown(ctl);
        placeOn(ctl, screens[1]);
        shown(ctl);
        save(shown(ctl), part, Shot::Moved);
        placeOn(ctl, screens[0]);
        shown(ctl);
        save(shown(ctl), part, Shot::Back);
    }
}

TEST_F(TwoScreens, AChartDrawsAsOnAPrimaryScreenOfTheRatioOfTheScreenItIsOn)
{
    if (testsupport::inRerunChild()) {
        const QString folder = qEnvironmentVariable(kFolderVariable);
        const QString deskName = qEnvironmentVariable(kDeskVariable);
        for (const Desk& desk : kDesks)
            if (deskName == QLatin1String(desk.name))
                drawDesk(container, folder, desk);
        return;
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const Desk& desk : kDesks) {
        const testsupport::UserRunResult run = testsupport::rerunOnTwoScreens(
            folder.path(), QLatin1String(desk.name), QString::number(desk.first), QString::number(desk.second),
            {{kFolderVariable, folder.path().toStdString()}, {kDeskVariable, desk.name}});
        ASSERT_TRUE(run.started) << run.output;
        ASSERT_EQ(run.exitCode, 0) << desk.name << ": " << run.output;
    }
    // Each desk's second screen has the ratio of the other desk's first, the primary.
    for (const Part& part : kParts) {
        for (int d = 0; d < 2; ++d) {
            const Desk& desk = kDesks[d];
            const Desk& other = kDesks[1 - d];
            const QImage primary(fileOf(folder.path(), other, part, Shot::First));
            ASSERT_FALSE(primary.isNull());
            const struct {
                Shot shot;
                const char* what;
                const QImage& expected;
            } checks[] = {
                {Shot::Second, "made on the second screen", primary},
                {Shot::Moved, "moved to the second screen", primary},
            };
            for (const auto& c : checks)
                EXPECT_EQ(difference(QImage(fileOf(folder.path(), desk, part, c.shot)), c.expected), QString())
                    << part.name << " " << c.what << " at ratio " << desk.second << " (" << desk.name
                    << ") against a primary screen of that ratio";
            EXPECT_EQ(difference(QImage(fileOf(folder.path(), desk, part, Shot::Back)),
                                 QImage(fileOf(folder.path(), desk, part, Shot::First))),
                      QString())
                << part.name << " moved back to the first screen (" << desk.name << ")";
        }
    }
}

} // namespace two_screens
