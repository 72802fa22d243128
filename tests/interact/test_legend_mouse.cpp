// The legend's mouse: the row under the pointer turned into a profile or a Y
// scale, the left press taking the current row, the empty grid, and the scroll
// position kept across fills.

#include "InteractFixture.h"

#include "interact/LegendMouse.h"
#include "render/LegendModel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>

using namespace Orvane4_4;
using interacttest::InteractTest;

namespace {

// Fixture for the legend's mouse tests. The recorded events read Name(button,profile,scale): a
// profile's row gives its number and scale 0, a scale's header gives profile 0 and its number.
// Button 1 is left, 2 right and 0 none.
class LegendMouseTest : public InteractTest {
protected:
    void SetUp() override
    {
        InteractTest::SetUp();
        recordMouseEvents();
    }
    // Two Y scales with captions and headers, a profile on each.
    void twoScales(int profiles = 2)
    {
        ctl->setNumProfiles(short(profiles));
        ctl->setNumYScales(2);
        ctl->YScale(1)->setLabel(QStringLiteral("Volts"));
        ctl->YScale(2)->setLabel(QStringLiteral("Amps"));
        // Odd profiles go to scale 1 and even ones to scale 2, so with two or more profiles both
        // scales have a row below their header.
        for (short p = 1; p <= profiles; ++p)
            ctl->Profile(p)->setYScale(short(p % 2 ? 1 : 2));
        ctl->Legend()->setVisible(true);
        ctl->Legend()->setYScaleVisible(true);
        loadLine();
        ASSERT_FALSE(grid().isHidden());
    }
    QTableView& grid() { return *st().LegendGrid; }
    QWidget* view() { return grid().viewport(); }
    // Finds a row by its key, so the tests don't depend on the order of headers and profiles. It
    // gives -1 if there is none, and callers assert on the result before using it.
    int rowOf(bool profile, int number)
    {
        for (int r = 0; r < grid().model()->rowCount(); ++r)
            if (st().LegendRows->rows()[std::size_t(r)].key == LegendRowKey{profile, short(number), 0})
                return r;
        return -1;
    }
    // In viewport coordinates, so a scrolled grid is allowed for; 5 pixels in from the left lies
    // in the row's first part.
    QPoint middleOf(int row) { return QPoint(5, grid().rowViewportPosition(row) + grid().rowHeight(row) / 2); }
};

} // namespace

TEST_F(LegendMouseTest, ALeftClickOnAHeaderNamesItsScale)
{
    twoScales();
    const int r = rowOf(false, 2);
    ASSERT_GE(r, 0);
    QTest::mouseClick(view(), Qt::LeftButton, {}, middleOf(r));
    // A scale's header names profile 0 and scale 2, and the click comes after the release.
    EXPECT_EQ(events, (QStringList{"LegendMouseDown(1,0,2)", "LegendMouseUp(1,0,2)", "LegendClick(1,0,2)"}));
}

TEST_F(LegendMouseTest, ARightPressTakesTheRowUnderTheMouseNotTheCurrentRow)
{
    twoScales();
    const int profile2 = rowOf(true, 2);
    ASSERT_GE(profile2, 0);
    // The current row is made a different one from the row pressed, so the event shows which of
    // the two was used.
    grid().setCurrentIndex(grid().model()->index(0, 1));
    QTest::mousePress(view(), Qt::RightButton, {}, middleOf(profile2));
    // value(0) gives an empty string if nothing was recorded, so the check fails instead of
    // reading past the list.
    EXPECT_EQ(events.value(0), QStringLiteral("LegendMouseDown(2,2,0)"));
    QTest::mouseRelease(view(), Qt::RightButton, {}, middleOf(profile2));
}

TEST_F(LegendMouseTest, OtherButtonsLeaveTheCurrentRowAndSelectionAsTheyWere)
{
    twoScales();
    const int profile2 = rowOf(true, 2);
    // Greater than 0, since row 0 is the current one and the press must land elsewhere.
    ASSERT_GT(profile2, 0);
    grid().setCurrentIndex(grid().model()->index(0, 1));
    const QModelIndexList selected = grid().selectionModel()->selectedIndexes();
    for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton}) {
        // A double click: press, release, the second press and its release.
        QTest::mouseClick(view(), b, {}, middleOf(profile2));
        QTest::mouseDClick(view(), b, {}, middleOf(profile2));
        QTest::mouseRelease(view(), b, {}, middleOf(profile2));
        EXPECT_EQ(grid().currentIndex().row(), 0) << int(b);
        EXPECT_EQ(grid().selectionModel()->selectedIndexes(), selected) << int(b);
    }
    // The press still names the row under it, profile 2, though that row did not become current.
    EXPECT_EQ(events.value(0), QStringLiteral("LegendMouseDown(2,2,0)"));
    // The left button still makes the row under it current.
    QTest::mouseClick(view(), Qt::LeftButton, {}, middleOf(profile2));
    EXPECT_EQ(grid().currentIndex().row(), profile2);
}

TEST_F(LegendMouseTest, AHoverWithoutAButtonRaisesLegendMouseMove)
{
    twoScales();
    const int header2 = rowOf(false, 2);
    const int profile1 = rowOf(true, 1);
    ASSERT_GE(header2, 0);
    ASSERT_GE(profile1, 0);
    for (int r : {header2, profile1}) {
        const QPointF pos = middleOf(r);
        // Qt drops a move with no button held unless the widget has mouse tracking on, so this
        // also depends on the viewport having it.
        QMouseEvent move(QEvent::MouseMove, pos, view()->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view(), &move);
    }
    EXPECT_EQ(events, (QStringList{"LegendMouseMove(0,0,2)", "LegendMouseMove(0,1,0)"}));
}

// A move with no button held, delivered as the window system delivers it, names the
// row under the pointer (hosts show tooltips for the legend this way).
TEST_F(LegendMouseTest, AMoveWithNoButtonHeldNamesTheRow)
{
    twoScales();
    const int r = rowOf(true, 2);
    ASSERT_GE(r, 0);
    QWidget* window = view()->window();
    // Sent to the window, with the point mapped to its coordinates, so Qt itself has to find the
    // viewport under the pointer.
    QTest::mouseMove(window->windowHandle(), view()->mapTo(window, middleOf(r)));
    EXPECT_EQ(events, QStringList{QStringLiteral("LegendMouseMove(0,2,0)")});
}

TEST_F(LegendMouseTest, BelowTheLastRowTheLastRowCounts)
{
    twoScales();
    const int last = grid().model()->rowCount() - 1;
    const LegendRowKey& e = st().LegendRows->rows()[std::size_t(last)].key;
    // Three pixels below the last row's bottom edge, where the grid has no row.
    const int y = grid().rowViewportPosition(last) + grid().rowHeight(last) + 3;
    LegendGrid_MouseMove(st(), 0, 0, 5, y);
    // The last row may be a header or a profile, so the expected text is built from its key.
    EXPECT_EQ(events, QStringList{QStringLiteral("LegendMouseMove(0,%1,%2)").arg(e.isProfile ? e.number : 0).arg(e.isProfile ? 0 : e.number)});
}

TEST_F(LegendMouseTest, AnEmptyGridReportsNothingUnderTheMouse)
{
    loadLine();
    // The rows are emptied in the model itself and the handlers called directly. With no last row
    // to fall back on, profile and scale are both 0, even for a point above the grid.
    st().LegendRows->setRows({}, nullptr);
    LegendGrid_MouseMove(st(), 0, 0, 5, 40);
    LegendGrid_MouseUp(st(), 1, 0, 5, 40);
    LegendGrid_MouseDown(st(), 2, 0, 5, -4);
    EXPECT_EQ(events, (QStringList{"LegendMouseMove(0,0,0)", "LegendMouseUp(1,0,0)", "LegendMouseDown(2,0,0)"}));
}

TEST_F(LegendMouseTest, AScrolledTopRowSurvivesAFillAndRefreshResetsIt)
{
    twoScales(40);
    // 40 profiles in a control 300 pixels high need scrolling.
    ctl->resize(800, 300);
    ctl->Refresh();
    QScrollBar& bar = *grid().verticalScrollBar();
    // The bar clamps to its maximum, so with less room setValue(3) would not arrive at 3.
    ASSERT_GT(bar.maximum(), 3);
    bar.setValue(3);
    EXPECT_EQ(st().LegendTopRow, 3);
    // Redraw() fills the grid again and must keep the top row, in the bar and in the state;
    // Refresh() below sets both back to 0.
    ctl->Redraw();
    EXPECT_EQ(bar.value(), 3);
    EXPECT_EQ(st().LegendTopRow, 3);
    ctl->Refresh();
    EXPECT_EQ(st().LegendTopRow, 0);
    EXPECT_EQ(bar.value(), 0);
}
