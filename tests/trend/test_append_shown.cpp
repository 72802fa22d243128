// A shown strip chart, fed row by row and in blocks, each append drawn by a Redraw
// with the event loop turning in between as a host's does, shows on the screen what a
// new shown control given the final window at once shows after one drawing: the same
// pixels (grab of the top-level window), ranges, crosshair read-outs and legend values,
// whichever window is active, at screen scales 1, 1.5 and 2. And no frame it flushes to
// the screen on the way lacks the Y tick labels.

#include "AppendCharts.h"
#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/OrvaneCtlInternal.h"
#include "platform/MessageBox.h"
#include "platform/Toolbar.h"
#include "platform/draw/PictureBox.h"
#include "render/LegendModel.h"
#include "support/AsUser.h"
#include "support/PixelDifference.h"
#include "support/Waits.h"

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace append_shown {

using namespace Orvane4_4;

using appendcharts::kProfiles;
using appendcharts::kWindow;
// Blocks of one row and of several; the crosshair stands on row kCrossRow throughout.
const int kBlocks[] = {1, 1, 3, 1, 2};
constexpr long kCrossRow = 30;

struct Case {
    const char* name;
    bool dates = false;
    bool stacks = false;
    bool crosshairs = false; // with the legend showing the values at the crosshair
    bool zoom = false; // zoom mode, which appends keep
    // The appended chart zoomed in zoom mode before its appends: an append makes the
    // shown ranges anew (the trend's window on X, the data's on Y), and the zoom goes.
    bool zoomed = false;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

double xAt(const Case& c, long k)
{
    return appendcharts::xAt(c.dates, k);
}

std::vector<double> rows(const Case& c, long from, int count)
{
    return appendcharts::rows(c.dates, from, count);
}

struct Chart {
    const Case& c;
    Orvane4Ctl ctl;
    ChartState& s = Orvane4Ctl::Internal::state(ctl);

    // Shown and drawn with rows from..from + kWindow - 1, then in zoom mode (the chart
    // to append to zoomed) and in crosshair mode as the case asks.
    Chart(const Case& cs, long from, bool appended = false) : c(cs)
    {
        appendcharts::settings(ctl, c.dates, c.stacks);
        ctl.YScale(1)->setLabel(QStringLiteral("Volts"));
        ctl.CrossHairs()->setYCoordInLegend(true);
        ctl.Trend()->AddData(kWindow, rows(c, from, kWindow), 2 * kProfiles);
        ctl.Refresh();
        ctl.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&ctl, testsupport::kHangGuardMs));
        testsupport::settleEvents();
        if (c.zoom)
            ctl.SetZoom(true);
        if (c.zoomed && appended)
            ctl.SetZoomWindow(ctl.MinXValue(1), ctl.MaxXValue(1), 1, -1, 6, 1);
        if (c.crosshairs) {
            ctl.SetCrosshairs(true);
            ctl.SetCrosshairsPosition(xAt(c, kCrossRow), 2.0, 1, 1);
        }
        testsupport::settleEvents();
    }
};

struct Shown {
    QImage screen;
    std::vector<double> ranges;
    std::vector<QString> readOuts;
};

Shown shown(Chart& chart)
{
    Orvane4Ctl& ctl = chart.ctl;
    Shown d;
    d.screen = ctl.grab().toImage();
    d.ranges = {ctl.MinXValue(1), ctl.MaxXValue(1), ctl.MinYValue(1), ctl.MaxYValue(1)};
    if (chart.c.stacks)
        d.ranges.insert(d.ranges.end(), {ctl.MinYValue(2), ctl.MaxYValue(2)});
    if (chart.c.crosshairs)
        d.readOuts = {ctl.XCoordinate(1), ctl.YCoordinate(1), ctl.XCoordinate(1, false), ctl.YCoordinate(1, false)};
    for (const LegendRow& row : chart.s.LegendRows->rows())
        d.readOuts.push_back(row.label + QLatin1Char('|') + row.value);
    return d;
}

const Case kCases[] = {
    {"Numbers"},
    {"NumbersInCrosshairModeWithLegendValues", false, false, true},
    {"DatesInZoomMode", true, false, false, true},
    {"DatesInStacksInCrosshairModeAfterAZoom", true, true, true, true, true},
};

// Each case appended to and compared with a new control drawn once.
void expectEachCaseAsDrawnOnce()
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const platform::RecordingMessageSink boxes;
        long appended = 0;
        for (const int b : kBlocks)
            appended += b;

        Chart got(c, 0, true);
        long next = kWindow;
        for (const int b : kBlocks) {
            got.ctl.Trend()->AddData(b, rows(c, next, b), 2 * kProfiles);
            next += b;
            got.ctl.Redraw();
            testsupport::settleEvents();
        }
        // The new control is shown last and takes the window activation.
        Chart want(c, appended);
        const Shown a = shown(got), b = shown(want);
        EXPECT_EQ(a.ranges, b.ranges);
        EXPECT_EQ(a.readOuts, b.readOuts);
        EXPECT_EQ(testsupport::describe(testsupport::pixelDifference(a.screen, b.screen)), QString());
        EXPECT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    }
}

struct Scale {
    const char* name;
    const char* factor; // QT_SCALE_FACTOR of a child, none for this process
};

void PrintTo(const Scale& s, std::ostream* os)
{
    *os << s.name;
}

class ShownAppends : public ::testing::TestWithParam<Scale> {};

TEST_P(ShownAppends, ShowWhatANewShownControlShowsAfterOneDrawing)
{
    const char* factor = GetParam().factor;
    if (factor && !testsupport::inRerunChild()) {
        const testsupport::UserRunResult run = testsupport::rerunWithEnvironment({{"QT_SCALE_FACTOR", factor}});
        EXPECT_TRUE(run.started) << run.output;
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return;
    }
    if (factor) {
        ASSERT_EQ(qApp->devicePixelRatio(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    }
    expectEachCaseAsDrawnOnce();
}

const Scale kScales[] = {{"ScaleOne", nullptr}, {"ScaleOneAndAHalf", "1.5"}, {"ScaleTwo", "2"}};

INSTANTIATE_TEST_SUITE_P(Trend, ShownAppends, ::testing::ValuesIn(kScales),
                         [](const ::testing::TestParamInfo<Scale>& info) { return std::string(info.param.name); });

// Every paint of the Y strip while it shows: whether the strip held any pixel other
// than its back colour, that is any tick label or tick.
class StripFrames : public QObject {
public:
    explicit StripFrames(platform::PictureBox& strip) : m_strip(strip) { strip.installEventFilter(this); }
    ~StripFrames() override { m_strip.removeEventFilter(this); }
    int frames = 0, blank = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        ++frames;
        const QImage layer = m_strip.image().convertToFormat(QImage::Format_RGB32);
        const QRgb back = layer.isNull() ? 0 : layer.pixel(0, 0);
        for (int y = 0; y < layer.height(); ++y)
            for (int x = 0; x < layer.width(); ++x)
                if (layer.pixel(x, y) != back)
                    return false;
        ++blank;
        return false;
    }

private:
    platform::PictureBox& m_strip;
};

// How a host switches the crosshairs on while the chart runs.
struct Switch {
    const char* name;
    void (*on)(Orvane4Ctl&);
};

void PrintTo(const Switch& s, std::ostream* os)
{
    *os << s.name;
}

class CrosshairsMidRun : public ::testing::TestWithParam<Switch> {};

// Four channels appended row by row at a 10 ms timer, as a 100 Hz acquisition host
// does, the crosshairs switched on after a third of the rows.
TEST_P(CrosshairsMidRun, NoFrameOfTheYStripLacksItsTickLabels)
{
    Orvane4Ctl ctl;
    ChartState& s = Orvane4Ctl::Internal::state(ctl);
    ctl.resize(640, 420);
    ctl.setNumProfiles(4);
    ctl.Legend()->setVisible(true);
    for (short p = 1; p <= 4; ++p)
        ctl.Profile(p)->setNumSamples(100);
    ctl.Trend()->setEnable(true);
    ctl.Trend()->setDisplayLength(50);
    std::vector<double> first;
    for (int k = 0; k < 100; ++k)
        for (int p = 0; p < 4; ++p)
            first.insert(first.end(), {double(k), p + std::sin(k / 7.0)});
    ctl.Trend()->AddData(100, first, 8);
    ctl.Refresh();
    ctl.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ctl, testsupport::kHangGuardMs));
    testsupport::settleEvents();

    StripFrames strip(*s.picYScalesVisible);
    constexpr int kRows = 30;
    int k = 100;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, &ctl, [&] {
        std::vector<double> row;
        for (int p = 0; p < 4; ++p)
            row.insert(row.end(), {double(k), p + std::sin(k / 7.0)});
        ctl.Trend()->AddData(1, row, 8);
        ctl.Redraw();
        if (++k == 100 + kRows / 3)
            GetParam().on(ctl);
    });
    timer.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return k >= 100 + kRows; }, testsupport::kHangGuardMs));
    timer.stop();
    testsupport::settleEvents();
    EXPECT_TRUE(s.CrosshairsMode);
    EXPECT_GT(strip.frames, 0);
    EXPECT_EQ(strip.blank, 0) << "of " << strip.frames << " frames";
}

const Switch kSwitches[] = {
    {"ByTheHost", [](Orvane4Ctl& ctl) { ctl.SetCrosshairs(true); }},
    {"ByTheToolbarButton",
     [](Orvane4Ctl& ctl) {
         QWidget* button = Orvane4Ctl::Internal::state(ctl).PicToolbar->findChild<QWidget*>(QStringLiteral("Crosshairs"));
         ASSERT_TRUE(button);
         QTest::mouseClick(button, Qt::LeftButton);
     }},
};

INSTANTIATE_TEST_SUITE_P(Trend, CrosshairsMidRun, ::testing::ValuesIn(kSwitches),
                         [](const ::testing::TestParamInfo<Switch>& info) { return std::string(info.param.name); });

} // namespace append_shown
