// What each example leaves in the chart and the host: a table of checked settings
// per example, run through the dispatcher on the real form.

#include "ExamplesFixture.h"

#include "shell/ScaleUnits.h"
#include "support/ParamName.h"

#include <QVariant>

using namespace examplestest;
using tallowby::frmMain;

namespace {
using testsupport::PrintTo;

using namespace Orvane4_4;

// One reading of the running program set against a fixed value. Both sides are QVariants, so
// colours, captions, flags and numbers go through the same comparison. The type counts as well as
// the value: enum readings pass through int() or are turned into text, so that both sides hold the
// same plain type.
struct Check {
    // Printed when the check fails; a test runs a whole list of checks, and this tells which one
    // it was.
    const char* what;
    // Runs only when the test calls it with the form, so the table can be built before any form
    // exists.
    QVariant (*get)(frmMain&); // a plain function: the readers capture nothing
    QVariant expected;
};

// The checks for one example, run as one test. The names keep to letters, digits and underscores
// and none repeats, as GoogleTest demands of the names of parameterized tests; a new entry has to
// do the same.
struct ExampleSettings {
    const char* name;
    short example;
    std::vector<Check> checks;
};

// The way to the chart for the readers in the table. They get nothing but the form and can't
// capture the fixture, so the fixture's own chart() is out of their reach. The form must have its
// chart by the time a reader runs, as the pointer is followed without a test.
Orvane4Ctl& C(frmMain& f)
{
    return *f.Orvane4Ctl1;
}

// The X values of a profile, joined by blanks.
QString XValues(frmMain& f, short profile)
{
    QStringList out;
    // QString::number writes a double with six significant digits and drops a trailing ".0", so
    // 25.0 becomes "25" and matches the integers written by Steps. From 1,000,000 on a double
    // turns into "1e+06" and the two would no longer agree.
    for (double x : C(f).ProfileXDataView(profile))
        out << QString::number(x);
    return out.join(QLatin1Char(' '));
}

// The text XValues should give for evenly spaced samples: Steps(0, 25, 30) runs "0 25 50" and so
// on to 25 x 29 = 725. One comparison of such texts covers the number of samples, their order and
// every value. A count of 0 gives an empty text.
QString Steps(int first, int step, int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QString::number(first + step * i);
    return out.join(QLatin1Char(' '));
}

// Turns an expression into a reader. The expression must reach everything through the parameter f:
// a lambda without captures converts to the plain function pointer in Check, one with captures
// does not. It is evaluated at each call, thus after the example has run, and fromValue keeps its
// type. Commas in the expression must stand inside round brackets, as in QStringList({...}), since
// braces alone would not keep the preprocessor from splitting the argument.
#define GET(expr) [](frmMain & f) -> QVariant { return QVariant::fromValue(expr); }

// Builds the entries as readers and constants only, since GoogleTest asks for them while it
// registers the tests, when no fixture exists. Computed samples are compared as doubles where they
// come out exactly. The last sine sample of example 43 is taken at 6.28318530717958, a little
// short of a full turn, so it is about -6.46e-15 and not 0; that reading is compared as text with
// three significant digits.
std::vector<ExampleSettings> Table()
{
    // Red sits in the lowest byte, so the order of the arguments matters: Rgb(255, 0, 0) is 255
    // while Rgb(0, 0, 255) is 16711680. White is the same either way round.
    const int white = Rgb(255, 255, 255);
    // Examples 3, 25, 26, 27 and 67 draw random numbers, and no script is in place here, so their
    // entries list only what no draw can change. For example 26 the border is compared with the
    // fill of the same profile instead of a fixed colour, and for 67 the X values are read but not
    // the Y values. A drawn value put in this table would pass or fail by chance; such checks
    // belong with a scripted sequence.
    return {
        {"C001_ZoomScrollPan", 1,
         {
             {"sine label", GET(C(f).Profile(1)->Label()), QStringLiteral("SINE")},
             {"sine colour", GET(C(f).Profile(1)->LineColor()), Rgb(0, 0, 255)},
             {"cosine label", GET(C(f).Profile(2)->Label()), QStringLiteral("COSINE")},
             {"cosine colour", GET(C(f).Profile(2)->LineColor()), Rgb(255, 0, 0)},
             {"sine width", GET(int(C(f).Profile(1)->LineWidth())), 3},
             {"cosine width", GET(int(C(f).Profile(2)->LineWidth())), 3},
             {"sine samples", GET(C(f).Profile(1)->NumSamples()), 73},
             {"cosine samples", GET(C(f).Profile(2)->NumSamples()), 73},
             {"back colour", GET(C(f).BackColor()), 0},
             {"plot back colour", GET(C(f).Plot()->BackColor()), 0},
             {"ExampleLineWidth", GET(int(f.ExampleLineWidth)), 3},
             {"X caption colour from ticks", GET(C(f).XScale(1)->LabelFont()->Color()), white},
             {"zoom window", GET(C(f).ZoomWindowColor()), Rgb(255, 255, 0)},
             {"scroll bars allowed", GET(C(f).Scrollbars()->HorizontalVisible()), true},
         }},
        {"C002_ScaleIntervalToolbarLegend", 2,
         {
             {"Y from", GET(C(f).MinYValue(1)), 0.0},
             {"Y to", GET(C(f).MaxYValue(1)), 8.0},
             {"Y interval", GET(C(f).YScale(1)->ScaleInterval()), 4.0},
             {"X interval", GET(C(f).XScale(1)->ScaleInterval()), 4.0},
             {"zoom buttons", GET(C(f).Toolbar()->Buttons()->ZoomVisible()), false},
             {"horizontal scroll bar", GET(C(f).Scrollbars()->HorizontalVisible()), false},
             {"vertical scroll bar", GET(C(f).Scrollbars()->VerticalVisible()), false},
             {"title bold", GET(C(f).TitleFont()->Bold()), true},
             {"title size kept", GET(double(C(f).TitleFont()->Size())), 14.0},
             {"title", GET(C(f).Title()), QStringLiteral("Scale Interval, Toolbar & Legend")},
             {"profile 3 colour", GET(C(f).Profile(3)->LineColor()), Rgb(255, 255, 0)},
             {"ExampleLineWidth", GET(int(f.ExampleLineWidth)), 1},
         }},
        {"C003_FiftyProfilesInLegend", 3,
         {
             {"profiles", GET(int(C(f).NumProfiles())), 50},
             {"first label", GET(C(f).Profile(1)->Label()), QStringLiteral("Profile1")},
             {"last label", GET(C(f).Profile(50)->Label()), QStringLiteral("Profile50")},
             {"first samples", GET(C(f).Profile(1)->NumSamples()), 72},
             {"last samples", GET(C(f).Profile(50)->NumSamples()), 72},
             {"X from", GET(C(f).MinXValue(1)), 0.0},
             {"X to", GET(C(f).MaxXValue(1)), 6.2},
             {"Y caption colour", GET(C(f).YScale(1)->LabelFont()->Color()), Rgb(220, 220, 220)},
         }},
        {"C021_Lines", 21,
         {
             {"styles", GET(QStringList({QString::number(C(f).Profile(1)->LineStyle()), QString::number(C(f).Profile(2)->LineStyle()), QString::number(C(f).Profile(3)->LineStyle()), QString::number(C(f).Profile(4)->LineStyle()), QString::number(C(f).Profile(5)->LineStyle())}).join(' ')),
              QStringLiteral("1 3 2 4 5")},
             {"profile 4 colour", GET(C(f).Profile(4)->LineColor()), Rgb(255, 128, 0)},
             {"profile 5 colour", GET(C(f).Profile(5)->LineColor()), Rgb(255, 0, 128)},
             {"profile 5 label", GET(C(f).Profile(5)->Label()), QStringLiteral("DashDotDot")},
             {"no markers", GET(int(C(f).Profile(2)->MarkerOption())), int(loNone)},
             {"Y from", GET(C(f).MinYValue(1)), 0.0},
             {"Y to", GET(C(f).MaxYValue(1)), 16.0},
             {"ExampleLineWidth", GET(int(f.ExampleLineWidth)), 1},
         }},
        {"C022_LinesAndMarkers", 22,
         {
             {"profile 3 style", GET(int(C(f).Profile(3)->LineStyle())), int(soDash)},
             {"marker shapes", GET(QStringList({QString::number(C(f).Profile(1)->MarkerStyle()), QString::number(C(f).Profile(2)->MarkerStyle()), QString::number(C(f).Profile(3)->MarkerStyle()), QString::number(C(f).Profile(4)->MarkerStyle()), QString::number(C(f).Profile(5)->MarkerStyle())}).join(' ')),
              QStringLiteral("1 3 2 4 1")},
             {"marker size", GET(int(C(f).Profile(2)->MarkerSize())), 4},
             {"marker border", GET(C(f).Profile(2)->MarkerBordercolor()), Rgb(255, 128, 0)},
             {"marker fill is line colour", GET(C(f).Profile(2)->MarkerFillcolor()), Rgb(0, 255, 0)},
             {"profile 1 label", GET(C(f).Profile(1)->Label()), QStringLiteral("Solid")},
             {"Y from", GET(C(f).MinYValue(1)), 0.0},
             {"Y to", GET(C(f).MaxYValue(1)), 16.0},
         }},
        {"C023_Markers", 23,
         {
             {"Y caption", GET(C(f).YScale(1)->Label()), QStringLiteral("Length\r\n(cm)")},
             {"X caption", GET(C(f).XScale(1)->Label()), QStringLiteral("Weight (kg)")},
             {"Y from", GET(C(f).MinYValue(1)), 0.0},
             {"Y to", GET(C(f).MaxYValue(1)), 14.0},
             {"X from", GET(C(f).MinXValue(1)), 0.0},
             {"X to", GET(C(f).MaxXValue(1)), 14.0},
             {"no values in legend", GET(C(f).CrossHairs()->YCoordInLegend()), false},
             {"no line", GET(int(C(f).Profile(4)->LineOption())), int(loNone)},
             {"border in fill colour", GET(C(f).Profile(4)->MarkerBordercolor()), Rgb(255, 255, 0)},
             {"marker size", GET(int(C(f).Profile(4)->MarkerSize())), 7},
             {"X grid from Y grid", GET(C(f).XGrid(1)->LineColor()), Rgb(100, 100, 100)},
         }},
        {"C025_NullDataPoints", 25,
         {
             {"samples", GET(C(f).Profile(1)->NumSamples()), 30},
             {"sample 1 X", GET(C(f).ProfileXDataView(1)[0]), 0.0},
             {"sample 1 Y", GET(C(f).ProfileYDataView(1)[0]), 0.0},
             {"values in legend after set-up", GET(C(f).CrossHairs()->YCoordInLegend()), true},
             {"title", GET(C(f).Title()), QStringLiteral("Null Data Points")},
             {"border in line colour", GET(C(f).Profile(1)->MarkerBordercolor()), Rgb(192, 0, 0)},
         }},
        {"C026_EightThousandPoints", 26,
         {
             {"profiles", GET(int(C(f).NumProfiles())), 8000},
             {"one sample each", GET(C(f).Profile(8000)->NumSamples()), 1},
             {"legend hidden", GET(C(f).Legend()->Visible()), false},
             {"one label for all", GET(C(f).Profile(8000)->Label()), QStringLiteral("Profile1")},
             {"border is fill", GET(C(f).Profile(4321)->MarkerBordercolor() == C(f).Profile(4321)->MarkerFillcolor()), true},
             {"values in legend after set-up", GET(C(f).CrossHairs()->YCoordInLegend()), true},
         }},
        {"C027_DataPointLabels", 27,
         {
             {"labels mode", GET(f.DataPointLabelsMode), true},
             {"samples", GET(C(f).Profile(1)->NumSamples()), 10},
             {"scroll bar box hidden", GET(f.chkScrollbarsVisible->isHidden()), true},
             {"back colour", GET(C(f).BackColor()), Rgb(90, 90, 192)},
             {"title of the reset", GET(C(f).Title()), QString()},
         }},
        {"C041_Crosshairs1", 41,
         {
             {"X caption", GET(C(f).XScale(1)->Label()), QStringLiteral("rpm")},
             {"Y caption", GET(C(f).YScale(1)->Label()), QStringLiteral("Nm")},
             {"marker-only border", GET(C(f).Profile(4)->MarkerBordercolor()), Rgb(0, 0, 255)},
             {"marker-only samples", GET(C(f).Profile(4)->NumSamples()), 1},
             {"marker-only line", GET(int(C(f).Profile(4)->LineOption())), int(loNone)},
             {"plot in surround colour", GET(C(f).Plot()->BackColor()), Rgb(215, 215, 255)},
             {"title", GET(C(f).Title()), QStringLiteral("Motor Torque Performance")},
             {"label with apostrophe", GET(C(f).Profile(2)->Label()), QStringLiteral("Req'd Peak")},
         }},
        {"C042_Crosshairs2", 42,
         {
             {"X caption", GET(C(f).XScale(1)->Label()), QStringLiteral("rpm")},
             {"Y caption", GET(C(f).YScale(1)->Label()), QStringLiteral("Nm")},
             {"Y2 caption", GET(C(f).YScale(2)->Label()), QStringLiteral("W")},
             {"torque markers border", GET(C(f).Profile(4)->MarkerBordercolor()), Rgb(0, 0, 255)},
             {"power markers border", GET(C(f).Profile(8)->MarkerBordercolor()), Rgb(0, 255, 255)},
             {"power markers samples", GET(C(f).Profile(8)->NumSamples()), 112},
             {"power lines dotted", GET(int(C(f).Profile(6)->LineStyle())), int(soDot)},
             {"vertical caption", GET(C(f).YScale(2)->LabelVertical()), QStringLiteral("Motor Output Power")},
             {"vertical caption colour", GET(C(f).YScale(2)->LabelVerticalFont()->Color()), Rgb(0, 64, 0)},
         }},
        {"C043_Hatching", 43,
         {
             {"hatch 1 out of legend", GET(C(f).Profile(1)->DisplayInLegend()), false},
             {"hatch 2 out of legend", GET(C(f).Profile(2)->DisplayInLegend()), false},
             {"sine in legend", GET(C(f).Profile(3)->DisplayInLegend()), true},
             {"hatch samples", GET(C(f).Profile(1)->NumSamples()), 207},
             {"sine's last sample", GET(QString::number(C(f).ProfileYDataView(3)[72], 'e', 2)), QStringLiteral("-6.46e-15")},
             {"sine's last X", GET(C(f).ProfileXDataView(3)[72]), 6.28318530717958},
             {"Y scale automatic", GET(int(C(f).YScale(1)->ScaleMode())), int(smAuto)},
             {"legend hidden", GET(C(f).Legend()->Visible()), false},
         }},
        {"C061_ScalesAuto", 61,
         {
             {"Y1 automatic", GET(int(C(f).YScale(1)->ScaleMode())), int(smAuto)},
             {"plot back colour read back", GET(C(f).Plot()->BackColor()), Rgb(255, 255, 187)},
             {"markers of x^n", GET(C(f).Profile(1)->MarkerFillcolor()), Rgb(0, 0, 128)},
             {"COS on Y2", GET(int(C(f).Profile(4)->YScale())), 2},
             {"Y2 grid dotted", GET(int(C(f).YGrid(2)->LineStyle())), int(soDot)},
             {"grid off", GET(f.CrosshairValuesGridMode), false},
         }},
        {"C062_ScalesManual", 62,
         {
             {"Y1 from", GET(C(f).MinYValue(1)), -1000.0},
             {"Y1 to", GET(C(f).MaxYValue(1)), 10000.0},
             {"Y2 from", GET(C(f).MinYValue(2)), -5.0},
             {"Y2 to", GET(C(f).MaxYValue(2)), 5.0},
             {"X from", GET(C(f).MinXValue(1)), 0.0},
             {"X to", GET(C(f).MaxXValue(1)), 10.0},
         }},
        {"C063_ThreeYScales", 63,
         {
             {"grid mode", GET(f.CrosshairValuesGridMode), true},
             {"captions", GET(QStringList({C(f).YScale(1)->Label(), C(f).YScale(2)->Label(), C(f).YScale(3)->Label(), C(f).XScale(1)->Label()}).join('|')),
              QString::fromUtf8("m|m/s|m/s²|Time (s)")},
             {"plot white", GET(C(f).Plot()->BackColor()), Rgb(255, 255, 255)},
             {"samples", GET(C(f).Profile(3)->NumSamples()), 32},
             {"legend", GET(C(f).Legend()->Visible()), true},
             {"one Y grid", GET(int(C(f).YGrid(2)->LineOption())), int(loNone)},
         }},
        {"C064_ThreeYScalesSideBySide", 64,
         {
             {"legend hidden", GET(C(f).Legend()->Visible()), false},
             {"not stacked", GET(C(f).YStacking()), false},
             {"samples", GET(C(f).Profile(1)->NumSamples()), 600},
             {"accel solid", GET(int(C(f).Profile(3)->LineStyle())), int(soSolid)},
         }},
        {"C065_ThreeYScalesStacked", 65,
         {
             {"stacked", GET(C(f).YStacking()), true},
             {"stacks", GET(int(C(f).NumYStacks())), 3},
             {"heights", GET(QStringLiteral("%1/%2/%3").arg(C(f).YStack(1)->HeightPercentage()).arg(C(f).YStack(2)->HeightPercentage()).arg(C(f).YStack(3)->HeightPercentage())),
              QStringLiteral("27/55/18")},
             {"three grids", GET(int(C(f).YGrid(3)->LineOption())), int(loCustom)},
         }},
        {"C066_FiveYScalesStacked", 66,
         {
             {"Y scales", GET(int(C(f).NumYScales())), 5},
             {"first stack's scales", GET(int(C(f).YStack(1)->NumYScales())), 3},
             {"second stack's scales", GET(int(C(f).YStack(2)->NumYScales())), 2},
             {"heights", GET(QStringLiteral("%1/%2").arg(C(f).YStack(1)->HeightPercentage()).arg(C(f).YStack(2)->HeightPercentage())), QStringLiteral("50/50")},
             {"X from", GET(C(f).MinXValue(1)), 0.0},
             {"X to", GET(C(f).MaxXValue(1)), 3.0},
             {"horizontal scroll bar", GET(C(f).Scrollbars()->HorizontalVisible()), false},
             {"vertical scroll bar", GET(C(f).Scrollbars()->VerticalVisible()), false},
             {"stack 2 grid is Y4's", GET(int(C(f).YGrid(4)->LineOption())), int(loCustom)},
             {"Y5 without grid", GET(int(C(f).YGrid(5)->LineOption())), int(loNone)},
             {"Y5 caption", GET(C(f).YScale(5)->Label()), QStringLiteral("W")},
             {"legend hidden", GET(C(f).Legend()->Visible()), false},
         }},
        {"C067_TwoYTwoXScales", 67,
         {
             {"heights", GET(QStringLiteral("%1/%2").arg(C(f).YStack(1)->HeightPercentage()).arg(C(f).YStack(2)->HeightPercentage())), QStringLiteral("70/30")},
             {"Y1 from", GET(C(f).MinYValue(1)), 0.0},
             {"Y1 to", GET(C(f).MaxYValue(1)), 200.0},
             {"Y2 from", GET(C(f).MinYValue(2)), 0.0},
             {"Y2 to", GET(C(f).MaxYValue(2)), 1000.0},
             {"profile 1 X", GET(XValues(f, 1)), Steps(0, 1, 30)},
             {"profile 2 X", GET(XValues(f, 2)), Steps(0, 25, 30)},
             {"profile 2 on X2", GET(int(C(f).Profile(2)->XScale())), 2},
             {"X1 ticks", GET(C(f).XScale(1)->TicksFont()->Color()), Rgb(128, 0, 64)},
             {"X2 grid", GET(C(f).XGrid(2)->LineColor()), Rgb(0, 0, 64)},
         }},
    };
}

// Takes the form, the chart and the recorded boxes from ShellTest and one table entry as its
// parameter, so each example is a test of its own and can be run alone by its name.
class ExampleSettingsTest : public ShellTest, public ::testing::WithParamInterface<ExampleSettings> {};

TEST_P(ExampleSettingsTest, ChartAndHostAsTheExampleSetsThem)
{
    // Has to come first: the readers look at the form and chart as they are at the moment of the
    // call, and find the example's settings only after it has been shown.
    form->ShowExample(GetParam().example);
    // EXPECT_EQ lets the loop go on after a mismatch, so one run lists every setting of the
    // example that differs. A reader that indexes samples, such as ProfileYDataView(3)[72], relies
    // on the example having filled the profile that far.
    for (const Check& check : GetParam().checks)
        EXPECT_EQ(check.get(*form), check.expected) << check.what;
    // An example should set up its chart without a single call recorded in boxes; if there was
    // one, its texts go into the failure message.
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleSettingsTest, ::testing::ValuesIn(Table()), testsupport::ParamName());

// Settings neither the reset nor the example touch stay as the previous example left them.
using CarriedOverTest = ShellTest;

// The crosshair is tried in both states. If only the first half were there, the test would also
// pass with examples that switch the vertical crosshair on themselves.
TEST_F(CarriedOverTest, VerticalCrosshairAndItsWidthStayFromThePreviousExample)
{
    form->ShowExample(23); // vertical crosshair on, three points wide
    form->ShowExample(61);
    EXPECT_TRUE(chart().CrossHairs()->VerticalVisible());
    EXPECT_EQ(chart().CrossHairs()->Width(), 3);
    // Switched off by hand between two examples: 62 and 67 must now leave it off, just as 61 left
    // it on.
    chart().CrossHairs()->setVerticalVisible(false);
    form->ShowExample(62);
    EXPECT_FALSE(chart().CrossHairs()->VerticalVisible());
    form->ShowExample(67);
    EXPECT_FALSE(chart().CrossHairs()->VerticalVisible());
}

// Example 23 gives two different widths depending on what was shown before it: 3 after example 1
// and 1 after example 21. That is why its entry in the table has no check of ExampleLineWidth; a
// fixed value there would hold only for one order of examples.
TEST_F(CarriedOverTest, MarkersKeepTheLineWidthProfileOneHad)
{
    form->ShowExample(1);
    form->ShowExample(23);
    EXPECT_EQ(form->ExampleLineWidth, 3);
    form->ShowExample(21);
    form->ShowExample(23);
    EXPECT_EQ(form->ExampleLineWidth, 1);
}

// Going from the largest chart to a small one. Example 26 leaves 8000 profiles of one sample each
// and a hidden legend, and example 1 must undo all three: two profiles, 73 samples and the legend
// shown again.
TEST_F(CarriedOverTest, EightThousandProfilesGoBackToTheIntroductionsTwo)
{
    form->ShowExample(26);
    form->ShowExample(1);
    EXPECT_EQ(chart().NumProfiles(), 2);
    EXPECT_EQ(chart().Profile(1)->NumSamples(), 73);
    EXPECT_TRUE(chart().Legend()->Visible());
}

TEST_F(CarriedOverTest, CaptionsFollowTheUnitTable)
{
    // A copy, not a reference, as the entry itself is overwritten on the next line. The table is
    // shared by the whole program, so the change would outlast this test.
    const QString saved = tallowby::ScaleUnitTable[35].UnitNames[5];
    tallowby::ScaleUnitTable[35].UnitNames[5] = QStringLiteral("1/min");
    // The entry must be changed before this call, because the example takes its X caption from the
    // table while it runs. Unchanged, the same caption reads "rpm", as the settings of example 41
    // above expect.
    form->ShowExample(41);
    // Put back before the check, which needs only the caption already set in the chart. Left as
    // "1/min", the entry would spoil later tests in the same process that expect "rpm".
    tallowby::ScaleUnitTable[35].UnitNames[5] = saved;
    EXPECT_EQ(chart().XScale(1)->Label(), QStringLiteral("1/min"));
}

} // namespace

#undef GET
