// Start-up: the example tree, the first example and the caption.

#include "ShellFixture.h"

#include <QLineEdit>
#include <QTest>
#include <QTreeWidgetItem>

using namespace shelltest;

namespace {

// The first letter of the key marks a group (P) or an entry (C), and the order test takes from it
// whether a node must have a parent. A row added to the table also changes the 60 and the entry
// counts in the tests below.
struct Node {
    const char* key;
    const char* caption;
};

// Every node in the order it is added: each group followed by its entries.
const Node Tree[] = {
    {"P000", "Introduction"},
    {"C001", "Zoom, Scroll & Pan"},
    {"C002", "Scale Interval, Toolbar & Legend"},
    {"C003", "50 Profiles in Legend"},
    {"C004", "Use Your Own Toolbar"},
    {"C005", "5 Y Scales - 3x2 Stacked"},
    {"C006", "Trending Analog & Boolean"},
    {"P020", "Lines, Markers, Null Data & Labels"},
    {"C021", "Lines"},
    {"C022", "Lines & Markers"},
    {"C023", "Markers"},
    {"C024", "More Markers"},
    {"C025", "Null Data Points"},
    {"C026", "8,000 Data Points"},
    {"C027", "Data Point Labels"},
    {"P040", "Crosshairs & Hatching"},
    {"C041", "Crosshairs 1"},
    {"C042", "Crosshairs 2"},
    {"C043", "Hatching"},
    {"P060", "Scales"},
    {"C061", "Auto"},
    {"C062", "Manual"},
    {"C063", "3 Y Scales"},
    {"C064", "3 Y Scales - Side by Side"},
    {"C065", "3 Y Scales - Stacked, % Height"},
    {"C066", "5 Y Scales - 3x2 Stacked"},
    {"C067", "2 Y Scales, 2 X Scales"},
    {"C068", "DateTime 1"},
    {"C069", "DateTime 2"},
    {"C070", "Extended DateTime"},
    {"C071", "Y Log, X Linear"},
    {"C072", "Y Log, X Log"},
    {"C073", "Y Log & Linear, X Log & Linear"},
    {"C074", "Prefix"},
    {"C075", "Scientific Notation"},
    {"C076", "Bode Plot"},
    {"C077", "Boolean"},
    {"C078", "Stair Mode"},
    {"C079", "Swap Scales"},
    {"P080", "Trending"},
    {"C081", "3 Random"},
    {"C082", "3 Random with Y Stacking"},
    {"C083", "Capture"},
    {"C084", "40,000 Data Points"},
    {"C085", "DateTime X Scale"},
    {"C086", "2 X Scales"},
    {"C087", "Analog and Boolean"},
    {"P100", "Large Data"},
    {"C101", "100,000 points"},
    {"P120", "User Interaction"},
    {"C121", "Draw Lines"},
    {"C122", "Move Data Points"},
    {"C123", "Change Scale Units"},
    {"C124", "Legend Tooltips"},
    {"C125", "Hover Display X,Y Values"},
    {"C126", "Use Your Own Toolbar"},
    {"C127", "Export Data to Clipboard"},
    {"P200", "Miscellaneous"},
    {"C201", "Overview Y Side by Side"},
    {"C202", "Overview Y Stacked"},
};

using StartTest = ShellTest;

TEST_F(StartTest, TreeHoldsEveryNodeInOrderWithItsKeyAndCaption)
{
    const QList<QTreeWidgetItem*> nodes = form->TreeView->nodesInOrder();
    // The 60 is 8 groups and 52 entries; a shorter list stops the test here, before the loop
    // indexes past its end.
    ASSERT_EQ(nodes.size(), 60);
    for (int i = 0; i < 60; ++i) {
        SCOPED_TRACE(Tree[i].key);
        EXPECT_EQ(tallowby::ExampleTree::keyOf(nodes[i]).toStdString(), Tree[i].key);
        EXPECT_EQ(nodes[i]->text(0).toStdString(), Tree[i].caption);
        // P020 must be top-level and C021 must have a parent; how many entries each group holds is
        // left to the next test.
        const bool group = Tree[i].key[0] == 'P';
        EXPECT_EQ(nodes[i]->parent() == nullptr, group);
        EXPECT_TRUE(nodes[i]->icon(0).isNull());
    }
}

TEST_F(StartTest, GroupsHoldTheirEntries)
{
    // One count per group in tree order: the 19 is P060 with C061 to C079. The counts add up to
    // 52, and with the 8 groups to the 60 nodes.
    const int entries[] = {6, 7, 3, 19, 7, 1, 7, 2};
    ASSERT_EQ(form->TreeView->topLevelItemCount(), 8);
    for (int g = 0; g < 8; ++g)
        EXPECT_EQ(form->TreeView->topLevelItem(g)->childCount(), entries[g]) << "group " << g;
}

TEST_F(StartTest, ShowsTheFirstExampleWithItsNodeSelectedAndTheTreeFocused)
{
    EXPECT_TRUE(form->FormActivated);
    EXPECT_EQ(form->CurrentExample, 1);
    EXPECT_EQ(form->TreeView->selectedKey(), QStringLiteral("C001"));
    // The form's own focusWidget names the child that takes the keys once the window is active, so
    // the check holds without activation.
    EXPECT_EQ(form->focusWidget(), form->TreeView);
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(StartTest, DownKeyOnTheTreeShowsTheNextExample)
{
    ASSERT_EQ(form->focusWidget(), form->TreeView);
    // Text and picture are taken before the key, as the test asks only that both differ
    // afterwards, not what they show.
    const QString description = form->txtDescription->Text();
    const QImage picture = form->Orvane4Ctl1->grab().toImage();
    // From C001 one step down is its sibling C002, with no group node between them.
    QTest::keyClick(form->focusWidget(), Qt::Key_Down);
    EXPECT_EQ(form->TreeView->selectedKey(), QStringLiteral("C002"));
    EXPECT_EQ(form->CurrentExample, 2);
    EXPECT_NE(form->txtDescription->Text(), description);
    EXPECT_NE(form->Orvane4Ctl1->grab().toImage(), picture);
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(StartTest, CaptionNamesTheMajorAndMinorVersion)
{
    // The numbers come from the version macros, so a new version needs no edit here; the rest of
    // the caption must match exactly.
    EXPECT_EQ(form->windowTitle(),
              QStringLiteral("Orvane Demo v%1.%2 - Engineering and scientific charts made quick and easy")
                  .arg(TALLOWBY_VERSION_MAJOR)
                  .arg(TALLOWBY_VERSION_MINOR));
    EXPECT_FALSE(form->windowTitle().endsWith(QLatin1Char('!')));
}

TEST_F(StartTest, LaterActivationsChangeNothing)
{
    // 42 is written to the field without showing that example, as a marker: an activation that ran
    // the start-up again would put back 1.
    form->CurrentExample = 42;
    form->Form_Activate();
    EXPECT_EQ(form->CurrentExample, 42);
}

} // namespace

namespace {

using PaneTest = ShellTest;

TEST_F(PaneTest, MouseOverTheTreeOrTheDescriptionRestoresThePointerAndHidesTheTooltip)
{
    // A scroll area gets its mouse events on the viewport, so that is the widget to move over. The
    // state is set up afresh for each pane, or the second would pass on what the first had
    // cleared.
    for (QWidget* pane : {form->TreeView->viewport(), form->txtDescription->viewport()}) {
        form->setCursor(Qt::OpenHandCursor);
        form->TooltipText = QStringLiteral("Tooltip: Profile1");
        form->LegendTooltipShown = true;
        form->txtTooltip->show();
        form->tmrLegendTooltip->setEnabled(true);
        QTest::mouseMove(pane, QPoint(10, 10));
        // A second move is sent straight to the pane, so the checks do not depend on the platform
        // delivering the simulated one; sendEvent returns only after it is handled.
        QMouseEvent move(QEvent::MouseMove, QPointF(12, 12), pane->mapToGlobal(QPointF(12, 12)), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(pane, &move);
        EXPECT_EQ(form->cursor().shape(), Qt::ArrowCursor);
        EXPECT_TRUE(form->TooltipText.isEmpty());
        EXPECT_FALSE(form->LegendTooltipShown);
        EXPECT_TRUE(form->txtTooltip->isHidden());
        EXPECT_FALSE(form->tmrLegendTooltip->Enabled());
    }
}

} // namespace
