// Zooming in and out: SetZoomWindow with its refusals and bad input, the
// rubber band and the right button by mouse on the plot, and nested calls.

#include "InteractFixture.h"
#include "support/AsUser.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include <unistd.h>

using namespace Orvane4_4;
using interacttest::InteractTest;

namespace {

class Zoom : public InteractTest {
protected:
    struct Ranges {
        double x0, x1, y0, y1;
    };
    Ranges ranges() { return {ctl->MinXValue(1), ctl->MaxXValue(1), ctl->MinYValue(1), ctl->MaxYValue(1)}; }
    void expectRanges(const Ranges& r, double x0, double x1, double y0, double y1, const std::string& what, double tol = 1e-9)
    {
        EXPECT_NEAR(r.x0, x0, tol) << what;
        EXPECT_NEAR(r.x1, x1, tol) << what;
        EXPECT_NEAR(r.y0, y0, tol) << what;
        EXPECT_NEAR(r.y1, y1, tol) << what;
    }
    void drag(Qt::MouseButton b, QPoint from, QPoint to)
    {
        QTest::mousePress(&plot(), b, {}, from);
        QTest::mouseMove(&plot(), (from + to) / 2);
        QTest::mouseMove(&plot(), to);
        QTest::mouseRelease(&plot(), b, {}, to);
    }
};

const QString kOutOfZoom =
    QStringLiteral("(SetZoomWindow) - Unable to set zoom window since zoom mode is not set.  To set zoom mode call 'SetZoom(True)'.");

} // namespace

TEST_F(Zoom, SetZoomWindowZoomsEveryScaleAndRaisesItsEvents)
{
    loadLine();
    ctl->SetZoom(true);
    Ranges atSelected{};
    QObject::connect(ctl.get(), &Orvane4Ctl::ZoomInSelected, ctl.get(), [&] { atSelected = ranges(); });
    ctl->SetZoomWindow(60, 20, 1, 2, 4, 1); // reversed ends are swapped
    expectRanges(atSelected, 0, 100, 0, 10, "before any change");
    expectRanges(ranges(), 20, 60, 2, 4, "zoomed");
    EXPECT_EQ(events, (QStringList{"ZoomInSelected", "ZoomInComplete"}));
    EXPECT_TRUE(st().XZoomed && st().YZoomed);
    EXPECT_TRUE(st().PicToolbar->buttonEnabled(QStringLiteral("Pan")));
    EXPECT_EQ(st().HScroll1->Max(), 600);
    EXPECT_EQ(st().HScroll1->Value(), 200);
    EXPECT_EQ(st().VScroll1[0]->Value(), 600) << "vertical bars count from the top";
    EXPECT_TRUE(messages().isEmpty()) << qPrintable(messages().join(u'|'));
}

TEST_F(Zoom, SetZoomWindowRefusalsAndBadInput)
{
    loadLine();
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        bool zoomMode;
        double x0, x1;
        short xi;
        double y0, y1;
        short yi;
        QStringList messages; // composed messages shown
        bool runtimeReport;   // a run-time failure logged under SetZoomWindow
        bool zooms;
    } cases[] = {
        {"outside zoom mode", false, 20, 40, 1, 2, 4, 1, {kOutOfZoom}, false, false},
        {"X index 0", true, 20, 40, 0, 2, 4, 1,
         {"(SetZoomWindow) - XScaleIndex value (0) out of range, defaulting index to 1."}, false, true},
        {"X index 11", true, 20, 40, 11, 2, 4, 1,
         {"(SetZoomWindow) - XScaleIndex value (11) out of range, defaulting index to 1."}, false, true},
        {"X index -1 and Y index 32767", true, 20, 40, -1, 2, 4, 32767,
         {"(SetZoomWindow) - XScaleIndex value (-1) out of range, defaulting index to 1.",
          "(SetZoomWindow) - YScaleIndex value (32767) out of range, defaulting index to 1."},
         false, true},
        {"ends equal after clamping, X first", true, 100, 200, 1, 10, 30, 1,
         {"(SetZoomWindow) - Unable to set zoom window since newXMin = newXMax."}, false, false},
        {"Y ends equal", true, 20, 40, 1, 3, 3, 1, {"(SetZoomWindow) - Unable to set zoom window since newYMin = newYMax."}, false, false},
        {"NaN end", true, nan, 40, 1, 2, 4, 1,
         {"(SetZoomWindow) - Unable to set zoom window since newXMin or newXMax is not a number."}, false, false},
        {"infinite ends: beyond the range",
         true, inf, inf, 1, 2, 4, 1,
         {"(SetZoomWindow) - Unable to set zoom window since the X window (Inf to Inf) lies outside the range of X "
          "scale 1 (0 to 100)."},
         false, false},
        {"both ends infinite the other way round: the full range", true, -inf, inf, 1, 2, 4, 1, {}, false, true},
    };
    for (const auto& c : cases) {
        ctl->SetZoomOutAll();
        ctl->SetZoom(c.zoomMode);
        clearReports();
        ctl->SetZoomWindow(c.x0, c.x1, c.xi, c.y0, c.y1, c.yi);
        QStringList shown = messages();
        if (c.runtimeReport) {
            EXPECT_TRUE(runtimeReported(QStringLiteral("SetZoomWindow"))) << c.what << " " << qPrintable(logLines().join(u'|'));
            shown.removeIf([](const QString& t) { return t.startsWith(QStringLiteral("The following error occurred")); });
        }
        EXPECT_EQ(shown, c.messages) << c.what;
        if (c.zooms) {
            EXPECT_EQ(events, (QStringList{"ZoomInSelected", "ZoomInComplete"})) << c.what;
            EXPECT_TRUE(st().XZoomed) << c.what;
        } else {
            EXPECT_TRUE(events.isEmpty()) << c.what << " " << qPrintable(events.join(u','));
            expectRanges(ranges(), 0, 100, 0, 10, c.what);
            EXPECT_FALSE(st().XZoomed) << c.what;
        }
    }
}

TEST_F(Zoom, ALogScaleWindowGivesEveryLinearScaleTheSameShare)
{
    ctl->setNumProfiles(3);
    ctl->setNumXScales(3);
    loadLine();
    manual(*ctl->XScale(1), {1, 1000}, stLog);
    manual(*ctl->XScale(2), {0, 300});
    manual(*ctl->XScale(3), {-30, 0});
    ctl->Refresh();
    ctl->SetZoom(true);
    ctl->SetZoomWindow(10, 100, 1, 0, 10, 1);
    EXPECT_NEAR(ctl->MinXValue(1), 10, 1e-9);
    EXPECT_NEAR(ctl->MaxXValue(1), 100, 1e-9);
    EXPECT_NEAR(ctl->MinXValue(2), 100, 1e-9);
    EXPECT_NEAR(ctl->MaxXValue(2), 200, 1e-9);
    EXPECT_NEAR(ctl->MinXValue(3), -20, 1e-9);
    EXPECT_NEAR(ctl->MaxXValue(3), -10, 1e-9);
}

TEST_F(Zoom, ANestedSetZoomWindowIsReportedAndIgnored)
{
    loadLine();
    ctl->SetZoom(true);
    int completes = 0;
    QObject::connect(ctl.get(), &Orvane4Ctl::ZoomInComplete, ctl.get(), [&] {
        ++completes;
        ctl->SetZoomWindow(30, 35, 1, 3, 4, 1);
    });
    ctl->SetZoomWindow(20, 40, 1, 2, 4, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_NEAR(ctl->MinXValue(1), 20, 1e-9);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("(SetZoomWindow) - Nested call ignored: SetZoomWindow is already running.")});

    // The same from the rubber band's ZoomInComplete.
    clearReports();
    drag(Qt::LeftButton, at(0.25, 0.25), at(0.75, 0.75));
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(messages().size(), 1);
}

TEST_F(Zoom, RubberBandByMouse)
{
    loadLine();
    ctl->SetZoom(true);
    struct Case {
        const char* what;
        double fx0, fy0, fx1, fy1;
    } cases[] = {
        {"top-left to bottom-right", 0.25, 0.2, 0.5, 0.7},
        {"bottom-right to top-left", 0.5, 0.7, 0.25, 0.2},
    };
    for (const auto& c : cases) {
        ctl->SetZoomOutAll();
        ctl->SetZoom(true);
        clearReports();
        const QPoint a = at(c.fx0, c.fy0), b = at(c.fx1, c.fy1);
        // Expected from the geometry the band was drawn on (the zoom lays out anew).
        const double x0 = 100 * fractionX(std::min(a.x(), b.x())), x1 = 100 * fractionX(std::max(a.x(), b.x()));
        const double y1 = 10 * (1 - fractionDown(std::min(a.y(), b.y()))), y0 = 10 * (1 - fractionDown(std::max(a.y(), b.y())));
        drag(Qt::LeftButton, a, b);
        expectRanges(ranges(), x0, x1, y0, y1, c.what, 1e-6);
        EXPECT_EQ(events, (QStringList{"ZoomInSelected", "PlotMouseDown(1,0)", "ZoomInComplete", "PlotMouseUp(1,0)"})) << c.what;
        EXPECT_FALSE(st().ZoomStarted);
    }
}

// The same logical drag on a screen scaled by 1.25, 1.5 and 2 (children of this
// program with QT_SCALE_FACTOR set) zooms to the ranges it zooms to at 1, to the
// last bit. Such a screen reports the device pixel the pointer is on, divided by
// the ratio; the drag is made from and to each of the first and last device pixels
// of the logical pixels it joins, as the pointer may stand on any of them.
TEST_F(Zoom, ADragZoomsToTheSameRangesAtEveryScreenScale)
{
    const auto dragged = [this] {
        loadLine({0, 1}, {0, 0.25});
        const double ratio = plot().devicePixelRatioF();
        // The pointer on the first or the last device pixel of logical pixel p.
        const auto onDevicePixel = [ratio](QPoint p, bool last) {
            const auto device = [&](int v) { return std::floor((v + (last ? 1 : 0)) * ratio + 0.5) - (last ? 1 : 0); };
            return QPointF(device(p.x()), device(p.y())) / ratio;
        };
        const auto send = [this](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
            QMouseEvent e(type, at, plot().mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          buttons, Qt::NoModifier);
            QCoreApplication::sendEvent(&plot(), &e);
        };
        struct Band {
            double fx0, fy0, fx1, fy1;
        } bands[] = {{0.21, 0.17, 0.63, 0.71}, {0.9, 0.83, 0.35, 0.26}, {0.05, 0.6, 0.47, 0.95}, {0.5, 0.5, 0.5, 0.51}};
        std::string out;
        for (const Band& b : bands)
            for (const bool last : {false, true}) {
                ctl->SetZoomOutAll();
                ctl->SetZoom(true);
                const QPointF from = onDevicePixel(at(b.fx0, b.fy0), last), to = onDevicePixel(at(b.fx1, b.fy1), !last);
                send(QEvent::MouseButtonPress, from, Qt::LeftButton);
                send(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
                send(QEvent::MouseMove, to, Qt::LeftButton);
                send(QEvent::MouseButtonRelease, to, Qt::NoButton);
                const Ranges r = ranges();
                char text[128];
                std::snprintf(text, sizeof text, "%.17g %.17g %.17g %.17g;", r.x0, r.x1, r.y0, r.y1);
                out += text;
            }
        return out;
    };
    if (testsupport::inRerunChild()) {
        ASSERT_EQ(ctl->devicePixelRatio(), std::atof(std::getenv("QT_SCALE_FACTOR")));
        EXPECT_EQ(dragged(), std::getenv("ORVANE_ZOOM_RANGES"));
        return;
    }
    ASSERT_EQ(ctl->devicePixelRatio(), 1);
    const std::string atOne = dragged();
    for (const char* factor : {"1.25", "1.5", "2"}) {
        const testsupport::UserRunResult run =
            testsupport::rerunWithEnvironment({{"QT_SCALE_FACTOR", factor}, {"ORVANE_ZOOM_RANGES", atOne}});
        EXPECT_TRUE(run.started) << run.output;
        EXPECT_EQ(run.exitCode, 0) << "scale " << factor << ": " << run.output;
    }
}

// A trend's window reaches back a display length from its newest sample, beyond its
// oldest one until the data fill it. A band drawn there zooms to the data it covers,
// or to all of them where it covers none; no end is turned over, and the bar is set
// without an error.
TEST_F(Zoom, ABandOverATrendWindowBeyondItsDataZoomsToTheDataItCovers)
{
    struct Case {
        const char* what;
        double fx0, fx1;
        bool coversData;
    } cases[] = {
        {"over the empty part alone", 0.25, 0.5, false},
        {"from the empty part into the data", 0.5, 0.995, true},
    };
    for (const Case& c : cases) {
        loadLine({0, 0.5}, {0, 10});
        ctl->XScale(1)->setScaleMode(smAuto);
        ctl->Trend()->setEnable(true);
        ctl->Trend()->setDisplayLength(100);
        const double row[2] = {0.6, 5};
        ctl->Trend()->AddData(1, row, 2);
        ctl->Refresh();
        const double first = ctl->MinXValue(1), last = ctl->MaxXValue(1);
        ASSERT_NEAR(last - first, 100, 1e-9) << c.what;
        const double dataMin = st().AbsMinX[0];
        ASSERT_GT(dataMin, first + 50) << c.what;
        ctl->SetZoom(true);
        clearReports();
        const QPoint a = at(c.fx0, 0.2), b = at(c.fx1, 0.7);
        // From the geometry the band is drawn on (the zoom lays out anew).
        const double x1 = first + 100 * fractionX(b.x());
        drag(Qt::LeftButton, a, b);
        EXPECT_NEAR(ctl->MinXValue(1), dataMin, 1e-9) << c.what;
        EXPECT_NEAR(ctl->MaxXValue(1), c.coversData ? x1 : st().AbsMaxX[0], 1e-6) << c.what;
        EXPECT_TRUE(messages().isEmpty()) << c.what << ": " << qPrintable(messages().join(u'|'));
        EXPECT_TRUE(events.contains(QStringLiteral("ZoomInComplete"))) << c.what;
        const platform::ScrollBar& bar = *st().HScroll1;
        EXPECT_GE(bar.Value(), 0) << c.what;
        EXPECT_LE(bar.Value(), bar.Max()) << c.what;
        ctl->SetZoomOutAll();
        ctl->Trend()->setEnable(false);
    }
}

TEST_F(Zoom, ABandOfZeroWidthOrAFarReleaseChangesNothingItShouldNot)
{
    loadLine();
    ctl->SetZoom(true);
    const QPoint a = at(0.3, 0.3);
    drag(Qt::LeftButton, a, QPoint(a.x(), at(0.6, 0.6).y()));
    expectRanges(ranges(), 0, 100, 0, 10, "zero width");
    EXPECT_EQ(events, (QStringList{"ZoomInSelected", "PlotMouseDown(1,0)", "PlotMouseUp(1,0)"}));
    EXPECT_FALSE(st().ZoomStarted);

    // A release a million twips off the picture: cut at the absolute ranges.
    clearReports();
    const double x0 = 100 * fractionX(at(0.5, 0.5).x());
    drag(Qt::LeftButton, at(0.5, 0.5), QPoint(1000000 / 15, 1000000 / 15));
    const Ranges r = ranges();
    EXPECT_NEAR(r.x0, x0, 1e-6);
    EXPECT_EQ(r.x1, 100);
    EXPECT_EQ(r.y0, 0);
    EXPECT_TRUE(messages().isEmpty()) << qPrintable(messages().join(u'|'));
}

TEST_F(Zoom, ALogBandFarOffIsReportedAndZoomsNothing)
{
    loadLine();
    manual(*ctl->XScale(1), {1, 1e300}, stLog);
    ctl->Refresh();
    ctl->SetZoom(true);
    clearReports();
    const Ranges before = ranges();
    drag(Qt::LeftButton, at(0.5, 0.5), QPoint(1000000 / 15, 1000000 / 15));
    EXPECT_TRUE(runtimeReported(QStringLiteral("GraphPictureVisible_MouseUp"))) << qPrintable(logLines().join(u'|'));
    expectRanges(ranges(), before.x0, before.x1, before.y0, before.y1, "unchanged");
    EXPECT_FALSE(events.contains(QStringLiteral("ZoomInComplete")));
    EXPECT_TRUE(events.contains(QStringLiteral("PlotMouseUp(1,0)")));
}

TEST_F(Zoom, RightButtonZoomsOutOneStep)
{
    loadLine();
    ctl->SetZoom(true);
    struct Case {
        double x0, x1;
        double ex0, ex1;
    } cases[] = {{40, 60, 20, 80}, {10, 20, 0, 30}, {90, 100, 80, 100}};
    for (const auto& c : cases) {
        ctl->SetZoomWindow(c.x0, c.x1, 1, 4, 6, 1);
        clearReports();
        QTest::mouseClick(&plot(), Qt::RightButton, {}, at(0.5, 0.5));
        EXPECT_NEAR(ctl->MinXValue(1), c.ex0, 1e-9) << c.x0;
        EXPECT_NEAR(ctl->MaxXValue(1), c.ex1, 1e-9) << c.x0;
        EXPECT_NEAR(ctl->MinYValue(1), 2, 1e-9);
        EXPECT_NEAR(ctl->MaxYValue(1), 8, 1e-9);
        EXPECT_EQ(events, (QStringList{"PlotMouseDown(2,0)", "ZoomOutSelected", "ZoomOutComplete", "PlotMouseUp(2,0)"}));
    }
    // Outside zoom mode the right button only reports the release.
    ctl->SetZoom(false);
    clearReports();
    QTest::mouseClick(&plot(), Qt::RightButton, {}, at(0.5, 0.5));
    EXPECT_EQ(events, (QStringList{"PlotMouseDown(2,0)", "PlotMouseUp(2,0)"}));
}

TEST_F(Zoom, LogWindowZoomsOutInDecades)
{
    loadLine();
    manual(*ctl->XScale(1), {1, 1000}, stLog);
    ctl->Refresh();
    ctl->SetZoom(true);
    ctl->SetZoomWindow(10, 100, 1, 0, 10, 1);
    QTest::mouseClick(&plot(), Qt::RightButton, {}, at(0.5, 0.5));
    EXPECT_NEAR(ctl->MinXValue(1), 1, 1e-9);
    EXPECT_NEAR(ctl->MaxXValue(1), 1000, 1e-9);
    EXPECT_FALSE(st().XZoomed) << "the full range hides the bar";
    EXPECT_FALSE(st().HScroll1->isVisibleTo(ctl.get()));
}

// A window beyond the data's range, or with an end that is not a number, is
// refused before anything changes: ranges, bars and events as they were, and one
// message naming what is wrong.
TEST_F(Zoom, AWindowOutsideTheDataIsRefusedWholeWithOneMessage)
{
    loadLine({0, 104.475}, {0, 10});
    ctl->SetZoom(true);
    ctl->SetZoomWindow(20, 40, 1, 2, 4, 1);
    const Ranges before = ranges();
    struct Bar {
        int max, value;
        bool visible;
        bool operator==(const Bar&) const = default;
    };
    auto bar = [&](const platform::ScrollBar& b) { return Bar{b.Max(), b.Value(), b.isVisibleTo(ctl.get())}; };
    const Bar h = bar(*st().HScroll1), v = bar(*st().VScroll1[0]);
    ASSERT_TRUE(h.visible && v.visible);

    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double x0, x1, y0, y1;
        QString message;
    } cases[] = {
        {-1, -1, -5, 5,
         "(SetZoomWindow) - Unable to set zoom window since the X window (-1 to -1) lies outside the range of X scale 1 "
         "(0 to 104.475)."},
        {1e15, 1e15, 2, 4,
         "(SetZoomWindow) - Unable to set zoom window since the X window (1E+15 to 1E+15) lies outside the range of X "
         "scale 1 (0 to 104.475)."},
        {26.1, 78.4, inf, 50,
         "(SetZoomWindow) - Unable to set zoom window since the Y window (50 to Inf) lies outside the range of Y scale "
         "1 (0 to 10)."},
    };
    for (const auto& c : cases) {
        clearReports();
        ctl->SetZoomWindow(c.x0, c.x1, 1, c.y0, c.y1, 1);
        const std::string what = c.message.toStdString();
        EXPECT_EQ(messages(), QStringList{c.message}) << what;
        EXPECT_EQ(logLines().size(), 1) << what << " " << qPrintable(logLines().join(u'|'));
        EXPECT_TRUE(events.isEmpty()) << what << " " << qPrintable(events.join(u','));
        expectRanges(ranges(), before.x0, before.x1, before.y0, before.y1, what);
        EXPECT_EQ(bar(*st().HScroll1), h) << what;
        EXPECT_EQ(bar(*st().VScroll1[0]), v) << what;
    }
}

// A window a few units in the last place wide on log axes draws its grids (minor
// lines included) and returns, whether the host zooms to it or gives it as a
// manual scale's range. Each call runs in a child process under an alarm, so a
// call that never returns fails the test instead of hanging it.
TEST_F(Zoom, AWindowAFewUlpWideOnLogAxesReturns)
{
    std::vector<double> v;
    for (int r = 0; r < 120; ++r) {
        v.push_back(std::pow(10.0, r / 20.0));
        v.push_back(std::pow(10.0, 6 - r / 25.0));
    }
    ctl->Profile(1)->setNumSamples(120);
    ctl->setChartData(v.data(), 120, 2);
    ctl->XScale(1)->setScaleType(stLog);
    ctl->YScale(1)->setScaleType(stLog);
    ctl->XGrid(1)->setLineOption(loCustom);
    ctl->YGrid(1)->setLineOption(loCustom);
    ctl->Refresh();
    clearReports();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child leaves without unwinding: the folder its fixture made goes first.
    const auto leave = [this](int code) {
        dir.remove();
        std::_Exit(code);
    };
    const double lo = 262512.38183090446;
    EXPECT_EXIT(
        {
            alarm(60);
            ctl->SetZoom(true);
            ctl->SetZoomWindow(lo, 262512.38183090452, 1, 10, 1000, 1);
            leave(messages().isEmpty() ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "")
        << "zoomed";
    EXPECT_EXIT(
        {
            alarm(60);
            manual(*ctl->XScale(1), {lo, std::nextafter(lo, 1e300)}, stLog);
            ctl->Refresh();
            leave(messages().isEmpty() ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "")
        << "manual range";
}
