// The page frame: the changed mark and the dialog's Apply button, the colour
// buttons and their own custom colours, OK, Cancel and Apply of the dialog.

#include "PageFixture.h"
#include "pages/GeneralPage.h"
#include "pages/Pickers.h"
#include "pages/PlotPage.h"
#include "pages/PropertyPages.h"
#include "pages/PropertyPagesDialog.h"
#include "state/ChartState.h"
#include "state/OrvaneCtlInternal.h"
#include "platform/Color.h"
#include "support/Waits.h"
#include "support/ParamName.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QTabWidget>
#include <QTest>

#include <vector>

namespace pages_test {
namespace {
using testsupport::PrintTo;

// Works the dialog that holds the pages, from the first edit to the written control. Some tests
// build PropertyPagesDialog themselves and call it directly. Others go through
// ShowChartPropertyPages or the control's ShowPropertyPages, where a ScopedModalDialogHook stands
// in for the user: it receives the open dialog, edits widgets, presses buttons and returns the
// result. The hook must therefore exist before the call that opens the dialog. An edit marks its
// page and switches Apply on; OK and Apply write the marked pages, Cancel writes nothing.
class FrameTest : public PageTest {
protected:
    void SetUp() override
    {
        // A control far from the defaults, so every load writes into the widgets.
        ctl->setNumProfiles(5);
        ctl->setNumYScales(3);
        auto toolbar = std::make_shared<ToolbarClass>();
        toolbar->setVisible(false);
        ctl->setToolbar(toolbar);
        auto plot = std::make_shared<PlotClass>();
        // No line but a dash style: when a test later switches the border on, the dash must still
        // be there.
        plot->Border()->setLineOption(loNone);
        plot->Border()->setLineStyle(soDash);
        plot->setBackColor(0x00FF00);
        ctl->setPlot(plot);
        // The colour tests expect the back colour button to show this value.
        ctl->setBackColor(0x123456);
    }
};

TEST_F(FrameTest, OpeningTheDialogMarksNoPageChangedAndLeavesApplyOff)
{
    PropertyPagesDialog dialog({ctl.get()});
    QStringList captions;
    auto* tabs = dialog.findChild<QTabWidget*>(QStringLiteral("PropertyPageTabs"));
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    // Just the first two tabs are compared, so the order of the later ones is left open.
    EXPECT_EQ(captions.mid(0, 2), (QStringList{"General", "Plot"}));
    for (PropertyPage* page : dialog.pages())
        EXPECT_FALSE(page->Changed()) << page->caption().toStdString();
    EXPECT_FALSE(dialog.applyButton()->isEnabled());
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();

    // One real edit shows that the button was off for want of changes and not for good.
    check(*dialog.page("General"), "ScrollHorCheck").setChecked(false);
    EXPECT_TRUE(dialog.applyButton()->isEnabled());
}

TEST_F(FrameTest, ConfirmingTheShownColourMarksThePageChanged)
{
    auto page = open<ChartPPGeneral>();
    auto& bg = dynamic_cast<ColorButton&>(button(*page, "BGColorCommand"));
    // Confirms the colour dialog untouched, so the same colour comes back.
    const platform::ScopedModalDialogHook hook([](QDialog&) { return int(QDialog::Accepted); });
    bg.click();
    EXPECT_EQ(bg.faceColor(), 0x123456);
    // The mark follows the confirmation, not a comparison of colours. Whether the control really
    // changed is told apart later, in what ShowPropertyPages returns.
    EXPECT_TRUE(page->Changed());
}

TEST_F(FrameTest, CancelKeepsColourAndCustomColoursWhichBelongToOneButton)
{
    auto page = open<ChartPPGeneral>();
    auto& bg = dynamic_cast<ColorButton&>(button(*page, "BGColorCommand"));
    auto& coords = dynamic_cast<ColorButton&>(button(*page, "CoordsColorCommand"));
    // Qt keeps custom colours once for the whole application. The slot is remembered here to check
    // that the button puts it back after lending it to its dialog.
    const QColor before = QColorDialog::customColor(3);
    const auto choose = [](int result) {
        return [result](QDialog& d) {
            auto& dialog = dynamic_cast<QColorDialog&>(d);
            // Changes the shared slot as a user would inside the dialog, under Cancel as well as
            // OK.
            QColorDialog::setCustomColor(3, QColor(0, 255, 0));
            dialog.setCurrentColor(QColor(0, 0, 255));
            return result;
        };
    };
    {
        const platform::ScopedModalDialogHook hook(choose(QDialog::Rejected));
        bg.click();
    }
    EXPECT_EQ(bg.faceColor(), 0x123456);
    // After Cancel the button's own slot is still black (0); green is taken over on OK.
    EXPECT_EQ(bg.CustomColors[3], 0);
    EXPECT_FALSE(page->Changed());
    {
        const platform::ScopedModalDialogHook hook(choose(QDialog::Accepted));
        bg.click();
    }
    EXPECT_EQ(bg.faceColor(), platform::RGB(0, 0, 255));
    EXPECT_EQ(bg.CustomColors[3], platform::RGB(0, 255, 0));
    EXPECT_EQ(QColorDialog::customColor(3), before);

    // Another button offers its own (black) custom colours; this one offers green again.
    check(*page, "ToolbarCheck").setChecked(true);
    QColor offered;
    // Reads the slot while the dialog is open, which is what the button offers its user, then
    // cancels so that nothing is stored. It stays installed for both clicks below.
    const platform::ScopedModalDialogHook hook([&offered](QDialog&) {
        offered = QColorDialog::customColor(3);
        return int(QDialog::Rejected);
    });
    // Ticking the toolbar box was needed for this click: SetUp hides the toolbar, which leaves
    // this button disabled, and a disabled button ignores click().
    coords.click();
    EXPECT_EQ(offered, QColor(0, 0, 0));
    bg.click();
    EXPECT_EQ(offered, QColor(0, 255, 0));
}

// The dialog's own buttons, pressed from inside the modal run.
int press(QDialog& d, QDialogButtonBox::StandardButton which, const std::function<void(PropertyPagesDialog&)>& edit)
{
    // Edits first, then clicks, and hands back the result the button left on the dialog, so the
    // modal call ends as if the user had pressed it.
    auto& dialog = dynamic_cast<PropertyPagesDialog&>(d);
    edit(dialog);
    dialog.findChild<QDialogButtonBox*>()->button(which)->click();
    return dialog.result();
}

TEST_F(FrameTest, OkAppliesTheChangedPagesAndCancelNothing)
{
    // Touches two pages, so OK has to apply more than the one in front.
    const auto edit = [](PropertyPagesDialog& d) {
        check(*d.page("General"), "ScrollHorCheck").setChecked(false);
        option(*d.page("Plot"), "BorderOption1").click();
    };
    {
        // Cancel runs first with the very same edit; the control must come out unchanged for the
        // OK run to start from the same state.
        const platform::ScopedModalDialogHook hook([&](QDialog& d) { return press(d, QDialogButtonBox::Cancel, edit); });
        EXPECT_FALSE(ShowChartPropertyPages({ctl.get()}, nullptr));
    }
    EXPECT_TRUE(ctl->Scrollbars()->HorizontalVisible());
    EXPECT_EQ(ctl->Plot()->Border()->LineOption(), loNone);
    {
        const platform::ScopedModalDialogHook hook([&](QDialog& d) { return press(d, QDialogButtonBox::Ok, edit); });
        EXPECT_TRUE(ShowChartPropertyPages({ctl.get()}, nullptr));
    }
    EXPECT_FALSE(ctl->Scrollbars()->HorizontalVisible());
    EXPECT_EQ(ctl->Plot()->Border()->LineOption(), loCustom);
    // Switching the border on kept the dash from SetUp.
    EXPECT_EQ(ctl->Plot()->Border()->LineStyle(), soDash);
}

// What ShowPropertyPages returns: whether OK or Apply changed the control, with
// the dialog shown and worked as a user works it.
struct ResultCase {
    const char* name;
    std::vector<QDialogButtonBox::StandardButton> presses; // after the edit, in order
    void (*edit)(PropertyPagesDialog&);
    bool changed;
};

// GoogleTest finds this overload through the argument's namespace and shows a failing case by name
// instead of as raw bytes.
void PrintTo(const ResultCase& c, std::ostream* os)
{
    *os << c.name;
}

void noEdit(PropertyPagesDialog&) {}
// Free functions cannot use the fixture's protected helpers such as check(), so the widget is
// looked up directly.
QCheckBox& scrollBarCheck(PropertyPagesDialog& d)
{
    return *d.page("General")->findChild<QCheckBox*>(QStringLiteral("ScrollHorCheck"));
}
void hideScrollBar(PropertyPagesDialog& d)
{
    scrollBarCheck(d).setChecked(false);
}
// Ends where it began, so OK finds nothing different to write.
void hideAndShowScrollBar(PropertyPagesDialog& d)
{
    scrollBarCheck(d).setChecked(false);
    scrollBarCheck(d).setChecked(true);
}
// The back colour's dialog confirmed with the colour it showed.
void confirmTheShownColour(PropertyPagesDialog& d)
{
    // Opens a second modal dialog inside the first; the hook in the test below answers that one
    // too.
    d.page("General")->findChild<QPushButton*>(QStringLiteral("BGColorCommand"))->click();
}

class PagesResult : public FrameTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(PagesResult, SaysWhetherTheControlChanged)
{
    const ResultCase& c = GetParam();
    // The control's whole state as text, to hold the returned value against what really happened.
    const QString before = ctl->PropertyBag();
    // Called for each modal dialog, so it must tell the pages dialog from a colour picker opened
    // by the edit.
    const platform::ScopedModalDialogHook hook([&](QDialog& d) {
        auto* pages = dynamic_cast<PropertyPagesDialog*>(&d);
        if (!pages)
            return int(QDialog::Accepted); // a picker a page opened, confirmed as shown
        PropertyPagesDialog& dialog = *pages;
        dialog.show();
        // Mouse clicks need a window that is on screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog, testsupport::kHangGuardMs));
        // Every page shown once, as a user looking through them.
        auto* tabs = dialog.findChild<QTabWidget*>(QStringLiteral("PropertyPageTabs"));
        for (int i = 0; i < tabs->count(); ++i)
            tabs->setCurrentIndex(i);
        // Back to the General tab, whose widgets the edits use.
        tabs->setCurrentIndex(0);
        c.edit(dialog);
        for (QDialogButtonBox::StandardButton which : c.presses)
            QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(which), Qt::LeftButton);
        // The result of the last press. After Apply and then Cancel the call must still report a
        // change, since Apply had already written it.
        return dialog.result();
    });
    EXPECT_EQ(ctl->ShowPropertyPages(), c.changed);
    // Ties the answer to the facts: true exactly when the state differs.
    EXPECT_EQ(ctl->PropertyBag() != before, c.changed);
}

INSTANTIATE_TEST_SUITE_P(
    FrameTest, PagesResult,
    ::testing::Values(ResultCase{"OkWithNothingChanged", {QDialogButtonBox::Ok}, noEdit, false},
                      ResultCase{"CancelWithNothingChanged", {QDialogButtonBox::Cancel}, noEdit, false},
                      ResultCase{"OkAfterAChange", {QDialogButtonBox::Ok}, hideScrollBar, true},
                      ResultCase{"ApplyAChangeThenCancel", {QDialogButtonBox::Apply, QDialogButtonBox::Cancel}, hideScrollBar, true},
                      ResultCase{"OkAfterAChangeUndone", {QDialogButtonBox::Ok}, hideAndShowScrollBar, false},
                      ResultCase{"OkAfterTheShownColourConfirmed", {QDialogButtonBox::Ok}, confirmTheShownColour, false}),
    testsupport::ParamName());

TEST_F(FrameTest, ApplyClearsTheMarksAndRedrawsTheControlOnce)
{
    PropertyPagesDialog dialog({ctl.get()});
    check(*dialog.page("General"), "LegendCheck").setChecked(false);
    option(*dialog.page("Plot"), "BorderOption1").click();
    // Taken after the edits, so just the redraws of Apply are counted. Two changed pages must
    // share one.
    const unsigned renders = Orvane4Ctl::Internal::state(*ctl).RenderCount;
    EXPECT_TRUE(dialog.applyChanges());
    EXPECT_EQ(Orvane4Ctl::Internal::state(*ctl).RenderCount - renders, 1u);
    EXPECT_FALSE(ctl->Legend()->Visible());
    EXPECT_EQ(ctl->Plot()->Border()->LineOption(), loCustom);
    EXPECT_FALSE(dialog.applyButton()->isEnabled());
    EXPECT_FALSE(dialog.applyChanges()); // nothing left to apply
}

TEST_F(FrameTest, AnotherRequestWhileTheDialogIsOpenOrWithoutControlIsPassedOver)
{
    EXPECT_FALSE(ShowChartPropertyPages({}, nullptr));
    // Starts true, so a false afterwards proves that the inner call was made and turned down.
    bool inner = true;
    const platform::ScopedModalDialogHook hook([&](QDialog&) {
        inner = ShowChartPropertyPages({ctl.get()}, nullptr);
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(ShowChartPropertyPages({ctl.get()}, nullptr));
    EXPECT_FALSE(inner);
}

TEST_F(FrameTest, AControlGoneWhileTheDialogIsOpenIsNotWritten)
{
    const platform::ScopedModalDialogHook hook([&](QDialog& d) {
        return press(d, QDialogButtonBox::Ok, [&](PropertyPagesDialog& dialog) {
            check(*dialog.page("General"), "ScrollHorCheck").setChecked(false);
            // The control dies between the edit and the click on OK. The dialog must notice this,
            // and the call reports no change although OK was pressed.
            ctl.reset();
        });
    });
    EXPECT_FALSE(ShowChartPropertyPages({ctl.get()}, nullptr));
}

TEST_F(FrameTest, WithTwoControlsOnlyTheFirstIsReadAndWritten)
{
    Orvane4Ctl second;
    PropertyPagesDialog dialog({ctl.get(), &second});
    // The 5 profiles come from SetUp; the second control has its defaults.
    EXPECT_EQ(text(*dialog.page("General"), "NumProfilesText").text(), "5");
    check(*dialog.page("General"), "ScrollVertCheck").setChecked(false);
    dialog.applyChanges();
    EXPECT_FALSE(ctl->Scrollbars()->VerticalVisible());
    EXPECT_TRUE(second.Scrollbars()->VerticalVisible());
}

} // namespace
} // namespace pages_test
