// Charts at the edges of what a scale picture is given: log ranges given from their
// top down, which the drawing repairs, a control too short for its X scale once
// zoomed, X scales laid out below a small control, and long labels near a billion on
// a narrow plot. As a reader meets them after a Refresh, at device ratios 1 and 2:
// every label lies whole inside the control and stands at the tick it names, none
// over another; where a scale has room for two labels, it shows two.

#include "LabelChecks.h"
#include "plot/PlotFixture.h"

#include "Orvane4_4/ProfileClass.h"
#include "Orvane4_4/ScaleClass.h"
#include "Orvane4_4/YStackClass.h"
#include "support/ParamName.h"
#include "support/ScaleLabels.h"
#include "support/ScopedDeviceRatio.h"

#include <QStringList>

namespace labels_at_the_edges {
using testsupport::PrintTo;
using namespace labelchecks;

using Orvane4_4::Orvane4Ctl;

struct Row {
    const char* name;
    int width, height;
    void (*dress)(Orvane4Ctl&);
    // Scales ("X1", "Y1") with room for two labels, which must show two.
    QStringList labelled;
};

void manual(Orvane4Ctl& c, bool xAxis, short i, double min, double max, bool log)
{
    const auto sc = xAxis ? c.XScale(i) : c.YScale(i);
    sc->setScaleType(log ? Orvane4_4::stLog : Orvane4_4::stLinear);
    sc->setScaleMode(Orvane4_4::smManual);
    sc->setMin(min);
    sc->setMax(max);
}

const Row kRows[] = {
    {"LogYFromItsTopDown", 600, 400, [](Orvane4Ctl& c) { manual(c, false, 1, 1000, 1, true); }, {"X1", "Y1"}},
    {"LogXFromItsTopDown", 600, 400, [](Orvane4Ctl& c) { manual(c, true, 1, 1000, 1, true); }, {"X1", "Y1"}},
    {"SixtyHighZoomed", 400, 60,
     [](Orvane4Ctl& c) {
         c.Refresh();
         c.SetZoom(true);
         c.SetZoomWindow(2, 6, 1, 2, 6, 1);
     },
     {}},
    // Four X scales, the third and fourth laid out below the control: those with a
    // label row the control shows keep their labels, the others show none.
    {"FourXScalesBelowAStackedZoomedChart", 250, 150,
     [](Orvane4Ctl& c) {
         c.setNumProfiles(4);
         c.setNumXScales(4);
         for (short i = 1; i <= 4; ++i) {
             c.Profile(i)->setXScale(i);
             manual(c, true, i, 0, 10.0 * i, false);
         }
         c.setNumYScales(2);
         c.setNumYStacks(2);
         c.YStack(1)->setNumYScales(1);
         c.YStack(2)->setNumYScales(1);
         c.setYStacking(true);
         c.Refresh();
         c.SetZoom(true);
         c.SetZoomWindow(2, 6, 1, 2, 6, 1);
     },
     {"X1", "X2"}},
    // Labels near a billion on a plot a hundred pixels wide: the ticks' own labels
    // leave one, where those of a longer step (fewer decimals), every second one, or
    // every third of a shorter step show two.
    {"BillionAndAHalfInFewerDecimals", 240, 150, [](Orvane4Ctl& c) { manual(c, true, 1, 1E9, 1E9 + 0.5, false); },
     {"X1", "Y1"}},
    {"BillionAndAHalfEverySecondLabel", 250, 150, [](Orvane4Ctl& c) { manual(c, true, 1, 1E9, 1E9 + 0.5, false); },
     {"X1", "Y1"}},
    // No step of 1, 2, 2.5 or 5 times a power of ten shows two of these labels apart on a
    // plot of about 85 pixels: a lone label, not every third of a step of a half.
    {"BillionAndThreeLoneWhereNoStepShowsTwo", 240, 150, [](Orvane4Ctl& c) { manual(c, true, 1, 1E9, 1E9 + 3, false); },
     {"Y1"}},
    // Two labels that would touch from half pixels, which their printing rounds onto
    // one pixel column.
    {"BillionAndOneTouchingFromHalfPixels", 220, 150, [](Orvane4Ctl& c) { manual(c, true, 1, 1E9, 1E9 + 1, false); },
     {"Y1"}},
};

class LabelsAtTheEdges : public plottest::PlotTest, public ::testing::WithParamInterface<Row> {};

TEST_P(LabelsAtTheEdges, StayInsideTheControlAtTheirTicks)
{
    const Row& row = GetParam();
    for (const double ratio : {1.0, 2.0}) {
        testsupport::ScopedDeviceRatio scoped(ratio);
        ctl.reset(); // a chart made at this ratio
        ctl = std::make_unique<Orvane4Ctl>(nullptr, &container);
        st().log.m_LogFile->setEnable(false);
        st().log.m_LogFile->setDisplayErrorMsg(false);
        ctl->resize(row.width, row.height);
        load({{{0, 10}, {0, 10}}});
        row.dress(*ctl);
        ctl->Refresh();

        const std::vector<testsupport::ShownLabel> shown = testsupport::readScaleLabels(*ctl);
        QStringList all;
        for (const testsupport::ShownLabel& l : shown)
            all << testsupport::describe(l);
        const std::string labels = "at ratio " + std::to_string(ratio) + ":\n" + all.join(u'\n').toStdString();
        const QStringList faults = testsupport::labelFaults(shown, QSizeF(ctl->size()));
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString() << "\n" << labels;
        const Orvane4_4::ChartState& s = st();
        const auto read = [&](bool across, short i) {
            const QString name = QStringLiteral("%1%2").arg(across ? 'X' : 'Y').arg(i + 1);
            std::vector<Label> ticks;
            for (const testsupport::ShownLabel& l : shown)
                if (l.scale == name && !l.caption)
                    ticks.push_back({l.text, (l.box.left() - l.picture.left()) * kTwips,
                                     (l.box.top() - l.picture.top()) * kTwips, l.box.width() * kTwips,
                                     l.box.height() * kTwips});
            const Findings f =
                check(ticks, (across ? s.XScaleState : s.YScaleState)[std::size_t(i)], across, s.PlotWidth,
                      s.ChartScaleWidth, across);
            EXPECT_EQ(f.faults.count(Misnamed), 0u) << name.toStdString() << f.text << "\n" << labels;
            EXPECT_EQ(f.faults.count(Overlap), 0u) << name.toStdString() << f.text << "\n" << labels;
            if (row.labelled.contains(name)) {
                EXPECT_GE(ticks.size(), 2u) << name.toStdString() << " shows fewer than two labels\n" << labels;
            }
        };
        for (short i = 0; i < ctl->NumXScales(); ++i)
            read(true, i);
        for (short i = 0; i < ctl->NumYScales(); ++i)
            read(false, i);
    }
}

INSTANTIATE_TEST_SUITE_P(Charts, LabelsAtTheEdges, ::testing::ValuesIn(kRows), testsupport::ParamName());

// A drawing reads nothing the one before it made: the X labels of a log scale zoomed
// within a decade are those of a new control given the same window, and drawing its
// picture again, or refreshing again, changes none of them.
class Drawings : public plottest::PlotTest {};

TEST_F(Drawings, LogXLabelsAreTheSameEveryDrawing)
{
    const auto xLabels = [&] {
        QStringList texts;
        for (const testsupport::ShownLabel& l : testsupport::readScaleLabels(*ctl))
            if (l.scale == QLatin1String("X1") && !l.caption)
                texts << l.text;
        return texts.join(u' ').toStdString();
    };
    const auto zoomed = [&] {
        ctl->resize(900, 400);
        load({{{1000000000, 1000000001}, {1, 2}}});
        manual(ctl->XScale(1), 1000000000, 1000000001, true);
        ctl->Refresh();
        ctl->SetZoom(true);
        ctl->SetZoomWindow(1000000000.25, 1000000000.75, 1, 1, 2, 1);
        ctl->Refresh();
    };
    zoomed();
    const std::string first = xLabels();
    EXPECT_EQ(xLabels(), first);
    ctl->Refresh();
    EXPECT_EQ(xLabels(), first);
    ctl.reset(); // a new control
    ctl = std::make_unique<Orvane4Ctl>(nullptr, &container);
    st().log.m_LogFile->setEnable(false);
    st().log.m_LogFile->setDisplayErrorMsg(false);
    zoomed();
    EXPECT_EQ(xLabels(), first);
}

// The labels a small chart shows follow its size, not the size it had before: a chart
// resized and back shows those of a new control of that size (whose label count reads
// room the control shows, and an earlier drawing left another overhang).
TEST_F(Drawings, SmallChartLabelsFollowItsSizeNotTheOneBefore)
{
    struct Chart {
        int width;
        double min, max;
        const char* caption;
    };
    const Chart charts[] = {
        {205, 0.000123, 0.000124, ""}, {250, -1E9, -999999998.5, "Amplitude"}, {275, 1E12, 1E12 + 30000, "Amplitude"}};
    const auto xLabels = [&] {
        QStringList texts;
        for (const testsupport::ShownLabel& l : testsupport::readScaleLabels(*ctl))
            if (l.scale == QLatin1String("X1") && !l.caption)
                texts << l.text + QLatin1Char('@') + QString::number(l.box.left());
        return texts.join(u' ').toStdString();
    };
    for (const Chart& chart : charts) {
        ctl.reset(); // a new control
        ctl = std::make_unique<Orvane4Ctl>(nullptr, &container);
        st().log.m_LogFile->setEnable(false);
        st().log.m_LogFile->setDisplayErrorMsg(false);
        ctl->resize(chart.width, 150);
        load({{{chart.min, chart.max}, {0, 10}}});
        manual(ctl->XScale(1), chart.min, chart.max);
        ctl->YScale(1)->setLabelVertical(QString::fromLatin1(chart.caption));
        ctl->Refresh();
        const std::string fresh = xLabels();
        ctl->resize(chart.width + 1, 150);
        ctl->Refresh();
        ctl->resize(chart.width, 150);
        ctl->Refresh();
        EXPECT_EQ(xLabels(), fresh) << chart.width << " px, " << chart.min << ".." << chart.max;
    }
}

} // namespace labels_at_the_edges
