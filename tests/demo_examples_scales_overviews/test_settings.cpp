// Every setting of each example read back after the example was shown, with the
// option boxes as the closing sync leaves them.

#include "Examples2Fixture.h"

#include "shell/ExampleRegistry.h"
#include "support/ParamName.h"

using namespace ex2test;
using namespace Orvane4_4;
using tallowby::frmMain;

namespace {
using testsupport::PrintTo;

// The expected state after one example. Tables() fills it, and both tests of SettingsTest walk its
// rows through expectRows(), so a row added here is checked both on a form where no other example
// was shown by the test and after the other examples.
struct ExampleTable {
    // Has to be unique and made of letters, digits or underscores, because GoogleTest accepts
    // nothing else in the name of a parameterised test.
    std::string name;
    // A short because that is what ShowExample() is given. The registry loop works with int and
    // compares it with this value before narrowing.
    short number;
    // Each row carries a reader and either a fixed expected value or a second reader called
    // source. The rows only read the form, so their order decides the order of failure messages
    // and nothing else.
    std::vector<Setting> rows;
};

// The option boxes in the order SyncOptionChecks sets them.
std::vector<Setting> Boxes(int horizontal, int vertical, int legend, int toolbar, int values, int scrollBars)
{
    // The six parameters are plain ints, so a swapped pair still compiles; follow the parameter
    // order closely. C076, for example, passes 0, 1, 0, 1, 1, 0: horizontal crosshair off,
    // vertical on, legend off, toolbar on, values on, scroll bars off. A box counts as 1 when
    // checked and 0 when not.
    return {HOST(chkHorzVisible->Value(), horizontal),          HOST(chkVertVisible->Value(), vertical),
            HOST(chkLegendVisible->Value(), legend),            HOST(chkToolbarVisible->Value(), toolbar),
            HOST(chkProfileValuesInLegend->Value(), values),    HOST(chkScrollbarsVisible->Value(), scrollBars)};
}

// std::vector has no + of its own; this one lets a table be written as chart rows followed by box
// rows in a single expression. The left side is taken by value, so the temporary list on the left
// is moved in and the caller's vectors stay untouched.
std::vector<Setting> operator+(std::vector<Setting> a, const std::vector<Setting>& b)
{
    // Appends at the end, so the box rows are reported after the chart rows. Because a is a
    // separate object, adding a vector to itself would also work.
    a.insert(a.end(), b.begin(), b.end());
    // A parameter returned by name is moved, not copied, so the joined rows are not duplicated
    // here.
    return a;
}

// Held as int like the other colours in the tables, so that rows naming White and rows calling
// RGB() directly give the same kind of value to the comparison.
const int White = RGB(255, 255, 255);
// Has to stay above Tables(), which uses it for scale fonts and crosshairs; within one source file
// such constants are initialised in the order they are written.
const int Black = RGB(0, 0, 0);
// 0xB0 is the Unicode degree sign. Building it from its code point keeps the source free of
// non-ASCII characters, so the expected format does not depend on how the compiler reads the file.
// C069 and C077 both expect it on their first Y scale.
const QString DegreesC = QStringLiteral("0.0#") + QChar(0xB0) + QStringLiteral("C");

// Builds one table per example from three kinds of row. HOST rows read the main form, CHART rows
// read the chart against a written value, and SAME rows name two getters that must agree. The
// second getter of a SAME row has a written value in a row of its own, so two equally wrong
// results cannot pass together: in C068 the X grid colour is tied to the Y grid colour, which must
// be RGB(0, 170, 0).
std::vector<ExampleTable> Tables()
{
    // Grows in example order, which is also the order in which GoogleTest numbers the tests made
    // from it.
    std::vector<ExampleTable> tables;
    // The manual X range runs from 38045 to 38046. Read as day serials that is a single day, in
    // line with the one date in the vertical label, and 288 evenly spread samples would then lie 5
    // minutes apart. The last two chart rows read MinXValue and MaxXValue as well, so the range in
    // effect is checked and not just the stored Min and Max. isHidden() reports the widget's own
    // hidden state, so the trend row does not depend on whether the window around it is on screen.
    // Scroll bars are covered by their box alone.
    tables.push_back({"C068", 68, std::vector<Setting>{
        HOST(frameTrend->isHidden(), true), HOST(CrosshairValuesGridMode, false),
        CHART(NumProfiles(), 1), CHART(NumYScales(), 1),
        CHART(Legend()->Visible(), true), CHART(Legend()->BorderVisible(), false), CHART(Legend()->YScaleVisible(), false),
        CHART(Toolbar()->Visible(), true),
        CHART(YGrid(1)->LineOption(), loCustom), CHART(YGrid(1)->LineColor(), RGB(0, 170, 0)),
        CHART(XGrid(1)->LineOption(), loCustom), SAME(XGrid(1)->LineColor(), YGrid(1)->LineColor()),
        CHART(XScale(1)->Label(), ""), CHART(XScale(1)->TicksFont()->Color(), White),
        SAME(XScale(1)->LabelFont()->Color(), XScale(1)->TicksFont()->Color()),
        CHART(XScale(1)->TickLabelSpacing(), 0.1), CHART(XScale(1)->FormatStyle(), fsDateTime),
        CHART(XScale(1)->DateTimeFormat(), "hh:mm:ss AMPM"),
        CHART(BackColor(), 5263399), SAME(Plot()->BackColor(), BackColor()),
        CHART(Plot()->Border()->LineOption(), loNone),
        CHART(YScale(1)->Label(), "MW"), CHART(YScale(1)->TicksFont()->Color(), White),
        SAME(YScale(1)->LabelFont()->Color(), YScale(1)->TicksFont()->Color()),
        CHART(YScale(1)->LabelVertical(), "Ontario Demand Power\r\nfor February 28, 2004"),
        CHART(YScale(1)->LabelVerticalFont()->Size(), 10), CHART(YScale(1)->LabelVerticalFont()->Bold(), true),
        SAME(YScale(1)->LabelVerticalFont()->Color(), YScale(1)->TicksFont()->Color()),
        CHART(Profile(1)->YScale(), 1), CHART(Profile(1)->NumSamples(), 288),
        CHART(Profile(1)->LineOption(), loCustom), CHART(Profile(1)->LineWidth(), 3),
        CHART(Profile(1)->LineStyle(), soSolid), CHART(Profile(1)->MarkerOption(), loNone),
        CHART(Profile(1)->LineColor(), RGB(255, 0, 0)), CHART(Profile(1)->Label(), "Demand"),
        CHART(CrossHairs()->YCoordInLegend(), true), CHART(CrossHairs()->Color(), White),
        CHART(CrossHairs()->Width(), 2), CHART(CrossHairs()->CoordsBackcolor(), RGB(64, 64, 128)),
        CHART(CrossHairs()->HorizontalVisible(), false), CHART(CrossHairs()->VerticalVisible(), true),
        CHART(YScale(1)->Visible(), true),
        CHART(XScale(1)->ScaleMode(), smManual), CHART(XScale(1)->Min(), 38045), CHART(XScale(1)->Max(), 38046),
        CHART(MinXValue(1), 38045), CHART(MaxXValue(1), 38046)} + Boxes(0, 1, 1, 1, 1, 1)});

    // Two profiles of 12 samples share one Y scale, so both are drawn against the same degree
    // format. The X range from 37636 to 37998 is 362 wide, a little under a year when read in
    // days. Plot and chart backgrounds differ here, so each has a written value instead of the
    // SAME row used in C068. The plot border is drawn, and its colour is tied to the Y grid, so
    // changing the grid colour in the example must move three lines together: both grids and the
    // border.
    tables.push_back({"C069", 69, std::vector<Setting>{
        HOST(frameTrend->isHidden(), true), HOST(CrosshairValuesGridMode, false),
        CHART(NumProfiles(), 2), CHART(NumYScales(), 1),
        CHART(Legend()->Visible(), true), CHART(Legend()->BorderVisible(), false), CHART(Legend()->YScaleVisible(), false),
        CHART(Toolbar()->Visible(), true),
        CHART(YGrid(1)->LineOption(), loCustom), CHART(YGrid(1)->LineColor(), RGB(64, 128, 128)),
        CHART(XGrid(1)->LineOption(), loCustom), SAME(XGrid(1)->LineColor(), YGrid(1)->LineColor()),
        CHART(XScale(1)->Label(), ""), CHART(XScale(1)->TicksFont()->Color(), White),
        SAME(XScale(1)->LabelFont()->Color(), XScale(1)->TicksFont()->Color()),
        CHART(XScale(1)->TickLabelSpacing(), 0.1), CHART(XScale(1)->FormatStyle(), fsDateTime),
        CHART(XScale(1)->DateTimeFormat(), "mmm dd yyyy"),
        CHART(BackColor(), RGB(100, 100, 100)), CHART(Plot()->BackColor(), RGB(255, 255, 128)),
        CHART(Plot()->Border()->LineOption(), loCustom), CHART(Plot()->Border()->LineStyle(), soSolid),
        CHART(Plot()->Border()->LineWidth(), 1), SAME(Plot()->Border()->LineColor(), YGrid(1)->LineColor()),
        CHART(YScale(1)->Label(), ""), CHART(YScale(1)->NumericFormat(), DegreesC),
        CHART(YScale(1)->TicksFont()->Color(), White),
        SAME(YScale(1)->LabelFont()->Color(), YScale(1)->TicksFont()->Color()),
        CHART(YScale(1)->LabelVertical(), "Toronto Average Daily Temperature"),
        CHART(YScale(1)->LabelVerticalFont()->Size(), 10), CHART(YScale(1)->LabelVerticalFont()->Bold(), true),
        CHART(YScale(1)->LabelVerticalFont()->Color(), White),
        CHART(Profile(1)->YScale(), 1), CHART(Profile(1)->NumSamples(), 12),
        CHART(Profile(1)->LineOption(), loCustom), CHART(Profile(1)->LineWidth(), 3),
        CHART(Profile(1)->LineStyle(), soSolid), CHART(Profile(1)->MarkerOption(), loNone),
        CHART(Profile(1)->LineColor(), RGB(255, 0, 0)), CHART(Profile(1)->Label(), "Max"),
        CHART(Profile(2)->YScale(), 1), CHART(Profile(2)->NumSamples(), 12),
        CHART(Profile(2)->LineOption(), loCustom), CHART(Profile(2)->LineWidth(), 3),
        CHART(Profile(2)->LineStyle(), soSolid), CHART(Profile(2)->MarkerOption(), loNone),
        CHART(Profile(2)->LineColor(), RGB(0, 0, 255)), CHART(Profile(2)->Label(), "Min"),
        CHART(CrossHairs()->YCoordInLegend(), true), CHART(CrossHairs()->Color(), RGB(64, 64, 128)),
        CHART(CrossHairs()->Width(), 2), CHART(CrossHairs()->CoordsBackcolor(), RGB(64, 64, 128)),
        CHART(CrossHairs()->HorizontalVisible(), false), CHART(CrossHairs()->VerticalVisible(), true),
        CHART(YScale(1)->Visible(), true),
        CHART(XScale(1)->ScaleMode(), smManual), CHART(XScale(1)->Min(), 37636), CHART(XScale(1)->Max(), 37998)} +
        Boxes(0, 1, 1, 1, 1, 1)});

    // Both ranges are manual: 0 to 100 on Y and 37000 to 38000 on X. Both scroll bars are off,
    // which is why the last box is 0. The border is switched off by loNone, yet its width and
    // colour are still read back, so these values must survive while nothing is drawn with them.
    // The vertical crosshair has no chart row: the example leaves it as it was, and the 1 for its
    // box relies on it being on beforehand. The date format has three blanks before the hour, and
    // they count.
    tables.push_back({"C070", 70, std::vector<Setting>{
        HOST(frameTrend->isHidden(), true), HOST(CrosshairValuesGridMode, false),
        CHART(NumProfiles(), 1), CHART(NumYScales(), 1),
        CHART(Legend()->Visible(), true), CHART(Legend()->BorderVisible(), false), CHART(Legend()->YScaleVisible(), false),
        CHART(Toolbar()->Visible(), true),
        CHART(Scrollbars()->HorizontalVisible(), false), CHART(Scrollbars()->VerticalVisible(), false),
        CHART(YGrid(1)->LineOption(), loCustom), CHART(YGrid(1)->LineColor(), RGB(128, 128, 128)),
        CHART(XGrid(1)->LineOption(), loCustom), SAME(XGrid(1)->LineColor(), YGrid(1)->LineColor()),
        CHART(XScale(1)->Label(), ""), CHART(XScale(1)->TicksFont()->Color(), White),
        SAME(XScale(1)->LabelFont()->Color(), XScale(1)->TicksFont()->Color()),
        CHART(XScale(1)->TickLabelSpacing(), 0.1), CHART(XScale(1)->FormatStyle(), fsDateTime),
        CHART(XScale(1)->DateTimeFormat(), "mmm dd, yyyy   hh:mm:ss AMPM"),
        CHART(BackColor(), RGB(80, 80, 192)), CHART(Plot()->BackColor(), RGB(240, 240, 240)),
        CHART(Plot()->Border()->LineOption(), loNone), CHART(Plot()->Border()->LineWidth(), 1),
        CHART(Plot()->Border()->LineColor(), RGB(0, 128, 0)),
        CHART(YScale(1)->Label(), ""), CHART(YScale(1)->TicksFont()->Color(), White),
        SAME(YScale(1)->LabelFont()->Color(), YScale(1)->TicksFont()->Color()),
        CHART(Profile(1)->YScale(), 1), CHART(Profile(1)->NumSamples(), 100),
        CHART(Profile(1)->LineOption(), loCustom), CHART(Profile(1)->LineWidth(), 1),
        CHART(Profile(1)->LineStyle(), soSolid), CHART(Profile(1)->MarkerOption(), loNone),
        CHART(Profile(1)->LineColor(), RGB(192, 0, 0)), CHART(Profile(1)->Label(), "Random 1"),
        CHART(CrossHairs()->YCoordInLegend(), true), CHART(CrossHairs()->Color(), RGB(0, 128, 0)),
        CHART(CrossHairs()->Width(), 3), CHART(CrossHairs()->HorizontalVisible(), false),
        CHART(CrossHairs()->CoordsBackcolor(), RGB(0, 128, 0)),
        CHART(YScale(1)->Visible(), true),
        CHART(YScale(1)->ScaleMode(), smManual), CHART(YScale(1)->Min(), 0), CHART(YScale(1)->Max(), 100),
        CHART(XScale(1)->ScaleMode(), smManual), CHART(XScale(1)->Min(), 37000), CHART(XScale(1)->Max(), 38000)} +
        Boxes(0, 1, 1, 1, 1, 0)});

    // C071 and C072 differ in a few values only; each table lists them all.
    for (const bool xLog : {false, true}) {
        // Scale text is black on the light background of C071 and white on the dark one of C072.
        // The label fonts follow through SAME rows, so this one value covers four fonts.
        const int ticks = xLog ? White : Black;
        // Used for the chart and the plot alike, so both examples are expected to show no colour
        // step at the plot's edge, where the border is off too.
        const int back = xLog ? RGB(64, 64, 64) : RGB(198, 198, 255);
        // The Y scale is logarithmic in both, from 1 to 1000, which is three decades. X starts at
        // 0 when linear but at 1 when logarithmic, since zero has no logarithm. The number needs
        // the short() cast: inside braces, an int not known at compile time may not be narrowed
        // silently. Values written without xLog are common to both examples, so a change to one
        // example alone must first be split with a condition here.
        tables.push_back({xLog ? "C072" : "C071", short(xLog ? 72 : 71), std::vector<Setting>{
            HOST(frameTrend->isHidden(), true), HOST(CrosshairValuesGridMode, false),
            CHART(NumProfiles(), 1), CHART(NumYScales(), 1), CHART(NumXScales(), 1),
            CHART(Legend()->Visible(), true), CHART(Legend()->BorderVisible(), false), CHART(Legend()->YScaleVisible(), false),
            CHART(Toolbar()->Visible(), true),
            CHART(YGrid(1)->LineOption(), loCustom), CHART(YGrid(1)->LineColor(), xLog ? RGB(0, 170, 0) : RGB(128, 128, 128)),
            CHART(XGrid(1)->LineOption(), loCustom), SAME(XGrid(1)->LineColor(), YGrid(1)->LineColor()),
            CHART(XScale(1)->ScaleType(), xLog ? stLog : stLinear),
            CHART(XScale(1)->Label(), ""), CHART(XScale(1)->TicksFont()->Color(), ticks),
            SAME(XScale(1)->LabelFont()->Color(), XScale(1)->TicksFont()->Color()),
            CHART(BackColor(), back), CHART(Plot()->BackColor(), back),
            CHART(Plot()->Border()->LineOption(), loNone), CHART(Plot()->Border()->LineWidth(), woOnePoint),
            CHART(Plot()->Border()->LineColor(), RGB(0, 128, 0)),
            CHART(YScale(1)->ScaleType(), stLog), CHART(YScale(1)->Label(), ""),
            CHART(YScale(1)->TicksFont()->Color(), ticks),
            SAME(YScale(1)->LabelFont()->Color(), YScale(1)->TicksFont()->Color()),
            CHART(Profile(1)->YScale(), 1), CHART(Profile(1)->NumSamples(), 100),
            CHART(Profile(1)->LineOption(), loCustom), CHART(Profile(1)->LineWidth(), woTwoPoint),
            CHART(Profile(1)->LineStyle(), soSolid), CHART(Profile(1)->MarkerOption(), loNone),
            CHART(Profile(1)->LineColor(), RGB(192, 0, 0)), CHART(Profile(1)->Label(), "Profile 1"),
            CHART(CrossHairs()->YCoordInLegend(), true),
            CHART(CrossHairs()->Color(), xLog ? White : RGB(255, 255, 0)), CHART(CrossHairs()->Width(), woTwoPoint),
            CHART(CrossHairs()->HorizontalVisible(), false),
            CHART(CrossHairs()->CoordsBackcolor(), xLog ? RGB(0, 128, 0) : RGB(255, 255, 0)),
            CHART(YScale(1)->Visible(), true),
            CHART(YScale(1)->ScaleMode(), smManual), CHART(YScale(1)->Min(), 1), CHART(YScale(1)->Max(), 1000),
            CHART(XScale(1)->ScaleMode(), smManual), CHART(XScale(1)->Min(), xLog ? 1 : 0), CHART(XScale(1)->Max(), 1000)} +
            Boxes(0, 1, 1, 1, 1, 1)});
    }

    // Marks everything on the logarithmic pair of scales in C073: the tick text of X scale 1 and Y
    // scale 1 and the line of profile 1.
    const int red = RGB(255, 0, 0);
    // The counterpart for the linear pair, X scale 2 and Y scale 2 with profile 2. Colour is what
    // tells a reader which axes belong to which line, so scale and profile rows must keep using
    // the same constant.
    const int blue = RGB(0, 0, 255);
    // Each profile has its own pair of scales: profile 1 uses X 1 and Y 1, both logarithmic from 1
    // to 1000, and profile 2 uses X 2 and Y 2, both linear from 0 to 1000. The assignments are
    // checked on both axes, because a profile left on the wrong scale would still have the right
    // colour and label. Only the first pair draws grid lines; the second pair is set to loNone, so
    // two sets of lines with different spacing do not overlap.
    tables.push_back({"C073", 73, std::vector<Setting>{
        HOST(frameTrend->isHidden(), true), HOST(CrosshairValuesGridMode, false),
        CHART(NumProfiles(), 2), CHART(NumYScales(), 2), CHART(NumXScales(), 2),
        CHART(Legend()->Visible(), true), CHART(Legend()->BorderVisible(), false), CHART(Legend()->YScaleVisible(), false),
        CHART(Toolbar()->Visible(), true),
        CHART(YGrid(1)->LineOption(), loCustom), CHART(YGrid(1)->LineColor(), RGB(0, 170, 0)),
        CHART(XGrid(1)->LineOption(), loCustom), SAME(XGrid(1)->LineColor(), YGrid(1)->LineColor()),
        CHART(XGrid(2)->LineOption(), loNone), CHART(YGrid(2)->LineOption(), loNone),
        CHART(XScale(1)->ScaleType(), stLog), CHART(XScale(1)->Label(), ""), CHART(XScale(1)->TicksFont()->Color(), red),
        SAME(XScale(1)->LabelFont()->Color(), XScale(1)->TicksFont()->Color()),
        CHART(XScale(1)->ScaleMode(), smManual), CHART(XScale(1)->Min(), 1), CHART(XScale(1)->Max(), 1000),
        CHART(XScale(2)->ScaleType(), stLinear), CHART(XScale(2)->Label(), ""), CHART(XScale(2)->TicksFont()->Color(), blue),
        SAME(XScale(2)->LabelFont()->Color(), XScale(2)->TicksFont()->Color()),
        CHART(XScale(2)->ScaleMode(), smManual), CHART(XScale(2)->Min(), 0), CHART(XScale(2)->Max(), 1000),
        CHART(YScale(1)->ScaleType(), stLog), CHART(YScale(1)->Label(), ""), CHART(YScale(1)->TicksFont()->Color(), red),
        SAME(YScale(1)->LabelFont()->Color(), YScale(1)->TicksFont()->Color()),
        CHART(YScale(1)->ScaleMode(), smManual), CHART(YScale(1)->Min(), 1), CHART(YScale(1)->Max(), 1000),
        CHART(YScale(2)->ScaleType(), stLinear), CHART(YScale(2)->Label(), ""), CHART(YScale(2)->TicksFont()->Color(), blue),
        SAME(YScale(2)->LabelFont()->Color(), YScale(2)->TicksFont()->Color()),
        CHART(YScale(2)->ScaleMode(), smManual), CHART(YScale(2)->Min(), 0), CHART(YScale(2)->Max(), 1000),
        CHART(BackColor(), RGB(203, 203, 228)), CHART(Plot()->BackColor(), White),
        CHART(Plot()->Border()->LineOption(), loNone), CHART(Plot()->Border()->LineWidth(), woOnePoint),
        CHART(Plot()->Border()->LineColor(), RGB(0, 128, 0)),
        CHART(Profile(1)->YScale(), 1), CHART(Profile(1)->XScale(), 1), CHART(Profile(1)->NumSamples(), 30),
        CHART(Profile(1)->LineOption(), loCustom), CHART(Profile(1)->LineWidth(), woTwoPoint),
        CHART(Profile(1)->LineStyle(), soSolid), CHART(Profile(1)->MarkerOption(), loNone),
        CHART(Profile(1)->LineColor(), red), CHART(Profile(1)->Label(), "Log"),
        CHART(Profile(2)->YScale(), 2), CHART(Profile(2)->XScale(), 2), CHART(Profile(2)->NumSamples(), 30),
        CHART(Profile(2)->LineOption(), loCustom), CHART(Profile(2)->LineWidth(), woTwoPoint),
        CHART(Profile(2)->LineStyle(), soSolid), CHART(Profile(2)->MarkerOption(), loNone),
        CHART(Profile(2)->LineColor(), blue), CHART(Profile(2)->Label(), "Linear"),
        CHART(CrossHairs()->YCoordInLegend(), true), CHART(CrossHairs()->Color(), RGB(0, 64, 0)),
        CHART(CrossHairs()->Width(), woTwoPoint), CHART(CrossHairs()->HorizontalVisible(), false),
        CHART(CrossHairs()->CoordsBackcolor(), RGB(255, 255, 0)),
        CHART(YScale(1)->Visible(), true)} + Boxes(0, 1, 1, 1, 1, 1)});

    // Y is manual from 0 to 100 while X is automatic, so X has no Min or Max rows: its limits come
    // from the data. Both scale types are expected to be linear, which matters after a logarithmic
    // example such as C072, whose type must not carry over. The markers take both fill and border
    // from the line colour through SAME rows, so the line's RGB(192, 0, 0) settles all three. The
    // text around the digits in the two formats is part of the value compared.
    tables.push_back({"C074", 74, std::vector<Setting>{
        HOST(frameTrend->isHidden(), true), HOST(CrosshairValuesGridMode, false),
        CHART(NumProfiles(), 1), CHART(NumYScales(), 1), CHART(NumXScales(), 1),
        CHART(Legend()->Visible(), true), CHART(Legend()->BorderVisible(), false), CHART(Legend()->YScaleVisible(), false),
        CHART(Toolbar()->Visible(), true),
        CHART(YGrid(1)->LineOption(), loCustom), CHART(YGrid(1)->LineColor(), RGB(0, 170, 0)),
        CHART(XGrid(1)->LineOption(), loCustom), SAME(XGrid(1)->LineColor(), YGrid(1)->LineColor()),
        CHART(YScale(1)->Label(), ""), CHART(YScale(1)->TicksFont()->Color(), White),
        CHART(YScale(1)->TicksFont()->Bold(), true), CHART(YScale(1)->TicksFont()->Size(), 10),
        SAME(YScale(1)->LabelFont()->Color(), YScale(1)->TicksFont()->Color()),
        CHART(YScale(1)->Visible(), true), CHART(YScale(1)->ScaleMode(), smManual),
        CHART(YScale(1)->Min(), 0), CHART(YScale(1)->Max(), 100), CHART(YScale(1)->NumericFormat(), "$0.0# US"),
        CHART(XScale(1)->Label(), ""), CHART(XScale(1)->TicksFont()->Color(), White),
        SAME(XScale(1)->LabelFont()->Color(), XScale(1)->TicksFont()->Color()),
        CHART(XScale(1)->Visible(), true), CHART(XScale(1)->TicksFont()->Bold(), true),
        CHART(XScale(1)->TicksFont()->Size(), 10), CHART(XScale(1)->NumericFormat(), "0.0#k"),
        CHART(XScale(1)->ScaleMode(), smAuto), CHART(XScale(1)->ScaleType(), stLinear),
        CHART(YScale(1)->ScaleType(), stLinear),
        CHART(BackColor(), RGB(64, 64, 192)), CHART(Plot()->BackColor(), RGB(203, 203, 228)),
        CHART(Plot()->Border()->LineOption(), loNone), CHART(Plot()->Border()->LineWidth(), woOnePoint),
        CHART(Plot()->Border()->LineColor(), RGB(0, 128, 0)),
        CHART(Profile(1)->YScale(), 1), CHART(Profile(1)->XScale(), 1), CHART(Profile(1)->NumSamples(), 30),
        CHART(Profile(1)->LineOption(), loCustom), CHART(Profile(1)->LineWidth(), woTwoPoint),
        CHART(Profile(1)->LineStyle(), soSolid), CHART(Profile(1)->LineColor(), RGB(192, 0, 0)),
        CHART(Profile(1)->MarkerOption(), loCustom), CHART(Profile(1)->MarkerStyle(), msDiamond),
        CHART(Profile(1)->MarkerSize(), 4), SAME(Profile(1)->MarkerFillcolor(), Profile(1)->LineColor()),
        SAME(Profile(1)->MarkerBordercolor(), Profile(1)->LineColor()), CHART(Profile(1)->Label(), "Profile 1"),
        CHART(CrossHairs()->Color(), Black), CHART(CrossHairs()->Width(), woTwoPoint),
        CHART(CrossHairs()->HorizontalVisible(), false), CHART(CrossHairs()->CoordsBackcolor(), RGB(0, 170, 0)),
        CHART(CrossHairs()->YCoordInLegend(), true)} + Boxes(0, 1, 1, 1, 1, 1)});

    // Has the scale types and ranges of C071, logarithmic Y from 1 to 1000 and linear X from 0 to
    // 1000, but with the same exponent format on both scales. The format is therefore checked on
    // either kind of scale. Unlike in C071 the plot has a background of its own, so it gets a
    // written value. Tick fonts are bold and of size 10 on both axes, while label fonts are
    // compared by colour alone.
    tables.push_back({"C075", 75, std::vector<Setting>{
        HOST(frameTrend->isHidden(), true), HOST(CrosshairValuesGridMode, false),
        CHART(NumProfiles(), 1), CHART(NumYScales(), 1), CHART(NumXScales(), 1),
        CHART(Legend()->Visible(), true), CHART(Legend()->BorderVisible(), false), CHART(Legend()->YScaleVisible(), false),
        CHART(Toolbar()->Visible(), true),
        CHART(YGrid(1)->LineOption(), loCustom), CHART(YGrid(1)->LineColor(), RGB(128, 128, 128)),
        CHART(XGrid(1)->LineOption(), loCustom), SAME(XGrid(1)->LineColor(), YGrid(1)->LineColor()),
        CHART(XScale(1)->Label(), ""), CHART(XScale(1)->TicksFont()->Color(), Black),
        CHART(XScale(1)->TicksFont()->Bold(), true), CHART(XScale(1)->TicksFont()->Size(), 10),
        SAME(XScale(1)->LabelFont()->Color(), XScale(1)->TicksFont()->Color()),
        CHART(BackColor(), RGB(198, 198, 255)), CHART(Plot()->BackColor(), RGB(210, 210, 210)),
        CHART(Plot()->Border()->LineOption(), loNone), CHART(Plot()->Border()->LineWidth(), woOnePoint),
        CHART(Plot()->Border()->LineColor(), RGB(0, 128, 0)),
        CHART(YScale(1)->ScaleType(), stLog), CHART(YScale(1)->Label(), ""),
        CHART(YScale(1)->TicksFont()->Color(), Black), CHART(YScale(1)->TicksFont()->Bold(), true),
        CHART(YScale(1)->TicksFont()->Size(), 10),
        SAME(YScale(1)->LabelFont()->Color(), YScale(1)->TicksFont()->Color()),
        CHART(Profile(1)->YScale(), 1), CHART(Profile(1)->NumSamples(), 100),
        CHART(Profile(1)->LineOption(), loCustom), CHART(Profile(1)->LineWidth(), woTwoPoint),
        CHART(Profile(1)->LineStyle(), soSolid), CHART(Profile(1)->MarkerOption(), loNone),
        CHART(Profile(1)->LineColor(), RGB(192, 0, 0)), CHART(Profile(1)->Label(), "Profile 1"),
        CHART(CrossHairs()->YCoordInLegend(), true), CHART(CrossHairs()->Color(), RGB(255, 255, 0)),
        CHART(CrossHairs()->Width(), woTwoPoint), CHART(CrossHairs()->HorizontalVisible(), false),
        CHART(CrossHairs()->CoordsBackcolor(), RGB(255, 255, 0)),
        CHART(YScale(1)->Visible(), true), CHART(YScale(1)->ScaleMode(), smManual),
        CHART(YScale(1)->Min(), 1), CHART(YScale(1)->Max(), 1000), CHART(YScale(1)->NumericFormat(), "0.0E+"),
        CHART(XScale(1)->ScaleMode(), smManual), CHART(XScale(1)->Min(), 0), CHART(XScale(1)->Max(), 1000),
        CHART(XScale(1)->NumericFormat(), "0.0E+"), CHART(XScale(1)->ScaleType(), stLinear)} +
        Boxes(0, 1, 1, 1, 1, 1)});

    // Two stacks of 50 percent each hold one Y scale, gain above and phase below, over a shared
    // logarithmic X scale. The legend is off, so its box is 0, but the values box stays 1 because
    // it follows YCoordInLegend and not the legend's visibility. Grid mode must be on here, and
    // the host then lists the profiles in its own grid. Profile 3 has two samples, enough for a
    // straight line, and is kept out of the legend; the host test finds its grid row with no
    // height. All three scales are automatic, so no limits are listed.
    tables.push_back({"C076", 76, std::vector<Setting>{
        HOST(frameTrend->isHidden(), true), HOST(CrosshairValuesGridMode, true),
        CHART(NumProfiles(), 3), CHART(NumYScales(), 2), CHART(NumXScales(), 1),
        CHART(YStacking(), true), CHART(NumYStacks(), 2),
        CHART(YStack(1)->NumYScales(), 1), CHART(YStack(2)->NumYScales(), 1),
        CHART(YStack(1)->HeightPercentage(), 50), CHART(YStack(2)->HeightPercentage(), 50),
        CHART(Toolbar()->Visible(), true), CHART(Legend()->Visible(), false),
        CHART(Title(), "Bode Plot"), CHART(TitleFont()->Bold(), true), CHART(TitleFont()->Size(), 12),
        CHART(TitleFont()->Color(), Black),
        CHART(Scrollbars()->VerticalVisible(), false), CHART(Scrollbars()->HorizontalVisible(), false),
        CHART(YGrid(1)->LineOption(), loCustom), CHART(YGrid(1)->LineStyle(), soDot),
        CHART(YGrid(1)->LineColor(), RGB(190, 190, 190)),
        CHART(YGrid(2)->LineOption(), loCustom), CHART(YGrid(2)->LineStyle(), soDot),
        SAME(YGrid(2)->LineColor(), YGrid(1)->LineColor()),
        CHART(XGrid(1)->LineOption(), loCustom), CHART(XGrid(1)->LineStyle(), soDot),
        SAME(XGrid(1)->LineColor(), YGrid(1)->LineColor()),
        CHART(XScale(1)->Label(), "Frequency (Hz)"), CHART(XScale(1)->TicksFont()->Color(), Black),
        SAME(XScale(1)->LabelFont()->Color(), XScale(1)->TicksFont()->Color()),
        CHART(XScale(1)->ScaleType(), stLog), CHART(XScale(1)->TickLabelSpacing(), 0.1),
        CHART(XScale(1)->ScaleMode(), smAuto),
        CHART(BackColor(), White), CHART(Plot()->BackColor(), White),
        CHART(Plot()->Border()->LineOption(), loCustom), CHART(Plot()->Border()->LineColor(), RGB(60, 60, 60)),
        CHART(YScale(1)->Label(), ""), CHART(YScale(1)->LabelFont()->Color(), Black),
        CHART(YScale(1)->LabelVertical(), "Gain (dB)"), CHART(YScale(1)->LabelVerticalFont()->Color(), Black),
        CHART(YScale(1)->TicksFont()->Color(), Black), CHART(YScale(1)->TickLabelSpacing(), 0.1),
        CHART(YScale(2)->Label(), ""), CHART(YScale(2)->LabelFont()->Color(), Black),
        CHART(YScale(2)->LabelVertical(), "Phase (deg)"), CHART(YScale(2)->LabelVerticalFont()->Color(), Black),
        CHART(YScale(2)->TicksFont()->Color(), Black), CHART(YScale(2)->TickLabelSpacing(), 0.1),
        CHART(YScale(1)->ScaleType(), stLinear), CHART(YScale(1)->ScaleMode(), smAuto),
        CHART(YScale(2)->ScaleType(), stLinear), CHART(YScale(2)->ScaleMode(), smAuto),
        CHART(Profile(1)->YScale(), 1), CHART(Profile(1)->NumSamples(), 31), CHART(Profile(1)->Label(), "Gain"),
        CHART(Profile(1)->LineOption(), loCustom), CHART(Profile(1)->LineWidth(), woTwoPoint),
        CHART(Profile(1)->LineStyle(), soSolid), CHART(Profile(1)->MarkerOption(), loNone),
        CHART(Profile(1)->LineColor(), RGB(0, 0, 128)), CHART(Profile(1)->DisplayInLegend(), true),
        CHART(Profile(2)->YScale(), 2), CHART(Profile(2)->NumSamples(), 31), CHART(Profile(2)->Label(), "Phase"),
        CHART(Profile(2)->LineOption(), loCustom), CHART(Profile(2)->LineWidth(), woTwoPoint),
        CHART(Profile(2)->LineStyle(), soSolid), CHART(Profile(2)->MarkerOption(), loNone),
        CHART(Profile(2)->LineColor(), RGB(0, 0, 128)), CHART(Profile(2)->DisplayInLegend(), true),
        CHART(Profile(3)->YScale(), 2), CHART(Profile(3)->NumSamples(), 2), CHART(Profile(3)->Label(), "Crossover"),
        CHART(Profile(3)->LineOption(), loCustom), CHART(Profile(3)->LineWidth(), woOnePoint),
        CHART(Profile(3)->LineStyle(), soDash), CHART(Profile(3)->MarkerOption(), loNone),
        CHART(Profile(3)->LineColor(), RGB(255, 0, 0)), CHART(Profile(3)->DisplayInLegend(), false),
        CHART(CrossHairs()->Color(), RGB(0, 255, 0)), CHART(CrossHairs()->Width(), woTwoPoint),
        CHART(CrossHairs()->YCoordInLegend(), true), CHART(CrossHairs()->VerticalVisible(), true),
        CHART(CrossHairs()->HorizontalVisible(), false), CHART(CrossHairs()->CoordsBackcolor(), RGB(255, 255, 0)),
        HOST(ExampleLineWidth, 2)} + Boxes(0, 1, 0, 1, 1, 0)});

    // The stacks split 80 to 20. Scale 2 runs from -0.05 to 1.05, leaving 0.05 beyond the values 0
    // and 1, so an on/off line does not lie on the stack's edge. Profiles 3 and 4 are two-sample
    // limit lines on the temperature scale and stay out of the legend. One scroll bar suffices for
    // the box to be 1: horizontal is on, vertical off. The box rows are written out instead of
    // calling Boxes(), which would also demand a value for the vertical crosshair that this
    // example leaves alone. The CR LF ending the fan label belongs to the value.
    tables.push_back({"C077", 77, std::vector<Setting>{
        HOST(frameTrend->isHidden(), true), HOST(CrosshairValuesGridMode, true),
        CHART(NumProfiles(), 4), CHART(NumYScales(), 2), CHART(NumXScales(), 1),
        CHART(Legend()->Visible(), true), CHART(Legend()->BorderVisible(), false), CHART(Legend()->YScaleVisible(), false),
        CHART(Toolbar()->Visible(), true),
        CHART(Title(), "Building HVAC"), CHART(TitleFont()->Bold(), true), CHART(TitleFont()->Size(), 16),
        CHART(YStacking(), true), CHART(NumYStacks(), 2),
        CHART(YStack(1)->NumYScales(), 1), CHART(YStack(2)->NumYScales(), 1),
        CHART(YStack(1)->HeightPercentage(), 80), CHART(YStack(2)->HeightPercentage(), 20),
        CHART(YGrid(1)->LineOption(), loCustom), CHART(YGrid(1)->LineStyle(), soSolid),
        CHART(YGrid(1)->LineColor(), RGB(160, 160, 160)),
        CHART(YGrid(2)->LineOption(), loCustom), CHART(YGrid(2)->LineStyle(), soSolid),
        CHART(YGrid(2)->LineColor(), RGB(160, 160, 160)),
        CHART(XGrid(1)->LineOption(), loCustom), CHART(XGrid(1)->LineStyle(), soSolid),
        SAME(XGrid(1)->LineColor(), YGrid(1)->LineColor()),
        CHART(CrossHairs()->Color(), RGB(0, 128, 0)), CHART(CrossHairs()->Width(), woTwoPoint),
        CHART(CrossHairs()->HorizontalVisible(), false), CHART(CrossHairs()->YCoordInLegend(), true),
        CHART(CrossHairs()->CoordsBackcolor(), RGB(255, 255, 0)),
        CHART(YScale(1)->Visible(), true), CHART(YScale(1)->Label(), ""), CHART(YScale(1)->TicksFont()->Color(), Black),
        SAME(YScale(1)->LabelFont()->Color(), YScale(1)->TicksFont()->Color()),
        CHART(YScale(1)->LabelVertical(), "Room Temperature"),
        SAME(YScale(1)->LabelVerticalFont()->Color(), YScale(1)->TicksFont()->Color()),
        CHART(YScale(1)->LabelVerticalFont()->Size(), 10), CHART(YScale(1)->LabelVerticalFont()->Bold(), true),
        CHART(YScale(1)->NumericFormat(), DegreesC), CHART(YScale(1)->ScaleMode(), smManual),
        CHART(YScale(1)->Max(), 26), CHART(YScale(1)->Min(), 16),
        CHART(YScale(2)->Visible(), true), CHART(YScale(2)->Label(), ""), CHART(YScale(2)->TicksFont()->Color(), Black),
        SAME(YScale(2)->LabelFont()->Color(), YScale(2)->TicksFont()->Color()),
        CHART(YScale(2)->LabelVertical(), "HVAC Fan\r\n"),
        SAME(YScale(2)->LabelVerticalFont()->Color(), YScale(2)->TicksFont()->Color()),
        CHART(YScale(2)->LabelVerticalFont()->Size(), 10), CHART(YScale(2)->LabelVerticalFont()->Bold(), true),
        CHART(YScale(2)->NumericFormat(), "On/Off"), CHART(YScale(2)->ScaleMode(), smManual),
        CHART(YScale(2)->Max(), 1.05), CHART(YScale(2)->Min(), -0.05),
        CHART(XScale(1)->Label(), ""), CHART(XScale(1)->FormatStyle(), fsDateTime),
        CHART(XScale(1)->DateTimeFormat(), "hh:mm:ss ampm"), CHART(XScale(1)->TicksFont()->Color(), Black),
        SAME(XScale(1)->LabelFont()->Color(), XScale(1)->TicksFont()->Color()),
        CHART(XScale(1)->TickLabelSpacing(), 0.2), CHART(XScale(1)->ScaleMode(), smAuto),
        CHART(XScale(1)->ScaleType(), stLinear),
        CHART(BackColor(), RGB(192, 192, 192)), CHART(Plot()->BackColor(), RGB(240, 240, 240)),
        CHART(Plot()->Border()->LineOption(), loCustom), CHART(Plot()->Border()->LineWidth(), woOnePoint),
        CHART(Plot()->Border()->LineColor(), RGB(100, 100, 100)),
        CHART(Profile(1)->YScale(), 1), CHART(Profile(1)->XScale(), 1), CHART(Profile(1)->NumSamples(), 300),
        CHART(Profile(1)->Label(), "Temp"), CHART(Profile(1)->LineOption(), loCustom),
        CHART(Profile(1)->LineWidth(), woTwoPoint), CHART(Profile(1)->LineStyle(), soSolid),
        CHART(Profile(1)->MarkerOption(), loNone), CHART(Profile(1)->LineColor(), RGB(255, 0, 0)),
        CHART(Profile(1)->DisplayInLegend(), true),
        CHART(Profile(2)->YScale(), 2), CHART(Profile(2)->XScale(), 1), CHART(Profile(2)->NumSamples(), 300),
        CHART(Profile(2)->Label(), "Fan"), CHART(Profile(2)->LineOption(), loCustom),
        CHART(Profile(2)->LineWidth(), woTwoPoint), CHART(Profile(2)->LineStyle(), soSolid),
        CHART(Profile(2)->MarkerOption(), loNone), CHART(Profile(2)->LineColor(), RGB(0, 0, 255)),
        CHART(Profile(2)->DisplayInLegend(), true),
        CHART(Profile(3)->YScale(), 1), CHART(Profile(3)->XScale(), 1), CHART(Profile(3)->NumSamples(), 2),
        CHART(Profile(3)->Label(), "Upper Limit"), CHART(Profile(3)->LineOption(), loCustom),
        CHART(Profile(3)->LineWidth(), woOnePoint), CHART(Profile(3)->LineStyle(), soDot),
        CHART(Profile(3)->MarkerOption(), loNone), CHART(Profile(3)->LineColor(), RGB(128, 0, 0)),
        CHART(Profile(3)->DisplayInLegend(), false),
        CHART(Profile(4)->YScale(), 1), CHART(Profile(4)->XScale(), 1), CHART(Profile(4)->NumSamples(), 2),
        CHART(Profile(4)->Label(), "Lower Limit"), CHART(Profile(4)->LineOption(), loCustom),
        CHART(Profile(4)->LineWidth(), woOnePoint), CHART(Profile(4)->LineStyle(), soDot),
        CHART(Profile(4)->MarkerOption(), loNone), CHART(Profile(4)->LineColor(), RGB(128, 0, 0)),
        CHART(Profile(4)->DisplayInLegend(), false),
        CHART(Row(), 2), CHART(Column(), 8),
        CHART(Scrollbars()->HorizontalVisible(), true), CHART(Scrollbars()->VerticalVisible(), false),
        HOST(ExampleLineWidth, 2)} +
        std::vector<Setting>{HOST(chkHorzVisible->Value(), 0), HOST(chkLegendVisible->Value(), 1),
                             HOST(chkToolbarVisible->Value(), 1), HOST(chkProfileValuesInLegend->Value(), 1),
                             HOST(chkScrollbarsVisible->Value(), 1)}});

    // Ties together what belongs to the upper stack in C078: Y grid 1, the tick text of X scale 1
    // and Y scale 1, and profile 1. The X grid follows by a SAME row.
    const int first = RGB(128, 0, 64);
    // The same for the lower stack: Y grid 2, the tick text of Y scale 2 and profile 2. It differs
    // from the first colour in the red part alone, 0 against 128, so take care not to mix them up
    // in a row.
    const int second = RGB(0, 0, 64);
    // Two equal stacks with the same manual range, 0 to 100, let the profiles be compared
    // directly; the setting that sets them apart is StairMode, false for the first and true for
    // the second. Both values are checked, so a mode applied to the whole chart would fail. X grid
    // 2 is read although there is one X scale, so its settings must be kept regardless. The
    // vertical crosshair box is left out as in C077. ExampleLineWidth is 3, in step with the
    // three-point lines.
    tables.push_back({"C078", 78, std::vector<Setting>{
        HOST(frameTrend->isHidden(), true), HOST(CrosshairValuesGridMode, false),
        CHART(NumProfiles(), 2), CHART(NumYScales(), 2), CHART(NumXScales(), 1),
        CHART(YStacking(), true), CHART(NumYStacks(), 2),
        CHART(YStack(1)->NumYScales(), 1), CHART(YStack(2)->NumYScales(), 1),
        CHART(YStack(1)->HeightPercentage(), 50), CHART(YStack(2)->HeightPercentage(), 50),
        CHART(Legend()->Visible(), true), CHART(Legend()->BorderVisible(), false), CHART(Legend()->YScaleVisible(), false),
        CHART(Toolbar()->Visible(), true), CHART(ZoomWindowColor(), 65535),
        CHART(YGrid(1)->LineOption(), loCustom), CHART(YGrid(1)->LineColor(), first),
        CHART(XGrid(1)->LineOption(), loCustom), SAME(XGrid(1)->LineColor(), YGrid(1)->LineColor()),
        CHART(YGrid(2)->LineOption(), loCustom), CHART(YGrid(2)->LineColor(), second),
        CHART(XGrid(2)->LineOption(), loCustom), SAME(XGrid(2)->LineColor(), YGrid(2)->LineColor()),
        CHART(XScale(1)->Label(), ""), CHART(XScale(1)->TicksFont()->Color(), first),
        SAME(XScale(1)->LabelFont()->Color(), XScale(1)->TicksFont()->Color()),
        CHART(XScale(1)->TicksFont()->Bold(), true), CHART(XScale(1)->TicksFont()->Size(), 10),
        CHART(XScale(1)->Visible(), true), CHART(XScale(1)->ScaleMode(), smAuto),
        CHART(Scrollbars()->HorizontalVisible(), false), CHART(Scrollbars()->VerticalVisible(), false),
        CHART(BackColor(), RGB(130, 164, 230)), SAME(Plot()->BackColor(), BackColor()),
        CHART(Plot()->Border()->LineOption(), loNone), CHART(Plot()->Border()->LineWidth(), woOnePoint),
        CHART(Plot()->Border()->LineColor(), RGB(0, 128, 0)),
        CHART(YScale(1)->Label(), ""), CHART(YScale(1)->TicksFont()->Color(), first),
        SAME(YScale(1)->LabelFont()->Color(), YScale(1)->TicksFont()->Color()),
        CHART(YScale(1)->TicksFont()->Bold(), true), CHART(YScale(1)->TicksFont()->Size(), 10),
        CHART(YScale(1)->Visible(), true), CHART(YScale(1)->ScaleMode(), smManual),
        CHART(YScale(1)->Min(), 0), CHART(YScale(1)->Max(), 100),
        CHART(YScale(2)->Label(), ""), CHART(YScale(2)->TicksFont()->Color(), second),
        SAME(YScale(2)->LabelFont()->Color(), YScale(2)->TicksFont()->Color()),
        CHART(YScale(2)->TicksFont()->Bold(), true), CHART(YScale(2)->TicksFont()->Size(), 10),
        CHART(YScale(2)->Visible(), true), CHART(YScale(2)->ScaleMode(), smManual),
        CHART(YScale(2)->Min(), 0), CHART(YScale(2)->Max(), 100),
        CHART(Profile(1)->YScale(), 1), CHART(Profile(1)->XScale(), 1), CHART(Profile(1)->NumSamples(), 30),
        CHART(Profile(1)->LineOption(), loCustom), CHART(Profile(1)->LineWidth(), woThreePoint),
        CHART(Profile(1)->LineStyle(), soSolid), CHART(Profile(1)->MarkerOption(), loNone),
        CHART(Profile(1)->LineColor(), first), CHART(Profile(1)->Label(), "Analog"),
        CHART(Profile(1)->StairMode(), false),
        CHART(Profile(2)->YScale(), 2), CHART(Profile(2)->XScale(), 1), CHART(Profile(2)->NumSamples(), 30),
        CHART(Profile(2)->LineOption(), loCustom), CHART(Profile(2)->LineWidth(), woThreePoint),
        CHART(Profile(2)->LineStyle(), soSolid), CHART(Profile(2)->MarkerOption(), loNone),
        CHART(Profile(2)->LineColor(), second), CHART(Profile(2)->Label(), "Stair Mode"),
        CHART(Profile(2)->StairMode(), true),
        CHART(CrossHairs()->YCoordInLegend(), true), CHART(CrossHairs()->Color(), RGB(255, 255, 0)),
        CHART(CrossHairs()->Width(), woTwoPoint), CHART(CrossHairs()->HorizontalVisible(), false),
        CHART(CrossHairs()->CoordsBackcolor(), RGB(255, 255, 0)),
        HOST(ExampleLineWidth, 3)} +
        std::vector<Setting>{HOST(chkHorzVisible->Value(), 0), HOST(chkLegendVisible->Value(), 1),
                             HOST(chkToolbarVisible->Value(), 1), HOST(chkProfileValuesInLegend->Value(), 1),
                             HOST(chkScrollbarsVisible->Value(), 0)}});

    // The swap button must be available here, hence isHidden() is false. Profile 4 has a single
    // sample: one point gives no line, so its line is off and a circle marker of size 4 stands for
    // it. Both scales are automatic, which lets the ranges follow the data when the button
    // exchanges X and Y. The crosshairs are on in both directions and their values are not shown
    // in the legend, so the boxes expect 1, 1 for the crosshairs and 0 for the values; the closing
    // 0 goes with the two hidden scroll bars.
    tables.push_back({"C079", 79, std::vector<Setting>{
        HOST(frameTrend->isHidden(), true), HOST(CrosshairValuesGridMode, false), HOST(cmdSwapScales->isHidden(), false),
        HOST(cmdSwapScales->text(), "Swap Scales"),
        CHART(NumProfiles(), 4), CHART(NumYScales(), 1),
        CHART(Legend()->Visible(), true), CHART(Legend()->BorderVisible(), false), CHART(Legend()->YScaleVisible(), false),
        CHART(Toolbar()->Visible(), true),
        CHART(Title(), "Motor Torque Performance"), CHART(TitleFont()->Bold(), true), CHART(TitleFont()->Size(), 16),
        CHART(TitleFont()->Color(), RGB(0, 0, 128)),
        CHART(YGrid(1)->LineOption(), loCustom), CHART(YGrid(1)->LineColor(), RGB(240, 240, 240)),
        CHART(XGrid(1)->LineOption(), loCustom), SAME(XGrid(1)->LineColor(), YGrid(1)->LineColor()),
        CHART(YGrid(1)->LineStyle(), soSolid), CHART(XGrid(1)->LineStyle(), soSolid),
        CHART(XScale(1)->Label(), "rpm"), CHART(XScale(1)->TicksFont()->Color(), Black),
        SAME(XScale(1)->LabelFont()->Color(), XScale(1)->TicksFont()->Color()),
        CHART(Scrollbars()->HorizontalVisible(), false), CHART(Scrollbars()->VerticalVisible(), false),
        CHART(BackColor(), RGB(215, 215, 255)), SAME(Plot()->BackColor(), BackColor()),
        CHART(Plot()->Border()->LineOption(), loNone),
        CHART(YScale(1)->Label(), "Nm"), CHART(YScale(1)->TicksFont()->Color(), RGB(0, 0, 128)),
        SAME(YScale(1)->LabelFont()->Color(), YScale(1)->TicksFont()->Color()),
        CHART(Profile(1)->YScale(), 1), CHART(Profile(1)->NumSamples(), 6), CHART(Profile(1)->LineOption(), loCustom),
        CHART(Profile(1)->LineWidth(), woTwoPoint), CHART(Profile(1)->LineStyle(), soSolid),
        CHART(Profile(1)->LineColor(), RGB(128, 0, 0)), CHART(Profile(1)->MarkerOption(), loNone),
        CHART(Profile(1)->Label(), "Rated Peak"),
        CHART(Profile(2)->YScale(), 1), CHART(Profile(2)->NumSamples(), 112), CHART(Profile(2)->LineOption(), loCustom),
        CHART(Profile(2)->LineWidth(), woOnePoint), CHART(Profile(2)->LineStyle(), soSolid),
        CHART(Profile(2)->LineColor(), RGB(0, 128, 128)), CHART(Profile(2)->MarkerOption(), loNone),
        CHART(Profile(2)->Label(), "Req'd Peak"),
        CHART(Profile(3)->YScale(), 1), CHART(Profile(3)->NumSamples(), 6), CHART(Profile(3)->LineOption(), loCustom),
        CHART(Profile(3)->LineWidth(), woTwoPoint), CHART(Profile(3)->LineStyle(), soSolid),
        CHART(Profile(3)->LineColor(), RGB(0, 0, 128)), CHART(Profile(3)->MarkerOption(), loNone),
        CHART(Profile(3)->Label(), "Rated Cont"),
        CHART(Profile(4)->YScale(), 1), CHART(Profile(4)->NumSamples(), 1), CHART(Profile(4)->LineOption(), loNone),
        CHART(Profile(4)->MarkerOption(), loCustom), CHART(Profile(4)->MarkerSize(), 4),
        CHART(Profile(4)->MarkerFillcolor(), RGB(0, 0, 255)),
        SAME(Profile(4)->MarkerBordercolor(), Profile(4)->MarkerFillcolor()), CHART(Profile(4)->Label(), "Req'd Cont"),
        CHART(Profile(4)->MarkerStyle(), msCircle),
        CHART(CrossHairs()->Color(), RGB(0, 128, 255)), CHART(CrossHairs()->Width(), woTwoPoint),
        CHART(CrossHairs()->HorizontalVisible(), true), CHART(CrossHairs()->VerticalVisible(), true),
        CHART(CrossHairs()->CoordsBackcolor(), RGB(255, 255, 0)), CHART(CrossHairs()->YCoordInLegend(), false),
        CHART(YScale(1)->Visible(), true),
        CHART(XScale(1)->ScaleMode(), smAuto), CHART(YScale(1)->ScaleMode(), smAuto)} + Boxes(1, 1, 1, 1, 0, 0)});
    // Twelve tables, C068 to C079. C201 and C202 have none here; their texts and their behaviour
    // in the host are tested in the neighbouring files.
    return tables;
}

// Combines the fixture, which supplies form and the record of message boxes, with one table per
// test. Both tests below share expectRows(), so they differ in what happens before the check and
// in which rows are passed over.
class SettingsTest : public Examples2Test, public ::testing::WithParamInterface<ExampleTable> {
protected:
    // Every row of the table; `except` names rows to pass over.
    void expectRows(const std::string& except = std::string())
    {
        // A mismatch does not stop the loop, since the check inside is an EXPECT: one run reports
        // every wrong setting of the example.
        for (const Setting& row : GetParam().rows) {
            // The test for an empty string has to come first. find() reports position 0 for an
            // empty pattern, so without it the default argument would pass over every row and the
            // tests would succeed without checking anything. Otherwise a match anywhere in the
            // name is enough, so a short pattern may drop more rows than meant.
            if (!except.empty() && row.name.find(except) != std::string::npos)
                continue;
            // Rows with a source read their expected value from the form at this moment, after the
            // example has run, so they state that two settings agree. The others use the value
            // written in the table. Either way the result is text, so 0.1 in a table has to turn
            // into the same characters as the value read back.
            const std::string expected = row.source ? row.source(*form) : row.expected;
            // The row's name goes into the message because a bare pair of values would not tell
            // which of the many settings was wrong.
            EXPECT_EQ(row.read(*form), expected) << row.name;
        }
    }
};

// Checks one example with no other shown before it by the test. Host state is first set to what
// most tables do not expect, then the example runs, and then the whole table is compared, the
// vertical scroll bar included.
TEST_P(SettingsTest, EverySettingReadsBackAfterTheExample)
{
    // A reference is enough, because GoogleTest keeps the parameter alive for the whole test.
    const ExampleTable& table = GetParam();
    // Host state a trend example would leave behind; the example sets its own.
    form->frameTrend->show();
    // Must be set before ShowExample(), so that a table expecting false proves the example
    // switched it off. C076 and C077 expect true, and for them the proof comes from the next test,
    // where they follow examples that leave the mode off.
    form->CrosshairValuesGridMode = true;
    // Everything after this line only reads. A setting changed between here and the checks would
    // be compared as if the example had made it.
    form->ShowExample(table.number);
    // Makes sure the host took up the requested example, so that failures in the rows below can be
    // put down to its settings and not to a different example being shown.
    EXPECT_EQ(form->CurrentExample, table.number);
    // Nothing is passed over here. For C077 this needs the scroll-bar box to be checked at the
    // start: with the box unchecked, its handler would bring the vertical bar back and the row
    // expecting false would fail.
    expectRows();
    // Any message box, even one answered automatically, counts as a failure. The recorded texts
    // are joined into the message so that its cause can be read from the test log.
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
    // The same colour value as in the description test, 16711680, checked here after host state
    // was disturbed first.
    EXPECT_EQ(form->txtDescription->uniformColour(), 255 << 16);
}

// The same settings whichever example ran before.
TEST_P(SettingsTest, SameAfterEveryOtherExample)
{
    // The table stays fixed while the loop changes what ran before it. One test therefore covers
    // every predecessor of this example, and they all share the same form.
    const ExampleTable& table = GetParam();
    // The list comes from the registry instead of the tables, so a newly registered example is
    // tried as a predecessor without a change here. The cost grows with it: each further entry
    // adds two ShowExample() calls to each of the twelve tables.
    for (int other : tallowby::RegisteredExamples()) {
        // The example itself is no predecessor in the sense of this test. Running it twice can
        // even change the outcome: C077 hides the vertical bar on a second run when the first
        // began with the box unchecked.
        if (other == table.number)
            continue;
        // Adds the predecessor's number to failures in this pass, since the row names alone would
        // not say which example left its state behind. The trace ends with the pass.
        SCOPED_TRACE(other);
        // Leaves behind whatever this example changes. The form is not rebuilt between passes, so
        // state also builds up from earlier ones, and a failure may have its origin before the
        // number shown in the trace. The cast fits the parameter type of ShowExample().
        form->ShowExample(short(other));
        // Has to undo or replace everything the predecessor set that appears in the table; a
        // setting the example forgets to assign shows up as a difference in the rows checked next.
        form->ShowExample(table.number);
        // After an example that unchecked the "Scroll Bars" box its handler shows
        // the vertical bar again (see the Boolean example's test).
        expectRows("Scrollbars()->VerticalVisible");
    }
    // Looked at once after the loop, with no clearing in between, so a box raised by a predecessor
    // fails the test as well. The joined texts show what was said, but not in which pass.
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
}

// Makes two tests for each of the twelve tables, 24 in all. ValuesIn() copies the rows, so the
// vector returned by Tables() need not outlive this line. The prefix is also used for the
// description tests; the full test names still differ through the name of the suite.
INSTANTIATE_TEST_SUITE_P(Examples, SettingsTest, ::testing::ValuesIn(Tables()),
                         testsupport::ParamName());

} // namespace
