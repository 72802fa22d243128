// A capture in the middle of a drag: with the mouse held down over the plot (a zoom
// band drawn, the plot panned, the crosshairs following, a data point moved by the
// host), a picture taken, saved or printed, or the chart redrawn or refreshed by its
// host (as on a timer), leaves the control showing what it showed before, pixel for
// pixel, the drag's own drawing included. At ratio 1 and 2 (Qt's offscreen platform,
// a screen of that ratio from a file, in a child of this program).
#include "CaptureFixture.h"
#include "support/AsUser.h"
#include "support/OffscreenScreens.h"
#include "support/ParamName.h"
#include "support/PixelDifference.h"
#include "support/Waits.h"

#include "platform/draw/PictureBox.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <iterator>
#include <vector>

namespace capture_mid_drag {
using testsupport::PrintTo;

using namespace Orvane4_4;
using capture_test::Capture;
using capture_test::kCaptures;

// A mouse drag over the plot: the mode set up first, then the left button pressed at
// `from` and moved through `to` (shares of the plot's width and height), where the
// host acts. A drag that changes only what is drawn over the chart (a zoom band)
// leaves the chart's picture as it was before the press.
struct Drag {
    const char* name;
    void (*setUp)(Orvane4Ctl&);
    QPointF from, to;
    bool pictureAsBefore = false;
};

// A host that moves a data point as the user drags it: the middle sample of the
// profile follows the pointer's height over the plot, and the chart is redrawn.
void moveDataPoints(Orvane4Ctl& c)
{
    QObject::connect(&c, &Orvane4Ctl::PlotMouseMove, &c, [&c](short button, short, float, float yPos) {
        if (button != 1)
            return;
        const platform::PictureBox& plot = *Orvane4Ctl::Internal::state(c).GraphPictureVisible;
        c.setRow(51);
        c.setColumn(2);
        c.setData(10.0 * (1.0 - (yPos - plot.Top()) / plot.Height()));
        c.Redraw();
    });
}

const Drag kDrags[] = {
    {"ZoomBand", [](Orvane4Ctl& c) { c.SetZoom(true); }, {0.2, 0.2}, {0.6, 0.7}, true},
    {"Pan",
     [](Orvane4Ctl& c) {
         c.SetZoom(true);
         c.SetZoomWindow(20, 60, 1, 2, 6, 1);
         c.SetPan(true);
     },
     {0.5, 0.5},
     {0.3, 0.6}},
    {"Crosshairs", [](Orvane4Ctl& c) { c.SetCrosshairs(true); }, {0.3, 0.4}, {0.6, 0.2}},
    {"MovedDataPoint", moveDataPoints, {0.5, 0.5}, {0.5, 0.2}},
};

// A legend and a title, so that a capture that lays the chart out anew shows in them
// too; one line on manual scales X 0..100, Y 0..10.
void dress(Orvane4Ctl& c)
{
    c.resize(640, 420);
    c.setTitle(QStringLiteral("Drag"));
    c.Legend()->setVisible(true);
    c.Profile(1)->setDisplayInLegend(true);
    c.Profile(1)->setMarkerOption(loCustom);
    std::vector<double> xy;
    for (int k = 0; k <= 100; ++k) {
        xy.push_back(k);
        xy.push_back(5 + 4 * std::sin(k / 9.0));
    }
    c.Profile(1)->setNumSamples(101);
    c.setChartData(xy.data(), 101, 2);
    for (const auto& scale : {c.XScale(1), c.YScale(1)}) {
        scale->setScaleMode(smManual);
        scale->setMin(0);
    }
    c.XScale(1)->setMax(100);
    c.YScale(1)->setMax(10);
    c.Refresh();
}

// What a host does while the user drags: every capture, a Redraw and a Refresh.
std::vector<Capture> hostActions()
{
    std::vector<Capture> actions(std::begin(kCaptures), std::end(kCaptures));
    actions.push_back({"Redraw", [](Orvane4Ctl& c, const QString&) { c.Redraw(); }});
    actions.push_back({"Refresh", [](Orvane4Ctl& c, const QString&) { c.Refresh(); }});
    return actions;
}

// Every drag, each with every host action in its middle: the control's pixels before
// and after the action, that the drag showed at all, and what the release leaves.
void expectCapturesMidDragLeaveTheScreen()
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const platform::RecordingMessageSink boxes;
    const capture_test::PdfPrinter printer(folder.path(), 200);
    for (const Drag& drag : kDrags) {
        for (const Capture& capture : hostActions()) {
            SCOPED_TRACE(std::string(drag.name) + ", " + capture.name);
            Orvane4Ctl ctl;
            ctl.PrintSettings()->setShowDialog(false);
            dress(ctl);
            ctl.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&ctl, testsupport::kHangGuardMs));
            drag.setUp(ctl);
            testsupport::settleEvents();
            QWidget& plot = *Orvane4Ctl::Internal::state(ctl).GraphPictureVisible;
            const auto at = [&](QPointF share) {
                return QPoint(int(share.x() * plot.width()), int(share.y() * plot.height()));
            };
            const QImage still = ctl.grab().toImage();
            const QImage stillPicture = ctl.Image();
            QTest::mousePress(&plot, Qt::LeftButton, {}, at(drag.from));
            QTest::mouseMove(&plot, (at(drag.from) + at(drag.to)) / 2);
            QTest::mouseMove(&plot, at(drag.to));
            testsupport::settleEvents();
            const QImage before = ctl.grab().toImage();
            ASSERT_GT(capture_test::differing(before, still), 0) << "the drag shows nothing";

            capture.take(ctl, folder.path());
            const testsupport::PixelDifference d = testsupport::pixelDifference(ctl.grab().toImage(), before);
            EXPECT_FALSE(d.sizesDiffer);
            EXPECT_EQ(d.count, 0) << "at ratio " << ctl.devicePixelRatioF() << ": " << testsupport::describe(d).toStdString();
            if (drag.pictureAsBefore) {
                EXPECT_EQ(capture_test::differing(ctl.Image(), stillPicture), 0) << "the picture holds the drag's drawing";
            }
            // The release leaves on the screen what a redraw draws: the drag's own
            // drawing ends with it.
            QTest::mouseRelease(&plot, Qt::LeftButton, {}, at(drag.to));
            testsupport::settleEvents();
            const QImage released = ctl.grab().toImage();
            ctl.Redraw();
            testsupport::settleEvents();
            EXPECT_EQ(capture_test::differing(ctl.grab().toImage(), released), 0) << "after the release";
        }
    }
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
}

struct Ratio {
    const char* name;
    double dpr;
};
const Ratio kRatios[] = {{"One", 1}, {"Two", 2}};

constexpr char kRatioVariable[] = "CAPTURE_MID_DRAG_RATIO";

class CaptureMidDrag : public ::testing::TestWithParam<Ratio> {};

TEST_P(CaptureMidDrag, LeavesTheDragOnTheScreenAsItWas)
{
    const Ratio& ratio = GetParam();
    if (testsupport::inRerunChild()) {
        if (qEnvironmentVariable(kRatioVariable) != QLatin1String(ratio.name))
            return;
        ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), ratio.dpr);
        expectCapturesMidDragLeaveTheScreen();
        return;
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString config = folder.filePath(QStringLiteral("screens.json"));
    ASSERT_TRUE(testsupport::writeOffscreenScreens(config, {{"screen", QSize(1024, 768), ratio.dpr}}));
    const testsupport::UserRunResult run = testsupport::rerunWithEnvironment(
        {{"QT_QPA_PLATFORM", testsupport::offscreenWithScreens(config)}, {kRatioVariable, ratio.name}});
    ASSERT_TRUE(run.started) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Ratios, CaptureMidDrag, ::testing::ValuesIn(kRatios), testsupport::ParamName());

} // namespace capture_mid_drag
