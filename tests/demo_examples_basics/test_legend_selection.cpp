// The legend of an example that hides it, switched on by its option box after the
// legend of the example before had the focus from the keyboard: the grid shows its
// rows with no cell selected, as no one chose one.

#include "ExamplesFixture.h"
#include "support/Waits.h"

#include <QPalette>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTest>

using namespace examplestest;

namespace legend_selection {

// The pixels of the grid's picture in either colour of its selection highlight.
int highlightPixels(QTableView& grid)
{
    const QImage shot = grid.grab().toImage();
    const QRgb active = grid.palette().color(QPalette::Active, QPalette::Highlight).rgb();
    const QRgb inactive = grid.palette().color(QPalette::Inactive, QPalette::Highlight).rgb();
    int n = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            n += shot.pixel(x, y) == active || shot.pixel(x, y) == inactive;
    return n;
}

TEST_F(ShellTest, ALegendSwitchedOnShowsNoSelectionNoOneChose)
{
    for (short key : {5, 26, 43, 64, 66}) {
        form->ShowExample(1);
        testsupport::settleEvents();
        auto* grid = chart().findChild<QTableView*>(QStringLiteral("LegendGrid"));
        ASSERT_TRUE(grid);
        ASSERT_FALSE(grid->isHidden());
        grid->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(grid->hasFocus());
        ASSERT_TRUE(!grid->selectionModel()->hasSelection());
        form->ShowExample(key);
        testsupport::settleEvents();
        ASSERT_TRUE(grid->isHidden()) << key;
        ASSERT_FALSE(form->chkLegendVisible->isChecked()) << key;
        QTest::mouseClick(form->chkLegendVisible, Qt::LeftButton);
        testsupport::settleEvents();
        ASSERT_FALSE(grid->isHidden()) << key;
        EXPECT_TRUE(!grid->selectionModel()->hasSelection()) << key;
        EXPECT_EQ(highlightPixels(*grid), 0) << key;
    }
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
}

} // namespace legend_selection
