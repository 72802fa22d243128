// Charts whose labels once fell off the control or onto one another, as a reader
// meets them after a Refresh: every tick label and upright caption lies whole
// inside the control, none over another. An end X label wider than the room the
// plot leaves at the chart's edge moves in, or is left out where moving it in would
// bring it onto its neighbour; an X label that would lie over the one before it (a
// plot narrower than two labels) is left out; a stack too short for a line per tick
// shows every second (third, ...) label, none where it is shorter than a line; an
// upright caption longer than its scale ends in an ellipsis.

#include "ScalePictureFixture.h"

#include "Orvane4_4/LegendClass.h"
#include "Orvane4_4/ScaleClass.h"
#include "Orvane4_4/YStackClass.h"
#include "support/ParamName.h"
#include "support/ScaleLabels.h"

#include <QStringList>

namespace labels_fit {
using testsupport::scalelabels::stacks;
using testsupport::PrintTo;

using Orvane4_4::Orvane4Ctl;

struct Chart {
    const char* name;
    int width, height; // the control's pixels
    void (*dress)(Orvane4Ctl&);
    int xLabels; // the fewest X tick labels the reader must find
    // Y scales (as a host numbers them) too short for any label; every other shown Y
    // scale keeps at least one.
    std::vector<int> bare;
    int shortened = 0; // caption lines the reader must find ending in an ellipsis
};

void manualX(Orvane4Ctl& c, double min, double max)
{
    c.XScale(1)->setScaleMode(Orvane4_4::smManual);
    c.XScale(1)->setMin(min);
    c.XScale(1)->setMax(max);
}

void dates(Orvane4Ctl& c, double min, double max)
{
    c.XScale(1)->setFormatStyle(Orvane4_4::fsDateTime);
    c.XScale(1)->setDateTimeFormat(QStringLiteral("mmm dd, yyyy   hh:mm:ss AMPM"));
    manualX(c, min, max);
}

const Chart kCharts[] = {
    {"BillionAndAHalfAtTheLeftEdge", 900, 400, [](Orvane4Ctl& c) { manualX(c, -1000000000.5, -1000000000.0); }, 3, {}},
    {"DateOfDayNoughtAtTheLeftEdge", 900, 400, [](Orvane4Ctl& c) { dates(c, 0, 365); }, 2, {}},
    {"DatesWithTheirEndsBesideALegend", 700, 400,
     [](Orvane4Ctl& c) {
         dates(c, 36000, 36001);
         c.Legend()->setVisible(true);
     },
     3, {}},
    {"DatesPackedTightWithNoSpaceBetween", 600, 300,
     [](Orvane4Ctl& c) {
         dates(c, 0, 10);
         c.XScale(1)->setTickLabelSpacing(0);
     },
     2, {}},
    {"DatesOnAPlotNarrowerThanTwoOfThem", 400, 300,
     [](Orvane4Ctl& c) {
         dates(c, 0, 1);
         c.Legend()->setVisible(true);
     },
     1, {}},
    {"ShortStacks", 500, 260, [](Orvane4Ctl& c) { stacks(c, {70, 15, 15}); }, 3, {}},
    {"AStackShorterThanALine", 500, 300, [](Orvane4Ctl& c) { stacks(c, {94, 5, 1}); }, 3, {3}},
    {"CaptionLongerThanItsScale", 500, 140,
     [](Orvane4Ctl& c) {
         c.YScale(1)->setLabelVertical(QStringLiteral("Toronto Average Daily Temperature"));
     },
     3, {}, 1},
    {"TwoLineCaptionLongerThanItsStack", 500, 260,
     [](Orvane4Ctl& c) {
         stacks(c, {65, 35});
         c.YScale(2)->setLabelVertical(QStringLiteral("HVAC Fan Speed\r\nOn/Off by the hour"));
     },
     3, {}, 2},
};

class LabelsFit : public scalepictures_test::ScalePictureTest, public ::testing::WithParamInterface<Chart> {};

TEST_P(LabelsFit, EveryLabelIsWholeInsideTheControlAndNoneLiesOverAnother)
{
    const Chart& chart = GetParam();
    ctl->resize(chart.width, chart.height);
    chart.dress(*ctl);
    ctl->Refresh();

    const std::vector<testsupport::ShownLabel> labels = testsupport::readScaleLabels(*ctl);
    QStringList all;
    int xLabels = 0, shortened = 0;
    std::map<QString, int> yLabels;
    for (const testsupport::ShownLabel& l : labels) {
        all << testsupport::describe(l);
        shortened += l.caption && l.text != l.whole;
        if (l.caption)
            continue;
        if (l.scale.startsWith(QLatin1Char('X')))
            ++xLabels;
        else
            ++yLabels[l.scale];
    }
    const std::string shown = all.join(QLatin1Char('\n')).toStdString();
    const QStringList faults = testsupport::labelFaults(labels, QSizeF(ctl->size()));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString() << "\nof the labels:\n" << shown;
    EXPECT_GE(xLabels, chart.xLabels) << shown;
    EXPECT_GE(shortened, chart.shortened) << shown;
    for (short i = 1; i <= ctl->NumYScales(); ++i) {
        const bool bare = std::find(chart.bare.begin(), chart.bare.end(), i) != chart.bare.end();
        EXPECT_EQ(yLabels[QStringLiteral("Y%1").arg(i)] == 0, bare) << "Y" << i << "\n" << shown;
    }
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Charts, LabelsFit, ::testing::ValuesIn(kCharts), testsupport::ParamName());

} // namespace labels_fit
