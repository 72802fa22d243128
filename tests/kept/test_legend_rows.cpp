// The legend keeps its rows from one fill to the next and writes their cells again:
// after each change of what the legend shows, redrawn (or in crosshair mode refreshed,
// any number of times), its rows, texts, colours, samples, row map and picture are
// those of a new chart given the same settings.

#include "render/RenderFixture.h"

#include "platform/Color.h"
#include "render/LegendModel.h"
#include "support/ItemViews.h"
#include "support/LegendChart.h"
#include "support/PrintQString.h"
#include "support/Waits.h"

#include <QImage>
#include <QTableView>
#include <QTest>

#include <vector>

namespace legend_rows {

using namespace Orvane4_4;

constexpr short kProfiles = 6;

void dress(Orvane4Ctl& c)
{
    testsupport::dressLegendChart(c, QSize(640, 400), kProfiles, 10);
    for (short p = 1; p <= kProfiles; ++p) {
        c.Profile(p)->setMarkerOption(loCustom);
        c.Profile(p)->setMarkerStyle(short(1 + p % 4));
    }
}

// The changes, each kept by the charts of the steps after it.
struct Step {
    const char* name;
    void (*change)(Orvane4Ctl&);
};
const Step kSteps[] = {
    {"a profile's label", [](Orvane4Ctl& c) { c.Profile(2)->setLabel(QStringLiteral("Second")); }},
    {"a scale label's colour", [](Orvane4Ctl& c) { c.YScale(1)->LabelFont()->setColor(0x0000C0); }},
    {"a profile leaves the legend", [](Orvane4Ctl& c) { c.Profile(3)->setDisplayInLegend(false); }},
    {"a profile moves to the other scale", [](Orvane4Ctl& c) { c.Profile(4)->setYScale(1); }},
    {"the headers go", [](Orvane4Ctl& c) { c.Legend()->setYScaleVisible(false); }},
    {"a sample changes",
     [](Orvane4Ctl& c) {
         c.Profile(1)->setLineOption(loCustom);
         c.Profile(1)->setLineColor(0x00A000);
     }},
    {"the headers come back", [](Orvane4Ctl& c) { c.Legend()->setYScaleVisible(true); }},
    {"a scale loses its label", [](Orvane4Ctl& c) { c.YScale(2)->setLabel(QString()); }},
    {"the profile comes back", [](Orvane4Ctl& c) { c.Profile(3)->setDisplayInLegend(true); }},
};

// The legend as read back: per row its map entry and each cell's text, colour and
// picture.
QStringList readBack(Orvane4Ctl& c)
{
    const ChartState& s = Orvane4Ctl::Internal::state(c);
    const QTableView& grid = *s.LegendGrid;
    QStringList rows;
    for (int r = 0; r < testsupport::RowCount(grid); ++r) {
        const LegendRowKey& e = s.LegendRows->rows()[std::size_t(r)].key;
        QString row = QStringLiteral("%1 %2:").arg(e.isProfile ? "profile" : "scale").arg(e.number);
        for (int col = 0; col < grid.model()->columnCount(); ++col) {
            const QString text = testsupport::CellText(grid, r, col);
            const QImage picture = testsupport::CellPicture(grid, r, col);
            if (text.isEmpty() && picture.isNull())
                continue;
            row += QStringLiteral(" [%1 \"%2\" %3 %4]")
                       .arg(col)
                       .arg(text)
                       .arg(text.isEmpty() ? 0 : platform::fromQColor(testsupport::CellColor(grid, r, col)), 6, 16, QLatin1Char('0'))
                       .arg(picture.isNull() ? QStringLiteral("-") : QString::number(qHashBits(picture.constBits(), picture.sizeInBytes()), 16));
        }
        rows += row;
    }
    return rows;
}

// The legend's picture without the focus: a grid given the focus marks a cell current
// then, where the kept grid's current cell may have gone with its row.
QImage picture(Orvane4Ctl& c)
{
    QTableView& grid = *Orvane4Ctl::Internal::state(c).LegendGrid;
    grid.clearFocus();
    return grid.grab().toImage();
}

// How the charts are drawn: the mode each enters once shown and drawn, and how the
// kept chart is drawn after each change.
struct Mode {
    const char* name;
    void (*enter)(Orvane4Ctl&);
    void (*redraw)(Orvane4Ctl&);
};

void noMode(Orvane4Ctl&) {}

void crosshairs(Orvane4Ctl& c)
{
    c.SetCrosshairs(true);
    testsupport::settleEvents(); // the paint puts the crosshairs on
}

const Mode kModes[] = {
    {"redrawn", noMode, [](Orvane4Ctl& c) { c.Redraw(); }},
    {"crosshairs, refreshed twice", crosshairs,
     [](Orvane4Ctl& c) {
         for (int i = 0; i < 2; ++i) {
             c.Refresh();
             testsupport::settleEvents();
         }
         // A change the ranges are made of ends crosshair mode at the Refresh; the
         // next step starts in it again.
         if (!Orvane4Ctl::Internal::state(c).CrosshairsMode)
             crosshairs(c);
     }},
};

using LegendRows = rendertest::RenderTest;

TEST_F(LegendRows, AfterEachChangeTheLegendIsANewChartsLegend)
{
    for (const Mode& mode : kModes) {
        SCOPED_TRACE(mode.name);
        Orvane4Ctl kept(nullptr, &container);
        dress(kept);
        kept.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&kept));
        kept.Refresh();
        mode.enter(kept);
        std::vector<const Step*> done;
        for (const Step& step : kSteps) {
            SCOPED_TRACE(step.name);
            step.change(kept);
            mode.redraw(kept);
            done.push_back(&step);

            Orvane4Ctl fresh(nullptr, &container);
            dress(fresh);
            for (const Step* d : done)
                d->change(fresh);
            fresh.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh));
            fresh.Refresh();
            mode.enter(fresh);
            EXPECT_EQ(readBack(kept), readBack(fresh));
            EXPECT_TRUE(picture(kept) == picture(fresh));
        }
    }
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
}

} // namespace legend_rows
