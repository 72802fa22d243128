/*
 * Drives a live control with simulated input and collects what it answers as text. SetUp moves
 * into a temporary folder, fixes the pixel scale, then creates, shows and connects the control;
 * TearDown undoes this in reverse. SetUp loads no data, so a test calls loadLine or stackTwo
 * first, which also empties the records. It then picks points by plot fractions, sends input, and
 * compares the events, the messages and the log lines. The geometry helpers read the control's
 * internal state, so their results hold for the layout of the moment.
 */
#pragma once
// Fixture of the interaction tests: a shown offscreen control in a temporary log
// folder at 15 twips per pixel, logging on, message boxes recorded, one straight
// profile on manual scales X 0..100 and Y 0..10, and a record of the events.

#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/OrvaneCtlInternal.h"
#include "state/YStackClassInternal.h"
#include "platform/Container.h"
#include "platform/MessageBox.h"
#include "platform/Screen.h"
#include "platform/ScrollBar.h"
#include "platform/Toolbar.h"
#include "platform/draw/PictureBox.h"
#include "support/ScopedPlatform.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace interacttest {

class TestContainer : public platform::Container {
public:
    QString extenderName() const override { return QStringLiteral("Orvane4Ctl1"); }
    QString parentName() const override { return QStringLiteral("frmMain"); }
    bool userMode() const override { return true; }
    // Property changes are dropped here; the fixture's record holds the control's signals alone.
    void propertyChanged(const QString&) override {}
};

class InteractTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp makes the framework skip the test body, so no test runs without
        // its folder.
        ASSERT_TRUE(dir.isValid());
        savedCurrent = QDir::currentPath();
        // This comes before the control is created, because its log is looked for in this folder.
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        // Set before the control exists, so that its first layout already uses this scale. The
        // helpers below divide by a literal 15 and would be wrong with another value.
        platform::setTwipsPerPixelOverride(15, 15);
        ctl = std::make_unique<Orvane4_4::Orvane4Ctl>(nullptr, &container);
        ctl->LogFile()->setEnable(true);
        ctl->LogFile()->setDisplayErrorMsg(true);
        ctl->resize(800, 600);
        ctl->show();
        // Connected last, so signals raised while the control is created, sized and shown are not
        // recorded.
        recordEvents();
    }
    void TearDown() override
    {
        // The control goes first, while the container it points to and the folder it logs to are
        // still there.
        ctl.reset();
        platform::setTwipsPerPixelOverride(0, 0);
        // The process must leave the temporary folder before the destructor of dir removes it;
        // some systems cannot delete the current folder.
        QDir::setCurrent(savedCurrent);
    }

    // The reference is into the control and is valid only as long as ctl is.
    Orvane4_4::ChartState& st() { return Orvane4_4::Orvane4Ctl::Internal::state(*ctl); }

    // A straight line on manual scales; each X scale spans `xRange`, each Y scale `yRange`.
    void loadLine(std::pair<double, double> xRange = {0, 100}, std::pair<double, double> yRange = {0, 10})
    {
        std::vector<double> v;
        const int profiles = ctl->NumProfiles();
        // 101 points, so that k / 100 reaches both ends of the range. By default k = 50 gives the
        // point (50, 5). All profiles get the same line, stored as one X, Y pair per profile in
        // each row.
        for (int k = 0; k <= 100; ++k) {
            for (int p = 0; p < profiles; ++p) {
                v.push_back(xRange.first + (xRange.second - xRange.first) * k / 100);
                v.push_back(yRange.first + (yRange.second - yRange.first) * k / 100);
            }
        }
        // The sample counts are set before the block, so that they match its 101 rows.
        for (short p = 1; p <= profiles; ++p)
            ctl->Profile(p)->setNumSamples(101);
        ctl->setChartData(v.data(), 101, 2 * profiles);
        // Manual limits avoid the margin that automatic scales add, so a fraction of the plot maps
        // straight to a data value.
        for (short i = 1; i <= ctl->NumXScales(); ++i)
            manual(*ctl->XScale(i), xRange);
        for (short i = 1; i <= ctl->NumYScales(); ++i)
            manual(*ctl->YScale(i), yRange);
        ctl->Refresh();
        // Drops what loading reported, along with anything recorded earlier. A test that needs
        // those records must read them first.
        clearReports();
    }
    static void manual(Orvane4_4::ScaleClass& sc, std::pair<double, double> range, int type = Orvane4_4::stLinear)
    {
        sc.setScaleType(type);
        // Min is refused outside manual mode, so this has to precede the limits.
        sc.setScaleMode(Orvane4_4::smManual);
        sc.setMin(range.first);
        sc.setMax(range.second);
    }

    QStringList logLines() const
    {
        QFile f(dir.path() + QStringLiteral("/OrvaneERR.log"));
        // No file means that nothing was logged, and an empty list says so.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // The file is opened without text translation, so its line ends are still CR LF here.
        QStringList lines = QString::fromLocal8Bit(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        return lines;
    }
    void clearReports()
    {
        sink.clear();
        QFile::remove(dir.path() + QStringLiteral("/OrvaneERR.log"));
        events.clear();
    }
    // The composed messages shown, as "(procedure) - message".
    QStringList messages() const { return sink.texts(); }
    // Whether a run-time failure was logged under the procedure.
    bool runtimeReported(const QString& procedure) const
    {
        // Matches a name followed directly by " - ", as in " (Let Row - ". The composed form "(Let
        // Row) - " has a closing parenthesis in between and does not match.
        for (const QString& l : logLines())
            if (l.contains(QStringLiteral(" (") + procedure + QStringLiteral(" - ")))
                return true;
        return false;
    }

    // Two stacks of one Y scale each, a profile on each, loaded as loadLine does.
    void stackTwo()
    {
        // Profiles come before scales and scales before stacks, since a count above what exists is
        // rejected.
        ctl->setNumProfiles(2);
        ctl->setNumYScales(2);
        ctl->setYStacking(true);
        ctl->setNumYStacks(2);
        for (short i = 1; i <= 2; ++i) {
            Orvane4_4::YStackClass::Internal::Class_SetNumYScalesUB(*ctl->YStack(i), 10);
            ctl->YStack(i)->setNumYScales(1);
        }
        ctl->Profile(2)->setYScale(2);
        // Must come last: it fills as many profiles as exist now, lays the chart out with a
        // Refresh and clears the reports of the setup.
        loadLine();
    }
    // The top of stack k's band inside the visible plot picture.
    double bandTop(int k)
    {
        // Both tops are subtracted to get a position relative to the plot picture, and the border
        // width is then added.
        return st().GraphPicture[std::size_t(k)]->Top() - plot().Top() + st().PlotBorderWidth;
    }

    platform::PictureBox& plot() { return *st().GraphPictureVisible; }
    // A point of the plot picture in pixels from the plot's fractions across
    // (left to right) and down (top to bottom).
    QPoint at(double fx, double fy)
    {
        // The state holds twips, hence the division by 15. With PlotLeft 150 and PlotWidth 6000, a
        // fraction of 0.5 gives 3150 / 15 = pixel 210, and fractionX(210) leads back to 0.5.
        const auto& s = st();
        const double x = (s.PlotLeft + fx * s.PlotWidth) / 15;
        const double y = (s.PlotTop + fy * s.PlotHeight[0]) / 15;
        // Rounding can shift the point by up to half a pixel. A test that expects an exact data
        // value should derive it from the pixel through fractionX or fractionDown.
        return QPoint(int(std::lround(x)), int(std::lround(y)));
    }
    // The fraction across the plot that pixel x stands for.
    double fractionX(int x) { return (x * 15.0 - st().PlotLeft) / st().PlotWidth; }
    // Counts from the top, while Y values grow upward: 0.25 on a scale of 0..10 stands for 7.5.
    double fractionDown(int y) { return (y * 15.0 - st().PlotTop) / st().PlotHeight[0]; }

    // Opt-in record of the mouse events that the plot, the strips, the legend and the
    // control's surface raise, with their arguments.
    void recordMouseEvents()
    {
        using C = Orvane4_4::Orvane4Ctl;
        // Call this once per test. A second call would connect everything again and record each
        // event twice.
        auto* c = ctl.get();
        // The returned handler keeps the bare pointer, so the name has to be a string literal.
        auto note = [this](const char* name) { return [this, name] { events << QString::fromLatin1(name); }; };
        // The two float arguments are left out of the text, so the record does not depend on exact
        // positions. An entry reads like "YScaleMouseDown(1,2)".
        auto four = [this](const char* name) {
            return [this, name](short b, short i, float, float) { events << QStringLiteral("%1(%2,%3)").arg(QLatin1String(name)).arg(b).arg(i); };
        };
        auto three = [this](const char* name) {
            return [this, name](short i, float, float) { events << QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); };
        };
        auto legend = [this](const char* name) {
            return [this, name](short b, short p, short y) { events << QStringLiteral("%1(%2,%3,%4)").arg(QLatin1String(name)).arg(b).arg(p).arg(y); };
        };
        QObject::connect(c, &C::CrossHairsMove, c, note("CrossHairsMove"));
        QObject::connect(c, &C::CrossHairsLeave, c, note("CrossHairsLeave"));
        QObject::connect(c, &C::PlotMouseMove, c, four("PlotMouseMove"));
        QObject::connect(c, &C::Click, c, [this](float, float) { events << QStringLiteral("Click"); });
        QObject::connect(c, &C::DoubleClick, c, [this](float, float) { events << QStringLiteral("DoubleClick"); });
        QObject::connect(c, &C::PlotClick, c, three("PlotClick"));
        QObject::connect(c, &C::YScaleMouseDown, c, four("YScaleMouseDown"));
        QObject::connect(c, &C::YScaleMouseMove, c, four("YScaleMouseMove"));
        QObject::connect(c, &C::YScaleMouseUp, c, four("YScaleMouseUp"));
        QObject::connect(c, &C::YScaleClick, c, three("YScaleClick"));
        QObject::connect(c, &C::XScaleMouseDown, c, four("XScaleMouseDown"));
        QObject::connect(c, &C::XScaleMouseMove, c, four("XScaleMouseMove"));
        QObject::connect(c, &C::XScaleMouseUp, c, four("XScaleMouseUp"));
        QObject::connect(c, &C::XScaleClick, c, three("XScaleClick"));
        QObject::connect(c, &C::LegendMouseDown, c, legend("LegendMouseDown"));
        QObject::connect(c, &C::LegendMouseMove, c, legend("LegendMouseMove"));
        QObject::connect(c, &C::LegendMouseUp, c, legend("LegendMouseUp"));
        QObject::connect(c, &C::LegendClick, c, legend("LegendClick"));
    }

public:
    void clickButton(const QString& key)
    {
        auto* b = st().PicToolbar->findChild<QWidget*>(key);
        // A missing button ends this function but not the calling test, which then fails on the
        // event it waits for.
        ASSERT_TRUE(b) << qPrintable(key);
        QTest::mouseClick(b, Qt::LeftButton);
    }

protected:

    QStringList events;
    // A fixed time keeps text that depends on the clock the same in every run.
    testsupport::FixedClock clock{QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))};
    platform::RecordingMessageSink sink;
    QTemporaryDir dir;
    QString savedCurrent;
    TestContainer container;
    // Declared last, so that it would be destroyed before the container and the folder even
    // without TearDown.
    std::unique_ptr<Orvane4_4::Orvane4Ctl> ctl;

private:
    void recordEvents()
    {
        using C = Orvane4_4::Orvane4Ctl;
        auto note = [this](const char* name) { return [this, name] { events << QString::fromLatin1(name); }; };
        QObject::connect(ctl.get(), &C::CrossHairsSelected, ctl.get(), note("CrossHairsSelected"));
        QObject::connect(ctl.get(), &C::CrossHairsNotSelected, ctl.get(), note("CrossHairsNotSelected"));
        QObject::connect(ctl.get(), &C::ZoomInSelected, ctl.get(), note("ZoomInSelected"));
        QObject::connect(ctl.get(), &C::ZoomInComplete, ctl.get(), note("ZoomInComplete"));
        QObject::connect(ctl.get(), &C::ZoomOutSelected, ctl.get(), note("ZoomOutSelected"));
        QObject::connect(ctl.get(), &C::ZoomOutComplete, ctl.get(), note("ZoomOutComplete"));
        QObject::connect(ctl.get(), &C::ZoomOutAllSelected, ctl.get(), note("ZoomOutAllSelected"));
        QObject::connect(ctl.get(), &C::ZoomOutAllComplete, ctl.get(), note("ZoomOutAllComplete"));
        QObject::connect(ctl.get(), &C::XScroll, ctl.get(), note("XScroll"));
        QObject::connect(ctl.get(), &C::YScroll, ctl.get(), [this](short i) { events << QStringLiteral("YScroll(%1)").arg(i); });
        // Press and release on the plot are always recorded here. recordMouseEvents leaves them
        // out, as connecting them again would double the entries.
        QObject::connect(ctl.get(), &C::PlotMouseDown, ctl.get(),
                         [this](short b, short i, float, float) { events << QStringLiteral("PlotMouseDown(%1,%2)").arg(b).arg(i); });
        QObject::connect(ctl.get(), &C::PlotMouseUp, ctl.get(),
                         [this](short b, short i, float, float) { events << QStringLiteral("PlotMouseUp(%1,%2)").arg(b).arg(i); });
        QObject::connect(ctl.get(), &C::PrintButtonSelected, ctl.get(), note("PrintButtonSelected"));
        QObject::connect(ctl.get(), &C::SaveImageButtonSelected, ctl.get(), note("SaveImageButtonSelected"));
        QObject::connect(ctl.get(), &C::ExportDataButtonSelected, ctl.get(), note("ExportDataButtonSelected"));
    }
};

} // namespace interacttest
