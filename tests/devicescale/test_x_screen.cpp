// What an X server shows of a chart on a screen scaled by 1, 1.5 or 2 is what the chart
// shows after a Refresh, device pixel for device pixel, through a walk of the steps
// a user takes: window resizes, a host's splitter moved, Y scales added and taken
// away, titles and captions, the legend, the toolbar and the scroll bars shown and
// hidden, zooms, wide and narrow labels, stacks. The offscreen platform keeps one
// picture per window; an X server is shown only what Qt sends it (flushed parts, and
// moves copied on the server), so a part drawn but not sent, or sent from the wrong
// place, shows only here.

#include "ScaleCases.h"
#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/OrvaneCtlInternal.h"
#include "platform/draw/PictureBox.h"
#include "support/AsUser.h"
#include "support/ParamName.h"
#include "support/Sanitizers.h"
#include "support/PixelDifference.h"
#include "support/Waits.h"
#include "support/XServer.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QScreen>
#include <QSplitter>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <random>
#include <vector>

namespace x_screen {
using testsupport::PrintTo;

using namespace Orvane4_4;

// Events and paints, and what the X server sends back, as between two actions of a
// user. A grab asks the server for pixels, which it answers after what Qt sent.
void settle()
{
    testsupport::settleEvents();
}

QImage screenOf(QWidget& window)
{
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The widgets under the device pixels that differ, and how many there are.
QString difference(const QImage& a, const QImage& b, QWidget& window)
{
    const testsupport::PixelDifference d = testsupport::pixelDifference(a, b);
    if (d.sizesDiffer)
        return QStringLiteral("sizes differ");
    if (d.count == 0)
        return {};
    QString out = testsupport::describe(d) + QStringLiteral(", over");
    const double ratio = window.devicePixelRatioF();
    for (QWidget* w : window.findChildren<QWidget*>()) {
        const QRect g(w->mapTo(&window, QPoint()), w->size());
        const QRect device(int(std::floor(g.x() * ratio)), int(std::floor(g.y() * ratio)),
                           int(std::ceil(g.width() * ratio)) + 1, int(std::ceil(g.height() * ratio)) + 1);
        if (w->isVisible() && device.intersects(d.box))
            out += QStringLiteral(" %1 %2").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
    }
    return out;
}

// A host's window: a list beside the chart in a splitter, the chart redrawn when it
// is resized, as a host does.
struct Host {
    QWidget window;
    QHBoxLayout* layout = new QHBoxLayout(&window);
    QSplitter* splitter = new QSplitter(&window);
    Orvane4Ctl* chart = nullptr;

    Host()
    {
        layout->addWidget(splitter);
        new QListWidget(splitter);
        chart = new Orvane4Ctl(splitter);
        QObject::connect(chart, &Orvane4Ctl::Resize, chart, [this] { chart->Refresh(); });
        chart->setTitle(QStringLiteral("Seams at a scale"));
        chart->Legend()->setVisible(true);
        chart->Toolbar()->setVisible(true);
        chart->Scrollbars()->setHorizontalVisible(true);
        chart->Scrollbars()->setVerticalVisible(true);
        samples(0, 1);
        window.resize(901, 701);
        splitter->setSizes({201, 700});
    }
    void samples(double from, double step)
    {
        std::vector<double> xy;
        for (int k = 0; k < 201; ++k) {
            xy.push_back(from + k * step);
            xy.push_back(100 * std::sin(k / 9.0));
        }
        chart->Profile(1)->setNumSamples(201);
        chart->setProfileData(1, xy.data(), 201);
    }
};

using Step = void (*)(Host&, std::mt19937&);

int pick(std::mt19937& rng, int from, int to)
{
    return std::uniform_int_distribution<int>(from, to)(rng);
}

const std::pair<const char*, Step> kSteps[] = {
    {"resize", [](Host& h, std::mt19937& r) { h.window.resize(pick(r, 500, 1050), pick(r, 400, 760)); }},
    {"splitter",
     [](Host& h, std::mt19937& r) {
         QList<int> sizes = h.splitter->sizes();
         sizes[0] = std::max(20, sizes[0] + pick(r, -41, 41));
         h.splitter->setSizes(sizes);
     }},
    {"margins", [](Host& h, std::mt19937& r) { h.layout->setContentsMargins(pick(r, 0, 9), pick(r, 0, 9), pick(r, 0, 9), pick(r, 0, 9)); }},
    {"Y scales",
     [](Host& h, std::mt19937& r) {
         h.chart->setNumYScales(short(pick(r, 1, 4)));
         h.chart->Refresh();
     }},
    {"title",
     [](Host& h, std::mt19937& r) {
         const char* titles[] = {"Short", "A title a good deal longer than the last one", ""};
         h.chart->setTitle(QString::fromLatin1(titles[pick(r, 0, 2)]));
         h.chart->Refresh();
     }},
    {"captions",
     [](Host& h, std::mt19937& r) {
         const char* captions[] = {"Volts", "A caption of the scale, long", ""};
         const int k = pick(r, 0, 2);
         h.chart->YScale(1)->setLabel(QString::fromLatin1(captions[k]));
         h.chart->XScale(1)->setLabel(QString::fromLatin1(captions[(k + 1) % 3]));
         h.chart->Refresh();
     }},
    {"legend",
     [](Host& h, std::mt19937& r) {
         h.chart->Legend()->setVisible(pick(r, 0, 1));
         h.chart->Refresh();
     }},
    {"toolbar",
     [](Host& h, std::mt19937& r) {
         h.chart->Toolbar()->setVisible(pick(r, 0, 1));
         h.chart->Refresh();
     }},
    {"bars",
     [](Host& h, std::mt19937& r) {
         h.chart->Scrollbars()->setHorizontalVisible(pick(r, 0, 1));
         h.chart->Scrollbars()->setVerticalVisible(pick(r, 0, 1));
         h.chart->Refresh();
     }},
    {"Y range",
     [](Host& h, std::mt19937& r) {
         const double half = 1.5 * std::pow(10.0, pick(r, 0, 6));
         h.chart->YScale(1)->setScaleMode(smManual);
         h.chart->YScale(1)->setMin(-half);
         h.chart->YScale(1)->setMax(half);
         h.chart->Refresh();
     }},
    {"X range",
     [](Host& h, std::mt19937& r) {
         // Wide labels at the ends reach past the plot, narrow ones do not.
         const double from = std::pow(10.0, pick(r, 0, 7));
         h.samples(from, (2 * from + 200) / 200);
         h.chart->Refresh();
     }},
    {"zoom",
     [](Host& h, std::mt19937& r) {
         const int left = pick(r, 0, 100);
         h.chart->SetZoom(true);
         h.chart->SetZoomWindow(left, left + pick(r, 5, 100), 1, -50, 30, 1);
     }},
    {"zoom out", [](Host& h, std::mt19937&) { h.chart->SetZoomOutAll(); }},
    {"stacks",
     [](Host& h, std::mt19937& r) {
         const bool stacked = pick(r, 0, 1);
         if (stacked) {
             h.chart->setNumYScales(2);
             h.chart->setNumYStacks(2);
             h.chart->YStack(1)->setNumYScales(1);
             h.chart->YStack(2)->setNumYScales(1);
         }
         h.chart->setYStacking(stacked);
         h.chart->Refresh();
     }},
};

using devicescale_test::ScaleCase;

const ScaleCase kScaleCases[] = {devicescale_test::kScaleOne, devicescale_test::kScaleOneAndAHalf, devicescale_test::kScaleTwo};

class XScreen : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(XScreen, AWalkOfStepsShowsWhatARefreshDraws)
{
    if (testsupport::underAddressSanitizer()) {
        // What this walk adds is what the X server shows; the library's code on its way is
        // checked by the offscreen tests. The X platform's own libraries (keyboard maps,
        // the session bus) trip the address and leak checks.
        GTEST_SKIP() << "the X server's walk runs in the plain build";
    }
    if (!testsupport::inRerunChild()) {
        const testsupport::XServer server;
        if (server.display().empty())
            GTEST_SKIP() << server.why();
        const testsupport::UserRunResult run = testsupport::rerunWithEnvironment(
            {{"DISPLAY", server.display()}, {"QT_QPA_PLATFORM", "xcb"}, {"QT_SCALE_FACTOR", GetParam().scale}});
        EXPECT_TRUE(run.started) << run.output;
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return;
    }
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // The boxes the walk's refused steps raise (a scale or stack count the stacks
    // do not allow, a zoom window outside the data) are answered as a user would; the
    // chart then stays as it was and is compared all the same.
    QTimer boxes;
    QObject::connect(&boxes, &QTimer::timeout, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    boxes.start(50);

    Host host;
    host.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host.window, testsupport::kHangGuardMs));
    ASSERT_EQ(host.window.devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    host.chart->Refresh();
    settle();
    std::mt19937 rng(2026);
    QStringList walk;
    for (int k = 0; k < 40; ++k) {
        const auto& [name, step] = kSteps[pick(rng, 0, int(std::size(kSteps)) - 1)];
        walk << QString::fromLatin1(name);
        step(host, rng);
        settle();
        const QImage shown = screenOf(host.window);
        host.chart->Refresh();
        host.window.repaint();
        for (QWidget* w : host.window.findChildren<QWidget*>())
            if (w->isVisible())
                w->repaint();
        settle();
        const QString found = difference(shown, screenOf(host.window), host.window);
        ASSERT_TRUE(found.isEmpty()) << "after " << walk.join(QStringLiteral(", ")).toStdString() << ":\n"
                                     << found.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, XScreen, ::testing::ValuesIn(kScaleCases), testsupport::ParamName());

// The crosshairs dragged across the plot at scales that put widget edges inside
// device pixels: the read-out boxes move with the line, and where a box was, the
// X server shows what lies under it. A box moved at 1.7 left a device row or column
// of itself behind, over the X scale's labels: Qt rounds the areas it repaints to
// device pixels, and the row where the box's old and new edges fall inside one device
// pixel was painted by neither the box nor the picture under it.
const ScaleCase kFractionalScales[] = {
    devicescale_test::kScaleOneAndAHalf, {"ScaleOnePointSeven", "1.7"}, {"ScaleOnePointSevenFive", "1.75"}};

class FractionalXScreen : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(FractionalXScreen, CrosshairsDraggedLeaveNothingOfTheirReadOutsBehind)
{
    if (testsupport::underAddressSanitizer())
        GTEST_SKIP() << "the X server's case runs in the plain build";
    if (!testsupport::inRerunChild()) {
        const testsupport::XServer server;
        if (server.display().empty())
            GTEST_SKIP() << server.why();
        const testsupport::UserRunResult run = testsupport::rerunWithEnvironment(
            {{"DISPLAY", server.display()}, {"QT_QPA_PLATFORM", "xcb"}, {"QT_SCALE_FACTOR", GetParam().scale}});
        EXPECT_TRUE(run.started) << run.output;
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return;
    }
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    Host host;
    host.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host.window, testsupport::kHangGuardMs));
    host.chart->Refresh();
    host.chart->SetCrosshairs(true);
    settle();
    const ChartState& s = Orvane4Ctl::Internal::state(*host.chart);
    platform::PictureBox& plot = *s.GraphPictureVisible;
    // A point of the plot a fraction of its width across, half way down.
    const auto at = [&](double across) {
        return QPoint(int(platform::twipsToPixelsX(s.PlotLeft + across * s.PlotWidth)), plot.height() / 2);
    };
    QTest::mousePress(&plot, Qt::LeftButton, {}, at(0.1));
    settle();
    QStringList steps;
    for (int k = 1; k <= 40; ++k) {
        // Steps of 1 to 13 pixels, so that the boxes' edges fall on every part of a
        // device pixel.
        const QPoint to = at(0.1 + 0.02 * k) + QPoint(k % 7, 0);
        QTest::mouseMove(&plot, to);
        settle();
        steps << QString::number(to.x());
        const QImage shown = screenOf(host.window);
        host.window.repaint();
        for (QWidget* w : host.window.findChildren<QWidget*>())
            if (w->isVisible())
                w->repaint();
        settle();
        const QString found = difference(shown, screenOf(host.window), host.window);
        ASSERT_TRUE(found.isEmpty()) << "after moves to x = " << steps.join(QStringLiteral(", ")).toStdString()
                                     << ":\n" << found.toStdString();
    }
    QTest::mouseRelease(&plot, Qt::LeftButton, {}, at(0.9));
}

INSTANTIATE_TEST_SUITE_P(Scales, FractionalXScreen, ::testing::ValuesIn(kFractionalScales), testsupport::ParamName());

} // namespace x_screen
