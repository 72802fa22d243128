// The General page: the profile-count check and its messages, the scale-count
// lists, the enabling rules, and what Apply writes and leaves.

#include "PageFixture.h"
#include "pages/GeneralPage.h"
#include "support/ParamName.h"

namespace pages_test {
namespace {
using testsupport::PrintTo;

// Tests the General page on a control with default settings. SetUp opens the page before the test
// body runs, so a test that changes the control afterwards must call PropertyPage_SelectionChanged
// again for the page to see it. Typing a profile count checks it at once, reports a refusal
// through `boxes` and refills the scale-count lists; Apply then writes the widgets to the control.
// The remaining tests follow the enabling of widgets and the changed mark through these same
// steps.
class GeneralTest : public PageTest {
protected:
    std::unique_ptr<ChartPPGeneral> page;
    void SetUp() override { page = open<ChartPPGeneral>(); }
    QLineEdit& count() { return text(*page, "NumProfilesText"); }
};

struct CountCase {
    const char* name;
    QString text;
    QString message; // empty: accepted
};

// Which message comes depends on the text: other characters than digits, a sign included, get
// kNumeric, digits that are too large get kRange, and a leading zero gets kZero, even in "012",
// whose value would fit.
const QString kNumeric = QStringLiteral("Invalid input.  Number of Profiles field requires a numerical value between 1 and 8000.");
const QString kRange = QStringLiteral("Invalid input.  Number of Profiles must be between 1 and 8000.");
const QString kZero = QStringLiteral("Invalid input.  Number of Profiles cannot be zero.");

class ProfileCountText : public GeneralTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(ProfileCountText, ShowsItsMessageAndReachesTheControlOnlyWhenValid)
{
    check(*page, "ScrollHorCheck").setChecked(false); // an edit that waits
    // Drops whatever came before, so the list holds the messages of the typed count alone.
    boxes.clear();
    count().setText(GetParam().text);
    const QString& message = GetParam().message;
    EXPECT_EQ(boxes.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    EXPECT_TRUE(page->Changed()); // a refused text does not drop the waiting edit
    boxes.clear();
    page->PropertyPage_ApplyChanges();
    // A refused count leaves the new control's single profile.
    EXPECT_EQ(ctl->NumProfiles(), message.isEmpty() ? GetParam().text.toShort() : 1);
    EXPECT_FALSE(ctl->Scrollbars()->HorizontalVisible());
    // The refusal was reported while typing and is not repeated here.
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
}

// 40000 is more than a 16-bit short holds (32767), and 10,000 nines are more than a built-in
// integer holds. Both must be refused as out of range, not wrapped into a small count or called
// non-numeric. 8000 is the highest count accepted.
INSTANTIATE_TEST_SUITE_P(
    GeneralPage, ProfileCountText,
    ::testing::Values(CountCase{"Empty", "", "Number of Profiles cannot be empty."}, CountCase{"Zero", "0", kZero},
                      CountCase{"LeadingZero", "012", kZero}, CountCase{"TrailingLetter", "12a", kNumeric},
                      CountCase{"Negative", "-5", kNumeric}, CountCase{"Exponent", "1e400", kNumeric},
                      CountCase{"NotANumber", "nan", kNumeric}, CountCase{"AboveLimit", "8001", kRange},
                      CountCase{"FarAboveShortRange", "40000", kRange},
                      CountCase{"PastedDigits", QString(10000, QLatin1Char('9')), kRange},
                      CountCase{"PastedLetters", QString(10000, QLatin1Char('x')), kNumeric}, CountCase{"Limit", "8000", ""},
                      CountCase{"Three", "3", ""}),
    testsupport::ParamName());

TEST_F(GeneralTest, ANewCountKeepsAChosenScaleCountThatStillFitsElseFallsBackToOne)
{
    ctl->setNumProfiles(10);
    ctl->setNumYScales(2);
    ctl->setNumXScales(5);
    // Loads the counts just set; doing so must not mark the page.
    page->PropertyPage_SelectionChanged();
    EXPECT_FALSE(page->Changed());
    count().setText("3");
    auto& y = combo(*page, "NumYScalesComboBox");
    auto& x = combo(*page, "NumXScalesComboBox");
    EXPECT_EQ(items(y), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(items(x), (QStringList{"1", "2", "3"}));
    // With 3 profiles the Y count of 2 still fits and stays. The X count of 5 does not, and falls
    // to 1 instead of to the new highest, 3.
    EXPECT_EQ(y.currentText(), "2");
    EXPECT_EQ(x.currentText(), "1");
    EXPECT_TRUE(page->Changed());

    count().setText("25");
    // The lists stop at 10 scales however many profiles there are.
    EXPECT_EQ(items(y), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
}

TEST_F(GeneralTest, ScaleCountsFollowTheNewProfileCountOnApply)
{
    // The count comes first: the lists have no entries 4 and 3 to choose until it is typed.
    count().setText("4");
    combo(*page, "NumYScalesComboBox").setCurrentIndex(3);
    combo(*page, "NumXScalesComboBox").setCurrentIndex(2);
    page->PropertyPage_ApplyChanges();
    EXPECT_EQ(ctl->NumProfiles(), 4);
    EXPECT_EQ(ctl->NumYScales(), 4);
    EXPECT_EQ(ctl->NumXScales(), 3);
}

TEST_F(GeneralTest, EnablingRulesFollowToolbarAndLegend)
{
    // Widgets that follow the toolbar box alone; the legend box must not affect them.
    const char* toolbarDependent[] = {"CrosshairsVisibleCheck", "ZoomButtonsCheck", "PanCheck", "ExportDataCheck",
                                      "SaveImageCheck", "PrintCheck", "CrosshairsFrame", "CrosshairsWidthImageCombo",
                                      "CrosshairsColorCommand", "CoordsVisibleCheck", "CoordsColorCommand"};
    const auto enabled = [&](const char* name) { return widget<QWidget>(*page, name).isEnabled(); };
    check(*page, "ToolbarCheck").setChecked(false);
    for (const char* name : toolbarDependent)
        EXPECT_FALSE(enabled(name)) << name;
    // This box needs both toolbar and legend, so it goes off here with the legend still on, and
    // again below with the toolbar on.
    EXPECT_FALSE(enabled("YCoordInLegendCheck"));
    EXPECT_FALSE(enabled("ProfileCoordFrame"));
    EXPECT_TRUE(enabled("LegendBorderCheck"));

    check(*page, "ToolbarCheck").setChecked(true);
    EXPECT_TRUE(enabled("YCoordInLegendCheck"));
    check(*page, "LegendCheck").setChecked(false);
    EXPECT_FALSE(enabled("YCoordInLegendCheck"));
    EXPECT_FALSE(enabled("LegendBorderCheck"));
    EXPECT_FALSE(enabled("LegendYScaleCheck"));
    // Hiding the legend left the toolbar's own widgets enabled.
    for (const char* name : toolbarDependent)
        EXPECT_TRUE(enabled(name)) << name;
}

TEST_F(GeneralTest, AHiddenToolbarShownAfterAVisibleOneDisablesWithoutMarkingChanged)
{
    auto toolbar = std::make_shared<ToolbarClass>();
    toolbar->setVisible(false);
    ctl->setToolbar(toolbar);
    // The page was loaded with the toolbar visible, so this reload changes the box from code: the
    // enabling must follow, the mark must not.
    page->PropertyPage_SelectionChanged();
    EXPECT_FALSE(widget<QWidget>(*page, "PanCheck").isEnabled());
    EXPECT_FALSE(widget<QWidget>(*page, "YCoordInLegendCheck").isEnabled());
    EXPECT_FALSE(page->Changed());
}

TEST_F(GeneralTest, ApplyWritesEveryWidgetAndKeepsToolTipsAndExportOptions)
{
    // Sets options that the widgets below do not edit, to see that Apply leaves them as they are.
    const auto own = ctl->Toolbar()->Buttons();
    own->setPanToolTipText("Move it");
    own->setExportDataDestination(edClipboard);
    own->setExportDataDelimiter(";");
    check(*page, "ToolbarCheck").setChecked(false); // disabled widgets still write
    check(*page, "PanCheck").setChecked(false);
    check(*page, "LegendYScaleCheck").setChecked(true);
    check(*page, "YCoordInLegendCheck").setChecked(true);
    combo(*page, "CrosshairsWidthImageCombo").setCurrentIndex(3);
    page->PropertyPage_ApplyChanges();
    // Fetched again, so the checks hold even if Apply gave the control another object.
    const auto buttons = ctl->Toolbar()->Buttons();
    EXPECT_FALSE(ctl->Toolbar()->Visible());
    EXPECT_FALSE(buttons->PanVisible());
    EXPECT_TRUE(buttons->ZoomVisible());
    EXPECT_EQ(buttons->PanToolTipText(), "Move it");
    EXPECT_EQ(buttons->ExportDataDestination(), edClipboard);
    EXPECT_EQ(buttons->ExportDataDelimiter(), ";");
    EXPECT_TRUE(ctl->Legend()->YScaleVisible());
    EXPECT_TRUE(ctl->CrossHairs()->YCoordInLegend());
    // List index 3 stands for width 4, as the entries start at 1.
    EXPECT_EQ(ctl->CrossHairs()->Width(), 4);
    // Neither colour was edited, so both come back with their default values.
    EXPECT_EQ(ctl->CrossHairs()->Color(), 255);
    EXPECT_EQ(ctl->CrossHairs()->CoordsBackcolor(), 0xFFFF);
}

TEST_F(GeneralTest, ChoosingAScaleCountAloneMarksChanged)
{
    count().setText("5");
    // Typing the count marked the page. With that mark cleared, the next one can come from the
    // list alone.
    page->setChanged(false);
    combo(*page, "NumXScalesComboBox").setCurrentIndex(2);
    EXPECT_TRUE(page->Changed());
}

} // namespace
} // namespace pages_test
