// The legend as the user left it: a row clicked (its cell current and selected) and
// the legend scrolled by its scroll bar, then the chart zoomed, panned, moved to a
// screen of another ratio, captured, redrawn, its legend hidden and shown, its data
// or its rows changed. The legend's top row, current cell and selection stay where
// the user left them, each on the row that shows the same profile or Y scale; a row
// that goes takes its cell with it; Refresh scrolls back to the first row and leaves
// the cells alone.
//
// The chart stands on the first of two screens of Qt's offscreen platform, of ratios
// 1 and 2, in a child of this program.

#include "render/RenderFixture.h"
#include "render/LegendModel.h"
#include "support/AsUser.h"
#include "support/LegendChart.h"
#include "support/ScreenDesks.h"
#include "support/Waits.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>


namespace legend_as_left {

using namespace Orvane4_4;

constexpr short kProfiles = 30;
constexpr int kSamples = 20;

ChartState& state(Orvane4Ctl& c)
{
    return Orvane4Ctl::Internal::state(c);
}

QTableView& legendOf(Orvane4Ctl& c)
{
    return *state(c).LegendGrid;
}

// Thirty profiles over two labelled Y scales: a legend of 32 rows, about half of
// which show beside the plot.
void dress(Orvane4Ctl& c)
{
    testsupport::dressLegendChart(c, QSize(700, 400), kProfiles, kSamples);
}

// A row as the user knows it: by what it shows.
QString rowName(Orvane4Ctl& c, int row)
{
    if (row < 0)
        return QStringLiteral("none");
    const LegendRowKey& e = state(c).LegendRows->rows()[std::size_t(row)].key;
    return (e.isProfile ? QStringLiteral("profile %1") : QStringLiteral("scale %1")).arg(e.number);
}

QString cellName(Orvane4Ctl& c, const QModelIndex& index)
{
    return index.isValid() ? rowName(c, index.row()) + QStringLiteral(" column %1").arg(index.column()) : QStringLiteral("none");
}

// What the user sees of the legend.
struct Seen {
    QString top, current;
    QStringList selected;
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s)
{
    return out << "top row " << s.top.toStdString() << ", current cell " << s.current.toStdString() << ", selected ["
               << s.selected.join(QStringLiteral("; ")).toStdString() << "]";
}

Seen seen(Orvane4Ctl& c)
{
    QTableView& grid = legendOf(c);
    Seen out{rowName(c, grid.rowAt(0)), cellName(c, grid.currentIndex()), {}};
    for (const QModelIndex& index : grid.selectionModel()->selectedIndexes())
        out.selected += cellName(c, index);
    out.selected.sort();
    return out;
}

QWidget& plot(Orvane4Ctl& c)
{
    return *c.findChild<QWidget*>(QStringLiteral("GraphPictureVisible"));
}

// A drag with the left button on the plot, between places given as parts of its size.
void dragOnPlot(Orvane4Ctl& c, QPointF from, QPointF to)
{
    QWidget& p = plot(c);
    const auto at = [&](QPointF f) { return QPoint(int(p.width() * f.x()), int(p.height() * f.y())); };
    QTest::mousePress(&p, Qt::LeftButton, {}, at(from));
    QTest::mouseMove(&p, at((from + to) / 2));
    QTest::mouseMove(&p, at(to));
    QTest::mouseRelease(&p, Qt::LeftButton, {}, at(to));
}

void hideProfile(Orvane4Ctl& c, short profile, bool hidden)
{
    c.Profile(profile)->setDisplayInLegend(!hidden);
    c.Redraw();
}

// A change of the chart after the user's click and scroll; `clicked` is the profile
// of the clicked row.
struct Change {
    const char* name;
    void (*before)(Orvane4Ctl&);                // before the user acts
    void (*change)(Orvane4Ctl&, short clicked); // then
    bool toFirstRow;                            // Refresh: the first row at the top
    bool clickedRowGoes;
    bool movesTheView = false; // the first X scale shows another range
};

void nothing(Orvane4Ctl&) {}

const Change kChanges[] = {
    {"Zoom", [](Orvane4Ctl& c) { c.SetZoom(true); },
     [](Orvane4Ctl& c, short) { dragOnPlot(c, {0.2, 0.2}, {0.6, 0.7}); }, false, false, true},
    {"Pan",
     [](Orvane4Ctl& c) {
         c.SetZoom(true);
         dragOnPlot(c, {0.2, 0.2}, {0.6, 0.7});
         c.SetPan(true);
     },
     [](Orvane4Ctl& c, short) { dragOnPlot(c, {0.5, 0.5}, {0.4, 0.6}); }, false, false, true},
    {"MoveToAScreenOfAnotherRatio", nothing,
     [](Orvane4Ctl& c, short) { c.move(QGuiApplication::screens().at(1)->geometry().topLeft() + QPoint(20, 20)); }, false,
     false},
    {"Image", nothing, [](Orvane4Ctl& c, short) { (void)c.Image(); }, false, false},
    {"Redraw", nothing, [](Orvane4Ctl& c, short) { c.Redraw(); }, false, false},
    {"Refresh", nothing, [](Orvane4Ctl& c, short) { c.Refresh(); }, true, false},
    {"CrosshairsWithValuesInLegend", [](Orvane4Ctl& c) { c.CrossHairs()->setYCoordInLegend(true); },
     [](Orvane4Ctl& c, short) { c.SetCrosshairs(true); }, false, false},
    {"LegendHiddenAndShownWithRedraws", nothing,
     [](Orvane4Ctl& c, short) {
         c.Legend()->setVisible(false);
         c.Redraw();
         testsupport::settleEvents();
         c.Legend()->setVisible(true);
         c.Redraw();
     },
     false, false},
    {"LegendHiddenAndShownWithRefreshes", nothing,
     [](Orvane4Ctl& c, short) {
         c.Legend()->setVisible(false);
         c.Refresh();
         testsupport::settleEvents();
         c.Legend()->setVisible(true);
         c.Refresh();
     },
     true, false},
    {"NewDataInTheSameRows", nothing,
     [](Orvane4Ctl& c, short) {
         testsupport::setLegendChartData(c, kSamples, 0.5);
         c.Redraw();
     },
     false, false},
    {"ARowComesAbove", [](Orvane4Ctl& c) { hideProfile(c, 1, true); },
     [](Orvane4Ctl& c, short) { hideProfile(c, 1, false); }, false, false},
    {"ARowGoesAbove", nothing, [](Orvane4Ctl& c, short) { hideProfile(c, 1, true); }, false, false},
    {"TheClickedRowGoes", nothing, [](Orvane4Ctl& c, short clicked) { hideProfile(c, clicked, true); }, false, true},
};

// The user's click on the label of the legend's fourth row, then a click on the
// legend's scroll bar below its handle, which scrolls the clicked row out of sight.
short clickAndScroll(Orvane4Ctl& c)
{
    QTableView& grid = legendOf(c);
    constexpr int kClicked = 3;
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(kClicked, 1)).center());
    testsupport::settleEvents();
    EXPECT_EQ(grid.currentIndex().row(), kClicked);
    QScrollBar& bar = *grid.verticalScrollBar();
    EXPECT_TRUE(bar.isVisible());
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(bar.width() / 2, bar.height() - bar.width() - 2));
    testsupport::settleEvents();
    EXPECT_GT(grid.rowAt(0), kClicked) << "the scroll bar's click scrolled the clicked row out of sight";
    const LegendRowKey& e = state(c).LegendRows->rows()[std::size_t(kClicked)].key;
    EXPECT_TRUE(e.isProfile);
    return e.number;
}

void runChanges(rendertest::ModeContainer& container)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.name);
        Orvane4Ctl c(nullptr, &container);
        dress(c);
        c.setScreen(screens[0]);
        c.move(screens[0]->geometry().topLeft() + QPoint(20, 20));
        c.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&c, testsupport::kHangGuardMs));
        c.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&c, testsupport::kHangGuardMs));
        c.Refresh();
        change.before(c);
        testsupport::settleEvents();
        const short clicked = clickAndScroll(c);
        const Seen user = seen(c);
        const double shownFrom = c.MinXValue(1);
        change.change(c, clicked);
        testsupport::settleEvents();
        EXPECT_EQ(c.MinXValue(1) != shownFrom, change.movesTheView);
        Seen expected = user;
        if (change.toFirstRow)
            expected.top = rowName(c, 0);
        if (change.clickedRowGoes)
            expected = Seen{user.top, QStringLiteral("none"), {}};
        EXPECT_EQ(seen(c), expected);
    }
}

using LegendAsLeft = rendertest::RenderTest;

TEST_F(LegendAsLeft, ClickedAndScrolledItStaysSoThroughEveryChange)
{
    if (testsupport::inRerunChild()) {
        runChanges(container);
        return;
    }
    testsupport::rerunOnScreensOfOneAndTwo();
}

} // namespace legend_as_left
