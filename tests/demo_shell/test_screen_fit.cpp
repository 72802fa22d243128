// The window on a small screen (in a child process on a virtual screen set before
// the application exists): 800 x 600 logical pixels at scales 1, 1.5 and 2, a
// laptop's 1366 x 768 at 1.5 and 2 (683 x 384 logical), and 1024 x 768 at 1. It
// opens inside the screen's available area, where a trend example of two stacks
// keeps the tick labels of its smaller stack apart and the caption of its larger
// one whole. Its smallest size fits there, and at that size a trend example's panel
// and the option boxes show every control whole, nothing of them cut off, the tree
// a few rows, and the chart its toolbar and part of its plot above the status bar.

#include "ShellFixture.h"
#include "WindowManager.h"

#include "platform/draw/Fonts.h"
#include "shell/ScreenFit.h"
#include "support/AsUser.h"
#include "support/OffscreenScreens.h"
#include "support/ParamName.h"
#include "support/Sanitizers.h"
#include "support/Waits.h"
#include "support/XServer.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace screen_fit {

struct ScreenCase {
    const char* name;
    const char* scale;
    int width, height; // device pixels
    QSize logical;     // the screen's size in logical pixels
};

void PrintTo(const ScreenCase& c, std::ostream* os)
{
    *os << c.name;
}

class SmallScreen : public ::testing::TestWithParam<ScreenCase> {};

// The width a control needs to show its content whole.
int neededWidth(const QWidget& control)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(&control))
        return combo->minimumSizeHint().width();
    if (const auto* button = qobject_cast<const QPushButton*>(&control))
        return button->fontMetrics().horizontalAdvance(button->text()) + 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin);
    return control.sizeHint().width();
}

// Runs the current test again in a child on `display`, through Qt's X platform at
// `scale`, and expects the child to pass.
void expectTheChildPassesOnX(const std::string& display, const char* scale)
{
    const testsupport::UserRunResult run = testsupport::rerunWithEnvironment(
        {{"DISPLAY", display}, {"QT_QPA_PLATFORM", "xcb"}, {"QT_SCALE_FACTOR", scale}});
    EXPECT_TRUE(run.started) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

// The window on the child's screen, from its opening to its smallest size.
void checkTheWindowOnTheScreen(const ScreenCase& c);

TEST_P(SmallScreen, TheWindowOpensInsideItAndTheOptionBarStaysWholeAtTheMinimumSize)
{
    const ScreenCase& c = GetParam();
    if (!testsupport::inRerunChild()) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString config = dir.filePath(QStringLiteral("screens.json"));
        ASSERT_TRUE(testsupport::writeOffscreenScreens(config, {{"small", QSize(c.width, c.height), 1}}));
        const testsupport::UserRunResult run = testsupport::rerunWithEnvironment(
            {{"QT_QPA_PLATFORM", testsupport::offscreenWithScreens(config)}, {"QT_SCALE_FACTOR", c.scale}});
        EXPECT_TRUE(run.started) << run.output;
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return;
    }
    checkTheWindowOnTheScreen(c);
}

// The same on an X server's screen of that size, with no window manager: the window
// has no frame, and what Qt's X platform reports of the screen and the window is
// what the layout works from.
TEST_P(SmallScreen, OnAnXServerTheWindowOpensInsideItAndTheOptionBarStaysWholeAtTheMinimumSize)
{
    if (testsupport::underAddressSanitizer()) {
        // The X platform's own libraries trip the address and leak checks; the offscreen
        // case above runs the same steps there.
        GTEST_SKIP() << "the X server's case runs in the plain build";
    }
    const ScreenCase& c = GetParam();
    if (!testsupport::inRerunChild()) {
        const testsupport::XServer server(QSize(c.width, c.height));
        if (server.display().empty())
            GTEST_SKIP() << server.why();
        expectTheChildPassesOnX(server.display(), c.scale);
        return;
    }
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    checkTheWindowOnTheScreen(c);
}

void checkTheWindowOnTheScreen(const ScreenCase& c)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->devicePixelRatio(), QString::fromLatin1(c.scale).toDouble());
    ASSERT_EQ(screen->geometry().size(), c.logical);

    platform::RecordingMessageSink boxes;
    tallowby::frmMain form(shelltest::BuildDataFolders());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, testsupport::kHangGuardMs));
    form.Form_Activate();
    const QRect area = screen->availableGeometry();
    EXPECT_TRUE(area.contains(form.frameGeometry()))
        << form.frameGeometry().x() << "," << form.frameGeometry().y() << " " << form.frameGeometry().width() << "x"
        << form.frameGeometry().height();
    ExpectPanesShareTheHeight(form);

    // The analog-and-Boolean trend: the Boolean stack, a fifth of the plot, is at
    // least a line of its tick labels high, so "On" at its top and "Off" at its
    // bottom do not overlap.
    form.ShowExample(87);
    {
        const auto ticks = form.Orvane4Ctl1->YScale(2)->TicksFont();
        const QFont font = platform::makeFont(platform::FontSpec{ticks->Name(), ticks->Size(), ticks->Bold(), ticks->Italic()});
        EXPECT_GE(tallowby::twips::toPixelsY(form.Orvane4Ctl1->YStack(2)->Height()), platform::textHeightPx(font, QStringLiteral("On")));
    }
    // Its first stack is high enough for its caption, "Room Temperature", printed
    // upward along the scale's picture: the caption is whole. (The second stack's
    // caption needs more height than the chart has on the smallest screens.)
    {
        const auto scale = form.Orvane4Ctl1->YScale(1);
        const auto label = scale->LabelFont();
        const QFont font = platform::makeFont(platform::FontSpec{label->Name(), label->Size(), label->Bold(), label->Italic()});
        // The scales' pictures, in the order of their scales.
        const QList<QWidget*> pictures = form.Orvane4Ctl1->findChildren<QWidget*>(QStringLiteral("picYScale"));
        ASSERT_FALSE(pictures.isEmpty());
        EXPECT_GE(pictures.front()->height(), platform::textWidthPx(font, scale->Label())) << scale->Label().toStdString();
    }

    form.ShowExample(81);
    ASSERT_TRUE(form.frameTrend->isVisible());
    // Below the minimum, which the window snaps back to.
    form.resize(100, 80);
    QCoreApplication::processEvents(); // the inner area follows the window
    ASSERT_GT(form.width(), 100) << "the window keeps a minimum size";
    EXPECT_LE(form.frameGeometry().width(), area.width()) << "the minimum fits the screen";
    EXPECT_LE(form.frameGeometry().height(), area.height()) << "the minimum fits the screen";
    QList<QWidget*> controls = form.frameTrend->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(controls.size(), 6);
    // The option boxes too, but for the one the panel covers.
    controls << form.chkVertVisible << form.chkHorzVisible << form.chkToolbarVisible << form.chkLegendVisible
             << form.chkProfileValuesInLegend;
    for (const QWidget* control : controls) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_GE(control->width(), neededWidth(*control));
        // Whole on the screen: not cut by the panel, the option bar or the window.
        EXPECT_EQ(control->visibleRegion(), QRegion(control->rect()));
        const QRect inBar(control->mapTo(form.picSelectContainer, QPoint(0, 0)), control->size());
        EXPECT_TRUE(form.picSelectContainer->rect().contains(inBar));
        const QRect inWindow(control->mapTo(form.client, QPoint(0, 0)), control->size());
        EXPECT_TRUE(form.client->rect().contains(inWindow)) << inWindow.right() << " > " << form.client->rect().right();
    }
    // The panes follow the taller option bar, the chart stays above the status bar.
    ExpectPanesShareTheHeight(form);
    EXPECT_GE(form.TreeView->height(), tallowby::twips::toPixelsY(tallowby::frmMain::MinPaneHeight));
}

// A window manager frames a window by making a frame window, reparenting the window
// into it and sizing the frame after; until then Qt measures the frame from the
// frame window as it is, one pixel wide, and reports margins of minus the window's
// width. Under openbox on a busy machine the window once took its least size from
// that reading: a frame "narrower" than the window made the least width the window's
// width and more (1054 logical pixels on a 788 wide screen), and the window stayed
// wider than the screen. Here the test makes such a frame itself on an X server with
// no window manager, so the moment lasts as long as the test wants.
TEST(FramingWindow, AFrameNotYetSizedLeavesTheLeastSizeAndTheFitAsTheyWere)
{
    if (testsupport::underAddressSanitizer())
        GTEST_SKIP() << "the X server's case runs in the plain build";
    if (!testsupport::inRerunChild()) {
        const testsupport::XServer server(QSize(1024, 768));
        if (server.display().empty())
            GTEST_SKIP() << server.why();
        expectTheChildPassesOnX(server.display(), "1.3");
        return;
    }
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    platform::RecordingMessageSink boxes;
    tallowby::frmMain form(shelltest::BuildDataFolders());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, testsupport::kHangGuardMs));
    testsupport::settleEvents();
    const QRect area = form.screen()->availableGeometry();
    ASSERT_TRUE(area.contains(form.frameGeometry()));

    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_TRUE(x11);
    xcb_connection_t* connection = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_window_t frame = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, frame, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_reparent_window(connection, xcb_window_t(form.winId()), frame, 1, 20);
    xcb_map_window(connection, frame);
    xcb_flush(connection);
    testsupport::settleEvents();

    // A resize lays the window out again and takes its least size from the frame it
    // reads; the first activation fits it again to that frame (a pixel less is the
    // window manager's rounding, which the fit does not take for a user's resize).
    form.resize(form.width() - 1, form.height() - 1);
    testsupport::settleEvents();
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&form, &activate);
    testsupport::settleEvents();
    EXPECT_LE(form.width(), area.width());
    EXPECT_LE(form.height(), area.height());
    // Shrunk to its least size, it fits the screen with room to spare.
    form.resize(100, 80);
    testsupport::settleEvents();
    EXPECT_LE(form.width(), area.width() / 2);
}

INSTANTIATE_TEST_SUITE_P(Scales, SmallScreen,
                         ::testing::Values(ScreenCase{"One", "1", 800, 600, {800, 600}},
                                           ScreenCase{"OneAndAHalf", "1.5", 1200, 900, {800, 600}},
                                           ScreenCase{"Two", "2", 1600, 1200, {800, 600}},
                                           ScreenCase{"LaptopOneAndAHalf", "1.5", 1366, 768, {911, 512}},
                                           ScreenCase{"LaptopTwo", "2", 1366, 768, {683, 384}},
                                           ScreenCase{"Xga", "1", 1024, 768, {1024, 768}}),
                         testsupport::ParamName());

// Under a window manager (openbox on a private X server), which frames the window
// after it is shown and may round its size to the window's resize increment before
// it first activates it: the whole frame, as the X server has it in device pixels,
// lies on the screen once the window has started, and the X server shows in the
// window's last device column and row what the window draws. One X server a screen, one child
// a scale. CI runs the scales at which the window once started with its title bar
// above the screen or a device pixel over an edge, and a few others;
// TALLOWBY_SCREEN_SWEEP=1 runs every scale from 1 to 2 in steps of 0.05 on each screen.
struct FramedScreen {
    const char* name;
    int width, height; // device pixels
    std::vector<const char*> scales;
};

void PrintTo(const FramedScreen& c, std::ostream* os)
{
    *os << c.name;
}

class FramedScreens : public ::testing::TestWithParam<FramedScreen> {};

TEST_P(FramedScreens, TheWholeFrameLiesInsideTheScreenAndTheWindowDrawsEveryDevicePixelAtStart)
{
    if (testsupport::underAddressSanitizer())
        GTEST_SKIP() << "the X server's case runs in the plain build";
    const FramedScreen& c = GetParam();
    const QRect screen(0, 0, c.width, c.height);
    if (!testsupport::inRerunChild()) {
        const testsupport::XServer server(screen.size());
        if (server.display().empty())
            GTEST_SKIP() << server.why();
        const shelltest::WindowManager manager(server.display());
        if (!manager.ready())
            GTEST_SKIP() << manager.why();
        for (const char* scale : c.scales) {
            SCOPED_TRACE(std::string("scale ") + scale);
            expectTheChildPassesOnX(server.display(), scale);
        }
        return;
    }
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    platform::RecordingMessageSink boxes;
    tallowby::frmMain form(shelltest::BuildDataFolders());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, testsupport::kHangGuardMs));
    // The window manager answers what the window asked at its first activation in
    // its own time: read until the frame lies inside, two readings agree and the
    // server's window has the size Qt last asked for (a manager that rounds that size
    // answers with a configure event, which Qt follows; one that has not yet answered
    // leaves the old size on the server while Qt draws the new one).
    const auto askedSize = [&form] {
        const qreal ratio = form.devicePixelRatioF();
        return QSize(qRound(form.width() * ratio), qRound(form.height() * ratio));
    };
    std::optional<shelltest::PlaceOnTheServer> place, last;
    for (const QDeadlineTimer deadline(testsupport::kHangGuardMs); !deadline.hasExpired();) {
        testsupport::settleEvents();
        last = place;
        place = shelltest::placeOnTheServer(form);
        if (place && last && place->frame == last->frame && place->window == last->window &&
            screen.contains(place->frame) && place->window.size() == askedSize())
            break;
        QThread::msleep(20);
    }
    ASSERT_TRUE(place) << "no frame read back";
    const QRect& frame = place->frame;
    EXPECT_TRUE(screen.contains(frame)) << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                        << frame.height() << " on " << c.width << "x" << c.height << " at scale "
                                        << qgetenv("QT_SCALE_FACTOR").constData();

    // Every device pixel of the window is Qt's: its last column and row, as the X
    // server shows them, are what the window draws there. Where the window manager
    // had rounded the size the fit asked down to its resize steps, the window was a
    // device pixel wider than Qt draws, and that column kept the chart as painted at
    // the larger size before the fit.
    testsupport::settleEvents();
    const QImage shown = form.screen()->grabWindow(form.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage drawn = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), drawn.size()) << "the X server's window is " << shown.width() << "x" << shown.height()
                                          << " device pixels, Qt draws " << drawn.width() << "x" << drawn.height();
    const QRect column(shown.width() - 1, 0, 1, shown.height()), row(0, shown.height() - 1, shown.width(), 1);
    EXPECT_EQ(shown.copy(column), drawn.copy(column)) << "the last device column";
    EXPECT_EQ(shown.copy(row), drawn.copy(row)) << "the last device row";
}

std::vector<FramedScreen> framedScreens()
{
    if (qEnvironmentVariableIsSet("TALLOWBY_SCREEN_SWEEP")) {
        static std::vector<std::string> names;
        if (names.empty())
            for (int i = 0; i <= 20; ++i)
                names.push_back(QString::number(1 + i * 0.05, 'f', 2).toStdString());
        std::vector<const char*> every;
        for (const std::string& name : names)
            every.push_back(name.c_str());
        return {{"Xga", 1024, 768, every},
                {"Sxga", 1280, 1024, every},
                {"Laptop", 1366, 768, every},
                {"FullHd", 1920, 1080, every}};
    }
    // Every scale at which the window started outside the screen, and 1 and 2.
    return {{"Xga", 1024, 768, {"1", "1.3", "1.45", "1.5", "1.55", "1.65", "1.7", "1.75", "2"}},
            {"Sxga", 1280, 1024, {"1", "1.5", "1.55", "1.65", "1.7", "1.75", "1.95", "2"}},
            {"Laptop", 1366, 768, {"1", "1.3", "1.45", "1.5", "1.55", "1.65", "1.75", "1.85", "2"}},
            {"FullHd", 1920, 1080, {"1", "1.65", "1.75", "1.9", "2"}}};
}

INSTANTIATE_TEST_SUITE_P(Scales, FramedScreens, ::testing::ValuesIn(framedScreens()), testsupport::ParamName());

} // namespace screen_fit

namespace screen_fit {

// The fit's arithmetic on every screen and scale of the sweep above, with no frame
// and with openbox's (1, 20, 1, 5): the frame, mapped to device pixels as Qt maps the
// window's logical place, lies inside the area, and the window gives up at most a
// logical pixel a side for it and one more for a size that would end on the middle
// of a device pixel, which Qt gives the window but paints none of (985 at 1.9 is
// 1871.5). A logical fit left a device pixel over the edge at scales such as 1.5
// (1366 / 1.5 is reported as 911 logical pixels).
TEST(FitInside, TheFrameLiesInsideTheAreaInDevicePixelsAtEveryScale)
{
    const QSize designed = tallowby::frmMain::designedSize();
    for (const QSize screen : {QSize(1024, 768), QSize(1280, 1024), QSize(1366, 768), QSize(1920, 1080)})
        for (const QMargins frame : {QMargins(), QMargins(1, 20, 1, 5)})
            for (int step = 0; step <= 20; ++step) {
                const double f = 1 + step * 0.05;
                SCOPED_TRACE(testing::Message() << screen.width() << "x" << screen.height() << " at " << f << ", frame "
                                                << frame.left() << "," << frame.top());
                const tallowby::DeviceScreen device{f, QPoint(), QRect(QPoint(), screen)};
                const tallowby::WindowPlace place = tallowby::fitInside(designed, QSize(400, 300), frame, device);
                const QRect inDevice(QPoint(qRound(place.position.x() * f), qRound(place.position.y() * f)) -
                                         QPoint(frame.left(), frame.top()),
                                     QSize(qRound(place.inner.width() * f) + frame.left() + frame.right(),
                                           qRound(place.inner.height() * f) + frame.top() + frame.bottom()));
                EXPECT_TRUE(device.area.contains(inDevice))
                    << inDevice.x() << "," << inDevice.y() << " " << inDevice.width() << "x" << inDevice.height();
                EXPECT_LE(place.inner.width(), designed.width());
                EXPECT_LE(place.inner.height(), designed.height());
                const QSize room = screen - QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
                EXPECT_GE(place.inner.width() + 2, std::min(designed.width(), int(room.width() / f)));
                EXPECT_GE(place.inner.height() + 2, std::min(designed.height(), int(room.height() / f)));
                for (const int length : {place.inner.width(), place.inner.height()}) {
                    const double device = length * f;
                    EXPECT_GT(std::abs(device - std::floor(device) - 0.5), 1e-3) << length << " x " << f;
                }
            }
}

// A window whose least size is larger than the area keeps its frame's top-left
// corner (and so its title bar) on the screen, as near the corner as Qt's rounding
// of its logical position to device pixels lets it.
TEST(FitInside, AWindowLargerThanTheAreaKeepsItsTopLeftOnIt)
{
    const tallowby::DeviceScreen device{1.75, QPoint(), QRect(0, 0, 640, 480)};
    const tallowby::WindowPlace place = tallowby::fitInside(QSize(900, 700), QSize(600, 400), QMargins(1, 20, 1, 5), device);
    EXPECT_EQ(place.inner, QSize(600, 400));
    const QPoint frame = QPoint(qRound(place.position.x() * 1.75) - 1, qRound(place.position.y() * 1.75) - 20);
    EXPECT_TRUE(QRect(0, 0, 2, 2).contains(frame)) << frame.x() << "," << frame.y();
}

} // namespace screen_fit
