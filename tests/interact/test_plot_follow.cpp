// The plot's mouse-move: crosshair following with its clock throttle, the stacked
// gap, CrossHairsLeave from the control's surface, the plot pan by mouse, and
// mouse sequences out of order.

#include "InteractFixture.h"

#include "state/ErrorLog.h"
#include "interact/PlotMouse.h"
#include "platform/ModuleDirectory.h"
#include "support/AsUser.h"
#include "support/ParamName.h"

#include <QFileInfo>
#include <QWindow>

#include <unistd.h>

using namespace Orvane4_4;
using interacttest::InteractTest;

namespace {
using testsupport::PrintTo;

class PlotFollowTest : public InteractTest {
protected:
    void SetUp() override
    {
        InteractTest::SetUp();
        recordMouseEvents();
    }
    void crosshairsOn()
    {
        ctl->SetCrosshairs(true);
        clearReports();
    }
    // The injected clock at a time of day in seconds.
    void clockAt(double seconds)
    {
        clock.set(QDateTime(QDate(2024, 3, 5), QTime(0, 0).addMSecs(int(seconds * 1000))));
    }
    void move(short button, double x, double y) { GraphPictureVisible_MouseMove(st(), button, 0, x, y); }
    double xAt(double f) { return st().PlotLeft + f * st().PlotWidth; }
    double yAt(double f) { return st().PlotTop + f * st().PlotHeight[0]; }
};

} // namespace

TEST_F(PlotFollowTest, CrosshairsMoveAtMostOncePerHundredthOfASecond)
{
    loadLine();
    crosshairsOn();
    auto& s = st();
    clockAt(100);
    move(1, xAt(0.2), yAt(0.5));
    EXPECT_DOUBLE_EQ(s.CrosshairsX, xAt(0.2));
    clockAt(100.005);
    move(1, xAt(0.4), yAt(0.5));
    EXPECT_DOUBLE_EQ(s.CrosshairsX, xAt(0.2));
    EXPECT_EQ(events, (QStringList{"CrossHairsMove", "PlotMouseMove(1,0)", "PlotMouseMove(1,0)"}));
    clockAt(100.02);
    move(1, xAt(0.6), yAt(0.5));
    EXPECT_DOUBLE_EQ(s.CrosshairsX, xAt(0.6));
}

TEST_F(PlotFollowTest, AcrossMidnightTheCrosshairsMoveAtOnce)
{
    loadLine();
    crosshairsOn();
    st().LastCrosshairsMoveTime = float(86399.998);
    clockAt(0.003);
    move(1, xAt(0.3), yAt(0.3));
    EXPECT_DOUBLE_EQ(st().CrosshairsX, xAt(0.3));
}

TEST_F(PlotFollowTest, OnlyTheLeftButtonAloneMovesThem)
{
    loadLine();
    crosshairsOn();
    auto& s = st();
    double t = 200;
    for (short button : {0, 2, 3, 5}) {
        SCOPED_TRACE(button);
        clockAt(t += 1);
        const double before = s.CrosshairsX;
        move(button, xAt(0.1 + button / 10.0), yAt(0.5));
        EXPECT_EQ(s.CrosshairsX, before);
    }
    EXPECT_FALSE(events.contains(QStringLiteral("CrossHairsMove")));
}

TEST_F(PlotFollowTest, IntoAStackGapOnlyTheVerticalLineFollows)
{
    stackTwo();
    crosshairsOn();
    auto& s = st();
    clockAt(300);
    move(1, xAt(0.5), bandTop(1) + 300);
    ASSERT_EQ(s.CrosshairsStack, 1);
    const double y = s.CrosshairsY;
    const double gap = (bandTop(0) + s.GraphPicture[0]->Height() + bandTop(1)) / 2;
    events.clear();
    clockAt(301);
    move(1, xAt(0.7), gap);
    EXPECT_DOUBLE_EQ(s.CrosshairsX, xAt(0.7));
    EXPECT_DOUBLE_EQ(s.CrosshairsY, y);
    EXPECT_EQ(s.CrosshairsStack, 1);
    EXPECT_EQ(events, QStringList{"CrossHairsMove"}); // outside every band: no plot event
}

TEST_F(PlotFollowTest, OneCrossHairsLeavePerExit)
{
    loadLine();
    crosshairsOn();
    // Three moves over the control's own surface (left of the plot picture).
    for (int i = 0; i < 3; ++i)
        QTest::mouseMove(ctl.get(), QPoint(2, 300 + i));
    EXPECT_EQ(events, QStringList{"CrossHairsLeave"});
    clockAt(400);
    move(1, xAt(0.5), yAt(0.5));
    events.clear();
    UserControl_MouseMove(st(), 0, 0, 10, 10);
    UserControl_MouseMove(st(), 0, 0, 20, 10);
    EXPECT_EQ(events, QStringList{"CrossHairsLeave"});
}

TEST_F(PlotFollowTest, TheControlsSurfaceRaisesClickAtThePressPosition)
{
    loadLine();
    float x = 0, y = 0;
    QObject::connect(ctl.get(), &Orvane4Ctl::Click, ctl.get(), [&](float a, float b) { x = a, y = b; });
    QTest::mouseClick(ctl.get(), Qt::LeftButton, {}, QPoint(3, 200));
    EXPECT_EQ(events, QStringList{"Click"});
    EXPECT_FLOAT_EQ(x, 45);
    EXPECT_FLOAT_EQ(y, 3000);
}

TEST_F(PlotFollowTest, APlotPanByMouseMovesTheContentWithThePointer)
{
    ctl->Scrollbars()->setHorizontalVisible(false);
    ctl->Scrollbars()->setVerticalVisible(false);
    loadLine();
    ctl->SetZoom(true);
    ctl->SetZoomWindow(20, 40, 1, 2, 4, 1);
    QFile::remove(DebugLogPath());
    ctl->SetPan(true);
    ASSERT_TRUE(st().PanMode);
    auto& s = st();
    const double x0 = s.XScaleState[0].Ticks.Min, y0 = s.YScaleState[0].Ticks.Min;
    QTest::mousePress(&plot(), Qt::LeftButton, {}, at(0.5, 0.5));
    QTest::mouseMove(&plot(), at(0.4, 0.6));
    QTest::mouseRelease(&plot(), Qt::LeftButton, {}, at(0.4, 0.6));
    // Dragged left and down: the X window rises, the Y window rises.
    EXPECT_GT(s.MinX[0], x0);
    EXPECT_GT(s.MinY[0], y0);
    EXPECT_NEAR(s.MaxX[0] - s.MinX[0], 20, 1e-9);
    EXPECT_FALSE(s.PlotPanDrag);
    for (const auto& r : s.XScaleState)
        EXPECT_FALSE(r.KeepInterval);
    // The debug log is left behind, empty.
    QFileInfo debugLog(DebugLogPath());
    EXPECT_TRUE(debugLog.exists());
    EXPECT_EQ(debugLog.size(), 0);
    QFile::remove(DebugLogPath());
}

// A user who may not write the library's folder (any installed copy) pans as any other:
// the debug log beside the library cannot be made, and nothing tells the user of a file
// the user never asked for. Where that user may write the folder the empty log is made.
// Real mouse events through the window, in a child process that has given up root,
// running a copy of this program whose library lies in a folder of root's.
namespace {
struct PanFolderCase {
    const char* name;
    unsigned libraryFolderMode;
    bool logMade;
};
} // namespace

class PanAsAnotherUser : public PlotFollowTest, public ::testing::WithParamInterface<PanFolderCase> {};

TEST_P(PanAsAnotherUser, RaisesNoBoxForTheDebugLogAndMovesTheChart)
{
    const PanFolderCase& c = GetParam();
    if (!testsupport::inUserChild()) {
        if (!testsupport::canRunAsAnotherUser())
            GTEST_SKIP() << "only root can run a child as another user";
        const auto run = testsupport::rerunAsUser({.programFolderMode = c.libraryFolderMode});
        ASSERT_TRUE(run.started) << run.output;
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return;
    }
    const QByteArray libraryFolder = QFile::encodeName(platform::moduleDirectory());
    ASSERT_NE(::geteuid(), 0u);
    ASSERT_EQ(::access(libraryFolder.constData(), W_OK) == 0, c.logMade) << "the library's folder is not as the case says";
    ctl->Scrollbars()->setHorizontalVisible(false);
    ctl->Scrollbars()->setVerticalVisible(false);
    loadLine();
    ctl->SetZoom(true);
    ctl->SetZoomWindow(20, 40, 1, 2, 4, 1);
    ctl->SetPan(true);
    ASSERT_TRUE(st().PanMode);
    clearReports();
    QWindow* window = ctl->windowHandle();
    ASSERT_TRUE(window);
    const auto onWindow = [&](double fx, double fy) { return plot().mapTo(ctl.get(), at(fx, fy)); };
    for (int drag = 0; drag < 3; ++drag) {
        const double before = st().MinX[0];
        QTest::mousePress(window, Qt::LeftButton, {}, onWindow(0.5, 0.5));
        QTest::mouseMove(window, onWindow(0.45, 0.5));
        QTest::mouseMove(window, onWindow(0.4, 0.5));
        QTest::mouseRelease(window, Qt::LeftButton, {}, onWindow(0.4, 0.5));
        // Dragged left: the X window rises.
        EXPECT_GT(st().MinX[0], before) << "drag " << drag;
        EXPECT_FALSE(st().PlotPanDrag);
    }
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(logLines(), QStringList());
    const QFileInfo debugLog(DebugLogPath());
    EXPECT_EQ(debugLog.exists(), c.logMade);
    if (c.logMade) {
        EXPECT_EQ(debugLog.size(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(PlotFollowTest, PanAsAnotherUser,
                         ::testing::Values(PanFolderCase{"LibraryFolderOfRoots", 0755, false},
                                           PanFolderCase{"LibraryFolderTheUserMayWrite", 0777, true}),
                         testsupport::ParamName());

TEST_F(PlotFollowTest, MouseSequencesOutOfOrderLeaveNoDrag)
{
    loadLine();
    ctl->SetZoom(true);
    ctl->SetZoomWindow(20, 40, 1, 2, 4, 1);
    ctl->SetPan(true);
    auto& s = st();
    // A release without a press, then two buttons at once.
    GraphPictureVisible_MouseUp(s, 1, 0, xAt(0.5), yAt(0.5));
    GraphPictureVisible_MouseDown(s, 3, 0, xAt(0.5), yAt(0.5));
    EXPECT_FALSE(s.PlotPanDrag);
    // A host that zooms out all inside PlotMouseMove in the middle of a pan.
    GraphPictureVisible_MouseDown(s, 1, 0, xAt(0.5), yAt(0.5));
    ASSERT_TRUE(s.PlotPanDrag);
    auto c = QObject::connect(ctl.get(), &Orvane4Ctl::PlotMouseMove, ctl.get(), [&] { ctl->SetZoomOutAll(); });
    EXPECT_NO_THROW(move(1, xAt(0.45), yAt(0.5)));
    QObject::disconnect(c);
    EXPECT_FALSE(s.PlotPanDrag);
    const double min = s.XScaleState[0].Ticks.Min;
    move(1, xAt(0.3), yAt(0.5));
    EXPECT_EQ(s.XScaleState[0].Ticks.Min, min);
    // A control of size 0.
    ctl->resize(0, 0);
    ctl->Refresh();
    EXPECT_NO_THROW({
        GraphPictureVisible_MouseDown(s, 1, 0, 0, 0);
        move(1, 15, 15);
        GraphPictureVisible_MouseUp(s, 1, 0, 15, 15);
    });
}

TEST_F(PlotFollowTest, StackedBesideThePlotAMoveRaisesNoPlotEventAndAGapClickIsTheControls)
{
    stackTwo();
    auto& s = st();
    move(0, s.PlotLeft - 5, bandTop(0) + 30);
    EXPECT_TRUE(events.isEmpty());
    const double gap = (bandTop(0) + s.GraphPicture[0]->Height() + bandTop(1)) / 2;
    GraphPictureVisible_MouseDown(s, 1, 0, xAt(0.5), gap);
    GraphPictureVisible_MouseUp(s, 1, 0, xAt(0.5), gap);
    GraphPictureVisible_Click(s);
    EXPECT_EQ(events, QStringList{"Click"});
}
