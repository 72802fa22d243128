// The dispatcher: tree clicks, aliases, the reset every example starts from, and
// what it does after the set-up.

#include "ShellFixture.h"

#include "shell/ExampleRegistry.h"
#include "shell/Twips.h"

#include "state/OrvaneCtlInternal.h"
#include "platform/draw/PictureBox.h"

#include <QLabel>
#include <QTest>
#include <QTreeWidgetItem>

#include <map>
#include <ostream>
#include <stdexcept>

using namespace shelltest;
using tallowby::frmMain;
using tallowby::ScopedExample;

namespace {

using namespace Orvane4_4;

// Set-ups that record which number ran them.
class DispatchTest : public ShellTest {
protected:
    // Registers a recording set-up for five example numbers. Each one counts its run in `runs` and
    // writes its number into the description, so a test can tell from either which set-up the
    // dispatcher chose. A test that needs other behaviour makes its own ScopedExample for the same
    // number, which is then the one that runs. The lambdas take n by value, because the loop
    // variable is gone by the time they are called.
    void SetUp() override
    {
        ShellTest::SetUp();
        for (int n : {1, 21, 66, 87, 126})
            examples.push_back(std::make_unique<ScopedExample>(n, [this, n](frmMain& f) {
                ++runs[n];
                f.txtDescription->setText(QStringLiteral("example %1\r\nsecond line").arg(n));
            }));
    }

    // Clicks the row of a node as a user would. The row is scrolled into the viewport first,
    // because visualItemRect gives viewport coordinates and a click outside the visible part would
    // miss it. The ASSERT leaves this helper only: after an unknown key the calling test goes on
    // and fails at its own checks.
    void click(const QString& key)
    {
        QTreeWidgetItem* item = form->TreeView->node(key);
        ASSERT_NE(item, nullptr);
        form->TreeView->scrollToItem(item);
        QTest::mouseClick(form->TreeView->viewport(), Qt::LeftButton, {}, form->TreeView->visualItemRect(item).center());
    }

    // Held by the fixture because the set-ups write to its `runs`; they must not stay registered
    // after it.
    std::vector<std::unique_ptr<ScopedExample>> examples;
    // Reading a number that has not run adds it with 0, so a test can compare without looking it
    // up first.
    std::map<int, int> runs;
};

// A tree key and the example a click on it must run. The two numbers differ for C004, C005 and
// C006, which lead to examples that have nodes of their own as well.
struct Alias {
    const char* key;
    int example;
};

// GoogleTest finds this by the argument's namespace and prints a failing parameter with it, in
// place of the struct's raw bytes.
void PrintTo(const Alias& alias, std::ostream* os)
{
    *os << alias.key << " runs example " << alias.example;
}

class AliasTest : public DispatchTest, public ::testing::WithParamInterface<Alias> {};

TEST_P(AliasTest, ClickRunsTheMappedExample)
{
    click(QLatin1String(GetParam().key));
    // The number kept is that of the example run, not of the node clicked: after C004 it is 126,
    // and the count and the description agree with it.
    EXPECT_EQ(form->CurrentExample, GetParam().example);
    EXPECT_EQ(runs[GetParam().example], 1);
    EXPECT_EQ(form->txtDescription->Text(), QStringLiteral("example %1\r\nsecond line").arg(GetParam().example));
}

// The key doubles as the test's name. GoogleTest takes letters, digits and underscores there and
// wants names unique, so a key may stand in the list once.
INSTANTIATE_TEST_SUITE_P(Keys, AliasTest,
                         ::testing::Values(Alias{"C004", 126}, Alias{"C005", 66}, Alias{"C006", 87}, Alias{"C126", 126},
                                           Alias{"C066", 66}, Alias{"C087", 87}, Alias{"C021", 21}),
                         [](const auto& info) { return std::string(info.param.key); });

TEST_F(DispatchTest, GroupNodeChangesNothing)
{
    // Shows an example first, so that a group node that reset the form or ran something would
    // change what is checked below.
    click(QStringLiteral("C021"));
    for (const char* group : {"P000", "P020", "P060", "P200"})
        click(QLatin1String(group));
    EXPECT_EQ(form->CurrentExample, 21);
    EXPECT_EQ(runs[21], 1);
    EXPECT_EQ(form->txtDescription->Text(), QStringLiteral("example 21\r\nsecond line"));
}

TEST_F(DispatchTest, ClickOnTheShownExampleRunsItAgain)
{
    click(QStringLiteral("C021"));
    // The selection does not change here, so a dispatcher that listened to selection changes alone
    // would miss this click.
    click(QStringLiteral("C021"));
    EXPECT_EQ(runs[21], 2);
}

TEST_F(DispatchTest, SelectingByCodeRunsNothing)
{
    form->TreeView->selectKey(QStringLiteral("C021"));
    EXPECT_EQ(runs[21], 0);
    // Still the example the form started with: moving the selection by code does not pass through
    // the dispatcher.
    EXPECT_EQ(form->CurrentExample, 1);
}

// A key on the focused tree that moves to another node runs that node as a click
// does; a group node reached by key, or a key that moves nowhere, runs nothing.
TEST_F(DispatchTest, KeysThatMoveTheSelectionRunTheNodeReached)
{
    struct Step {
        Qt::Key key;
        const char* selected; // the node the key lands on
        short example;        // CurrentExample afterwards
        int runs21;           // how often example 21 has run
    };
    // Starts on P020 with one run behind it. Down reaches C021 (2 runs), Down again C022, Up
    // returns to C021 (3 runs). The next Up lands on the group P020, so CurrentExample stays 21.
    // End goes to the last node, where Down moves nowhere, and Home ends on a group, so 202 stays.
    const Step steps[] = {
        {Qt::Key_Down, "C021", 21, 2}, {Qt::Key_Down, "C022", 22, 2}, {Qt::Key_Up, "C021", 21, 3},
        {Qt::Key_Up, "P020", 21, 3},   {Qt::Key_End, "C202", 202, 3},  {Qt::Key_Down, "C202", 202, 3},
        {Qt::Key_Home, "P000", 202, 3},
    };
    click(QStringLiteral("P020"));
    click(QStringLiteral("C021"));
    // Leaves the selection on the group just above C021 and the focus in the tree, without a
    // further run.
    click(QStringLiteral("P020"));
    ASSERT_EQ(runs[21], 1);
    ASSERT_EQ(form->focusWidget(), form->TreeView);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.selected);
        // Sent to whatever has the focus, not to the tree directly, so an example that took the
        // focus away would break the steps after it.
        QTest::keyClick(form->focusWidget(), step.key);
        EXPECT_EQ(form->TreeView->selectedKey().toStdString(), step.selected);
        EXPECT_EQ(form->CurrentExample, step.example);
        EXPECT_EQ(runs[21], step.runs21);
    }
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(DispatchTest, NumberWithoutSetUpLeavesTheResetStateAndTheDescriptionBlue)
{
    for (short n : {short(0), short(80)}) {
        SCOPED_TRACE(n);
        form->ShowExample(21);
        // Gives the reset something to undo. The render count is read after it, so a redraw caused
        // by this line is not charged to ShowExample.
        chart().setNumProfiles(3);
        const unsigned renders = Orvane4Ctl::Internal::state(chart()).RenderCount;
        form->ShowExample(n);
        EXPECT_EQ(form->CurrentExample, n);
        EXPECT_EQ(chart().NumProfiles(), 1);
        EXPECT_EQ(Orvane4Ctl::Internal::state(chart()).RenderCount, renders) << "no set-up, no redraw";
        // The reset leaves the description's text alone, so the last example's words remain when
        // no set-up writes new ones.
        EXPECT_EQ(form->txtDescription->Text(), QStringLiteral("example 21\r\nsecond line"));
        // 255 << 16 is 0xFF0000; blue is the high byte in these colour numbers and red the low
        // one.
        EXPECT_EQ(form->txtDescription->uniformColour(), 255 << 16);
    }
    EXPECT_TRUE(boxes.calls().isEmpty());
}

TEST_F(DispatchTest, DescriptionIsBlueWithNothingSelectedAfterEveryExample)
{
    // Leaves red text and a selection behind, which the dispatcher has to undo after the set-up
    // has returned; doing it before would have no effect here.
    ScopedExample coloured(21, [](frmMain& f) {
        f.txtDescription->setText(QStringLiteral("Title\r\n\r\nText"));
        f.txtDescription->setTextColor(Qt::red);
        f.txtDescription->selectAll();
    });
    form->ShowExample(21);
    EXPECT_EQ(form->txtDescription->uniformColour(), 255 << 16);
    EXPECT_FALSE(form->txtDescription->textCursor().hasSelection());
    EXPECT_EQ(form->txtDescription->textCursor().position(), 0);
}

TEST_F(DispatchTest, ExampleLineWidthIsWhatTheSetUpLeft)
{
    ScopedExample wide(21, [](frmMain& f) { f.Orvane4Ctl1->Profile(1)->setLineWidth(woThreePoint); });
    form->ShowExample(21);
    // woThreePoint comes back as 3, so the width is read from profile 1 after the set-up and not
    // before it.
    EXPECT_EQ(form->ExampleLineWidth, 3);
}

TEST_F(DispatchTest, FailingSetUpIsNamedInOneBoxAndTheProgramGoesOn)
{
    ScopedExample failing(21, [](frmMain& f) {
        f.txtDescription->setText(QStringLiteral("half done"));
        // Thrown after the description was written, so the steps that follow a set-up are tested
        // on a half-finished example.
        throw std::runtime_error("broken");
    });
    form->ShowExample(21);
    ASSERT_EQ(boxes.calls().size(), 1);
    EXPECT_TRUE(boxes.calls()[0].text.contains(QStringLiteral("Example 21 (Lines)")));
    EXPECT_TRUE(boxes.calls()[0].text.contains(QStringLiteral("broken")));
    // The failing example still counts as the current one, and its text is still turned blue.
    EXPECT_EQ(form->CurrentExample, 21);
    EXPECT_EQ(form->txtDescription->uniformColour(), 255 << 16);
    click(QStringLiteral("C066"));
    EXPECT_EQ(runs[66], 1);
    // Still the one box from before: the next example starts without a trace of the failure.
    EXPECT_EQ(boxes.calls().size(), 1);
}

// A chart left in a far-off state by an example, then reset.
TEST_F(DispatchTest, ResetPutsTheChartBack)
{
    // Moves the settings checked below away from their reset values; one left at its default would
    // pass even if the reset skipped it. A setting added to the reset needs a line here as well as
    // a check below.
    ScopedExample stacked(21, [](frmMain& f) {
        Orvane4Ctl& c = *f.Orvane4Ctl1;
        c.LogFile()->setEnable(true);
        c.setNumProfiles(6);
        c.setNumYScales(5);
        c.setNumXScales(2);
        c.setYStacking(true);
        c.setNumYStacks(2);
        // Three scales here and two in the second stack make up the five set above.
        c.YStack(1)->setNumYScales(3);
        c.YStack(1)->setHeightPercentage(60);
        c.YStack(2)->setNumYScales(2);
        c.Trend()->setEnable(true);
        c.Toolbar()->setVisible(false);
        const auto b = c.Toolbar()->Buttons();
        b->setCrosshairsVisible(false);
        b->setExportDataVisible(false);
        b->setSaveImageVisible(false);
        b->setZoomVisible(false);
        b->setPanVisible(false);
        b->setExportDataDestination(edClipboard);
        c.setZoomWindowColor(0x123456);
        c.Scrollbars()->setHorizontalVisible(false);
        c.Scrollbars()->setVerticalVisible(false);
        const auto p = c.PrintSettings();
        p->setLeftMargin(1);
        p->setRightMargin(1.5);
        p->setTopMargin(2);
        p->setBottomMargin(0.1);
        p->setShowDialog(false);
        p->setOrientation(poPortrait);
        c.setTitle(QStringLiteral("Stacked"));
        const auto t = c.TitleFont();
        t->setBold(true);
        t->setItalic(true);
        t->setColor(255);
        t->setName(QStringLiteral("Courier New"));
        t->setSize(20);
        t->setStrikethru(true);
        t->setUnderline(true);
        for (short i = 1; i <= 2; ++i) {
            c.setXScaleFactor(i, 60);
            const auto s = c.XScale(i);
            s->setFormatStyle(fsDateTime);
            s->setNumericFormat(QStringLiteral("0.00"));
            s->setScaleType(stLog);
            s->setScaleMode(smManual);
            s->setScaleWidthHeight(1000);
            s->setScaleInterval(5);
            s->TicksFont()->setBold(true);
            s->TicksFont()->setSize(12);
            s->setTickLabelSpacing(3);
            s->setLabel(QStringLiteral("X"));
            s->LabelFont()->setItalic(true);
            s->setVisible(false);
            c.XGrid(i)->setLineStyle(soDash);
        }
        for (short i = 1; i <= 5; ++i) {
            c.setYScaleFactor(i, 0.001);
            const auto s = c.YScale(i);
            s->setNumericFormat(QStringLiteral("0.0#"));
            s->setScaleMode(smManual);
            s->setLabel(QStringLiteral("Y"));
            s->setLabelVertical(QStringLiteral("vertical"));
            s->LabelVerticalFont()->setName(QStringLiteral("Times New Roman"));
            s->LabelVerticalFont()->setSize(10);
            s->LabelVerticalFont()->setBold(true);
            s->setVisible(false);
            c.YGrid(i)->setLineStyle(soDot);
        }
        c.Profile(1)->setSampleStep(10);
        c.Profile(1)->setDisplayInLegend(false);
    });
    form->ShowExample(21);
    // Example 0 has no set-up, so what is found afterwards is the work of the reset alone.
    form->ShowExample(0);

    Orvane4Ctl& c = chart();
    EXPECT_FALSE(c.LogFile()->Enable());
    EXPECT_FALSE(c.Trend()->Enable());
    EXPECT_FALSE(c.YStacking());
    EXPECT_EQ(c.NumYStacks(), 1);
    EXPECT_EQ(c.NumProfiles(), 1);
    EXPECT_EQ(c.NumXScales(), 1);
    EXPECT_EQ(c.NumYScales(), 1);
    EXPECT_TRUE(c.Toolbar()->Visible());
    const auto b = c.Toolbar()->Buttons();
    EXPECT_TRUE(b->CrosshairsVisible() && b->ExportDataVisible() && b->SaveImageVisible() && b->ZoomVisible() && b->PanVisible());
    EXPECT_EQ(b->ExportDataDestination(), edFile);
    // 8421504 is 0x808080, a middle grey.
    EXPECT_EQ(c.ZoomWindowColor(), 8421504);
    EXPECT_TRUE(c.Scrollbars()->HorizontalVisible());
    EXPECT_TRUE(c.Scrollbars()->VerticalVisible());
    const auto p = c.PrintSettings();
    // Compared exactly, so the margin has to remain a double on its way: 0.65 passed through a
    // float would no longer be equal.
    for (double margin : {p->LeftMargin(), p->RightMargin(), p->TopMargin(), p->BottomMargin()})
        EXPECT_EQ(margin, 0.65);
    EXPECT_TRUE(p->ShowDialog());
    EXPECT_EQ(p->Orientation(), poLandscape);
    EXPECT_EQ(c.Title(), QString());
    const auto t = c.TitleFont();
    EXPECT_EQ(t->Name(), QStringLiteral("Arial"));
    EXPECT_EQ(t->Size(), 14.0f);
    EXPECT_EQ(t->Color(), 0);
    EXPECT_FALSE(t->Bold() || t->Italic() || t->Strikethru() || t->Underline());

    auto expectPlainFont = [](const std::shared_ptr<FontClass>& f) {
        EXPECT_EQ(f->Name(), QStringLiteral("Arial"));
        EXPECT_EQ(f->Size(), 8.0f);
        EXPECT_FALSE(f->Bold() || f->Italic());
    };
    // What the X and Y scales have in common; the vertical label is checked apart, in the Y loop.
    auto expectScaleLook = [&](const std::shared_ptr<ScaleClass>& s) {
        EXPECT_EQ(s->FormatStyle(), fsNumeric);
        EXPECT_EQ(s->NumericFormat(), QStringLiteral("(Auto)"));
        EXPECT_EQ(s->ScaleType(), stLinear);
        EXPECT_EQ(s->ScaleMode(), smAuto);
        EXPECT_EQ(s->ScaleWidthHeight(), 0);
        EXPECT_EQ(s->ScaleInterval(), 0);
        expectPlainFont(s->TicksFont());
        EXPECT_EQ(s->TickLabelSpacing(), 1);
        EXPECT_EQ(s->Label(), QString());
        expectPlainFont(s->LabelFont());
        EXPECT_TRUE(s->Visible());
    };
    // NumXScales is back at 1, yet the second scale is checked too: it keeps its settings beyond
    // the count, and an example that raised the count again would otherwise get the old look.
    for (short i = 1; i <= 2; ++i) {
        SCOPED_TRACE(testing::Message() << "X" << i);
        EXPECT_EQ(c.XScaleFactor(i), 1);
        expectScaleLook(c.XScale(i));
        EXPECT_EQ(c.XGrid(i)->LineStyle(), soSolid);
    }
    for (short i = 1; i <= 5; ++i) {
        SCOPED_TRACE(testing::Message() << "Y" << i);
        EXPECT_EQ(c.YScaleFactor(i), 1);
        expectScaleLook(c.YScale(i));
        EXPECT_EQ(c.YScale(i)->LabelVertical(), QString());
        expectPlainFont(c.YScale(i)->LabelVerticalFont());
        EXPECT_EQ(c.YGrid(i)->LineStyle(), soSolid);
        // The first stack was set to 60 percent and three scales. Going up to 5 also covers stacks
        // that the example did not use.
        EXPECT_EQ(c.YStack(i)->HeightPercentage(), 100.0f);
        EXPECT_EQ(c.YStack(i)->NumYScales(), 1);
    }
    EXPECT_EQ(c.Profile(1)->SampleStep(), 1);
    EXPECT_TRUE(c.Profile(1)->DisplayInLegend());
}

TEST_F(DispatchTest, ResetPutsTheHostBack)
{
    ScopedExample busy(21, [](frmMain& f) {
        // Some of these widgets are shown and others hidden, each the opposite of what the reset
        // must leave.
        f.cmdSwapScales->show();
        f.tbrChart->show();
        f.ChartZoomedIn = f.HoverValuesMode = f.DataPointLabelsMode = f.DrawLinesMode = f.MoveDataPointsMode = true;
        f.Timer1->setInterval(100);
        f.Timer1->setEnabled(true);
        f.Timer2->setInterval(3000);
        f.Timer2->setEnabled(true);
        f.Timer3->setEnabled(true);
        f.tmrDataPointTooltip->setEnabled(true);
        f.tmrLegendTooltip->setEnabled(true);
        f.LegendTooltipShown = true;
        f.TooltipText = QStringLiteral("tip");
        f.chkScrollbarsVisible->hide();
        f.lblUpdateTime->hide();
        f.cbTrendUpdateTime->hide();
        f.lblUpdateTimeUnits->hide();
        f.picLabel[1]->setVisible(true);
        tallowby::twips::setTop(f.Orvane4Ctl1, 690);
        tallowby::twips::setHeight(f.Orvane4Ctl1, 1000);
        f.CrosshairValuesGridMode = true;
        f.TrendSample = 12;
    });
    form->ShowExample(21);
    form->ShowExample(0);

    // isHidden tells whether the widget itself was hidden, whereas isVisible is also false when
    // just a parent is hidden.
    EXPECT_TRUE(form->cmdSwapScales->isHidden());
    EXPECT_TRUE(form->tbrChart->isHidden());
    EXPECT_FALSE(form->ChartZoomedIn || form->HoverValuesMode || form->DataPointLabelsMode || form->DrawLinesMode ||
                 form->MoveDataPointsMode || form->LegendTooltipShown);
    EXPECT_TRUE(form->TooltipText.isEmpty());
    // Enabled is asked rather than isRunning, because an enabled timer with interval 0 does not
    // run and would pass unnoticed.
    for (tallowby::Timer* t : {form->Timer1, form->Timer2, form->Timer3, form->tmrDataPointTooltip, form->tmrLegendTooltip})
        EXPECT_FALSE(t->Enabled()) << t->objectName().toStdString();
    EXPECT_FALSE(form->chkScrollbarsVisible->isHidden());
    EXPECT_FALSE(form->lblUpdateTime->isHidden() || form->cbTrendUpdateTime->isHidden() || form->lblUpdateTimeUnits->isHidden());
    EXPECT_FALSE(form->picLabel[1]->Visible());
    EXPECT_EQ(form->Orvane4Ctl1->y(), 0);
    // The chart was moved down and made 1000 twips high; the reset has to fit it to the picture
    // box's inner height again.
    EXPECT_EQ(form->Orvane4Ctl1->height(), form->picChart->contentsRect().height());
    // Left to the set-ups.
    EXPECT_TRUE(form->CrosshairValuesGridMode);
    EXPECT_EQ(form->TrendSample, 12);
}

TEST_F(DispatchTest, ProfileOneKeepsItsLookAcrossExamples)
{
    ScopedExample three(21, [](frmMain& f) {
        f.Orvane4Ctl1->setNumProfiles(3);
        f.Orvane4Ctl1->Profile(1)->setLineColor(0x00FF00);
    });
    form->ShowExample(21);
    form->ShowExample(0);
    // The reset takes the profile count back to 1 but leaves this colour, unlike the sample step
    // and the legend flag. A set-up that depends on profile 1's line colour has to set it itself.
    EXPECT_EQ(chart().Profile(1)->LineColor(), 0x00FF00);
}

} // namespace
