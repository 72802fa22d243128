// The legend in the shown window at Tallowby's size: with more rows than fit beside
// the plot, a vertical scroll bar and no horizontal one, the labels and samples
// whole; under the crosshairs, the values whole too.

#include "ExamplesFixture.h"
#include "support/ItemViews.h"
#include "support/Waits.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

using namespace examplestest;

TEST_F(ShellTest, LongLegendsShowNoHorizontalScrollBar)
{
    for (short key : {3, 201, 202}) {
        form->ShowExample(key);
        QCoreApplication::processEvents();
        const auto* grid = chart().findChild<QTableView*>(QStringLiteral("LegendGrid"));
        ASSERT_TRUE(grid);
        ASSERT_FALSE(grid->isHidden()) << key;
        EXPECT_TRUE(grid->verticalScrollBar()->isVisible()) << key;
        EXPECT_FALSE(grid->horizontalScrollBar()->isVisible()) << key;
        EXPECT_LE(grid->columnWidth(0) + grid->columnWidth(1) + grid->columnWidth(2), grid->viewport()->width()) << key;
    }
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
}

// The examples that ask the user to watch the values in the legend, run as a user
// does: the chart's Crosshairs button clicked, the left button held in the plot and
// moved. Every listed profile's value is whole in the legend's value column, with
// or without the legend's vertical scroll bar; switched off, the column is one
// pixel again and no horizontal scroll bar shows.
TEST_F(ShellTest, CrosshairValuesAreWholeInTheLegend)
{
    for (short key : {1, 3, 25, 63}) {
        form->ShowExample(key);
        if (!form->chkLegendVisible->isChecked())
            QTest::mouseClick(form->chkLegendVisible, Qt::LeftButton);
        ASSERT_TRUE(form->chkProfileValuesInLegend->isChecked()) << key;
        testsupport::settleEvents();
        auto* grid = chart().findChild<QTableView*>(QStringLiteral("LegendGrid"));
        auto* crosshairs = chart().findChild<QWidget*>(QStringLiteral("PicToolbar"))->findChild<QWidget*>(QStringLiteral("Crosshairs"));
        auto* plot = chart().findChild<QWidget*>(QStringLiteral("GraphPictureVisible"));
        ASSERT_TRUE(grid && crosshairs && plot) << key;
        ASSERT_FALSE(grid->isHidden()) << key;

        QTest::mouseClick(crosshairs, Qt::LeftButton);
        // A profile shows no value where the crosshairs stand at a null sample, so the
        // values are read at several places across the plot.
        int values = 0;
        const int y = plot->height() / 2;
        QTest::mousePress(plot, Qt::LeftButton, {}, QPoint(plot->width() / 8, y));
        for (int step = 2; step <= 7; ++step) {
            // The chart passes over a move that comes within a hundredth of a second of
            // the last one; a busy machine only lengthens the gap.
            QTest::qWait(20);
            QTest::mouseMove(plot, QPoint(plot->width() * step / 8, y));
            testsupport::settleEvents();
            for (int r = 0; r < testsupport::RowCount(*grid); ++r) {
                const QString value = testsupport::CellText(*grid, r, 3);
                if (value.isEmpty())
                    continue;
                ++values;
                EXPECT_GE(grid->columnWidth(3), testsupport::CellWidthFor(*grid, value))
                    << key << " row " << r << ": " << qPrintable(value);
            }
        }
        QTest::mouseRelease(plot, Qt::LeftButton, {}, QPoint(plot->width() * 7 / 8, y));
        testsupport::settleEvents();
        EXPECT_GT(values, 0) << key;
        EXPECT_LE(grid->columnViewportPosition(3) + grid->columnWidth(3), grid->viewport()->width()) << key;
        EXPECT_FALSE(grid->horizontalScrollBar()->isVisible()) << key;

        QTest::mouseClick(crosshairs, Qt::LeftButton);
        testsupport::settleEvents();
        EXPECT_EQ(grid->columnWidth(3), 1) << key;
        EXPECT_FALSE(grid->horizontalScrollBar()->isVisible()) << key;
    }
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
}
