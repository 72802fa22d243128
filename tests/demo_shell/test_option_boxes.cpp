// The option check boxes and SyncOptionChecks.

#include "ShellFixture.h"

#include "shell/Twips.h"

#include "state/OrvaneCtlInternal.h"

#include <QStyle>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QTest>

using namespace shelltest;
using Orvane4_4::Orvane4Ctl;
using tallowby::CheckBox;

namespace {

// Checks the option check boxes against the chart in both directions: a box writes its setting to
// the chart, and SyncOptionChecks brings the boxes into line with settings changed behind their
// back. Tests drive the form through setValue, mouse and key events or a sync, then compare box
// values, chart settings and the growth of the chart's render count. The count is compared as a
// difference from a reading taken just before the step, so earlier redraws do not matter. The
// crosshair boxes follow another path than the rest: they write on a mouse release, not on a
// change of value.
class OptionBoxTest : public ShellTest {
protected:
    unsigned renders() { return Orvane4Ctl::Internal::state(chart()).RenderCount; }
    // In the bar's order from left to right; the layout test relies on this when it pairs boxes
    // with gaps by index and takes index 4 as the box before "Scroll Bars".
    std::vector<CheckBox*> allBoxes() const
    {
        return {form->chkVertVisible,    form->chkHorzVisible,           form->chkToolbarVisible,
                form->chkLegendVisible,  form->chkProfileValuesInLegend, form->chkScrollbarsVisible};
    }
    // Sets the six chart settings the boxes show.
    void setChart(bool vert, bool horz, bool toolbar, bool legend, bool values, bool hscroll, bool vscroll)
    {
        chart().CrossHairs()->setVerticalVisible(vert);
        chart().CrossHairs()->setHorizontalVisible(horz);
        chart().Toolbar()->setVisible(toolbar);
        chart().Legend()->setVisible(legend);
        chart().CrossHairs()->setYCoordInLegend(values);
        // One box stands for both bars, so they are set separately here to let a test make them
        // differ.
        chart().Scrollbars()->setHorizontalVisible(hscroll);
        chart().Scrollbars()->setVerticalVisible(vscroll);
    }
};

TEST_F(OptionBoxTest, CaptionsAndToolTips)
{
    struct Expected {
        CheckBox* box;
        const char* caption;
        // Null where no tool tip is checked.
        const char* tip;
    };
    const Expected expected[] = {
        {form->chkVertVisible, "Vertical Crosshair", "Enable vertical crosshair"},
        {form->chkHorzVisible, "Horizontal Crosshair", "Enable horizontal crosshair"},
        {form->chkToolbarVisible, "Toolbar", "Display toolbar"},
        {form->chkLegendVisible, "Legend", "Display legend"},
        {form->chkProfileValuesInLegend, "Profile Values", "Display profile values in legend based on X axis crosshair value"},
        {form->chkScrollbarsVisible, "Scroll Bars", nullptr},
    };
    for (const Expected& e : expected) {
        EXPECT_EQ(e.box->text().toStdString(), e.caption);
        if (e.tip) {
            EXPECT_EQ(e.box->toolTip().toStdString(), e.tip);
        }
    }
}

// Each box holds this style's indicator, the gap to the caption and the caption at
// the box's font; the boxes keep their order and the gaps between them, the trend
// panel takes the place of the last one, and all lie inside the option bar.
TEST_F(OptionBoxTest, EveryCaptionFitsItsBoxInTheOrderAndGapsOfTheBar)
{
    const std::vector<CheckBox*> boxes = allBoxes();
    // Entry i is the gap between box i - 1 and box i, so entry 0 is not used. At 96 dpi, 45 twips
    // are 3 pixels and 165 are 11.
    const double gapBefore[] = {0, 45, 45, 45, 45, 165}; // twips
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        CheckBox* box = boxes[i];
        SCOPED_TRACE(box->text().toStdString());
        QStyleOptionButton option;
        // Copies the widget's state, rectangle and font metrics but not its caption, which is set
        // separately below.
        option.initFrom(box);
        option.text = box->text();
        const int indicator = box->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, box);
        const int spacing = box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, box);
        const int caption = box->fontMetrics().horizontalAdvance(box->text());
        EXPECT_GE(box->width(), indicator + spacing + caption);
        // Asks the style itself how much room it leaves for the caption, which also covers any
        // margin the sum above does not count.
        EXPECT_GE(box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).width(), caption);
        if (i > 0) {
            EXPECT_EQ(box->x() - (boxes[i - 1]->x() + boxes[i - 1]->width()), tallowby::twips::toPixelsX(gapBefore[i]));
        }
        // Positions are relative to the parent, so the comparisons of x hold only while the boxes
        // share this one.
        EXPECT_EQ(box->parentWidget(), form->frameChartOptions);
        EXPECT_LE(box->x() + box->width(), form->frameChartOptions->width());
    }
    // The trend panel covers the "Scroll Bars" box and leaves the box before it clear.
    const QRect panel = form->frameTrend->geometry();
    EXPECT_LE(panel.left(), form->chkScrollbarsVisible->x());
    EXPECT_GE(panel.right(), form->chkScrollbarsVisible->geometry().right());
    EXPECT_GE(panel.left() - (boxes[4]->x() + boxes[4]->width()), tallowby::twips::toPixelsX(45));
    EXPECT_LE(form->frameTrend->x() + form->frameTrend->width(), form->frameChartOptions->width());
}

TEST_F(OptionBoxTest, SyncSetsTheBoxesInOrderAndRefreshesOncePerFlippedClickBox)
{
    for (CheckBox* box : allBoxes())
        box->setValue(0);
    // Must follow the loop above: a box that goes to 0 by code can write its setting to the chart
    // and would undo these values.
    setChart(true, true, true, true, true, true, true);
    QStringList order;
    // toggled fires only on a real change, so a box that is already right adds no name.
    for (CheckBox* box : allBoxes())
        QObject::connect(box, &QCheckBox::toggled, form.get(), [&order, box] { order << box->objectName(); });
    // Read after setChart, so that only redraws made by the sync count.
    const unsigned before = renders();
    form->SyncOptionChecks();
    EXPECT_EQ(order, (QStringList{"chkHorzVisible", "chkVertVisible", "chkLegendVisible", "chkToolbarVisible",
                                  "chkProfileValuesInLegend", "chkScrollbarsVisible"}));
    // All six boxes flip, but only legend, toolbar, profile values and scroll bars redraw, once
    // each.
    EXPECT_EQ(renders() - before, 4u) << "the crosshair boxes do not act on a change by code";
    for (CheckBox* box : allBoxes())
        EXPECT_EQ(box->Value(), 1) << box->objectName().toStdString();
}

TEST_F(OptionBoxTest, SyncWithNothingToChangeDoesNotRedraw)
{
    // The first call settles any difference between boxes and chart, which leaves the second with
    // nothing to flip.
    form->SyncOptionChecks();
    const unsigned before = renders();
    form->SyncOptionChecks();
    EXPECT_EQ(renders(), before);
}

TEST_F(OptionBoxTest, ScrollBarBoxShowsOnlyTheHorizontalBarAndWritesBoth)
{
    // Checked already: a hidden vertical bar stays hidden.
    form->chkScrollbarsVisible->setValue(1);
    setChart(false, false, true, true, true, true, false);
    form->SyncOptionChecks();
    // The box is 1 and the horizontal bar shows, so nothing flips and the box's write to both bars
    // does not run.
    EXPECT_FALSE(chart().Scrollbars()->VerticalVisible());
    // Unchecked before: checking it shows both bars again.
    form->chkScrollbarsVisible->setValue(0);
    // Set again because unchecking the box hid both bars; with only the horizontal one shown, the
    // sync flips the box from 0 to 1.
    setChart(false, false, true, true, true, true, false);
    form->SyncOptionChecks();
    EXPECT_EQ(form->chkScrollbarsVisible->Value(), 1);
    EXPECT_TRUE(chart().Scrollbars()->VerticalVisible());
    EXPECT_TRUE(chart().Scrollbars()->HorizontalVisible());
}

TEST_F(OptionBoxTest, ClickBoxesWriteTheirSettingAndRefresh)
{
    struct Case {
        CheckBox* box;
        // Reads the chart anew at each call, so the same case serves before and after the click.
        std::function<bool()> setting;
    };
    const Case cases[] = {
        {form->chkToolbarVisible, [this] { return chart().Toolbar()->Visible(); }},
        {form->chkLegendVisible, [this] { return chart().Legend()->Visible(); }},
        {form->chkProfileValuesInLegend, [this] { return chart().CrossHairs()->YCoordInLegend(); }},
        {form->chkScrollbarsVisible, [this] { return chart().Scrollbars()->VerticalVisible(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString());
        const bool was = c.setting();
        const unsigned before = renders();
        QTest::mouseClick(c.box, Qt::LeftButton, {}, QPoint(5, c.box->height() / 2));
        // Holds only if box and setting agreed before the click: a setting that was true means the
        // box goes from 1 to 0.
        EXPECT_EQ(c.box->Value(), was ? 0 : 1);
        EXPECT_EQ(c.setting(), !was);
        EXPECT_EQ(renders() - before, 1u);
    }
    // The loop reads only the vertical bar for this box; this shows that the horizontal one was
    // written too.
    EXPECT_EQ(chart().Scrollbars()->HorizontalVisible(), chart().Scrollbars()->VerticalVisible());
}

TEST_F(OptionBoxTest, CrosshairBoxesActOnAnyMouseReleaseOnly)
{
    CheckBox* box = form->chkVertVisible;
    const bool was = chart().CrossHairs()->VerticalVisible();
    // The steps below derive every expected value from this starting state, so the test stops if
    // box and chart differ.
    ASSERT_EQ(box->Value(), was ? 1 : 0);
    const QPoint inside(5, box->height() / 2);

    // The space bar changes only the box.
    unsigned before = renders();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_EQ(box->Value(), was ? 0 : 1);
    EXPECT_EQ(chart().CrossHairs()->VerticalVisible(), was);
    EXPECT_EQ(renders(), before);

    // A right release leaves the box and writes its state at that moment.
    QTest::mouseClick(box, Qt::RightButton, {}, inside);
    EXPECT_EQ(box->Value(), was ? 0 : 1);
    // The space bar had already turned the box to the opposite of the start, and the release
    // writes that value.
    EXPECT_EQ(chart().CrossHairs()->VerticalVisible(), !was);
    EXPECT_EQ(renders() - before, 1u);

    // A left click flips the box and the chart follows.
    QTest::mouseClick(form->chkHorzVisible, Qt::LeftButton, {}, inside);
    EXPECT_EQ(chart().CrossHairs()->HorizontalVisible(), form->chkHorzVisible->Value() == 1);
    // The count still runs from the start of the test: one redraw for the right release and one
    // for this click.
    EXPECT_EQ(renders() - before, 2u);
}

TEST_F(OptionBoxTest, LegendBoxHidesTheValueGridWhenTheLegendShows)
{
    // Starts from 0 so that setting 1 below is a change the box acts on.
    form->chkLegendVisible->setValue(0);
    form->flxCrosshairValues->show();
    form->chkLegendVisible->setValue(1);
    EXPECT_TRUE(chart().Legend()->Visible());
    // isHidden tells an explicit hide from a widget that is merely not visible because its parent
    // is not shown.
    EXPECT_TRUE(form->flxCrosshairValues->isHidden());
}

} // namespace
