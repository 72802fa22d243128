// The host toolbar: its buttons drive the chart's modes, its pressed states follow
// the chart, and its messages tell what happened.

#include "Shell2Fixture.h"

#include "shell/Twips.h"

#include <QDir>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

using namespace shell2test;
using tallowby::HostToolbar;

namespace {

// Clicks the host toolbar's buttons by key with example 126 shown, then compares the pressed flags
// of the chart's own toolbar, the host buttons that show pressed, and the recorded message boxes.
// A click asks the chart for a mode, and the host button shows what the chart then reports, so a
// refused mode leaves it unpressed. The chart's toolbar is hidden in this example, yet its flags
// still tell the mode.
class HostToolbarTest : public Shell2Test {
protected:
    void SetUp() override
    {
        Shell2Test::SetUp();
        form->ShowExample(126);
        // Drops messages recorded so far, so the tests can count and index their own from 0.
        boxes.clear();
    }
    HostToolbar& bar() { return *form->tbrChart; }
    // The keys of the two-state buttons that show pressed.
    QStringList pressed()
    {
        QStringList keys;
        // Keys come in the order of the button table, and buttons without two states are passed
        // over, so a list with one key also proves that no other mode shows pressed.
        for (const auto& b : HostToolbar::Buttons())
            if (b.twoState && bar().isPressed(QLatin1String(b.key)))
                keys << QLatin1String(b.key);
        return keys;
    }
    // Triggers the menu item with exactly this text. A text that matches none does nothing and
    // reports no failure.
    void chooseLevel(const char* text)
    {
        for (QAction* item : bar().zoomLevelMenu()->actions())
            if (item->text() == QLatin1String(text))
                item->trigger();
    }
};

TEST_F(HostToolbarTest, SetUpHidesTheChartToolbarAndShowsItsOwnAboveTheChart)
{
    using namespace tallowby::twips;
    EXPECT_FALSE(chart().Toolbar()->Visible());
    EXPECT_TRUE(bar().isVisibleTo(form->picChart));
    EXPECT_EQ(pressed(), QStringList{QStringLiteral("ZoomOutAll")});
    // The chart begins where the bar ends, so the two do not overlap.
    EXPECT_EQ(Top(form->Orvane4Ctl1), Top(&bar()) + Height(&bar()));
    EXPECT_EQ(Width(&bar()), InnerWidth(form->client) - fromPixelsX(4));
    ASSERT_EQ(chart().Profile(1)->NumSamples(), 30);
    // setRow and setColumn choose the cell that Data reads. Column 1 is X, counting from 0 to 29,
    // and column 2 is Y, from 25 up to but not including 100.
    for (int i = 1; i <= 30; ++i) {
        chart().setRow(i);
        chart().setColumn(1);
        EXPECT_EQ(chart().Data(), i - 1);
        chart().setColumn(2);
        EXPECT_GE(chart().Data(), 25);
        EXPECT_LT(chart().Data(), 100);
    }
    EXPECT_EQ(chart().MinYValue(1), 0);
    EXPECT_EQ(chart().MaxYValue(1), 100);
    EXPECT_TRUE(form->txtDescription->Text().endsWith(QStringLiteral("\r\n  PrintChart")));

    const QString description = form->txtDescription->Text();
    // Asking for example 4 leaves 126 and its description in place, while example 1 really
    // replaces it, hides the bar and moves the chart back to the top.
    form->ShowExample(4);
    EXPECT_EQ(form->CurrentExample, 126);
    EXPECT_EQ(form->txtDescription->Text(), description);
    form->ShowExample(1);
    EXPECT_FALSE(bar().isVisibleTo(form->picChart));
    EXPECT_EQ(Top(form->Orvane4Ctl1), 0);
}

TEST_F(HostToolbarTest, ButtonsHaveKeysCaptionsAndPictures)
{
    ASSERT_EQ(HostToolbar::Buttons().size(), 10u);
    int index = 0;
    for (const auto& b : HostToolbar::Buttons()) {
        ++index;
        QToolButton* button = bar().button(QLatin1String(b.key));
        ASSERT_NE(button, nullptr) << b.key;
        EXPECT_EQ(button->text(), QLatin1String(b.caption));
        EXPECT_EQ(button->isCheckable(), b.twoState);
        // Pictures are numbered from 1 in table order, which is why the index is raised before its
        // use.
        const QImage picture = platform::renderPicture(HostToolbar::Picture(index), 1);
        EXPECT_EQ(picture.size(), QSize(24, 24));
        EXPECT_NE(picture, QImage(24, 24, picture.format())) << b.key; // something is drawn
    }
    QStringList levels;
    for (QAction* item : bar().zoomLevelMenu()->actions())
        levels << item->text() + QLatin1Char('=') + item->data().toString();
    EXPECT_EQ(levels, (QStringList{"100%=100", "125%=125", "150%=150", "200%=200", "300%=300", "400%=400"}));
}

TEST_F(HostToolbarTest, PressingByCodeRaisesNoClick)
{
    // Setting a button's state by code must not count as a click, or a state copied from the chart
    // would come back as a new command. Only click sends ButtonClick, with the key as its
    // argument.
    QSignalSpy clicks(&bar(), &HostToolbar::ButtonClick);
    bar().setPressed(QStringLiteral("Pan"), true);
    bar().setPressed(QStringLiteral("Pan"), false);
    EXPECT_EQ(clicks.count(), 0);
    bar().click(QStringLiteral("Help"));
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][0].toString(), QStringLiteral("Help"));
}

TEST_F(HostToolbarTest, CursorTwiceSwitchesCrosshairsOnThenOff)
{
    bar().click(QStringLiteral("Crosshairs"));
    EXPECT_TRUE(chart().Toolbar()->Buttons()->CrosshairsPressed());
    EXPECT_EQ(pressed(), QStringList{QStringLiteral("Crosshairs")});
    bar().click(QStringLiteral("Crosshairs"));
    EXPECT_FALSE(chart().Toolbar()->Buttons()->CrosshairsPressed());
    EXPECT_TRUE(pressed().isEmpty());
}

TEST_F(HostToolbarTest, ZoomAfterCrosshairsLeavesOnlyZoomPressed)
{
    bar().click(QStringLiteral("Crosshairs"));
    // The chart holds one of these modes at a time, so asking for zoom ends the crosshairs without
    // a second click on their button.
    bar().click(QStringLiteral("ZoomInOut"));
    const auto buttons = chart().Toolbar()->Buttons();
    EXPECT_FALSE(buttons->CrosshairsPressed());
    EXPECT_TRUE(buttons->ZoomInOutPressed());
    EXPECT_EQ(pressed(), QStringList{QStringLiteral("ZoomInOut")});
}

TEST_F(HostToolbarTest, ZoomLevelShowsTheMiddleOfTheFullRangeWithNothingPressed)
{
    showChart(126, {{{0, -50}, {100, 50}}});
    // The chart was set up anew with its own data, so the two toolbars are put into the state
    // example 126 has: the chart's hidden, the host's shown.
    chart().Toolbar()->setVisible(false);
    form->tbrChart->setVisible(true);
    // Zoom mode is switched on first so that choosing a level is seen to end it.
    bar().click(QStringLiteral("ZoomInOut"));
    chooseLevel("200%");
    // 200% shows half of the full range around its middle: 50 of 100 in X gives 25 to 75, and 50
    // of the 100 from -50 to 50 in Y gives -25 to 25.
    EXPECT_DOUBLE_EQ(chart().MinXValue(1), 25);
    EXPECT_DOUBLE_EQ(chart().MaxXValue(1), 75);
    EXPECT_DOUBLE_EQ(chart().MinYValue(1), -25);
    EXPECT_DOUBLE_EQ(chart().MaxYValue(1), 25);
    EXPECT_TRUE(pressed().isEmpty());
    EXPECT_FALSE(chart().Toolbar()->Buttons()->ZoomInOutPressed());

    chooseLevel("100%"); // as Zoom Out All
    EXPECT_DOUBLE_EQ(chart().MinXValue(1), 0);
    EXPECT_DOUBLE_EQ(chart().MaxXValue(1), 100);
    EXPECT_EQ(pressed(), QStringList{QStringLiteral("ZoomOutAll")});
}

TEST_F(HostToolbarTest, ZoomLevelOnAnEmptyRangeEndsWithNothingPressed)
{
    // Both samples are the same point and each scale has equal ends, so there is no width or
    // height to divide by the level.
    showChart(126, {{{5, 1}, {5, 1}}}, 5, 5, 1, 1);
    chooseLevel("400%");
    EXPECT_TRUE(pressed().isEmpty());
    const auto buttons = chart().Toolbar()->Buttons();
    EXPECT_FALSE(buttons->ZoomInOutPressed() || buttons->CrosshairsPressed() || buttons->PanPressed());
}

TEST_F(HostToolbarTest, PanShowsWhatTheChartTookAndTriesAgain)
{
    // With the full range in view the chart refuses pan mode, and the host button must not stay
    // pressed from the click alone.
    bar().click(QStringLiteral("Pan"));
    EXPECT_FALSE(chart().Toolbar()->Buttons()->PanPressed());
    EXPECT_FALSE(bar().isPressed(QStringLiteral("Pan")));
    // Zoomed in, the second click gets pan mode.
    chooseLevel("200%");
    bar().click(QStringLiteral("Pan"));
    EXPECT_TRUE(chart().Toolbar()->Buttons()->PanPressed());
    EXPECT_EQ(pressed(), QStringList{QStringLiteral("Pan")});
    bar().click(QStringLiteral("ZoomOutAll"));
    EXPECT_FALSE(chart().Toolbar()->Buttons()->PanPressed());
    EXPECT_EQ(pressed(), QStringList{QStringLiteral("ZoomOutAll")});
}

TEST_F(HostToolbarTest, MessagesCarryTheProgramsCaption)
{
    bar().click(QStringLiteral("PageSetup"));
    bar().click(QStringLiteral("Help"));
    bar().click(QStringLiteral("Print")); // shows no box of the host's
    // PageSetup and Help give one box each; a count of 2 proves that Print added none.
    ASSERT_EQ(boxes.calls().size(), 2);
    EXPECT_EQ(boxes.calls()[0].text, QStringLiteral("Display your own Page Setup"));
    EXPECT_EQ(boxes.calls()[1].text, QStringLiteral("Display your own help file"));
    for (const auto& call : boxes.calls())
        EXPECT_EQ(call.caption, QStringLiteral("Tallowby"));
}

TEST_F(HostToolbarTest, ExportNamesTheFileItWrote)
{
    // The file goes into a temporary folder that is removed when this object goes out of scope.
    QTemporaryDir dir;
    form->exportPathOverride = dir.filePath(QStringLiteral("ChartData.txt"));
    bar().click(QStringLiteral("Export"));
    ASSERT_TRUE(QFile::exists(form->exportPathOverride));
    // Stops here on an empty list, since last needs at least one entry.
    ASSERT_FALSE(boxes.texts().isEmpty());
    EXPECT_EQ(boxes.texts().last(), QStringLiteral("Chart data saved to ") + QDir::toNativeSeparators(form->exportPathOverride));
}

TEST_F(HostToolbarTest, ExportIntoAMissingFolderClaimsNoSuccess)
{
    QTemporaryDir dir;
    form->exportPathOverride = dir.filePath(QStringLiteral("no such folder/ChartData.txt"));
    bar().click(QStringLiteral("Export"));
    ASSERT_FALSE(boxes.texts().isEmpty());
    EXPECT_EQ(boxes.texts().last(),
              QStringLiteral("Chart data could not be saved to ") + QDir::toNativeSeparators(form->exportPathOverride));
    // The failure text being last is not enough: an earlier message claiming success would also
    // mislead.
    for (const QString& text : boxes.texts())
        EXPECT_FALSE(text.startsWith(QStringLiteral("Chart data saved")));
}

TEST_F(HostToolbarTest, DoubleClickInThePlotZoomsOutAllAndPressesZoomOutAll)
{
    // Starts zoomed in and in zoom mode, so the double click has both a view and a mode to undo.
    chooseLevel("200%");
    bar().click(QStringLiteral("ZoomInOut"));
    emit chart().PlotDoubleClick(0, 100, 100);
    EXPECT_EQ(pressed(), QStringList{QStringLiteral("ZoomOutAll")});
    EXPECT_FALSE(chart().Toolbar()->Buttons()->ZoomInOutPressed());
    EXPECT_DOUBLE_EQ(chart().MinXValue(1), chart().AbsMinXValue(1));
}

} // namespace

namespace {

TEST_F(HostToolbarTest, SaveClaimsSuccessOnlyWithTheImageOnTheClipboard)
{
    // Empties the clipboard so that an image found after the click must come from it.
    QGuiApplication::clipboard()->clear();
    bar().click(QStringLiteral("Save"));
    ASSERT_EQ(boxes.calls().size(), 1);
    // Whether a clipboard takes the image depends on the platform, so both outcomes pass as long
    // as the message agrees with what is really there.
    const bool copied = !QGuiApplication::clipboard()->image().isNull();
    EXPECT_EQ(boxes.calls()[0].text, copied ? QStringLiteral("Chart image copied to clipboard")
                                            : QStringLiteral("The chart image could not be copied to the clipboard"));
    EXPECT_EQ(boxes.calls()[0].caption, QStringLiteral("Tallowby"));
}

} // namespace
