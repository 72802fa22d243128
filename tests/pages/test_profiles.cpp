// The Profiles page: the profile list, the sample-count and label checks, scale
// lists, the preview and what Apply writes.

#include "PageFixture.h"
#include "pages/ProfilePage.h"
#include "platform/Color.h"
#include "platform/draw/PictureBox.h"
#include "support/ParamName.h"

#include <QColorDialog>
#include <QSpinBox>

namespace pages_test {
namespace {
using testsupport::PrintTo;

// Drives ChartPPProfile through its widgets and compares the result with the control's profiles.
// Edits collect in the page, also across a change of the selected profile, and reach the control
// when PropertyPage_ApplyChanges runs; message boxes, Changed() and the preview can be checked
// before that. Several tests change the control while the page is open, to see how the page's
// cached profiles cope with fewer scales or profiles. The preview tests read pixels of the sample
// picture, where 0 is black.
class ProfilesTest : public PageTest {
protected:
    static QImage sample(QWidget& page) { return widget<platform::PictureBox>(page, "SamplePicture").image(); }
    // The shown profile with only a marker of `style` and `size`, in red on white.
    void markerOnly(QWidget& page, int style, int size)
    {
        option(page, "LineOption0").click();
        // The list counts from 0 and the marker styles from 1, so a style sits at its value minus
        // one.
        combo(page, "MarkStyleImageCombo").setCurrentIndex(style - 1);
        widget<QSpinBox>(page, "MarkSizeUpDown").setValue(size);
    }
};

TEST_F(ProfilesTest, ANewPageOnThreeProfilesListsThemAndShowsNoBox)
{
    ctl->Profile(1)->setLabel("Profile 1");
    auto one = open<ChartPPProfile>();
    EXPECT_EQ(items(combo(*one, "ProfileCombo")), QStringList{"1  Profile 1"});
    ctl->setNumProfiles(3);
    // The double space inside the label must survive both in the list entry, which itself puts two
    // spaces after the number, and in the name box.
    ctl->Profile(2)->setLabel("Second  one");
    auto page = open<ChartPPProfile>();
    EXPECT_EQ(items(combo(*page, "ProfileCombo")), (QStringList{"1  Profile 1", "2  Second  one", "3  Profile3"}));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
    EXPECT_FALSE(page->Changed());
    combo(*page, "ProfileCombo").setCurrentIndex(1);
    EXPECT_EQ(text(*page, "ProfileName").text(), "Second  one");
    // Selecting another profile reloads the widgets, which must not pass for an edit by the user.
    EXPECT_FALSE(page->Changed());
}

struct SamplesCase {
    const char* name;
    QString text;
    QString message; // empty: stored
};

// Runs each text through the same steps: the message appears as soon as the text is set, and Apply
// then shows whether the count was stored.
class SampleCountText : public ProfilesTest, public ::testing::WithParamInterface<SamplesCase> {};

TEST_P(SampleCountText, ShowsItsMessageOrIsStored)
{
    auto page = open<ChartPPProfile>();
    check(*page, "VisibleCheck").setChecked(false); // an edit that waits
    text(*page, "NumSamplesText").setText(GetParam().text);
    const QString& message = GetParam().message;
    EXPECT_EQ(boxes.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    EXPECT_TRUE(page->Changed());
    // Drops the message already checked, so the last check sees only boxes that Apply itself
    // raises.
    boxes.clear();
    page->PropertyPage_ApplyChanges();
    // A refused text leaves the profile at its count of 100, while the other waiting edit is still
    // written. So "012" ends as 100, not 12, and "1000000" is stored as it stands.
    EXPECT_EQ(ctl->Profile(1)->NumSamples(), message.isEmpty() ? GetParam().text.toInt() : 100);
    EXPECT_FALSE(ctl->Profile(1)->Visible());
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
}

const QString kSamplesNumeric = QStringLiteral("Invalid input.  Number of Samples field requires a numerical value greater than zero.");
const QString kSamplesMax = QStringLiteral("Invalid input.  Number of Samples cannot exceed maximum of 1,000,000.");

// The long digit strings guard the choice of message: 99999999999 does not fit a 32-bit int and
// ten thousand fives exceed the range of a double, yet both must be reported as above the maximum.
// "1e400" and "inf" are refused as not numeric instead.
INSTANTIATE_TEST_SUITE_P(
    ProfilesPage, SampleCountText,
    ::testing::Values(SamplesCase{"Empty", "", "Number of Samples cannot be empty."},
                      SamplesCase{"Zero", "0", "Invalid input.  Number of Samples cannot be zero."},
                      SamplesCase{"LeadingZero", "012", "Invalid input.  Number of Samples cannot be zero."},
                      SamplesCase{"TrailingLetter", "12a", kSamplesNumeric}, SamplesCase{"Negative", "-5", kSamplesNumeric},
                      SamplesCase{"Exponent", "1e400", kSamplesNumeric}, SamplesCase{"Infinity", "inf", kSamplesNumeric},
                      SamplesCase{"AboveMaximum", "1000001", kSamplesMax},
                      SamplesCase{"ElevenNines", "99999999999", kSamplesMax},
                      SamplesCase{"PastedDigits", QString(10000, QLatin1Char('5')), kSamplesMax},
                      SamplesCase{"Maximum", "1000000", ""}),
    testsupport::ParamName());

TEST_F(ProfilesTest, LargeSampleCountsAreShownWhole)
{
    ctl->setNumProfiles(2);
    // 40000 lies above 32767, the largest 16-bit signed value; a count narrowed to short would
    // show as -25536.
    ctl->Profile(2)->setNumSamples(40000);
    auto page = open<ChartPPProfile>();
    combo(*page, "ProfileCombo").setCurrentIndex(1);
    EXPECT_EQ(text(*page, "NumSamplesText").text(), "40000");
    page->PropertyPage_SelectionChanged();
    EXPECT_EQ(text(*page, "NumSamplesText").text(), "40000");
}

TEST_F(ProfilesTest, AnEmptyLabelIsRefusedAndTheLastOneApplied)
{
    auto page = open<ChartPPProfile>();
    text(*page, "ProfileName").setText("Pressure");
    text(*page, "ProfileName").setText("");
    // Only the second setText raises a box. The refused empty text does not replace "Pressure",
    // which stays the label that Apply writes.
    EXPECT_EQ(boxes.texts(), QStringList{"Label cannot be empty."});
    page->PropertyPage_ApplyChanges();
    EXPECT_EQ(ctl->Profile(1)->Label(), "Pressure");
    EXPECT_EQ(items(combo(*page, "ProfileCombo")), QStringList{"1  Pressure"});
}

TEST_F(ProfilesTest, FewerYScalesMoveCachedProfilesOnTheLostScaleToOne)
{
    ctl->setNumProfiles(3);
    ctl->setNumYScales(3);
    auto page = open<ChartPPProfile>();
    combo(*page, "ProfileCombo").setCurrentIndex(2);
    combo(*page, "YScaleCombo").setCurrentIndex(2); // profile 3 on scale 3, in the cache only
    ctl->setNumYScales(2);
    // Choosing the scale marked the page changed. Clearing the flag here lets the last check show
    // that moving the profile to scale 1 does not set it again.
    page->setChanged(false);
    // Tells the open page to take up the control's new scale count; the cached profile on scale 3
    // has to move at this point.
    page->PropertyPage_SelectionChanged();
    EXPECT_EQ(items(combo(*page, "YScaleCombo")), (QStringList{"1", "2"}));
    combo(*page, "ProfileCombo").setCurrentIndex(2);
    EXPECT_EQ(combo(*page, "YScaleCombo").currentText(), "1");
    EXPECT_FALSE(page->Changed());
}

TEST_F(ProfilesTest, ApplyAssignsEveryProfileInOrderAndRedrawsOnce)
{
    ctl->setNumProfiles(4);
    ctl->setNumXScales(2);
    auto page = open<ChartPPProfile>();
    countRefreshes(*page);
    auto& list = combo(*page, "ProfileCombo");
    list.setCurrentIndex(2);
    combo(*page, "XScaleCombo").setCurrentIndex(1);
    text(*page, "ProfileName").setText("Third");
    QList<int> order;
    for (short k = 1; k <= 4; ++k)
        QObject::connect(ctl->Profile(k).get(), &SettingObject::PropertyChanged, [&order, k] {
            // One profile can report several properties, so repeats in a row are folded into one
            // entry. Coming back to an earlier profile still adds an entry: notices 1, 1, 2, 1
            // give 1, 2, 1.
            if (order.isEmpty() || order.back() != k)
                order.append(k);
        });
    // Every profile gets at least one changed value, so each assignment shows.
    for (short k = 1; k <= 4; ++k)
        ctl->Profile(k)->setLineColor(0x010101);
    // The colour writes above have already filled the list with 1, 2, 3, 4; left in place, Apply
    // would make it 1 to 4 twice over.
    order.clear();
    page->PropertyPage_ApplyChanges();
    EXPECT_EQ(order, (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(ctl->Profile(3)->XScale(), 2);
    EXPECT_EQ(ctl->Profile(3)->Label(), "Third");
    // Apply keeps the user's selection while it renews the text of the entry.
    EXPECT_EQ(list.currentIndex(), 2);
    EXPECT_EQ(list.itemText(2), "3  Third");
}

TEST_F(ProfilesTest, ProfilesAnotherPageRemovedAreNotWritten)
{
    ctl->setNumProfiles(3);
    auto page = open<ChartPPProfile>();
    // Gives Apply something to write, so the test also shows that the remaining profiles are
    // written when the cached third one has no counterpart.
    check(*page, "VisibleCheck").setChecked(false);
    ctl->setNumProfiles(2);
    boxes.clear();
    page->PropertyPage_ApplyChanges();
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
    EXPECT_FALSE(ctl->Profile(1)->Visible());
}

struct RadiusCase {
    const char* name;
    int size;
    int radius;
};

// Size 20 is capped, so its outline lies 12 pixels from the centre; size 5 is under the cap and
// keeps its own radius.
class MarkerRadius : public ProfilesTest, public ::testing::WithParamInterface<RadiusCase> {};

TEST_P(MarkerRadius, ThePreviewDrawsAtMostTwelvePixels)
{
    auto page = open<ChartPPProfile>();
    markerOnly(*page, msSquare, GetParam().size);
    const QImage img = sample(*page);
    const int cx = img.width() / 2, cy = img.height() / 2, r = GetParam().radius;
    EXPECT_EQ(platform::fromQColor(img.pixel(cx + r, cy)), 0);
    // The first pixel beyond the radius must not be black, which fixes the edge exactly: for size
    // 20, cx + 12 is black and cx + 13 is not.
    EXPECT_NE(platform::fromQColor(img.pixel(cx + r + 1, cy)), 0);
}

INSTANTIATE_TEST_SUITE_P(ProfilesPage, MarkerRadius,
                         ::testing::Values(RadiusCase{"Size20", 20, 12}, RadiusCase{"Size5", 5, 5}), testsupport::ParamName());

TEST_F(ProfilesTest, ADashedLineDashesTheMarkerOutline)
{
    auto page = open<ChartPPProfile>();
    widget<QSpinBox>(*page, "MarkSizeUpDown").setValue(12);
    {
        // A white fill keeps the inside of the marker out of the count of black pixels. The hook
        // answers the colour dialog that the button opens, and the enclosing block ends it
        // straight after the click.
        const platform::ScopedModalDialogHook white([](QDialog& d) {
            dynamic_cast<QColorDialog&>(d).setCurrentColor(Qt::white);
            return int(QDialog::Accepted);
        });
        button(*page, "MarkBackColorCommand").click();
    }
    const auto outlinePixels = [&] {
        const QImage img = sample(*page);
        int n = 0;
        // Stopping short of the middle row leaves out the profile's own line, whose dashes would
        // lower the count by themselves. With a height of 40, rows 0 to 18 are counted.
        for (int y = 0; y < img.height() / 2 - 1; ++y) // above the line
            for (int x = 0; x < img.width(); ++x)
                n += platform::fromQColor(img.pixel(x, y)) == 0;
        return n;
    };
    const int solid = outlinePixels();
    // Only the line style changes between the two counts, so a lower second count comes from gaps
    // in the marker outline.
    combo(*page, "LineStyleImageCombo").setCurrentIndex(1);
    const int dashed = outlinePixels();
    EXPECT_GT(solid, 0);
    EXPECT_LT(dashed, solid);
}

TEST_F(ProfilesTest, TypingTheSizeChangesNothingOnlyTheUpDownDoes)
{
    auto page = open<ChartPPProfile>();
    const QImage before = sample(*page);
    text(*page, "MarkSizeTextBox").setText("30");
    EXPECT_FALSE(page->Changed());
    EXPECT_EQ(sample(*page), before);
    // The link runs one way: the up-down sets the text box and the stored size, while text put in
    // the box leaves the page and the preview as they were.
    widget<QSpinBox>(*page, "MarkSizeUpDown").setValue(7);
    EXPECT_EQ(text(*page, "MarkSizeTextBox").text(), "7");
    page->PropertyPage_ApplyChanges();
    EXPECT_EQ(ctl->Profile(1)->MarkerSize(), 7);
}

} // namespace
} // namespace pages_test
