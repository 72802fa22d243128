// The legend of the examples with more rows than fit beside the plot, laid out in
// the shown window at Tallowby's size: a vertical scroll bar, and no horizontal one,
// the labels and samples whole.

#include "ExamplesFixture.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QTableWidget>

using namespace examplestest;

TEST_F(ShellTest, LongLegendsShowNoHorizontalScrollBar)
{
    for (short key : {3, 201, 202}) {
        form->ShowExample(key);
        QCoreApplication::processEvents();
        const auto* grid = chart().findChild<QTableWidget*>(QStringLiteral("LegendGrid"));
        ASSERT_TRUE(grid);
        ASSERT_FALSE(grid->isHidden()) << key;
        EXPECT_TRUE(grid->verticalScrollBar()->isVisible()) << key;
        EXPECT_FALSE(grid->horizontalScrollBar()->isVisible()) << key;
        EXPECT_LE(grid->columnWidth(0) + grid->columnWidth(1) + grid->columnWidth(2), grid->viewport()->width()) << key;
    }
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
}
