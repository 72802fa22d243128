// The examples of the branch "User Interaction": the set-ups configure the chart
// and switch on the host mode that the plot, legend and scale handlers serve.

#include "examples/SetupSteps.h"

#include "shell/ExampleRegistry.h"
#include "shell/SetupFrame.h"
#include "shell/frmMain.h"

namespace tallowby {
namespace user_interaction {
using namespace Orvane4_4;
using namespace steps;

// The counts, legend, toolbar, hidden scroll bars and crosshair look the two mouse
// examples share.
void MouseToolCounts(frmMain& form, bool* modeFlag, short profiles)
{
    Orvane4Ctl& chart = *form.Orvane4Ctl1;
    // modeFlag is the address of a form member, and each mouse example passes its own. The flag
    // tells the host's mouse handlers which example is active.
    FirstSteps(form, TrendPanel::Hidden, false, modeFlag, profiles, 1);
    LegendAndToolbar(chart, false, false);
    HideScrollBars(chart);
    const auto crosshairs = chart.CrossHairs();
    crosshairs->setYCoordInLegend(true);
    crosshairs->setColor(RGB(108, 108, 108));
    crosshairs->setWidth(woTwoPoint);
    // With the horizontal line hidden, the crosshair is a single vertical line, and its Y value is
    // read in the legend.
    crosshairs->setHorizontalVisible(false);
    // Reads the line colour back, so it must follow setColor above.
    crosshairs->setCoordsBackcolor(crosshairs->Color());
    GridPair(chart, RGB(222, 222, 222));
}

// Bold white tick labels, the caption in their colour.
void BoldWhiteTicks(ScaleClass& scale)
{
    scale.TicksFont()->setBold(true);
    // Called for its second effect too: besides the ticks it colours the caption, which is why no
    // separate caption colour is set.
    TickColours(scale, RGB(255, 255, 255));
}

// Profile 1 of both mouse examples: dark red line with round markers.
void MouseToolProfile(Orvane4Ctl& chart, int samples)
{
    const auto profile = chart.Profile(1);
    profile->setYScale(1);
    // Also decides how many rows the callers fill, since their loops run to NumSamples. It has to
    // be set before they take the data array from the chart.
    profile->setNumSamples(samples);
    profile->setLineOption(loCustom);
    profile->setLineWidth(woOnePoint);
    profile->setLineStyle(soSolid);
    profile->setLineColor(RGB(192, 0, 0));
    profile->setMarkerOption(loCustom);
    // Fill and border are copied from the line colour, so they must come after it is set. A new
    // line colour then carries over to the markers.
    profile->setMarkerFillcolor(profile->LineColor());
    profile->setMarkerBordercolor(profile->LineColor());
    profile->setMarkerSize(3);
    profile->setMarkerStyle(msCircle);
    profile->setLabel(QStringLiteral("Random 1"));
}

// One random profile over a date axis, with both ranges fixed, serves as the background for lines
// drawn with the mouse. The mouse work belongs to the host's handlers. This set-up prepares the
// chart and passes DrawLinesMode.
void SetupDrawLines(frmMain& form)
{
    Orvane4Ctl& chart = *form.Orvane4Ctl1;
    MouseToolCounts(form, &form.DrawLinesMode, 1);
    const auto x = chart.XScale(1);
    BoldWhiteTicks(*x);
    x->setTickLabelSpacing(0);
    // Makes the scale show the day numbers stored below as dates. The format on the next line
    // depends on it.
    x->setFormatStyle(fsDateTime);
    x->setDateTimeFormat(QStringLiteral("mmm dd, yyyy   hh:mm:ss AMPM"));
    BackAndBorder(chart, RGB(123, 123, 178), RGB(255, 255, 255), loNone, woOnePoint, RGB(0, 128, 0));
    BoldWhiteTicks(*chart.YScale(1));
    MouseToolProfile(chart, 10);

    // Ten dates 100 days apart from 7 June 2001.
    DataArray data = ChartArray(chart);
    for (int i = 1; i <= chart.Profile(1)->NumSamples(); ++i) {
        // Sample 1 lies at 37049 and sample 10 at 37949, both inside the fixed X range of 37000 to
        // 38000 set below.
        data(i, 1) = 36949 + 100 * i;
        // Rnd() gives a fraction between 0 and 1, so values fall between 45 and 95, within the 0
        // to 100 scale.
        data(i, 2) = Rnd() * 50.0f + 45.0f;
    }
    SetChartData(chart, data);
    // ManualRange takes the minimum first, the opposite order to the ManualMaxMin used by the
    // trends. Take care when copying range calls between the two branches.
    ManualRange(*chart.YScale(1), 0, 100);
    ManualRange(*chart.XScale(1), 37000, 38000);
    Finish(form, {
        QStringLiteral("Draw Lines using Mouse Events"),
        QString(),
        QStringLiteral("This sample shows how lines can be drawn using the PlotMouseDown, PlotMouseMove and PlotMouseUp "
                       "events."),
        QString(),
        QStringLiteral("Ensure the Crosshairs and Zoom In/Out toolbar buttons are not pressed."),
        QStringLiteral("Hold the left button down anywhere on the plot area, then drag and release the mouse."),
        QStringLiteral("Draw as many lines as desired.  Line colors are random."),
        QString(),
        QStringLiteral("The Lines and their profile values are set to display in the legend by:"),
        QString(),
        QStringLiteral("Orvane.Profile(x).DisplayInLegend = True"),
        QString(),
        QStringLiteral("Set this property to False if you want the lines drawn on the plot area, but not shown in the "
                       "legend."),
    });
}

// Five random points that can be dragged, plus a one-point cursor profile. The counts ask for two
// profiles, although the user at first sees one.
void SetupMoveDataPoints(frmMain& form)
{
    Orvane4Ctl& chart = *form.Orvane4Ctl1;
    MouseToolCounts(form, &form.MoveDataPointsMode, 2);
    BoldWhiteTicks(*chart.XScale(1));
    chart.XScale(1)->setTickLabelSpacing(0);
    BackAndBorder(chart, RGB(90, 123, 178), RGB(255, 255, 255), loNone, woOnePoint, RGB(0, 128, 0));
    BoldWhiteTicks(*chart.YScale(1));
    MouseToolProfile(chart, 5);
    // The cursor profile: one large dark red marker, hidden and out of the legend.
    const auto cursor = chart.Profile(2);
    cursor->setYScale(1);
    // One sample is enough, as the cursor marks a single point. In the data array it uses row 1 of
    // columns 3 and 4.
    cursor->setNumSamples(1);
    cursor->setLineOption(loNone);
    cursor->setMarkerOption(loCustom);
    cursor->setMarkerBordercolor(RGB(0, 0, 0));
    cursor->setMarkerFillcolor(RGB(128, 0, 0));
    cursor->setMarkerSize(5);
    cursor->setLabel(QStringLiteral("Selected"));
    // Hidden at the start, but it still has to be given coordinates below.
    cursor->setVisible(false);
    cursor->setDisplayInLegend(false);

    DataArray data = ChartArray(chart);
    for (int i = 1; i <= chart.Profile(1)->NumSamples(); ++i) {
        // X values are 10, 20, 30, 40 and 50, evenly spaced so that neighbouring markers do not
        // overlap.
        data(i, 1) = 10 * i;
        data(i, 2) = Rnd() * 50.0f + 45.0f;
    }
    // The cursor starts on top of the first data point. This copy has to come after the loop,
    // which fills row 1 of columns 1 and 2.
    data(1, 3) = data(1, 1);
    data(1, 4) = data(1, 2);
    SetChartData(chart, data);
    Finish(form, {
        QStringLiteral("Move Data Points using Mouse Events"),
        QString(),
        QStringLiteral("This sample shows how data points can be moved using the PlotMouseDown, PlotMouseMove and "
                       "PlotMouseUp events."),
        QString(),
        QStringLiteral("Ensure the Crosshairs and Zoom In/Out toolbar buttons are not pressed."),
        QStringLiteral("Position the mouse pointer over any data point.  Click and drag to move the selected data "
                       "point."),
    });
}

// Five stacked motion scales whose units can be changed by a right-click. The data file is checked
// before the chart is touched, and the common helper then does the whole layout.
void SetupChangeScaleUnits(frmMain& form)
{
    Orvane4Ctl& chart = *form.Orvane4Ctl1;
    // Hidden before the check, so the trend panel is gone even when the data file is missing and
    // the set-up returns early.
    form.frameTrend->setVisible(false);
    if (!DataFileAvailable(form, form.Data066))
        return;
    // Five profiles and five Y scales, matching the five YScaleFactor lines in the description.
    FirstSteps(form, TrendPanel::Hidden, true, nullptr, 5, 5);
    FiveMotionScalesStacked(chart, form.Data066);
    Finish(form, {
        QStringLiteral("Change Scale Units"),
        QString(),
        QStringLiteral("Right-click on any YScale or XScale and select different units."),
        QString(),
        QStringLiteral("Code:"),
        QString(),
        QStringLiteral("With Orvane"),
        QStringLiteral("   .YScaleFactor(1) = dYNewScaleFactor(1)"),
        QStringLiteral("   .YScaleFactor(2) = dYNewScaleFactor(2)"),
        QStringLiteral("   .YScaleFactor(3) = dYNewScaleFactor(3)"),
        QStringLiteral("   .YScaleFactor(4) = dYNewScaleFactor(4)"),
        QStringLiteral("   .YScaleFactor(5) = dYNewScaleFactor(5)"),
        QStringLiteral("   .XScaleFactor(1) = dXNewScaleFactor(1)"),
        QStringLiteral("   .Redraw ' Draw chart without changing ZoomedIn state"),
        QStringLiteral("End With"),
    });
}

// Bold black tick labels of size 12.
void LargeBlackTicks(ScaleClass& scale)
{
    scale.TicksFont()->setColor(RGB(0, 0, 0));
    scale.TicksFont()->setSize(12);
    scale.TicksFont()->setBold(true);
}

// Three profiles from a data file with a visible legend, which is the area the user points at. No
// mode flag is passed, as the null pointer in FirstSteps shows.
void SetupLegendTooltips(frmMain& form)
{
    Orvane4Ctl& chart = *form.Orvane4Ctl1;
    form.frameTrend->setVisible(false);
    if (!DataFileAvailable(form, form.Data002))
        return;
    FirstSteps(form, TrendPanel::Hidden, false, nullptr, 3, 1);
    Legend(chart, true, false, false);
    HideScrollBars(chart);
    chart.Toolbar()->setVisible(false);
    chart.setTitle(QStringLiteral("Legend Tooltips"));
    chart.TitleFont()->setBold(true);
    chart.TitleFont()->setColor(RGB(0, 0, 0));
    Grid(*chart.YGrid(1), RGB(0, 64, 0));
    Grid(*chart.XGrid(1), RGB(0, 64, 0));
    const auto x = chart.XScale(1);
    x->setLabel(QString());
    LargeBlackTicks(*x);
    // Takes the black that LargeBlackTicks has just set, so it must come after that call.
    x->LabelFont()->setColor(x->TicksFont()->Color());
    x->setScaleInterval(4);
    chart.setBackColor(RGB(198, 198, 255));
    chart.Plot()->setBackColor(RGB(198, 198, 255));
    chart.Plot()->Border()->setLineOption(loNone);
    const auto y = chart.YScale(1);
    LargeBlackTicks(*y);
    y->LabelFont()->setColor(RGB(0, 0, 0));
    y->setLabelVertical(QString());
    ManualRange(*y, 0, 8);
    // With the range of 0 to 8 above, an interval of 4 puts scale steps at 0, 4 and 8.
    y->setScaleInterval(4);
    const int colours[] = {RGB(0, 0, 255), RGB(255, 0, 0), RGB(255, 255, 0)};
    for (short p = 1; p <= 3; ++p) {
        const auto profile = chart.Profile(p);
        profile->setYScale(1);
        // The sample count belongs to the data table passed below. A table with a different number
        // of rows needs a different figure here.
        profile->setNumSamples(146);
        Line(*profile, woOnePoint, soSolid, colours[p - 1]);
        profile->setLabel(QStringLiteral("Profile %1").arg(p));
    }
    // The table goes over as a raw pointer with its size. The profile and sample counts are set
    // beforehand, so the chart knows how to divide the columns into X/Y pairs.
    chart.setChartData(form.Data002.data(), form.Data002.rows, form.Data002.columns);
    VerticalCrosshair(chart, RGB(0, 192, 0), woTwoPoint, RGB(0, 192, 0));
    y->setVisible(true);
    Finish(form, {
        QStringLiteral("Legend Tooltips"),
        QString(),
        QStringLiteral("Place the mouse over each profile in the Legend.  After half a second, a tooltip appears."),
        QString(),
        QStringLiteral("This is done using the LegendMouseMove event in combination with a timer control."),
    });
}

// Thirty random points with gaps, for tooltips over single points. It passes HoverValuesMode and
// fixes no scale ranges.
void SetupHoverValues(frmMain& form)
{
    Orvane4Ctl& chart = *form.Orvane4Ctl1;
    FirstSteps(form, TrendPanel::Hidden, false, &form.HoverValuesMode, 1, 1, 1);
    LegendAndToolbar(chart, false, false);
    chart.setTitle(QStringLiteral("Hover Over Data Points"));
    chart.TitleFont()->setBold(true);
    chart.TitleFont()->setSize(12);
    chart.TitleFont()->setColor(RGB(255, 255, 255));
    GridPair(chart, RGB(0, 170, 0));
    for (const auto& scale : {chart.YScale(1), chart.XScale(1)}) {
        ScaleLook(*scale, QString(), RGB(255, 255, 255));
        scale->setVisible(true);
    }
    BackAndBorder(chart, RGB(64, 64, 192), RGB(203, 203, 228), loNone, woOnePoint, RGB(0, 128, 0));
    // Sets up the 30 samples of the profile, so it has to come before the array is taken and the
    // loop reads NumSamples.
    RedDiamondProfile(chart, 30);
    Crosshairs(chart, RGB(0, 0, 0), woTwoPoint, RGB(0, 170, 0), false);

    // Sample 1 is (0, 0); about one later sample in five is a gap.
    DataArray data = ChartArray(chart);
    for (int i = 1; i <= chart.Profile(1)->NumSamples(); ++i) {
        // X is set even for gaps and runs from 0 to 29. The first sample then leaves the loop
        // pass, so its Y is not randomised.
        data(i, 1) = i - 1;
        if (i == 1)
            continue;
        // The test and the value below use separate random draws, so the size of a value does not
        // depend on the test that let it through.
        if (Rnd() <= 0.2f)
            data(i, 2) = NullValue;
        else
            data(i, 2) = Rnd() * 100.0f;
    }
    SetChartData(chart, data);
    chart.Refresh();
    // Set after Crosshairs has given the crosshair its look, and after the chart has been
    // refreshed.
    chart.CrossHairs()->setYCoordInLegend(true);
    SyncOptionChecks(form);

    form.txtDescription->setText(DescriptionText({
        QStringLiteral("Hover Over Data Points"),
        QString(),
        QStringLiteral("Hold the mouse pointer over a data point.  A tooltip displaying the profile and X & Y value is "
                       "displayed."),
    }));
}

// Scale k of the clipboard example: caption, bold caption, tick colour, bold size-10 ticks.
void ExportScaleLook(ScaleClass& scale, const QString& label, int color)
{
    scale.setLabel(label);
    scale.LabelFont()->setBold(true);
    TickColours(scale, color);
    scale.TicksFont()->setBold(true);
    scale.TicksFont()->setSize(10);
    scale.setVisible(true);
}

// Two profiles in two equal stacks, prepared for the toolbar's export button. Colour ties the
// parts together: index 0 serves stack 1 and the X scale, index 1 serves stack 2.
void SetupExportToClipboard(frmMain& form)
{
    Orvane4Ctl& chart = *form.Orvane4Ctl1;
    FirstSteps(form, TrendPanel::Hidden, false, nullptr, 2, 2, 1);
    OneScalePerStack(chart, 2);
    // The two heights add up to 100 percent. A third stack would need all the shares worked out
    // again.
    chart.YStack(1)->setHeightPercentage(50);
    chart.YStack(2)->setHeightPercentage(50);
    LegendAndToolbar(chart, false, false);
    chart.setZoomWindowColor(RGB(255, 255, 0));
    HideScrollBars(chart);
    chart.setBackColor(RGB(130, 164, 230));
    // The plot takes the chart's back colour, read back from the line above, so the two areas
    // merge once NoBorder has run.
    chart.Plot()->setBackColor(chart.BackColor());
    NoBorder(chart);
    const int colours[] = {RGB(128, 0, 64), RGB(0, 0, 64)};
    for (short k = 1; k <= 2; ++k) {
        Grid(*chart.YGrid(k), colours[k - 1]);
        // X grid k follows Y grid k, which the line above has just coloured.
        Grid(*chart.XGrid(k), chart.YGrid(k)->LineColor());
    }
    ExportScaleLook(*chart.XScale(1), QStringLiteral("X1Units"), colours[0]);
    for (short k = 1; k <= 2; ++k) {
        ExportScaleLook(*chart.YScale(k), QStringLiteral("Y%1Units").arg(k), colours[k - 1]);
        ManualRange(*chart.YScale(k), 0, 100);
    }
    // Receives the same two colours as the Y scales, so a profile can be matched to its scale by
    // colour.
    AnalogAndStairProfiles(chart, colours[0], colours[1]);
    Crosshairs(chart, RGB(255, 255, 0), woTwoPoint, RGB(255, 255, 0));
    // The setting the example is about: it directs the toolbar's export button to the clipboard.
    // The export itself waits for the user's click.
    chart.Toolbar()->Buttons()->setExportDataDestination(edClipboard);
    Finish(form, {
        QStringLiteral("Export Data to Clipboard"),
        QString(),
        QStringLiteral("Orvane.Toolbar.Buttons.ExportDataDestination = edClipboard"),
        QString(),
        QStringLiteral("Click the 'Export Data' button in the chart toolbar, and the chart data is copied to the "
                       "Clipboard."),
        QStringLiteral("Then open Excel or Notepad and Paste the data."),
        QStringLiteral("Note: You can specify any delimiter.  The default is TAB."),
    });
}

// Registers the set-ups when the array is initialised. The numbers run from 121 to 127 without
// 126, so an entry's position in the array does not give its number.
const bool registered[] = {RegisterExample(121, SetupDrawLines),        RegisterExample(122, SetupMoveDataPoints),
                           RegisterExample(123, SetupChangeScaleUnits), RegisterExample(124, SetupLegendTooltips),
                           RegisterExample(125, SetupHoverValues),      RegisterExample(127, SetupExportToClipboard)};
} // namespace user_interaction
} // namespace tallowby
