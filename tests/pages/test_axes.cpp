// The X-Axes and Y-Axes pages: preset lists, the range and spacing texts and what
// Apply makes of them, the scale list, captions and fonts.

#include "PageFixture.h"
#include "pages/AxisPage.h"
#include "pages/Pickers.h"
#include "pages/PropertyPagesDialog.h"
#include "state/ChartState.h"
#include "state/OrvaneCtlInternal.h"
#include "platform/draw/PictureBox.h"
#include "support/ParamName.h"

#include <QColorDialog>
#include <QPlainTextEdit>
#include <QTest>

namespace pages_test {
namespace {
using testsupport::PrintTo;

// Works the X and Y axis pages against a real control. A test prepares the control's scales, opens
// a page so that it loads them, edits widgets found by name, calls PropertyPage_ApplyChanges and
// reads the control back. Between these steps, `boxes` shows which messages came up and Changed()
// whether an edit is waiting. manual() has to run before open(), because the page takes its texts
// from the control when the selection is handed over. Some texts are refused while they are typed
// and others at Apply, so the tests check the messages at both moments.
class AxesTest : public PageTest {
protected:
    // Scale 1 of the axis in manual mode over min..max.
    void manual(AxisPage::Axis axis, double min, double max, int type = stLinear)
    {
        // The scale is a new object, so whatever is not set here has ScaleClass's own defaults,
        // not what the control held before.
        auto scale = std::make_shared<ScaleClass>();
        scale->setScaleType(type);
        scale->setScaleMode(smManual);
        scale->setMin(min);
        scale->setMax(max);
        scale->setTickLabelSpacing(2);
        if (axis == AxisPage::Axis::X)
            ctl->setXScale(1, scale);
        else
            ctl->setYScale(1, scale);
    }
    std::shared_ptr<ScaleClass> scale(AxisPage::Axis axis, short i = 1)
    {
        // Asks the control at each call instead of keeping a pointer, so a check after Apply sees
        // the scale the control holds by then.
        return axis == AxisPage::Axis::X ? ctl->XScale(i) : ctl->YScale(i);
    }
};

TEST_F(AxesTest, PresetListsInOrder)
{
    auto page = open<AxisPage>(AxisPage::Axis::X);
    EXPECT_EQ(items(combo(*page, "FormatStringCombo0")),
              (QStringList{"(Auto)", "#,##0.0", "$#,##0 USD", "#,##0k", "#.0#E+", "0.0%", "On/Off", "True/False", "Yes/No"}));
    EXPECT_EQ(items(combo(*page, "FormatStringCombo1")),
              (QStringList{"hh:mm:ss", "hh:mm:ss.fff", "h:mm:ss AMPM", "d mmm h:mm:ss AMPM", "m/d/yyyy h:mm:ss AMPM", "m/d/yyyy",
                           "mmmm d, yyyy"}));
    // Filling the lists and selecting presets while loading must not count as an edit.
    EXPECT_FALSE(page->Changed());
    EXPECT_TRUE(boxes.texts().isEmpty());
}

// One text typed into one box of a scale that starts at 2..5 with spacing 2. A refused text
// therefore expects 2 and 5 again; an accepted "-1E3" as minimum expects -1000 and 5.
struct RangeCase {
    const char* name;
    AxisPage::Axis axis;
    int type;
    const char* field; // the text box
    QString text;
    QString message;  // empty: applied
    double min, max;  // the control's range after Apply
};

class RangeText : public AxesTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(RangeText, AppliesOnlyWhatItsChecksAccept)
{
    const RangeCase& c = GetParam();
    manual(c.axis, 2, 5, c.type);
    auto page = open<AxisPage>(c.axis);
    text(*page, c.field).setText(c.text);
    // None of these texts brings up a message while it is typed; their checks run at Apply. Empty
    // and doubly dotted texts differ: they are reported at once.
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
    page->PropertyPage_ApplyChanges();
    // Comparing the whole list also catches a second message for the same text.
    EXPECT_EQ(boxes.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    EXPECT_EQ(scale(c.axis)->Min(), c.min);
    EXPECT_EQ(scale(c.axis)->Max(), c.max);
    // Checked in every case: the refused spacing of -1 must leave the 2 set by manual(), and a
    // range edit must not touch it.
    EXPECT_EQ(scale(c.axis)->TickLabelSpacing(), 2);
}

const QString kMaxNotNumeric = QStringLiteral("Maximum scale value is not numeric.  Value not saved.");
const QString kMaxLog = QStringLiteral("Maximum log value must be greater than zero for Logarithmic scale.  Value not saved.");

// The cases cover texts that a plain conversion to double could let through. 1e400 and 10,000
// sevens exceed the largest double (about 1.8e308), and "nan" and "inf" are spellings number
// parsers accept, yet each gets the not-numeric message. "-1E3" is a valid number, so a linear
// scale takes it and a logarithmic one refuses it for its sign. The two pages word the message for
// a logarithmic minimum of zero differently, hence a case for each.
INSTANTIATE_TEST_SUITE_P(
    AxisPages, RangeText,
    ::testing::Values(
        RangeCase{"NegativeExponentOnLinear", AxisPage::Axis::X, stLinear, "MinText", "-1E3", "", -1000, 5},
        RangeCase{"NegativeExponentOnLog", AxisPage::Axis::X, stLog, "MaxText", "-1E3", kMaxLog, 2, 5},
        RangeCase{"LettersKeepTheRange", AxisPage::Axis::X, stLinear, "MaxText", "abc", kMaxNotNumeric, 2, 5},
        RangeCase{"Overflow", AxisPage::Axis::X, stLinear, "MaxText", "1e400", kMaxNotNumeric, 2, 5},
        RangeCase{"NotANumber", AxisPage::Axis::Y, stLinear, "YMaxText", "nan", kMaxNotNumeric, 2, 5},
        RangeCase{"Infinity", AxisPage::Axis::Y, stLinear, "YMaxText", "inf", kMaxNotNumeric, 2, 5},
        RangeCase{"PastedText", AxisPage::Axis::Y, stLinear, "YMaxText", QString(10000, QLatin1Char('7')), kMaxNotNumeric, 2, 5},
        RangeCase{"YLogMinimumZero", AxisPage::Axis::Y, stLog, "YMinText", "0",
                  "Minimum value must be greater than zero for Logarithmic scale.  Value not saved.", 2, 5},
        RangeCase{"XLogMinimumZero", AxisPage::Axis::X, stLog, "MinText", "0",
                  "Minimum log value must be greater than zero for Logarithmic scale.  Value not saved.", 2, 5},
        RangeCase{"NegativeSpacing", AxisPage::Axis::X, stLinear, "TickLabelSpacingText", "-1",
                  "Tick Label Spacing value must be greater or equal to zero.  Value not saved.", 2, 5}),
    testsupport::ParamName());

TEST_F(AxesTest, ADoublyDottedTextShowsItsMessageAndTheLastValidTextIsApplied)
{
    manual(AxisPage::Axis::X, 2, 5);
    auto page = open<AxisPage>(AxisPage::Axis::X);
    // A valid text first: 7 becomes the waiting maximum that the refused "1.5.2" must not replace.
    text(*page, "MaxText").setText("7");
    text(*page, "MaxText").setText("1.5.2");
    EXPECT_EQ(boxes.texts(), QStringList{"Invalid input.  Maximum field requires a numerical value - only one decimal allowed."});
    EXPECT_TRUE(page->Changed());
    // Emptied so that the next comparison sees the message for the minimum alone.
    boxes.clear();
    text(*page, "MinText").setText("");
    EXPECT_EQ(boxes.texts(), QStringList{"Minimum cannot be empty."});
    EXPECT_TRUE(page->Changed()); // the waiting edit of the maximum still counts
    boxes.clear();
    // Apply is silent because both refusals were already reported. It writes the last valid texts,
    // 2 and 7, although the boxes show "" and "1.5.2".
    page->PropertyPage_ApplyChanges();
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_EQ(ctl->XScale(1)->Min(), 2);
    EXPECT_EQ(ctl->XScale(1)->Max(), 7);
}

TEST_F(AxesTest, AnInvalidTextAloneMarksNothing)
{
    auto page = open<AxisPage>(AxisPage::Axis::Y);
    text(*page, "TickLabelSpacingText").setText("");
    EXPECT_EQ(boxes.texts(), QStringList{"Tick Label Spacing cannot be empty."});
    // Unlike the test above, no valid edit came before the refused text, so nothing is waiting.
    EXPECT_FALSE(page->Changed());
}

TEST_F(AxesTest, AFewerScalesSelectionChoosesOneAndDropsTheRest)
{
    ctl->setNumProfiles(3);
    ctl->setNumXScales(3);
    auto page = open<AxisPage>(AxisPage::Axis::X);
    auto& list = combo(*page, "XScaleCombo");
    EXPECT_EQ(items(list), (QStringList{"1", "2", "3"}));
    // Index 2 is scale 3, the one that lowering the count to 2 takes away. The reload then falls
    // back to scale 1, not to the nearest remaining one.
    list.setCurrentIndex(2);
    ctl->setNumXScales(2);
    page->PropertyPage_SelectionChanged();
    EXPECT_EQ(items(list), (QStringList{"1", "2"}));
    EXPECT_EQ(list.currentText(), "1");
    EXPECT_FALSE(page->Changed());
}

TEST_F(AxesTest, TheChosenScaleIsShownAndEditedAlone)
{
    ctl->setNumProfiles(2);
    ctl->setNumXScales(2);
    auto second = std::make_shared<ScaleClass>();
    second->setLabel("Second");
    second->setFormatStyle(fsDateTime);
    second->setDateTimeFormat("m/d/yyyy");
    ctl->setXScale(2, second);
    auto page = open<AxisPage>(AxisPage::Axis::X);
    combo(*page, "XScaleCombo").setCurrentIndex(1);
    // Choosing a scale changes what the page shows, not the control, so it leaves no mark.
    EXPECT_FALSE(page->Changed());
    EXPECT_EQ(text(*page, "XScaleLabelText").text(), "Second");
    EXPECT_EQ(combo(*page, "FormatStringCombo1").currentText(), "m/d/yyyy");
    EXPECT_FALSE(widget<QWidget>(*page, "XTypeFrame").isEnabled());
    text(*page, "XScaleLabelText").setText("Renamed");
    // With no grid line chosen there is no style to pick, so the style list goes disabled at once,
    // before Apply.
    option(*page, "XGridOption0").click();
    EXPECT_FALSE(widget<QWidget>(*page, "XStyleImageCombo").isEnabled());
    page->PropertyPage_ApplyChanges();
    EXPECT_EQ(ctl->XScale(2)->Label(), "Renamed");
    EXPECT_EQ(ctl->XGrid(2)->LineOption(), loNone);
    // Scale 1 and its grid keep their default caption and line option: Apply wrote the edits to
    // the chosen scale alone.
    EXPECT_EQ(ctl->XScale(1)->Label(), "Time (s)");
    EXPECT_EQ(ctl->XGrid(1)->LineOption(), loCustom);
}

TEST_F(AxesTest, CaptionBoxesOfTheYPageReachLabelAndLabelVertical)
{
    // Built by hand instead of with open(), to look at the page between Initialize, when the box
    // still holds its placeholder "Text1", and the selection, which replaces it with the control's
    // empty caption.
    auto page = std::make_unique<AxisPage>(AxisPage::Axis::Y);
    page->PropertyPage_Initialize();
    EXPECT_EQ(text(*page, "YScaleHorizontalLabelText").text(), "Text1");
    page->setSelectedControls({ctl.get()});
    page->PropertyPage_SelectionChanged();
    EXPECT_EQ(text(*page, "YScaleHorizontalLabelText").text(), "");
    widget<QPlainTextEdit>(*page, "YScaleLabelText").setPlainText("Two\nlines");
    text(*page, "YScaleHorizontalLabelText").setText("Volts");
    page->PropertyPage_ApplyChanges();
    // The multi-line box ends lines with "\n"; the control stores "\r\n", so Apply converts them.
    // This box feeds Label, the single-line one LabelVertical.
    EXPECT_EQ(ctl->YScale(1)->Label(), "Two\r\nlines");
    EXPECT_EQ(ctl->YScale(1)->LabelVertical(), "Volts");
}

TEST_F(AxesTest, TypedCaptionsKeepTheControlsLineEndsAndDrawOnTwoLines)
{
    // `type` receives both caption boxes and works them with key presses; `label` is the caption
    // expected in the control afterwards.
    struct Case {
        const char* what;
        void (*type)(QPlainTextEdit& caption, QLineEdit& vertical);
        const char* label;
    } cases[] = {
        {"another box edited", [](QPlainTextEdit&, QLineEdit& vertical) { QTest::keyClicks(&vertical, "Supply"); }, "Volts\r\nDC"},
        {"typed after the second line",
         [](QPlainTextEdit& caption, QLineEdit&) {
             // Keys go in at the cursor, so it is moved behind "DC" first.
             caption.moveCursor(QTextCursor::End);
             QTest::keyClicks(&caption, " AC");
         },
         "Volts\r\nDC AC"},
        {"a line break typed",
         [](QPlainTextEdit& caption, QLineEdit&) {
             // With the whole text selected, the first key typed replaces the old caption.
             caption.selectAll();
             QTest::keyClicks(&caption, "Amps");
             QTest::keyClick(&caption, Qt::Key_Return);
             QTest::keyClicks(&caption, "DC");
         },
         "Amps\r\nDC"},
    };
    // Redraws before measuring, so the height belongs to the caption the control holds now.
    const auto captionHeight = [this] {
        ctl->Refresh();
        return Orvane4Ctl::Internal::state(*ctl).picYLabel[0]->Height();
    };
    ctl->YScale(1)->setLabel("Volts");
    // The height of a one-line caption is the yardstick: a line end lost or doubled on the way
    // would make the later height differ from twice this.
    const double oneLine = captionHeight();
    for (const Case& c : cases) {
        // Each case starts from the same two lines, as the one before left its own text in the
        // control, and a new dialog loads them.
        ctl->YScale(1)->setLabel("Volts\r\nDC");
        PropertyPagesDialog dialog({ctl.get()});
        PropertyPage& page = *dialog.page(QStringLiteral("Y-Axes"));
        c.type(widget<QPlainTextEdit>(page, "YScaleLabelText"), text(page, "YScaleHorizontalLabelText"));
        // A disabled button ignores the click, so this also needs the typing to have switched
        // Apply on.
        QTest::mouseClick(dialog.applyButton(), Qt::LeftButton);
        EXPECT_EQ(ctl->YScale(1)->Label(), c.label) << c.what;
        EXPECT_EQ(captionHeight(), 2 * oneLine) << c.what;
    }
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
}

TEST_F(AxesTest, ALineBreakPastedAtTheHundredthCharacterIsLeftOutWhole)
{
    auto page = open<AxisPage>(AxisPage::Axis::Y);
    // The limit of 100 counts the control's two-character line end. 99 letters plus "\r" make 100
    // and "\n" would be the 101st, so the break is dropped whole, along with the "DC" behind it,
    // instead of leaving a lone "\r".
    widget<QPlainTextEdit>(*page, "YScaleLabelText").setPlainText(QString(99, QLatin1Char('w')) + "\nDC");
    page->PropertyPage_ApplyChanges();
    EXPECT_EQ(ctl->YScale(1)->Label(), QString(99, QLatin1Char('w')));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
}

TEST_F(AxesTest, PastedCaptionsAreCutToTheirHundredCharacters)
{
    auto page = open<AxisPage>(AxisPage::Axis::Y);
    const QString pasted(10000, QLatin1Char('w'));
    widget<QPlainTextEdit>(*page, "YScaleLabelText").setPlainText(pasted);
    text(*page, "YScaleHorizontalLabelText").setText(pasted);
    page->PropertyPage_ApplyChanges();
    // Both boxes cut to the first 100 characters without a message.
    EXPECT_EQ(ctl->YScale(1)->Label(), pasted.left(100));
    EXPECT_EQ(ctl->YScale(1)->LabelVertical(), pasted.left(100));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
}

TEST_F(AxesTest, FontDialogCancelKeepsTheFontAndOkWritesItOnApply)
{
    auto page = open<AxisPage>(AxisPage::Axis::X);
    // Builds a hook that makes the same edits whatever it answers, so the two runs below differ in
    // Cancel or OK alone. The cast to a reference throws if another kind of dialog opens.
    auto answer = [](int result) {
        return [result](QDialog& d) {
            auto& dialog = dynamic_cast<FontPickerDialog&>(d);
            QFont f = dialog.currentFont();
            f.setPointSize(14);
            f.setStrikeOut(true);
            f.setUnderline(true);
            dialog.setCurrentFont(f);
            dialog.setFontColor(0x0000FF);
            return result;
        };
    };
    {
        // The block ends this hook before the next is installed.
        const platform::ScopedModalDialogHook hook(answer(QDialog::Rejected));
        button(*page, "cmdTicksFont").click();
    }
    EXPECT_FALSE(page->Changed());
    {
        const platform::ScopedModalDialogHook hook(answer(QDialog::Accepted));
        button(*page, "cmdTicksFont").click();
    }
    EXPECT_TRUE(page->Changed());
    // OK only marks the page; the font reaches the control here.
    page->PropertyPage_ApplyChanges();
    const auto font = ctl->XScale(1)->TicksFont();
    EXPECT_EQ(font->Size(), 14.0f);
    EXPECT_TRUE(font->Underline());
    EXPECT_TRUE(font->Strikethru());
    EXPECT_FALSE(font->Italic());
    EXPECT_EQ(font->Color(), 0x0000FF);
    // The label font keeps its size of 8, so the edit stayed with the ticks font.
    EXPECT_EQ(ctl->XScale(1)->LabelFont()->Size(), 8.0f);
}

TEST_F(AxesTest, GridColourGoesToTheChosenScalesGrid)
{
    auto page = open<AxisPage>(AxisPage::Axis::Y);
    const platform::ScopedModalDialogHook hook([](QDialog& d) {
        dynamic_cast<QColorDialog&>(d).setCurrentColor(QColor(255, 0, 0));
        return int(QDialog::Accepted);
    });
    button(*page, "YColorCommand").click();
    combo(*page, "YWidthImageCombo").setCurrentIndex(2);
    page->PropertyPage_ApplyChanges();
    // The control keeps red in the lowest byte: QColor(255, 0, 0) becomes 0x0000FF, not 0xFF0000.
    EXPECT_EQ(ctl->YGrid(1)->LineColor(), 0x0000FF);
    EXPECT_EQ(ctl->YGrid(1)->LineWidth(), woThreePoint);
}

} // namespace
} // namespace pages_test
