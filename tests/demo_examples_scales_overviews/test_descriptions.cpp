// Each description compared whole, character for character: CR LF joins, blank
// lines, two blanks after full stops, leading blanks, double quotes as character 34,
// the endings, and the sample code as the examples write it.

#include "Examples2Fixture.h"

#include "support/ParamName.h"

using namespace ex2test;

namespace {
using testsupport::PrintTo;

// One row of the parameterised test: which example to show and what its description box must hold
// afterwards. Descriptions() builds the rows and the test reads the current one through
// GetParam().
struct Description {
    // Differs from row to row and keeps to letters and digits, as GoogleTest demands of the suffix
    // in a parameterised test's name.
    std::string name;
    // Goes to ShowExample() as it is. The name repeats it padded to three digits, so change the
    // two together.
    short number;
    QString text;
    // Stated apart from the text as a second check, with empty pieces counted. A closing pair of
    // CR LF adds two lines: C071 has a title, a blank, a sentence and two empty pieces, 5 in all.
    int lines;
};

// Serves to count whole pairs in the test; the expected texts spell out their own line ends.
const QString CrLf = QStringLiteral("\r\n");

std::vector<Description> Descriptions()
{
    // Shared by C201 and C202. arg() puts the layout words in place of %1, the one place marker in
    // the text. The head ends in CR LF, so code lines can be appended directly.
    const QString overviewHead =
        QStringLiteral("Overview of the key elements in Orvane\r\n\r\n- 5 Y Scales (%1) and their grids (max 10 Y Scales)\r\n"
                       "- 2 X Scales and their grids (max 10 X Scales)\r\n"
                       "- Toolbar - crosshairs, zoom-in & zoom out all\r\n"
                       "- Legend\r\n"
                       "    - Scrollbar to display 50 profiles (max 8,000 profiles)\r\n"
                       "    - Y Scale label visible\r\n"
                       "    - Profiles grouped by Y Scale\r\n\r\n"
                       "Code:\r\n\r\n"
                       "With Chart\r\n");
    // Has no CR LF after End With, so both texts stop there. Anything put between head and code,
    // such as the YStacking line of C202, must bring its own CR LF.
    const QString overviewCode = QStringLiteral("   .Legend.Visible = True\r\n"
                                                "   .Legend.BorderVisible = True\r\n"
                                                "   .Legend.YScaleVisible = True\r\n"
                                                "   .Toolbar.Visible = True\r\n"
                                                "   .CrossHairs.HorizontalVisible = True\r\n"
                                                "   .CrossHairs.VerticalVisible = True\r\n"
                                                "   .CrossHairs.YCoordInLegend = True\r\n"
                                                "End With");
    // The 13 lines of the head and the 8 of the code make 21 for C201; the YStacking line makes 22
    // for C202. The literals are compared as they stand, so a changed letter here needs the same
    // change in the example.
    return {
        {"C068", 68,
         QStringLiteral("DateTime Display\r\n\r\nResize the chart and watch how the scaling and grids adjust.\r\n\r\n"
                        "Zoom in until the XScale range is less than 10 seconds.  Notice how the milliseconds appear in "
                        "the XScale values.  Now select the Crosshairs and notice the X values are also shown in "
                        "milliseconds.\r\n\r\nCode:\r\n\r\nWith Orvane\r\n   .XScale(1).FormatStyle = fsDateTime\r\n"
                        "   .XScale(1).DateTimeFormat = \"hh:mm:ss AMPM\"\r\nEnd With"),
         12},
        {"C069", 69,
         QStringLiteral("DateTime Display - Toronto Avg Daily Temperatures\r\n\r\nResize the chart and watch how the "
                        "scaling and grids adjust.\r\n\r\nCode:\r\n\r\nWith Orvane\r\n"
                        "   .XScale(1).FormatStyle = fsDateTime\r\n   .XScale(1).DateTimeFormat = \"mmm dd yyyy\"\r\n"
                        "End With"),
         10},
        {"C070", 70,
         QStringLiteral("Extended DateTime Display\r\n\r\nZoom in, scroll, pan, resize the chart and watch how the "
                        "scaling and grids adjust.\r\n\r\nCode:\r\n\r\nWith Orvane\r\n"
                        "   .XScale(1).FormatStyle = fsDateTime\r\n"
                        "   .XScale(1).DateTimeFormat = \"mmm dd, yyyy   hh:mm:ss AMPM\"\r\nEnd With"),
         10},
        {"C071", 71,
         QStringLiteral("Y Log, X Linear\r\n\r\nZoom in, scroll, pan, resize the chart and watch how the scaling and "
                        "grids adjust.\r\n\r\n"),
         5},
        {"C072", 72,
         QStringLiteral("Y Log, X Log\r\n\r\nZoom in, scroll, pan, resize the chart and watch how the scaling and "
                        "grids adjust.\r\n\r\n"),
         5},
        {"C073", 73,
         QStringLiteral("Y Log & Linear, X Log & Linear\r\n\r\nCombination of log and linear scales are shown.  Zoom "
                        "in, scroll, pan, resize the chart and watch how the scaling and grids adjust.\r\n\r\n"),
         5},
        {"C074", 74,
         QStringLiteral("Prefix\r\n\r\nAdd any text before or after the label.\r\n\r\n"
                        "Orvane.YScale(1).NumericFormat = \"$0.0 US\"\r\nOrvane.XScale(1).NumericFormat = \"0.0k\""),
         6},
        {"C075", 75,
         QStringLiteral("Scientific Notation\r\n\r\nOrvane.YScale(1).NumericFormat = \"0.0E+\"\r\n"
                        "Orvane.XScale(1).NumericFormat = \"0.0E+\""),
         4},
        {"C076", 76, QStringLiteral("Bode Plot with 2 Y Linear Scales and 1 X Log Scale"), 1},
        {"C077", 77,
         QStringLiteral("This sample illustrates boolean formatting for Y Scale 2.  Zoom in and notice that boolean "
                        "type scales, such as YScale 2 below, do not zoom in.\r\n\r\n' Orvane Config\r\nWith Orvane\r\n"
                        "   .YScale(2).NumericFormat = \"On/Off\"\r\nEnd With"),
         6},
        {"C078", 78,
         QStringLiteral("Stair Mode\r\n\r\nTwo profiles are using the same data points.\r\n"
                        "Profile 1 is shown wtih .Profile(1).StairMode = False.\r\n"
                        "Profile 2 is shwon with .Profile(2).StairMode = True."),
         5},
        {"C079", 79,
         QStringLiteral("Swap Scales\r\n\r\nClick the 'Swap Scales' button above right to swap the X and Y scales"), 3},
        {"C201", 201, overviewHead.arg(QStringLiteral("side by side")) + overviewCode, 21},
        {"C202", 202, overviewHead.arg(QStringLiteral("stacked")) + QStringLiteral("   .YStacking = True\r\n") + overviewCode,
         22},
    };
}

class DescriptionTest : public Examples2Test, public ::testing::WithParamInterface<Description> {};

TEST_P(DescriptionTest, TextIsVerbatimWithItsEnding)
{
    form->ShowExample(GetParam().number);
    const QString text = form->txtDescription->Text();
    // As std::string, a mismatch is printed by GoogleTest as readable text.
    EXPECT_EQ(text.toStdString(), GetParam().text.toStdString());
    // Lines() has to keep empty pieces, or the counts for texts with blank lines would not match.
    EXPECT_EQ(Lines(text).size(), GetParam().lines);
    // No line ends anywhere but in CR LF pairs.
    EXPECT_EQ(text.count(QLatin1Char('\r')), text.count(CrLf));
    // With the check before it, this puts each CR and each LF in a pair: a lone LF would push this
    // count above the number of pairs.
    EXPECT_EQ(text.count(QLatin1Char('\n')), text.count(CrLf));
    // 255 << 16 is 16711680: 255 in the third byte and zero in the two below it.
    EXPECT_EQ(form->txtDescription->uniformColour(), 255 << 16);
}

// Makes 14 tests, C068 to C079 followed by C201 and C202.
INSTANTIATE_TEST_SUITE_P(Examples, DescriptionTest, ::testing::ValuesIn(Descriptions()), testsupport::ParamName());

} // namespace
