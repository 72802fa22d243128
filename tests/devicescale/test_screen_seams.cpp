// What the screen shows of a chart taken through a resize and a few steps is what it
// shows of a chart made anew in the final state and size, device pixel for device
// pixel, on screens scaled by 1, 1.5 and 2: the window's pixels equal those a whole
// repaint gives, and every surface's layer, every child's place and the control's
// picture at the device ratio equal the fresh chart's. Underneath, a part of one
// surface painted again (as a move or a resize of a neighbour asks) shows what the
// whole surface's paint showed, wherever the surface lies on the window's pixels.

#include "ScaleCases.h"
#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/OrvaneCtlInternal.h"
#include "platform/Screen.h"
#include "platform/ScrollBar.h"
#include "platform/draw/PictureBox.h"
#include "support/AsUser.h"
#include "support/ParamName.h"
#include "support/PixelDifference.h"
#include "support/Waits.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

namespace screen_seams {
using testsupport::PrintTo;

using namespace Orvane4_4;

using devicescale_test::ScaleCase;

const ScaleCase kScaleCases[] = {devicescale_test::kScaleOne, devicescale_test::kScaleOneAndAHalf, devicescale_test::kScaleTwo};

const QSize kFinalSize(643, 457);

// Posted paints and queued calls, as between two actions of a user.
void settle()
{
    for (int k = 0; k < 3; ++k) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// A shown chart with a title, the legend, the toolbar and the scroll bars, and a
// sine on automatic scales.
std::unique_ptr<Orvane4Ctl> makeChart()
{
    auto ctl = std::make_unique<Orvane4Ctl>();
    ctl->resize(kFinalSize);
    ctl->setTitle(QStringLiteral("Seams at a scale"));
    ctl->Legend()->setVisible(true);
    ctl->Toolbar()->setVisible(true);
    ctl->Scrollbars()->setHorizontalVisible(true);
    ctl->Scrollbars()->setVerticalVisible(true);
    std::vector<double> xy;
    for (int k = 0; k < 201; ++k) {
        xy.push_back(k);
        xy.push_back(100 * std::sin(k / 9.0));
    }
    ctl->Profile(1)->setNumSamples(201);
    ctl->setProfileData(1, xy.data(), 201);
    ctl->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(ctl.get(), testsupport::kHangGuardMs));
    ctl->Refresh();
    settle();
    return ctl;
}

void refresh(Orvane4Ctl& c)
{
    c.Refresh();
    settle();
}

void resizeTo(Orvane4Ctl& c, QSize size)
{
    c.resize(size);
    refresh(c);
}

void yRange(Orvane4Ctl& c, double half)
{
    c.YScale(1)->setScaleMode(smManual);
    c.YScale(1)->setMin(-half);
    c.YScale(1)->setMax(half);
    refresh(c);
}

// Larger, then smaller again: every child moves and changes size twice.
void resizes(Orvane4Ctl& c)
{
    resizeTo(c, QSize(800, 600));
    resizeTo(c, QSize(701, 533));
}

void zoom(Orvane4Ctl& c)
{
    c.SetZoomWindow(20, 80, 1, -50, 30, 1);
    settle();
}

void yScales(Orvane4Ctl& c, short n)
{
    c.setNumYScales(n);
    refresh(c);
}

// Two Y scales, one in each of two stacks.
void stackTwo(Orvane4Ctl& c)
{
    c.setNumYScales(2);
    c.setNumYStacks(2);
    c.YStack(1)->setNumYScales(1);
    c.YStack(2)->setNumYScales(1);
    c.setYStacking(true);
}

// Where two pictures differ, in device pixels.
QString difference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return QStringLiteral("sizes %1x%2 and %3x%4").arg(a.width()).arg(a.height()).arg(b.width()).arg(b.height());
    return testsupport::describe(testsupport::pixelDifference(a, b));
}

// The window's own pixels (the backing store), which partial paints keep up to date.
QImage windowPixels(QWidget& window)
{
    QPaintDevice* device = window.backingStore() ? window.backingStore()->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return QImage();
    return static_cast<const QImage*>(device)->copy();
}

// What differs on the screen between the stepped chart and the fresh one.
QStringList seams(Orvane4Ctl& stepped, Orvane4Ctl& fresh)
{
    QStringList out;
    // A focus frame (a legend a user gave the focus) shows in the active window only.
    for (Orvane4Ctl* c : {&stepped, &fresh})
        for (QWidget* w : c->findChildren<QWidget*>())
            if (w->hasFocus())
                w->clearFocus();
    settle();

    const QImage shown = windowPixels(stepped);
    stepped.update();
    settle();
    const QString unpainted = difference(shown, windowPixels(stepped));
    if (!unpainted.isEmpty())
        out << QStringLiteral("window against a whole repaint: ") + unpainted;

    const QString whole = difference(stepped.grab().toImage(), fresh.grab().toImage());
    if (!whole.isEmpty())
        out << QStringLiteral("control: ") + whole;
    const auto a = stepped.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    const auto b = fresh.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (a.size() != b.size())
        return out << QStringLiteral("children differ");
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i]->isVisible() != b[i]->isVisible()) {
            out << a[i]->objectName() + QStringLiteral(": shown differs");
            continue;
        }
        if (!a[i]->isVisible())
            continue;
        QString d;
        if (a[i]->geometry() != b[i]->geometry())
            d = QStringLiteral("place");
        else if (auto* pa = qobject_cast<platform::PictureBox*>(a[i]))
            d = difference(pa->screenImage(), static_cast<platform::PictureBox*>(b[i])->screenImage());
        else
            d = difference(a[i]->grab().toImage(), b[i]->grab().toImage());
        if (!d.isEmpty()) {
            const QRect g = a[i]->geometry();
            out << QStringLiteral("%1 %2,%3 %4x%5: %6").arg(a[i]->objectName()).arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()).arg(d);
        }
    }
    return out;
}

// The stepped chart is resized larger and smaller again, goes through `before`, and is
// resized to the final size; the fresh one is made at that size. Both then take `final`,
// which draws anew where it changes something, so that each chart shows the final
// state's first drawing.
struct Path {
    const char* name;
    void (*before)(Orvane4Ctl&);
    void (*final)(Orvane4Ctl&);
};

void nothing(Orvane4Ctl&) {}

const Path kPaths[] = {
    {"Resized", nothing, nothing},
    {"Grown", [](Orvane4Ctl& c) { resizeTo(c, QSize(300, 200)); }, nothing},
    {"WiderYLabels", [](Orvane4Ctl& c) { yRange(c, 1.5); }, [](Orvane4Ctl& c) { yRange(c, 123456); }},
    {"NarrowerYLabels", [](Orvane4Ctl& c) { yRange(c, 123456); }, [](Orvane4Ctl& c) { yRange(c, 1.5); }},
    {"Zoomed", [](Orvane4Ctl& c) { yRange(c, 123456); },
     [](Orvane4Ctl& c) {
         yRange(c, 150);
         zoom(c);
     }},
    {"ZoomedOut", zoom,
     [](Orvane4Ctl& c) {
         zoom(c);
         c.SetZoomOutAll();
         settle();
     }},
    {"FewerYScales", [](Orvane4Ctl& c) { yScales(c, 3); }, [](Orvane4Ctl& c) { yScales(c, 1); }},
    {"MoreYScales", nothing, [](Orvane4Ctl& c) { yScales(c, 2); }},
    {"ShorterTitle", [](Orvane4Ctl& c) { c.setTitle(QStringLiteral("A title a good deal longer than the last one")); },
     [](Orvane4Ctl& c) {
         c.setTitle(QStringLiteral("Short"));
         refresh(c);
     }},
    {"ShorterScaleCaptions",
     [](Orvane4Ctl& c) {
         c.YScale(1)->setLabel(QStringLiteral("A caption of the Y scale, long"));
         c.XScale(1)->setLabel(QStringLiteral("A caption of the X scale, long"));
     },
     [](Orvane4Ctl& c) {
         c.YScale(1)->setLabel(QStringLiteral("Volts"));
         c.XScale(1)->setLabel(QStringLiteral("Seconds"));
         refresh(c);
     }},
    {"Stacked", nothing,
     [](Orvane4Ctl& c) {
         stackTwo(c);
         refresh(c);
     }},
    {"Unstacked", stackTwo,
     [](Orvane4Ctl& c) {
         c.setYStacking(false);
         c.setNumYScales(2);
         refresh(c);
     }},
    // Scrolled by the bars, which draw anew without a layout, to a window whose Y
    // labels are wider than the zoomed window's.
    {"ScrolledByTheBars", nothing,
     [](Orvane4Ctl& c) {
         zoom(c);
         ChartState& s = Orvane4Ctl::Internal::state(c);
         s.HScroll1->setValue(s.HScroll1->Max());
         s.VScroll1[0]->setValue(s.VScroll1[0]->Max());
         settle();
     }},
    {"WithoutLegend", nothing,
     [](Orvane4Ctl& c) {
         c.Legend()->setVisible(false);
         refresh(c);
     }},
    {"WithoutToolbarAndBars", nothing,
     [](Orvane4Ctl& c) {
         c.Toolbar()->setVisible(false);
         c.Scrollbars()->setHorizontalVisible(false);
         c.Scrollbars()->setVerticalVisible(false);
         refresh(c);
     }},
};

class ScreenSeams : public ::testing::TestWithParam<ScaleCase> {};

// In a child on a screen of the case's scale (set before the application exists).
TEST_P(ScreenSeams, StepsAfterAResizeShowWhatAFreshChartShows)
{
    if (!testsupport::inRerunChild()) {
        const testsupport::UserRunResult run = testsupport::rerunWithEnvironment({{"QT_SCALE_FACTOR", GetParam().scale}});
        EXPECT_TRUE(run.started) << run.output;
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return;
    }
    ASSERT_EQ(qApp->devicePixelRatio(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    for (const Path& p : kPaths) {
        const auto stepped = makeChart();
        resizes(*stepped);
        p.before(*stepped);
        resizeTo(*stepped, kFinalSize);
        p.final(*stepped);
        const auto fresh = makeChart();
        p.final(*fresh);
        const QStringList found = seams(*stepped, *fresh);
        EXPECT_TRUE(found.isEmpty()) << p.name << ":\n" << found.join(QLatin1Char('\n')).toStdString();
    }
}

// A surface at a place of the window, and a part of it painted again.
struct PartCase {
    const char* name;
    QPoint place; // of the surface in its window
    QRect part;   // painted again, in the surface's pixels
    bool autoRedraw = true; // drawn on the persistent layer, else on the transient one
    QPoint moveBy;          // the surface moves so far after its first paint
};

const PartCase kPartCases[] = {
    {"OddPlaceTopEdge", {41, 41}, {0, 33, 100, 20}, true, {}},
    {"OddPlaceLeftEdge", {41, 41}, {33, 0, 20, 80}, true, {}},
    {"OddPlaceOddEdges", {41, 41}, {12, 13, 31, 25}, true, {}},
    {"OddPlaceEvenEdges", {41, 41}, {13, 12, 30, 24}, true, {}},
    {"OddColumnEvenRow", {3, 22}, {35, 10, 16, 13}, true, {}},
    {"EvenPlace", {40, 40}, {13, 13, 31, 25}, true, {}},
    {"TransientLayer", {41, 41}, {12, 13, 31, 25}, false, {}},
    // Reaching left of or above the window (a scale strip wider than the control):
    // the surface's place is a negative half device pixel.
    {"ReachingLeftOfTheWindow", {-17, 41}, {55, 13, 31, 25}, true, {}},
    {"ReachingAboveTheWindow", {41, -17}, {12, 55, 31, 25}, true, {}},
    // A move by whole device pixels is copied in the window rather than painted.
    {"MovedByWholeDevicePixels", {41, 41}, {12, 13, 31, 25}, true, {2, -2}},
    {"MovedByAHalfDevicePixel", {41, 41}, {12, 13, 31, 25}, true, {3, 1}},
};

// Black lines one pixel apart on white, so that every device pixel shown in a wrong
// place shows the wrong colour.
void drawLines(platform::PictureBox& box)
{
    box.setScaleMode(platform::PictureBox::Pixels);
    for (int k = 0; k < 100; k += 2) {
        box.Line(k, 0, k, 80, 0);
        box.Line(0, k, 100, k, 0);
    }
}

// Painting part of a surface again changes no pixel of the window: each device
// pixel at an edge of the part shows what the whole surface's paint put there, even
// where the surface lies half a device pixel off the window's pixels, or was moved
// there after its paint.
TEST_P(ScreenSeams, PartOfASurfacePaintsAsTheWholeDid)
{
    if (!testsupport::inRerunChild()) {
        const testsupport::UserRunResult run = testsupport::rerunWithEnvironment({{"QT_SCALE_FACTOR", GetParam().scale}});
        EXPECT_TRUE(run.started) << run.output;
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return;
    }
    for (const PartCase& c : kPartCases) {
        QWidget window;
        window.resize(200, 160);
        auto* box = new platform::PictureBox(&window);
        box->setBorderStyle(0);
        box->setBackColor(0xFFFFFF);
        box->setAutoRedraw(c.autoRedraw);
        const double tx = platform::twipsPerPixelX(), ty = platform::twipsPerPixelY();
        box->Move(c.place.x() * tx, c.place.y() * ty, 100 * tx, 80 * ty);
        ASSERT_EQ(box->geometry(), QRect(c.place, QSize(100, 80)));
        drawLines(*box);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, testsupport::kHangGuardMs));
        window.repaint();
        settle();
        if (!c.moveBy.isNull()) {
            const QPoint to = c.place + c.moveBy;
            box->Move(to.x() * tx, to.y() * ty);
            settle();
        }
        const QImage before = windowPixels(window);
        box->repaint(c.part);
        settle();
        const QImage afterPart = windowPixels(window);
        window.repaint();
        settle();
        const QImage whole = windowPixels(window);
        ASSERT_FALSE(whole.isNull());
        EXPECT_EQ(difference(whole, before), QString()) << c.name << ": before the part was painted";
        EXPECT_EQ(difference(whole, afterPart), QString()) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, ScreenSeams, ::testing::ValuesIn(kScaleCases), testsupport::ParamName());

} // namespace screen_seams
