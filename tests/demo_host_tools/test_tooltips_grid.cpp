// The host's tooltip box and the crosshair value grid.

#include "Shell2Fixture.h"

#include "shell/Twips.h"
#include "shell/modOrvane.h"

#include "platform/Color.h"

#include "support/Waits.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <functional>

using namespace shell2test;
using namespace tallowby::twips;

namespace {

class TooltipTest : public Shell2Test {
protected:
    QLineEdit& box() { return *form->txtTooltip; }
};

TEST_F(TooltipTest, DataPointTickShowsLabelAndValuesAtTheCursor)
{
    showChart(125, {{{12, 57.26}}}, 0, 100, 0, 100,
              [](tallowby::frmMain& f) { f.Orvane4Ctl1->Profile(1)->setLabel(QStringLiteral("Profile 1")); });
    form->TooltipProfile = 1;
    form->TooltipX = 12;
    form->TooltipY = 57.26;
    const QPoint cursor = onPlot(12, 57.26);
    form->cursorOverride = cursor;
    form->tmrDataPointTooltip_Timer();
    EXPECT_EQ(box().text(), QStringLiteral("Profile 1: 12.00, 57.3"));
    EXPECT_TRUE(box().isVisible());
    EXPECT_GT(Top(&box()), cursor.y() * 15); // below the pointer
    EXPECT_NEAR(Left(&box()) + Width(&box()) / 2, cursor.x() * 15, 15);
    const QColor back = box().palette().color(QPalette::Base);
    EXPECT_EQ(back, QColor(255, 255, 225));
    const QFontMetrics metrics(form->font());
    EXPECT_NEAR(Width(&box()), 1.1 * fromPixelsX(metrics.horizontalAdvance(box().text())), 15);
}

// The box comes up below the pointer, so the next move of the mouse still goes to
// the chart: moved through the window, as the platform delivers it.
class TooltipMouseTest : public TooltipTest {
protected:
    // The tests that wait on the real timers run them at a quarter of Tallowby's second:
    // what comes at the tick and what does not are the same at any interval. They wait
    // for the ticks themselves (the timer's Tick, or what the tick shows), never for a
    // time, so that a busy machine makes them longer but not different. Tests that
    // fire a timer themselves keep the second, so that no real tick comes between their
    // steps.
    void useShortTicks()
    {
        form->tmrDataPointTooltip->setInterval(250);
        form->tmrLegendTooltip->setInterval(250);
    }
    // Moves the mouse to `p` on the form's inner area.
    void moveTo(QPoint p)
    {
        form->cursorOverride = p;
        QTest::mouseMove(form->windowHandle(), form->client->mapTo(form.get(), p));
    }
    // The point on the inner area of `w`'s point `p`.
    QPoint onClient(const QWidget* w, QPoint p) { return w->mapTo(form->client, p); }
    void expectBelow(QPoint pointer)
    {
        ASSERT_TRUE(box().isVisible());
        const QRect r = box().geometry();
        EXPECT_GT(r.top(), pointer.y());
        EXPECT_LE(r.left(), pointer.x());
        EXPECT_GE(r.right(), pointer.x());
    }
};

TEST_F(TooltipMouseTest, DataPointTooltipLeavesTheNextMoveToThePlot)
{
    showChart(125, {{{50, 10}}}, 0, 100, -50, 50, [](tallowby::frmMain& f) { f.HoverValuesMode = true; });
    const QPoint point = onPlot(50, 10);
    QSignalSpy moves(&chart(), &Orvane4Ctl::PlotMouseMove);
    moveTo(point);
    ASSERT_EQ(moves.size(), 1);
    ASSERT_TRUE(form->tmrDataPointTooltip->Enabled());
    ASSERT_TRUE(form->tmrDataPointTooltip->fire());
    expectBelow(point);
    // A few pixels down, still on the point: the plot takes the move and the box goes.
    moveTo(point + QPoint(0, 3));
    EXPECT_EQ(moves.size(), 2);
    EXPECT_FALSE(box().isVisible());
    EXPECT_TRUE(form->tmrDataPointTooltip->Enabled());
    ASSERT_TRUE(form->tmrDataPointTooltip->fire());
    expectBelow(point + QPoint(0, 3));
}

// Rest on a point until the box shows, then move straight off the plot: onto a part
// of the chart that is not the plot, onto the description, out of the window, or down
// onto the box itself. No
// move reaches the plot, yet the box is gone at the next tick and stays gone; resting
// on the point again brings it back. Real moves through the window and the real timer.
TEST_F(TooltipMouseTest, LeavingThePlotTakesTheDataPointTooltipAway)
{
    showChart(125, {{{50, 10}}}, 0, 100, -50, 50, [](tallowby::frmMain& f) {
        f.HoverValuesMode = true;
        f.Orvane4Ctl1->Legend()->setVisible(true);
        f.Orvane4Ctl1->Toolbar()->setVisible(true);
    });
    const QPoint point = onPlot(50, 10);
    useShortTicks();
    const auto restOnPoint = [&] {
        // Come from a little way off: the chart passes over a move to where the last
        // one on the plot already was.
        moveTo(point + QPoint(0, 2));
        moveTo(point);
        ASSERT_TRUE(QTest::qWaitFor([&] { return box().isVisible(); }, testsupport::kHangGuardMs));
        EXPECT_TRUE(box().text().startsWith(QStringLiteral("Profile1: ")));
        expectBelow(point);
    };
    const auto middleOf = [&](const char* name) {
        auto* w = chart().findChild<QWidget*>(QLatin1String(name));
        EXPECT_TRUE(w && w->isVisible()) << name;
        return w ? onClient(w, w->rect().center()) : point;
    };
    struct Case {
        const char* name;
        std::function<QPoint()> place; // on the form's inner area
    };
    const Case cases[] = {
        {"the chart's toolbar", [&] { return middleOf("PicToolbar"); }},
        {"the legend", [&] { return middleOf("LegendGrid"); }},
        {"the X scale", [&] { return middleOf("picXScalesVisible"); }},
        {"the description",
         [&] {
             QWidget* view = form->txtDescription->viewport();
             EXPECT_TRUE(view->isVisible());
             return onClient(view, view->rect().center());
         }},
        {"out of the window", [&] { return form->client->mapFrom(form.get(), QPoint(-40, form->height() / 2)); }},
        // Down onto the box, which lies over the plot and takes the moves.
        {"the box itself", [&] { return box().geometry().center(); }},
    };
    restOnPoint();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QSignalSpy plotMoves(&chart(), &Orvane4Ctl::PlotMouseMove);
        QSignalSpy ticks(form->tmrDataPointTooltip, &tallowby::Timer::Tick);
        moveTo(c.place());
        ASSERT_EQ(plotMoves.size(), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ticks.isEmpty(); }, testsupport::kHangGuardMs));
        EXPECT_FALSE(box().isVisible()) << "after the tick";
        testsupport::waitPast(form->tmrDataPointTooltip->Interval() + 300);
        EXPECT_FALSE(box().isVisible()) << "over the next tick";
        restOnPoint();
    }
    form->HideTooltip();
}

TEST_F(TooltipMouseTest, LegendTooltipLeavesTheNextMoveToTheLegend)
{
    form->ShowExample(124);
    auto* legend = chart().findChild<QTableView*>(QStringLiteral("LegendGrid"));
    ASSERT_NE(legend, nullptr);
    ASSERT_TRUE(legend->isVisible());
    ASSERT_GE(legend->model()->rowCount(), 2);
    const QRect row = legend->visualRect(legend->model()->index(1, 0));
    const QPoint point = onClient(legend->viewport(), QPoint(row.left() + 5, row.top() + 2));
    QSignalSpy moves(&chart(), &Orvane4Ctl::LegendMouseMove);
    moveTo(point);
    ASSERT_EQ(moves.size(), 1);
    ASSERT_TRUE(form->tmrLegendTooltip->fire());
    moveTo(point + QPoint(1, 0)); // takes the row's label and goes to the pointer
    ASSERT_EQ(moves.size(), 2);
    EXPECT_TRUE(box().text().startsWith(QStringLiteral("Tooltip: ")));
    expectBelow(point + QPoint(1, 0));
    moveTo(point + QPoint(1, 4));
    EXPECT_EQ(moves.size(), 3);
    EXPECT_EQ(moves.last().at(1).value<short>(), moves.first().at(1).value<short>());
}

// One move onto a legend row and then rest: when the timer runs out the box names
// that row, below the pointer, with no further move; a move on to another row then
// names that one. Real moves through the window and the real timer.
TEST_F(TooltipMouseTest, RestingOnALegendRowShowsItsLabelAtTheTick)
{
    form->ShowExample(124);
    useShortTicks();
    auto* legend = chart().findChild<QTableView*>(QStringLiteral("LegendGrid"));
    ASSERT_NE(legend, nullptr);
    ASSERT_TRUE(legend->isVisible());
    ASSERT_GE(legend->model()->rowCount(), 3);
    const auto rowPoint = [&](int r) {
        const QRect row = legend->visualRect(legend->model()->index(r, 0));
        return onClient(legend->viewport(), QPoint(row.left() + 5, row.center().y()));
    };
    const auto label = [](int r) { return QStringLiteral("Tooltip: Profile %1").arg(r + 1); };
    struct Case {
        const char* name;
        std::vector<int> rowsBeforeRest; // the last one is where the pointer rests
        int nextRow;
    };
    const Case cases[] = {
        {"one move onto a row", {1}, 2},
        {"across rows, then rest on one", {0, 2}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->HideTooltip();
        QSignalSpy moves(&chart(), &Orvane4Ctl::LegendMouseMove);
        for (int r : c.rowsBeforeRest)
            moveTo(rowPoint(r));
        ASSERT_EQ(moves.size(), int(c.rowsBeforeRest.size()));
        const QPoint rest = rowPoint(c.rowsBeforeRest.back());
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->LegendTooltipShown; }, testsupport::kHangGuardMs));
        EXPECT_EQ(moves.size(), int(c.rowsBeforeRest.size())); // no move came while resting
        EXPECT_EQ(box().text(), label(c.rowsBeforeRest.back()));
        expectBelow(rest);

        const QPoint next = rowPoint(c.nextRow);
        moveTo(next);
        EXPECT_EQ(box().text(), label(c.nextRow));
        expectBelow(next);
    }
    form->HideTooltip();
}

TEST_F(TooltipTest, NearTheRightEdgeTheBoxEndsOnThePanelsEdge)
{
    form->TooltipText = QStringLiteral("a rather long tooltip text");
    const double right = Left(form->picChart) + Width(form->picChart);
    form->cursorOverride = QPoint(toPixelsX(right) - 2, 100);
    form->ShowTooltip(true);
    EXPECT_EQ(Left(&box()) + Width(&box()), right);
    // Without placement the box keeps its place and takes the new text.
    const double left = Left(&box());
    form->cursorOverride = QPoint(10, 10);
    form->TooltipText = QStringLiteral("short");
    form->ShowTooltip(false);
    EXPECT_EQ(Left(&box()), left);
    EXPECT_EQ(box().text(), QStringLiteral("short"));
}

TEST_F(TooltipTest, LegendTooltipComesUpWithTheRowsLabelThenFollowsTheRows)
{
    showChart(124, {{{0, 0}}, {{1, 1}}}, 0, 1, 0, 1,
              [](tallowby::frmMain& f) { f.Orvane4Ctl1->Profile(2)->setLabel(QStringLiteral("Second")); });
    form->cursorOverride = QPoint(300, 200);
    emit chart().LegendMouseMove(0, 1, 0);
    EXPECT_TRUE(form->tmrLegendTooltip->Enabled());
    EXPECT_FALSE(box().isVisible());
    ASSERT_TRUE(form->tmrLegendTooltip->fire());
    EXPECT_FALSE(form->tmrLegendTooltip->Enabled());
    EXPECT_TRUE(form->LegendTooltipShown);
    EXPECT_TRUE(box().isVisible());
    EXPECT_EQ(box().text(), QStringLiteral("Tooltip: Profile1"));

    emit chart().LegendMouseMove(0, 2, 0);
    EXPECT_EQ(box().text(), QStringLiteral("Tooltip: Second"));
    const double left = Left(&box());
    form->cursorOverride = QPoint(320, 210); // same row: the box stays
    emit chart().LegendMouseMove(0, 2, 0);
    EXPECT_EQ(Left(&box()), left);
    emit chart().LegendMouseMove(0, 1, 0); // another row: it jumps
    EXPECT_EQ(box().text(), QStringLiteral("Tooltip: Profile1"));
    EXPECT_NE(Left(&box()), left);

    form->HideTooltip();
    EXPECT_FALSE(box().isVisible());
    EXPECT_FALSE(form->LegendTooltipShown);
    EXPECT_TRUE(form->TooltipText.isEmpty());

    // A profile's row, then a scale label's row before the tick: no profile to name.
    emit chart().LegendMouseMove(0, 2, 0);
    emit chart().LegendMouseMove(0, 0, 1);
    ASSERT_TRUE(form->tmrLegendTooltip->fire());
    EXPECT_EQ(box().text(), QString());
    form->HideTooltip();
}

// The example itself, hovered over its legend with the mouse (no button held): the
// first move starts the timer, and once it has run a move names the row's profile.
TEST_F(TooltipTest, HoveringTheLegendOfTheExampleShowsTheRowsLabel)
{
    form->ShowExample(124);
    auto* grid = chart().findChild<QTableView*>(QStringLiteral("LegendGrid"));
    ASSERT_TRUE(grid);
    ASSERT_FALSE(grid->isHidden());
    ASSERT_GE(grid->model()->rowCount(), 2);
    QWidget* view = grid->viewport();
    const auto hover = [&](int row) {
        const QPointF pos(5, grid->rowViewportPosition(row) + grid->rowHeight(row) / 2);
        QMouseEvent move(QEvent::MouseMove, pos, view->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
    };
    hover(1);
    EXPECT_TRUE(form->tmrLegendTooltip->Enabled());
    ASSERT_TRUE(form->tmrLegendTooltip->fire());
    hover(1);
    EXPECT_TRUE(box().isVisible());
    EXPECT_EQ(box().text(), QStringLiteral("Tooltip: ") + chart().Profile(2)->Label());
    form->HideTooltip();
}

TEST_F(TooltipTest, OnlyTheLegendTooltipExampleRaisesOne)
{
    showChart(125, {{{0, 0}}}, 0, 1, 0, 1);
    emit chart().LegendMouseMove(0, 1, 0);
    EXPECT_FALSE(form->tmrLegendTooltip->Enabled());
}

class ValueGridTest : public Shell2Test {
protected:
    void SetUp() override
    {
        Shell2Test::SetUp();
        showChart(63,
                  {{{0, 10}, {50, 20}, {100, 30}}, {{0, -10}, {50, -20}, {100, -30}}, {{60, 1}, {100, 2}}},
                  0, 100, -50, 50, [](tallowby::frmMain& f) {
                      Orvane4Ctl& c = *f.Orvane4Ctl1;
                      f.CrosshairValuesGridMode = true;
                      c.Legend()->setVisible(false);
                      c.setNumYScales(2);
                      c.Profile(2)->setYScale(2);
                      c.Profile(3)->setDisplayInLegend(false);
                      c.YScale(1)->setLabel(QStringLiteral("m"));
                      c.YScale(2)->setLabel(QStringLiteral("m/s"));
                      c.YScale(2)->TicksFont()->setColor(platform::RGB(0, 0, 200));
                      c.Plot()->setBackColor(platform::RGB(10, 20, 30));
                  });
        chart().SetCrosshairs(true);
    }
    QString cell(int r, int c)
    {
        const QTableWidgetItem* item = form->flxCrosshairValues->item(r, c);
        return item ? item->text() : QString();
    }
    QTableWidget& grid() { return *form->flxCrosshairValues; }
};

TEST_F(ValueGridTest, ShowsEveryProfilesValueAtTheCrosshair)
{
    ASSERT_TRUE(form->ChartCrosshairsOn);
    chart().SetCrosshairsPosition(50, 0, 1, 1);
    form->UpdateCrosshairValuesGrid();
    ASSERT_TRUE(grid().isVisible());
    ASSERT_EQ(grid().rowCount(), 3);
    EXPECT_EQ(cell(0, 0), QStringLiteral("Profile1"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("20.00"));
    EXPECT_EQ(cell(0, 2), QStringLiteral("m"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("-20.00"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("m/s"));
    EXPECT_EQ(grid().item(1, 0)->foreground().color(), QColor(0, 0, 200));
    EXPECT_EQ(grid().item(1, 2)->foreground().color(), QColor(0, 0, 200));
    EXPECT_EQ(grid().item(0, 1)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(grid().palette().color(QPalette::Base), QColor(10, 20, 30));
    // Rows 300 twips high, the hidden profile's row 0; the grid as high as the shown rows.
    EXPECT_EQ(grid().rowHeight(0), 20);
    EXPECT_EQ(grid().rowHeight(2), 0);
    EXPECT_EQ(Height(&grid()), 600);
    EXPECT_NEAR(Width(&grid()), 2300, 15); // columns in whole pixels
    const auto stack = chart().YStack(1);
    EXPECT_NEAR(Left(&grid()), stack->Left() + stack->Width() - Width(&grid()) - 120, 15);
    EXPECT_NEAR(Top(&grid()), stack->Top() + 120, 15);
}

TEST_F(ValueGridTest, AProfileWithoutValueShowsAnEmptyCell)
{
    chart().SetCrosshairsPosition(50, 0, 1, 1);
    form->UpdateCrosshairValuesGrid();
    EXPECT_EQ(cell(2, 1), QString()); // X 50 lies before profile 3's samples
    chart().SetCrosshairsPosition(80, 0, 1, 1);
    form->UpdateCrosshairValuesGrid();
    EXPECT_EQ(cell(2, 1), QStringLiteral("1.500"));
    chart().SetCrosshairsPosition(10, 0, 1, 1);
    form->UpdateCrosshairValuesGrid();
    EXPECT_EQ(cell(2, 1), QString()); // not the value of the earlier position
}

TEST_F(ValueGridTest, HiddenWithTheLegendOrWithoutTheCrosshairs)
{
    chart().Legend()->setVisible(true);
    form->UpdateCrosshairValuesGrid();
    EXPECT_FALSE(grid().isVisible());
    chart().Legend()->setVisible(false);
    form->UpdateCrosshairValuesGrid();
    EXPECT_TRUE(grid().isVisible());
    chart().SetCrosshairs(false);
    EXPECT_FALSE(form->ChartCrosshairsOn);
    EXPECT_FALSE(grid().isVisible());
}

} // namespace
