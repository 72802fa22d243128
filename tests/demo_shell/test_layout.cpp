// The window's layout: minimum size, views and their menu marks, the splitter.

#include "ShellFixture.h"

#include "shell/ExampleRegistry.h"
#include "shell/Twips.h"

#include <QAction>
#include <QFrame>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <functional>

using namespace shelltest;
namespace tw = tallowby::twips;
using tallowby::View;

namespace {

class LayoutTest : public ShellTest {
protected:
    // Drags the splitter by `dy` twips and releases it.
    void dragSplitter(double dy)
    {
        QWidget* bar = form->imgSplitter;
        const QPoint start(bar->width() / 2, 0);
        QTest::mousePress(bar, Qt::LeftButton, {}, start);
        EXPECT_TRUE(form->SplitterDragging);
        EXPECT_TRUE(form->picSplitter->isVisible());
        EXPECT_EQ(form->picSplitter->height(), bar->height() - 1);
        QMouseEvent move(QEvent::MouseMove, QPointF(start.x(), start.y() + tw::toPixelsY(dy)), bar->mapToGlobal(QPointF(start)),
                         Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(bar, &move);
        EXPECT_EQ(form->imgSplitter->y(), bar->y()) << "the splitter stays until the release";
        dropAt = form->picSplitter->y();
        QTest::mouseRelease(bar, Qt::LeftButton, {}, start);
    }

    void setView(int index) { form->optView[index]->click(); }
    std::vector<bool> marks() const
    {
        return {form->mnu_ViewCodeChart->isChecked(), form->mnuViewCode->isChecked(), form->mnuViewChart->isChecked()};
    }

    void expectSharedHeight() { ExpectPanesShareTheHeight(*form); }

    int dropAt = 0;
};

TEST_F(LayoutTest, StartsInTextAndChartWithTheSplitterAt2580)
{
    EXPECT_EQ(form->currentView(), View::TextAndChart);
    EXPECT_EQ(marks(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(form->splitterTop(), 2580);
    EXPECT_EQ(tw::Top(form->TreeView), 375);
    EXPECT_EQ(tw::Height(form->TreeView), 2580 - 375);
    EXPECT_EQ(tw::Width(form->TreeView), 3435);
    EXPECT_EQ(tw::Left(form->txtDescription), 3435);
    EXPECT_EQ(form->txtDescription->geometry().right(), form->client->width() - 1);
    EXPECT_EQ(form->picChart->y(), form->imgSplitter->geometry().bottom() + 1);
    EXPECT_EQ(form->picChart->geometry().bottom() + 1, form->StatusBar->y());
    EXPECT_EQ(form->Orvane4Ctl1->size(), form->picChart->contentsRect().size());
    EXPECT_EQ(form->StatusBar->geometry().bottom(), form->client->height() - 1);
}

// At the window's starting size a trend example shows its panel whole: every
// control of it lies inside the panel, and the panel inside the window.
TEST_F(LayoutTest, TrendPanelLiesWhollyInsideTheWindowAtTheStartingSize)
{
    form->ShowExample(81);
    ASSERT_TRUE(form->frameTrend->isVisible());
    ASSERT_EQ(form->size(), QSize(tw::toPixelsX(14790), tw::toPixelsY(9690)));
    const QRect window = form->client->rect();
    const QList<QWidget*> controls = form->frameTrend->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(controls.size(), 6);
    for (const QWidget* control : controls) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_TRUE(form->frameTrend->rect().contains(control->geometry()));
        const QRect inWindow(control->mapTo(form->client, QPoint(0, 0)), control->size());
        EXPECT_TRUE(window.contains(inWindow)) << inWindow.right() << " > " << window.right();
    }
    // The update-time box shows its longest entry beside its arrow.
    EXPECT_GE(form->cbTrendUpdateTime->width(), form->cbTrendUpdateTime->minimumSizeHint().width());
}

// The window is never narrower than the option bar wrapped in three rows (its
// widest row, the chart options' first line), nor lower than that bar, the tree's
// and the chart's least heights, the splitter and the status bar. There the tree
// shows a few rows and the chart its toolbar and part of its plot.
TEST_F(LayoutTest, ShrinkingBelowTheMinimumSnapsBackToPanesThatStillShow)
{
    form->resize(100, 80);
    QCoreApplication::processEvents(); // the inner area follows the window
    EXPECT_EQ(form->client->width(), form->frameChartOptions->width());
    EXPECT_EQ(form->frameChartOptions->x(), 0);
    const double least = 3 * 375 + tallowby::frmMain::MinPaneHeight + tw::Height(form->imgSplitter) +
                         tallowby::frmMain::MinChartHeight + tw::Height(form->StatusBar);
    EXPECT_GE(tw::Height(form->client), least);
    EXPECT_LT(tw::Height(form->client), least + 15);
    expectSharedHeight();
    EXPECT_GE(tw::Height(form->TreeView), tallowby::frmMain::MinPaneHeight);
}

// Too narrow for the chart options beside the view options, the bar wraps them to a
// second row below and the panes move down with it; wide enough again, it is one row.
TEST_F(LayoutTest, TheOptionBarWrapsWhereTheWindowIsTooNarrowForOneRow)
{
    const int oneRow = tw::toPixelsX(3540) + form->frameChartOptions->width();
    form->resize(oneRow - 1, form->height());
    QCoreApplication::processEvents();
    ASSERT_EQ(form->client->width(), oneRow - 1);
    EXPECT_EQ(tw::Height(form->picSelectContainer), 750);
    EXPECT_EQ(form->frameChartOptions->x(), 0);
    EXPECT_GT(form->frameChartOptions->y(), form->optView[0]->mapTo(form->picSelectContainer, QPoint()).y());
    EXPECT_EQ(tw::Top(form->TreeView), 750);
    EXPECT_EQ(form->TreeView->geometry().bottom() + 1, form->imgSplitter->y());

    form->resize(oneRow, form->height());
    QCoreApplication::processEvents();
    EXPECT_EQ(tw::Height(form->picSelectContainer), 375);
    EXPECT_EQ(tw::Left(form->frameChartOptions), 3540);
    EXPECT_EQ(tw::Top(form->TreeView), 375);
}

// Too narrow for the chart options in one line, they take two: "Profile Values",
// "Scroll Bars" and the trend panel go below the first box, one row lower, and come
// back to their places when the window widens. Where the two lines fit beside the
// view options the bar keeps two rows and the Swap Scales button goes below the view
// options; narrower, the two lines take the bar's second and third rows. The Swap
// Scales button covers no option. The text view, without the chart options, keeps a
// bar of one row.
TEST_F(LayoutTest, TheChartOptionsTakeTwoLinesWhereTheWindowIsTooNarrowForOne)
{
    form->ShowExample(81);
    const int oneLine = form->frameChartOptions->width();
    std::vector<QWidget*> moved = {form->chkProfileValuesInLegend, form->chkScrollbarsVisible, form->frameTrend};
    std::vector<QRect> places;
    for (QWidget* control : moved)
        places.push_back(control->geometry());
    const int shift = form->chkProfileValuesInLegend->x() - form->chkVertVisible->x();
    QList<QWidget*> options = form->frameChartOptions->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* view : form->optView)
        options << view;

    // At the window's least width the bar is in three rows; that gives the two
    // lines' width.
    form->resize(100, form->height());
    QCoreApplication::processEvents();
    const int twoLines = form->frameChartOptions->width();
    const int besideView = tw::toPixelsX(3540);
    ASSERT_LT(besideView + twoLines, oneLine - 1) << "the widths below lie in this order";

    struct Case {
        int width;
        double barHeight; // twips
        int optionsLeft;
    };
    const Case cases[] = {{oneLine - 1, 750, besideView}, {besideView + twoLines, 750, besideView}, {besideView + twoLines - 1, 1125, 0}};
    // Back and forth twice: the places do not drift.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", width " << c.width);
            form->resize(c.width, form->height());
            QCoreApplication::processEvents();
            ASSERT_EQ(form->client->width(), c.width);
            EXPECT_EQ(tw::Height(form->picSelectContainer), c.barHeight);
            EXPECT_EQ(tw::Top(form->TreeView), c.barHeight);
            EXPECT_EQ(form->frameChartOptions->x(), c.optionsLeft);
            EXPECT_EQ(form->frameChartOptions->width(), twoLines);
            EXPECT_LE(form->frameChartOptions->geometry().right(), form->client->width() - 1);
            for (std::size_t i = 0; i < moved.size(); ++i) {
                SCOPED_TRACE(moved[i]->objectName().toStdString());
                EXPECT_EQ(moved[i]->geometry(), places[i].translated(-shift, tw::toPixelsY(375)));
                EXPECT_LE(moved[i]->geometry().right(), form->frameChartOptions->width() - 1);
            }
            const QRect swap = form->cmdSwapScales->geometry();
            EXPECT_TRUE(form->picSelectContainer->geometry().contains(swap));
            for (const QWidget* option : options)
                EXPECT_FALSE(swap.intersects(QRect(option->mapTo(form->client, QPoint(0, 0)), option->size())))
                    << option->objectName().toStdString();
        }

        form->resize(oneLine, form->height());
        QCoreApplication::processEvents();
        EXPECT_EQ(tw::Height(form->picSelectContainer), 750);
        EXPECT_EQ(form->frameChartOptions->width(), oneLine);
        for (std::size_t i = 0; i < moved.size(); ++i)
            EXPECT_EQ(moved[i]->geometry(), places[i]) << moved[i]->objectName().toStdString();
    }

    // The text view hides the chart options: its bar is one row at any width.
    form->resize(besideView + twoLines - 1, form->height());
    QCoreApplication::processEvents();
    setView(1);
    EXPECT_EQ(tw::Height(form->picSelectContainer), 375);
    EXPECT_EQ(tw::Top(form->TreeView), 375);
    setView(0);
    EXPECT_EQ(tw::Height(form->picSelectContainer), 1125);
    EXPECT_EQ(tw::Top(form->TreeView), 1125);
}

// In each arrangement of the option bar the trend panel's buttons and update-time box
// end a pixel above the bar's bottom at least, so that their bottom line does not
// meet the line of the panes below (at scale 1.25 it merged with it).
TEST_F(LayoutTest, TheTrendPanelsBorderedControlsEndAboveThePanesInEveryArrangement)
{
    form->ShowExample(81);
    const int oneRow = tw::toPixelsX(3540) + form->frameChartOptions->width();
    form->resize(100, form->height());
    QCoreApplication::processEvents();
    const int besideInTwoLines = tw::toPixelsX(3540) + form->frameChartOptions->width();
    struct Case {
        const char* arrangement;
        int width;
    };
    for (const Case& c : {Case{"one row", oneRow}, Case{"wrapped", oneRow - 1}, Case{"beside in two lines", besideInTwoLines},
                          Case{"wrapped in two lines", besideInTwoLines - 1}}) {
        SCOPED_TRACE(c.arrangement);
        form->resize(c.width, form->height());
        QCoreApplication::processEvents();
        ASSERT_EQ(form->client->width(), c.width);
        for (const QWidget* control : {static_cast<QWidget*>(form->cmdStartTrend), static_cast<QWidget*>(form->cmdStopTrend),
                                       static_cast<QWidget*>(form->cbTrendUpdateTime)}) {
            const int bottom = control->mapTo(form->picSelectContainer, QPoint(0, control->height() - 1)).y();
            EXPECT_LT(bottom, form->picSelectContainer->height() - 1) << control->objectName().toStdString();
        }
    }
}

// The Swap Scales button goes with the chart: the text view, which hides the chart
// and its options, hides it, and the views with the chart show it again while its
// example lasts.
TEST_F(LayoutTest, TheTextViewHidesTheSwapScalesButtonWithTheChart)
{
    struct Step {
        const char* what;
        std::function<void()> act;
        bool shown;
    };
    const Step steps[] = {
        {"its example", [&] { form->ShowExample(79); }, true},
        {"the text view", [&] { setView(1); }, false},
        {"text and chart", [&] { setView(0); }, true},
        {"the chart view", [&] { setView(2); }, true},
        {"the text view again", [&] { setView(1); }, false},
        {"its example chosen in the text view", [&] { form->ShowExample(79); }, false},
        {"the chart view after it", [&] { setView(2); }, true},
        {"another example", [&] { form->ShowExample(78); }, false},
        {"text and chart with that example", [&] { setView(0); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(form->cmdSwapScales->isVisible(), step.shown);
    }
}

TEST_F(LayoutTest, ViewsShowTheirPanesAndMarkTheirMenuItem)
{
    setView(1);
    EXPECT_EQ(marks(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(form->TreeView->isVisible() && form->txtDescription->isVisible());
    EXPECT_FALSE(form->picChart->isVisible() || form->frameChartOptions->isVisible());
    EXPECT_EQ(tw::Height(form->TreeView), tw::InnerHeight(form->client) - 2 * 375);
    EXPECT_EQ(tw::Height(form->txtDescription), tw::Height(form->TreeView));

    setView(2);
    EXPECT_EQ(marks(), (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(form->TreeView->isVisible() || form->txtDescription->isVisible());
    EXPECT_TRUE(form->picChart->isVisible() && form->frameChartOptions->isVisible());
    EXPECT_EQ(tw::Top(form->picChart), 375);
    EXPECT_EQ(form->picChart->geometry().bottom() + 1, form->StatusBar->y());
    EXPECT_EQ(form->Orvane4Ctl1->width(), form->client->width());

    form->mnu_ViewCodeChart->trigger();
    EXPECT_EQ(form->currentView(), View::TextAndChart);
    EXPECT_EQ(marks(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(form->TreeView->isVisible() && form->picChart->isVisible());
    form->mnuViewChart->trigger();
    EXPECT_EQ(form->currentView(), View::Chart);
    EXPECT_EQ(marks(), (std::vector<bool>{false, false, true}));
    form->mnuViewCode->trigger();
    EXPECT_EQ(form->currentView(), View::Text);
    form->mnuViewCode->trigger(); // the current view's item keeps its mark
    EXPECT_EQ(marks(), (std::vector<bool>{false, true, false}));
}

TEST_F(LayoutTest, SplitterStopsBelowTheOptionBar)
{
    dragSplitter(-5000);
    EXPECT_EQ(tw::Top(form->picSplitter), 375);
    EXPECT_EQ(form->splitterTop(), 375);
    EXPECT_FALSE(form->SplitterDragging);
    EXPECT_FALSE(form->picSplitter->isVisible());
    EXPECT_EQ(form->TreeView->height(), 0);
}

TEST_F(LayoutTest, SplitterStopsWhereTheChartKeepsItsLeastHeight)
{
    dragSplitter(50000);
    const int lowest = form->StatusBar->y() - form->imgSplitter->height() - tw::toPixelsY(tallowby::frmMain::MinChartHeight);
    EXPECT_EQ(dropAt, lowest);
    EXPECT_EQ(form->imgSplitter->y(), lowest);
    expectSharedHeight();
}

TEST_F(LayoutTest, SplitterSurvivesViewChanges)
{
    dragSplitter(1500);
    const double dragged = form->splitterTop();
    EXPECT_EQ(dragged, 2580 + 1500);
    setView(2);
    setView(0);
    EXPECT_EQ(form->splitterTop(), dragged);
}

// A splitter dragged low, then a shorter window, in each view: the splitter rises
// as far as the chart needs, so the panes, the chart and the status bar share the
// window at every height down to the minimum; grown again, the window gives the
// splitter back the place it was dropped at.
TEST_F(LayoutTest, ADraggedSplitterRisesInAShorterWindowAndComesBackWhenItGrows)
{
    // Dropped at 600 pixels in a tall window; at 716 pixels high, a chart below it
    // would have less than its least height.
    form->resize(form->width(), 1000);
    QCoreApplication::processEvents();
    dragSplitter(tw::fromPixelsY(600 - form->imgSplitter->y()));
    const double dropped = form->splitterTop();
    ASSERT_EQ(form->imgSplitter->y(), 600);
    for (int view : {0, 2, 1, 0}) {
        SCOPED_TRACE(view);
        setView(view);
        for (int height = 716; height > 0; height -= 47) {
            form->resize(form->width(), height);
            QCoreApplication::processEvents();
            if (view == 0) {
                SCOPED_TRACE(form->height());
                expectSharedHeight();
                EXPECT_LE(form->splitterTop(), dropped);
            }
        }
        form->resize(form->width(), 1000);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(form->splitterTop(), dropped);
    expectSharedHeight();
}

// Wherever the tree gets shorter (back from the text view, in a smaller window,
// above a raised splitter) it keeps the current example in view: at its least
// height it shows two rows, and rows kept from the top would leave the current
// example out of them.
TEST_F(LayoutTest, TheTreeKeepsTheCurrentExampleInViewWhereItGetsShorter)
{
    tallowby::ExampleTree* tree = form->TreeView;
    QTreeWidgetItem* swap = tree->node(QStringLiteral("C079"));
    tree->scrollToItem(swap);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(swap).center());
    ASSERT_EQ(tree->currentItem(), swap);
    auto inView = [&] { return tree->viewport()->rect().contains(tree->visualItemRect(swap)); };

    const QSize start = form->size();
    struct Case {
        const char* what;
        std::function<void()> shorten;
    };
    const Case cases[] = {
        {"back from the text view",
         [&] {
             setView(1);
             setView(0);
         }},
        {"a smaller window",
         [&] {
             form->resize(form->width(), 1);
             QCoreApplication::processEvents();
         }},
        {"a raised splitter", [&] { dragSplitter(-1500); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form->resize(start);
        QCoreApplication::processEvents();
        // The current example in the tree's bottom row, the rows above it before it.
        tree->scrollToItem(swap, QAbstractItemView::PositionAtBottom);
        ASSERT_TRUE(inView());
        c.shorten();
        EXPECT_TRUE(inView());
    }
}

TEST_F(LayoutTest, HostToolbarSitsAboveTheChartAndChartViewLeavesIt)
{
    tallowby::ScopedExample ownToolbar(126, [](tallowby::frmMain& f) {
        f.tbrChart->show();
        f.LayoutForm();
    });
    form->ShowExample(4);
    EXPECT_EQ(form->tbrChart->pos(), QPoint(0, 0));
    EXPECT_EQ(form->tbrChart->width(), form->client->width() - 4);
    EXPECT_EQ(form->Orvane4Ctl1->y(), form->tbrChart->height());

    const int toolbarWidth = form->tbrChart->width();
    setView(2);
    form->resize(form->width() + 120, form->height() + 60);
    EXPECT_EQ(form->tbrChart->width(), toolbarWidth);
    EXPECT_EQ(form->Orvane4Ctl1->y(), form->tbrChart->height());
    EXPECT_EQ(form->Orvane4Ctl1->width(), form->client->width());

    form->ShowExample(0);
    EXPECT_TRUE(form->tbrChart->isHidden());
    EXPECT_EQ(form->Orvane4Ctl1->y(), 0);
}

TEST_F(LayoutTest, ValueGridStaysInsideTheFirstStack)
{
    form->flxCrosshairValues->show();
    form->LayoutForm();
    for (int grow : {0, 200, -100}) {
        if (grow)
            form->resize(form->width() + grow, form->height());
        const auto stack = chart().YStack(1);
        EXPECT_NEAR(tw::Left(form->flxCrosshairValues) + tw::Width(form->flxCrosshairValues) + 120, stack->Left() + stack->Width(), 15)
            << grow;
    }
}

TEST_F(LayoutTest, MinimizingChangesNoPane)
{
    const QRect tree = form->TreeView->geometry(), chartRect = form->picChart->geometry(), text = form->txtDescription->geometry();
    form->setWindowState(Qt::WindowMinimized);
    form->Form_Resize();
    form->LayoutForm();
    EXPECT_EQ(form->TreeView->geometry(), tree);
    EXPECT_EQ(form->picChart->geometry(), chartRect);
    EXPECT_EQ(form->txtDescription->geometry(), text);
}

} // namespace
