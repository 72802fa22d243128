// A capture draws the chart at its own ratio and puts the screen back: straight
// after a picture is taken (Image), saved (bitmap, metafile) or printed, the control
// shows what it showed before, pixel for pixel; on a screen alone, and on either of
// two screens of different ratios (Qt's offscreen platform, screens from a file, in
// a child of this program).
#include "CaptureFixture.h"
#include "support/ScreenDesks.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTest>

namespace screen_after_capture {

using namespace Orvane4_4;
using capture_test::Capture;
using capture_test::differing;
using capture_test::kCaptures;

// What the chart shows: as set up, then what the user did on the screen.
struct Look {
    const char* name;
    void (*setUp)(Orvane4Ctl&);
    void (*onScreen)(QTableView& legend);
};

void legend(Orvane4Ctl& c)
{
    c.Legend()->setVisible(true);
    for (short p = 1; p <= 2; ++p) {
        c.Profile(p)->setMarkerOption(loCustom);
        c.Profile(p)->setMarkerStyle(p == 1 ? msDiamond : msSquare);
        c.Profile(p)->setDisplayInLegend(true);
    }
}

void crosshairsWithValuesInLegend(Orvane4Ctl& c)
{
    legend(c);
    c.CrossHairs()->setYCoordInLegend(true);
    c.SetCrosshairs(true);
    c.SetCrosshairsPosition(60, 0.3, 1, 1);
}

void nothing(QTableView&) {}

// A click on the second row's sample selects that cell; Ctrl+Up then makes the
// first row's sample the current cell, the selection left as it is.
void selectSecondSampleThenMoveUp(QTableView& grid)
{
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(1, 2)).center());
    QTest::keyClick(&grid, Qt::Key_Up, Qt::ControlModifier);
    ASSERT_EQ(grid.selectionModel()->selectedIndexes(), QModelIndexList{grid.model()->index(1, 2)});
    ASSERT_EQ(grid.currentIndex(), grid.model()->index(0, 2));
}

const Look kLooks[] = {{"Plain", [](Orvane4Ctl&) {}, nothing},
                       {"Legend", legend, nothing},
                       {"LegendCellSelected", legend, selectSecondSampleThenMoveUp},
                       {"CrosshairsAndValuesInLegend", crosshairsWithValuesInLegend, nothing}};

// What the control shows on its screen now, without turning the event loop.
QImage shownNow(Orvane4Ctl& ctl)
{
    return ctl.grab().toImage();
}

// Every kind of capture of every look, the control on `screen` (the primary one when
// null), printed at `printerDpi`: the pixels of the control that a capture changed.
void expectEveryCaptureLeavesTheScreen(QScreen* screen, int printerDpi)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const platform::RecordingMessageSink boxes;
    const capture_test::PdfPrinter printer(folder.path(), printerDpi);
    for (const Look& look : kLooks) {
        Orvane4Ctl ctl;
        ctl.PrintSettings()->setShowDialog(false);
        if (screen) {
            ctl.setScreen(screen);
            ctl.move(screen->geometry().topLeft() + QPoint(20, 20));
        }
        ctl.resize(700, 400);
        ctl.setNumProfiles(2);
        std::vector<double> xy;
        for (int k = 0; k < 100; ++k)
            for (short p = 0; p < 2; ++p) {
                xy.push_back(k);
                xy.push_back(std::sin(k / (8.0 + p)));
            }
        ctl.Profile(1)->setNumSamples(100);
        ctl.Profile(2)->setNumSamples(100);
        ctl.setChartData(xy.data(), 100, 4);
        ctl.Refresh();
        look.setUp(ctl);
        ctl.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ctl, testsupport::kHangGuardMs));
        ctl.Refresh();
        ctl.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ctl, testsupport::kHangGuardMs));
        // The legend takes the focus, as from the Tab key, and marks its current cell.
        QTableView& grid = *Orvane4Ctl::Internal::state(ctl).LegendGrid;
        grid.clearFocus();
        grid.setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(grid.hasFocus());
        ASSERT_TRUE(grid.currentIndex().isValid());
        look.onScreen(grid);
        for (const Capture& capture : kCaptures) {
            testsupport::settleEvents();
            const QImage before = shownNow(ctl);
            capture.take(ctl, folder.path());

            EXPECT_EQ(differing(shownNow(ctl), before), 0)
                << look.name << ", " << capture.name << " at ratio " << ctl.devicePixelRatioF() << ": pixels that differ";
        }
    }
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
}

// On the test's one screen, a page of 300 dpi is drawn at 3 printer dots per pixel.
TEST(ScreenAfterCapture, IsAsBeforeOnAScreenAlone)
{
    expectEveryCaptureLeavesTheScreen(nullptr, 300);
}

// Screens of ratios 1 and 2, either one first: the application's ratio is 2 (the
// highest), and a page of 200 dpi is drawn at that ratio; a picture at ratio 1.
const testsupport::Desk kDesks[] = {{"one-then-two", 1, 2}, {"two-then-one", 2, 1}};

TEST(ScreenAfterCapture, IsAsBeforeOnEitherOfTwoScreens)
{
    if (testsupport::deskOfThisChild(kDesks)) {
        for (QScreen* screen : QGuiApplication::screens()) {
            SCOPED_TRACE(screen->name().toStdString());
            expectEveryCaptureLeavesTheScreen(screen, 200);
        }
        return;
    }
    if (testsupport::inRerunChild())
        return;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    testsupport::runOnEveryDesk(kDesks, folder.path());
}

} // namespace screen_after_capture
