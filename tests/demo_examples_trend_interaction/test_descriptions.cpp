// Every description of these examples, whole: lines, blanks, quotes and the values
// read back from the chart.

#include "Examples3Fixture.h"

#include "support/ParamName.h"

using namespace examples3;

namespace {
using testsupport::PrintTo;

// Closes the code listings of C081, C082, C085 and C086, where it is the final part. The compiler
// joins the adjacent literals into one string. There is no line break after "End With", because
// the comparison covers the whole text and a trailing CR LF here would fail those four rows.
const char* const TimerTail = "TrendSample = TrendSample + 1\r\n"
                              "With Orvane\r\n"
                              "   .Trend.AddData 1, NewData, aoAppendToEnd\r\n"
                              "   .Refresh\r\n"
                              "End With";

// Shared by C081 and C082, which feed three profiles from one row of six columns: odd columns
// carry X, even columns carry Y. As Rnd lies from 0 up to but not including 1, the Y bands are 70
// to 100, 40 to 70 and 10 to 40, so the three traces do not overlap. Unlike the tail, this text
// ends in CR LF, so that "TrendSample = TrendSample + 1" starts on its own line when the tail
// follows. It is compared as text and not run.
const char* const ThreeRandomCode = "' In the timer event\r\n"
                                    "Dim NewData(1 To 1, 1 To 6) As Variant\r\n"
                                    "NewData(1, 1) = TrendSample\r\n"
                                    "NewData(1, 2) = 30 * Rnd + 70\r\n"
                                    "NewData(1, 3) = TrendSample\r\n"
                                    "NewData(1, 4) = 30 * Rnd + 40\r\n"
                                    "NewData(1, 5) = TrendSample\r\n"
                                    "NewData(1, 6) = 30 * Rnd + 10\r\n";

// Has no line break at either end, so the rows using it (C081, C082, C086) supply the blank lines
// around it. The double spaces after full stops count in the comparison. C083 and C084 stop after
// "control the trending." and therefore spell out their shorter sentence themselves.
const char* const ScrollLine = "Use the start and stop buttons and update time interval (above right) to control the "
                               "trending.  When the trend is stopped, the XScale(1) scroll bar appears, allowing the "
                               "user to scroll through the entire trace if desired.";

// One row of the table below. Rows are filled by position, so reordering these fields means
// reordering every row. The name is a bare pointer and needs storage that outlives the tests,
// which a string literal has. The example number is a short to match what show() takes.
struct Description {
    const char* name;
    short example;
    QString text;
};

// The fixture already brings its own base class, so only the parameter interface is mixed in here,
// not TestWithParam, which would add a second testing::Test base. GoogleTest builds a new fixture
// object per row, so no row sees a form or clock changed by another.
class DescriptionTest : public Examples3Test, public ::testing::WithParamInterface<Description> {};

// Runs once per row. No random sequence is installed and the timer is not fired, so the expected
// text describes an example just as it stands after being shown.
TEST_P(DescriptionTest, IsTheWholeText)
{
    // Has to come first: both checks below read the description box that belongs to the example
    // being shown.
    show(GetParam().example);
    // Exact match, including CR LF pairs, double spaces and the absence of a trailing break.
    // EXPECT rather than ASSERT lets the colour check still run when the text differs.
    EXPECT_EQ(form->txtDescription->Text(), GetParam().text);
    // 255 << 16 is 16711680, or 0xFF0000: the third byte full and the two below it zero.
    EXPECT_EQ(form->txtDescription->uniformColour(), 255 << 16);
}

// Joins the parts in order and adds nothing between them, so each line break must be inside a
// part. Taking QString elements lets literals, the shared char pointers and Q be mixed in one
// list. For example, the parts Q, "On/Off", Q give On/Off enclosed in double quotes.
QString text(std::initializer_list<QString> parts)
{
    // Starts empty, so an empty list gives an empty string.
    QString all;
    // The elements of an initializer_list are const, so they are read by reference and appended,
    // not moved from.
    for (const QString& part : parts)
        all += part;
    return all;
}

// A double quote as a part of its own, used where a listing shows a quoted format string, in C085
// and C087.
const QString Q = QStringLiteral("\"");

// GoogleTest evaluates these rows while registering tests, before any fixture exists, so they can
// hold fixed text only and nothing read from a form. Figures within a row must agree with each
// other: in C085 a display length of 1 / (24 x 60) day is one minute, which is 60 samples at one
// per second, and 300 samples make the 5 minutes. In C084, 8 profiles of 5000 samples give 40,000
// points; in C082 the stack heights 60, 25 and 15 add up to 100. The 0.000694444 is matched digit
// for digit, so another rounding would fail.
INSTANTIATE_TEST_SUITE_P(
    Examples, DescriptionTest,
    ::testing::Values(
        Description{"C081", 81,
                    text({"Random generated Y values with continuous trending.  3 Profiles, 500 total samples each, with "
                          "100 displayed during trending.\r\n\r\n",
                          ScrollLine,
                          "\r\n\r\n' Orvane Config\r\nWith Orvane\r\n   .NumSamples = 500\r\n   .Trend.Enable = True\r\n"
                          "   .Trend.DisplayLength = 100\r\nEnd With\r\n\r\n",
                          ThreeRandomCode, TimerTail})},
        Description{"C082", 82,
                    text({"Random generated Y values with continuous trending.  3 Profiles, 3 Y Scales stacked with % "
                          "height, 500 total samples each, with 100 displayed during trending.\r\n\r\n",
                          ScrollLine,
                          "\r\n\r\n' Orvane Config\r\nWith Orvane\r\n   .NumSamples = 500\r\n   .Trend.Enable = True\r\n"
                          "   .Trend.DisplayLength = 100\r\n\r\n   .YStacking = True\r\n"
                          "   .YStack(1).HeightPercentage = 60\r\n   .YStack(2).HeightPercentage = 25\r\n"
                          "   .YStack(3).HeightPercentage = 15\r\nEnd With\r\n\r\n",
                          ThreeRandomCode, TimerTail})},
        Description{"C083", 83,
                    text({"Trending - 4 Profiles, 60 Samples (240 data points)\r\n\r\n- 4 Profiles all mapped to YScale1"
                          "\r\n\r\nUse the start and stop buttons and update time interval (above right) to control the "
                          "trending."})},
        Description{"C084", 84,
                    text({"Trending - 8 Profiles, 5000 Samples per profile (40,000 data points)\r\n\r\n- 8 Profiles, 4 Y "
                          "Scales\r\n\r\nUse the start and stop buttons and update time interval (above right) to "
                          "control the trending."})},
        Description{"C085", 85,
                    text({"This sample illustrates trending with DateTime formatting on the X scale.  The chart is "
                          "updated every second.  5 minutes (300 samples) are captured, and the most current 60 seconds "
                          "are displayed while trending.\r\n\r\n' Orvane Config\r\nWith Orvane\r\n   .NumSamples = 300"
                          "\r\n   .Trend.Enable = True\r\n   .Trend.DisplayLength = 0.000694444   ' 0.000694444 = 1 / "
                          "(24 x 60)\r\n   .XScale(1).DateTimeFormat = ",
                          Q, "dd-mmm-yy  hh:mm:ss", Q,
                          "\r\nEnd With\r\n\r\n' In the timer event\r\nDim NewData(1 To 1, 1 To 4) As Variant\r\n"
                          "NewData(1, 1) = CDbl(DateTime.Time)\r\nNewData(1, 2) = 20 * Rnd + 70\r\n"
                          "NewData(1, 3) = CDbl(DateTime.Time)\r\nNewData(1, 4) = 300 * Rnd + 300\r\n",
                          TimerTail})},
        Description{"C086", 86,
                    text({"2 Profiles, the first mapped to YScale1 and XScale1, and the second mapped to YScale2 and "
                          "XScale2. 500 total samples each, with 50 displayed during trending.\r\n\r\n",
                          ScrollLine,
                          "\r\n\r\n' Orvane Config\r\nWith Orvane\r\n   .NumSamples = 500\r\n   .Trend.Enable = True\r\n"
                          "   .Trend.DisplayLength = 50\r\nEnd With\r\n\r\n' In the timer event\r\n"
                          "Dim NewData(1 To 1, 1 To 4) As Variant\r\nNewData(1, 1) = TrendSample\r\n"
                          "NewData(1, 2) = 100 * Rnd\r\nNewData(1, 3) = TrendSample\r\nNewData(1, 4) = 1000 * Rnd\r\n",
                          TimerTail})},
        Description{"C087", 87,
                    text({"This sample illustrates trending with boolean formatting for Y Scale 2.  Start and stop the "
                          "chart as desired.  Zoom in when stopped.  Notice that boolean type scales, such as YScale 2 "
                          "below, do not zoom in.\r\n\r\n' Orvane Config\r\nWith Orvane\r\n"
                          "   .YScale(2).NumericFormat = ",
                          Q, "On/Off", Q, "\r\nEnd With"})},
        Description{"C101", 101,
                    text({"100,000 data points\r\n- Orvane4Ctl1.Profile(1).SampleStep = 10\r\n- SampleStep is the step "
                          "value in the profile draw loop.  A higher value decreases the chart draw time by stepping "
                          "over profile datapoints.\r\n- Then, once the user zooms in to 20% of the full scale, using "
                          "the chart zoom events, the profile SampleStep is set to 1 so all points are drawn on the "
                          "chart."})},
        Description{"C121", 121,
                    text({"Draw Lines using Mouse Events\r\n\r\nThis sample shows how lines can be drawn using the "
                          "PlotMouseDown, PlotMouseMove and PlotMouseUp events.\r\n\r\nEnsure the Crosshairs and Zoom "
                          "In/Out toolbar buttons are not pressed.\r\nHold the left button down anywhere on the plot "
                          "area, then drag and release the mouse.\r\nDraw as many lines as desired.  Line colors are "
                          "random.\r\n\r\nThe Lines and their profile values are set to display in the legend by:\r\n\r\n"
                          "Orvane.Profile(x).DisplayInLegend = True\r\n\r\nSet this property to False if you want the "
                          "lines drawn on the plot area, but not shown in the legend."})},
        Description{"C122", 122,
                    text({"Move Data Points using Mouse Events\r\n\r\nThis sample shows how data points can be moved "
                          "using the PlotMouseDown, PlotMouseMove and PlotMouseUp events.\r\n\r\nEnsure the Crosshairs "
                          "and Zoom In/Out toolbar buttons are not pressed.\r\nPosition the mouse pointer over any data "
                          "point.  Click and drag to move the selected data point."})},
        Description{"C123", 123,
                    text({"Change Scale Units\r\n\r\nRight-click on any YScale or XScale and select different units."
                          "\r\n\r\nCode:\r\n\r\nWith Orvane\r\n   .YScaleFactor(1) = dYNewScaleFactor(1)\r\n"
                          "   .YScaleFactor(2) = dYNewScaleFactor(2)\r\n   .YScaleFactor(3) = dYNewScaleFactor(3)\r\n"
                          "   .YScaleFactor(4) = dYNewScaleFactor(4)\r\n   .YScaleFactor(5) = dYNewScaleFactor(5)\r\n"
                          "   .XScaleFactor(1) = dXNewScaleFactor(1)\r\n   .Redraw ' Draw chart without changing "
                          "ZoomedIn state\r\nEnd With"})},
        Description{"C124", 124,
                    text({"Legend Tooltips\r\n\r\nPlace the mouse over each profile in the Legend.  After half a second, "
                          "a tooltip appears.\r\n\r\nThis is done using the LegendMouseMove event in combination with a "
                          "timer control."})},
        Description{"C125", 125,
                    text({"Hover Over Data Points\r\n\r\nHold the mouse pointer over a data point.  A tooltip displaying "
                          "the profile and X & Y value is displayed."})},
        Description{"C127", 127,
                    text({"Export Data to Clipboard\r\n\r\nOrvane.Toolbar.Buttons.ExportDataDestination = edClipboard"
                          "\r\n\r\nClick the 'Export Data' button in the chart toolbar, and the chart data is copied to "
                          "the Clipboard.\r\nThen open Excel or Notepad and Paste the data.\r\nNote: You can specify any "
                          "delimiter.  The default is TAB."})}),
    testsupport::ParamName());

} // namespace
