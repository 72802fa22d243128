// The first examples of the Scales branch: automatic and manual ranges, three Y
// scales side by side or stacked, five Y scales in two stacks, and two Y and two
// X scales panned one at a time.

#include "examples/SetupSteps.h"
#include "shell/ExampleRegistry.h"
#include "shell/ScaleUnits.h"
#include "shell/frmMain.h"

#include <QFrame>

#include <array>

namespace tallowby {
namespace scales_basic {

using namespace Orvane4_4;
using namespace steps;

// These constants and the helpers below are also used by FiveMotionScalesStacked, which stands
// outside this namespace and reaches them through a using directive.
const int Black = RGB(0, 0, 0);
const int White = RGB(255, 255, 255);
const int GridGrey = RGB(190, 190, 190);

// ---- "Auto" and "Manual" ------------------------------------------------------

// A shown Y scale with its caption in the colour of its ticks.
void ShownYScale(ScaleClass& scale, const QString& label, int ticks)
{
    scale.setVisible(true);
    ScaleLook(scale, label, ticks);
}

// The chart of "Auto"; with `manual` the ranges of "Manual" and its data.
void ExpAndSinCos(frmMain& form, bool manual)
{
    HostPanels(form, false);
    Orvane4Ctl& chart = *form.Orvane4Ctl1;
    const int Grey = RGB(192, 192, 192);

    Counts(chart, 4, 2);
    LegendAndToolbar(chart, false, true);
    const auto cross = chart.CrossHairs();
    cross->setYCoordInLegend(true);
    cross->setColor(RGB(0, 255, 0));
    cross->setCoordsBackcolor(RGB(128, 128, 255));
    cross->setHorizontalVisible(false);
    for (short i = 1; i <= 2; ++i) {
        Grid(*chart.YGrid(i), Grey);
        // Both grids have the same grey, so the line style alone tells them apart: solid for scale
        // 1, dotted for scale 2. It is set after Grid so that it has the last word on the style.
        chart.YGrid(i)->setLineStyle(i == 1 ? soSolid : soDot);
    }
    Grid(*chart.XGrid(1), Grey);
    chart.setBackColor(RGB(255, 255, 187));
    chart.Plot()->setBackColor(chart.BackColor());
    chart.Plot()->Border()->setLineOption(loNone);

    ShownYScale(*chart.YScale(1), QStringLiteral("Exp"), RGB(0, 0, 128));
    if (manual)
        ManualRange(*chart.YScale(1), -1000, 10000);
    ShownYScale(*chart.YScale(2), QStringLiteral("SinCos"), RGB(128, 0, 0));
    // Sine and cosine values lie within -1 and 1, so on this range such curves fill the middle
    // fifth of the height, 2 units of 10. Without `manual` no range is set here.
    if (manual)
        ManualRange(*chart.YScale(2), -5, 5);
    chart.XScale(1)->setLabel(QString());
    chart.XScale(1)->TicksFont()->setColor(Black);
    if (manual)
        ManualRange(*chart.XScale(1), 0, 10);

    const auto p1 = chart.Profile(1);
    p1->setYScale(1);
    p1->setNumSamples(73);
    // Profile 1 is drawn as circles with no line, so it stays distinct from the three line
    // profiles below.
    p1->setLineOption(loNone);
    p1->setMarkerOption(loCustom);
    p1->setMarkerSize(3);
    p1->setMarkerStyle(msCircle);
    p1->setMarkerFillcolor(RGB(0, 0, 128));
    p1->setLabel(QStringLiteral("x^n"));
    // Holds just what differs between profiles 2 to 4; the sample count and the rest of the look
    // are the same in the loop.
    struct LineRow {
        short yScale;
        int width;
        int style;
        int color;
        const char* label;
    };
    const std::array<LineRow, 3> lines = {{
        {1, woOnePoint, soDot, RGB(128, 0, 0), "7 - x^n"},
        {2, woTwoPoint, soSolid, RGB(0, 128, 128), "SIN"},
        {2, woThreePoint, soSolid, RGB(0, 128, 192), "COS"},
    }};
    for (short p = 2; p <= 4; ++p) {
        // Rows follow the profile order: profile 2 takes row 0 and profile 4 takes row 2. The loop
        // bounds, the array size and the profile count passed to Counts have to change together.
        const LineRow& row = lines[std::size_t(p - 2)];
        const auto profile = chart.Profile(p);
        profile->setYScale(row.yScale);
        profile->setNumSamples(73);
        PlainLine(*profile, row.width, row.style);
        profile->setLineColor(row.color);
        profile->setLabel(QLatin1String(row.label));
    }
    // Has to pick the same array that the caller tested with DataFileAvailable: Data062 for
    // manual, Data061 otherwise. The sample counts of 73 are already in place at this point.
    SetChartData(chart, manual ? form.Data062 : form.Data061);

    chart.Refresh();
    SyncOptionChecks(form);
}

void SetupScalesAuto(frmMain& form)
{
    // Tested before anything on the chart is changed, so a failed test does not leave the chart
    // half set up.
    if (!DataFileAvailable(form, form.Data061))
        return;
    ExpAndSinCos(form, false);
    form.txtDescription->setText(DescriptionText({
        QStringLiteral("4 Profiles, 2 Y Scales, Legend, Toolbar"),
        QString(),
        QStringLiteral("- Profiles 1 and 2 are mapped to the first Y scale."),
        QStringLiteral("- Profiles 3 and 4 are mapped to the second Y scale."),
        QStringLiteral("- There are two grids, one for each Y scale."),
    }));
}

void SetupScalesManual(frmMain& form)
{
    if (!DataFileAvailable(form, form.Data062))
        return;
    ExpAndSinCos(form, true);
    // The numbers in this sample code are typed by hand and repeat the ManualRange calls in
    // ExpAndSinCos. A change to a range there needs the same change here.
    form.txtDescription->setText(DescriptionText({
        QStringLiteral("Same chart as previous, except Y & X scales are in manual, set as per the following code."),
        QString(),
        QStringLiteral("With Orvane"),
        QStringLiteral("   .YScale(1).ScaleMode = smManual"),
        QStringLiteral("   .YScale(1).Min = -1000"),
        QStringLiteral("   .YScale(1).Max = 10000"),
        QString(),
        QStringLiteral("   .YScale(2).ScaleMode = smManual"),
        QStringLiteral("   .YScale(2).Min = -5"),
        QStringLiteral("   .YScale(2).Max = 5"),
        QString(),
        QStringLiteral("   .XScale(1).ScaleMode = smManual"),
        QStringLiteral("   .XScale(1).Min = 0"),
        QStringLiteral("   .XScale(1).Max = 10"),
        QStringLiteral("End With"),
    }));
}

// ---- Motion profiles on three or five Y scales -------------------------------

struct MotionRow {
    int group; // unit group whose first unit captions the Y scale
    int color; // ticks, caption and line
    const char* label;
};
// Row i - 1 serves both Y scale i and profile i, so reordering the rows moves caption, colour and
// label together. The three-scale examples use the first three rows, the five-scale chart uses all
// five.
const std::array<MotionRow, 5> MotionRows = {{
    {0, RGB(255, 0, 0), "Position"},
    {1, RGB(0, 0, 255), "Velocity"},
    {2, RGB(0, 128, 128), "Accel"},
    {20, RGB(0, 64, 128), "Motor"},
    {25, RGB(128, 0, 0), "Inverter"},
}};

void GreyYGrid(LineClass& grid)
{
    GridLine(grid, loCustom, soSolid, GridGrey);
}

void TimeXScale(Orvane4Ctl& chart)
{
    // Sets the look only. The range is left alone, and FiveMotionScalesStacked fixes it to 0 to 3
    // itself.
    ScaleLook(*chart.XScale(1), QStringLiteral("Time (s)"), Black);
}

// `BackColor`, a white plot and its dark custom border.
void WhitePlot(Orvane4Ctl& chart, int backColor)
{
    chart.setBackColor(backColor);
    chart.Plot()->setBackColor(White);
    chart.Plot()->Border()->setLineOption(loCustom);
    chart.Plot()->Border()->setLineColor(RGB(60, 60, 60));
}

// Y scale i captioned with the first unit of its group, in its colour.
void MotionYScale(Orvane4Ctl& chart, short i)
{
    // Valid for i from 1 to 5, since the array index is not checked. For example, i = 4 reads row
    // 3, whose group 20 gives the first unit name of ScaleUnitTable[20] as the caption.
    const MotionRow& row = MotionRows[std::size_t(i - 1)];
    ScaleLook(*chart.YScale(i), ScaleUnitTable[std::size_t(row.group)].UnitNames[0], row.color);
}

// Profile i on Y scale i: `YScale`, `NumSamples`, `Label`, the line, `LineColor`.
void MotionProfile(Orvane4Ctl& chart, short i, int samples, int style)
{
    const MotionRow& row = MotionRows[std::size_t(i - 1)];
    const auto profile = chart.Profile(i);
    // Profile and Y scale share one number, so Counts must have provided at least i of both before
    // this runs. The line colour comes from the same row as the scale's ticks, which lets a viewer
    // match curve and scale.
    profile->setYScale(i);
    profile->setNumSamples(samples);
    profile->setLabel(QLatin1String(row.label));
    PlainLine(*profile, woTwoPoint, style);
    profile->setLineColor(row.color);
}

// Position and velocity dotted, acceleration solid.
int ThreeScaleStyle(short i)
{
    return i <= 2 ? soDot : soSolid;
}

QString RightClickLine()
{
    // Shared by the three-scale and five-scale descriptions, so the wording must fit them all.
    return QStringLiteral("Right-click any Y or X scale and pick other units from its menu.");
}

// The blocks after the first line of the three-scale examples, up to "Code:".
QStringList ThreeScaleBlocks()
{
    return {
        QString(),
        QStringLiteral("Profiles 1, 2 and 3 are mapped to Y scales 1, 2 and 3."),
        QString(),
        RightClickLine(),
        QString(),
        QStringLiteral("Select the crosshairs and drag them with the left mouse button held down, watching the "
                       "profile values in the legend.  Then hide the legend and drag again: the values are now "
                       "read by the program and shown in a frame in the top right corner of the plot area."),
        QString(),
        QStringLiteral("Code:"),
        QString(),
    };
}

QStringList ProfileValueLoop()
{
    // Display text, not code that runs here. The unit is found in two steps, from the profile to
    // its Y scale number and from there to that scale's Label; this works because MotionYScale
    // puts the unit name into the Label.
    return {
        QStringLiteral("For Profile = 1 To Orvane.NumProfiles"),
        QStringLiteral("   lblName(Profile).Caption = Orvane.Profile(Profile).Label"),
        QStringLiteral("   lblValue(Profile).Caption = Orvane.ProfileYCoordinate(Profile, XCoordinate)"),
        QStringLiteral("   lblUnit(Profile).Caption = Orvane.YScale(Orvane.Profile(Profile).YScale).Label"),
        QStringLiteral("Next Profile"),
    };
}

// "3 Y Scales" and "3 Y Scales - Side by Side": three Y scales beside one plot.
void ThreeScalesSideBySide(frmMain& form, bool legendVisible, int samples, const DataArray& data,
                           const QString& firstLine)
{
    HostPanels(form, true);
    Orvane4Ctl& chart = *form.Orvane4Ctl1;

    Counts(chart, 3, 3);
    chart.Toolbar()->setVisible(true);
    Legend(chart, legendVisible, false, false);
    GreyYGrid(*chart.YGrid(1));
    // The three scales share one plot but have their own ranges, so three grids would cross it at
    // unrelated heights. One grid is kept, that of scale 1.
    chart.YGrid(2)->setLineOption(loNone);
    chart.YGrid(3)->setLineOption(loNone);
    XGridLikeYGrid(chart);
    TimeXScale(chart);
    WhitePlot(chart, RGB(210, 210, 220));
    for (short i = 1; i <= 3; ++i)
        MotionYScale(chart, i);
    for (short i = 1; i <= 3; ++i)
        MotionProfile(chart, i, samples, ThreeScaleStyle(i));
    SetChartData(chart, data);
    CrosshairsWithYellowReadout(chart, RGB(0, 255, 0), woTwoPoint);
    for (short i = 1; i <= 3; ++i)
        chart.YScale(i)->setVisible(true);

    Finish(form, QStringList{firstLine} + ThreeScaleBlocks() + ProfileValueLoop());
}

void SetupThreeYScales(frmMain& form)
{
    if (!DataFileAvailable(form, form.Data063))
        return;
    // The count of 32 belongs to Data063, as 600 belongs to Data064 in the next two examples.
    // Array and count have to be changed as a pair, and the array must be the one tested above.
    ThreeScalesSideBySide(form, true, 32, form.Data063, QStringLiteral("3 Profiles, 3 Y Scales, Toolbar"));
}

void SetupThreeYScalesSideBySide(frmMain& form)
{
    if (!DataFileAvailable(form, form.Data064))
        return;
    ThreeScalesSideBySide(form, false, 600, form.Data064, QStringLiteral("3 Y Scales - Side by Side"));
}

void SetupThreeYScalesStacked(frmMain& form)
{
    if (!DataFileAvailable(form, form.Data064))
        return;
    HostPanels(form, true);
    Orvane4Ctl& chart = *form.Orvane4Ctl1;

    Counts(chart, 3, 3);
    // Three stacks of one scale each account for the three Y scales requested from Counts.
    chart.setYStacking(true);
    chart.setNumYStacks(3);
    for (short i = 1; i <= 3; ++i)
        chart.YStack(i)->setNumYScales(1);
    chart.Toolbar()->setVisible(true);
    Legend(chart, true, false, false);
    // Unlike the side-by-side chart, each scale has a plot of its own here, so all three grids can
    // be shown without overlapping.
    for (short i = 1; i <= 3; ++i)
        GreyYGrid(*chart.YGrid(i));
    XGridLikeYGrid(chart);
    WhitePlot(chart, RGB(210, 210, 220));
    CrosshairsWithYellowReadout(chart, RGB(0, 255, 0), woTwoPoint);
    TimeXScale(chart);
    for (short i = 1; i <= 3; ++i) {
        MotionYScale(chart, i);
        chart.YScale(i)->setVisible(true);
    }
    // Shares in per cent for stacks 1 to 3, adding up to 100. The velocity plot in the middle gets
    // more than half of the height.
    const std::array<float, 3> heights = {27, 55, 18};
    for (short i = 1; i <= 3; ++i)
        chart.YStack(i)->setHeightPercentage(heights[std::size_t(i - 1)]);
    for (short i = 1; i <= 3; ++i)
        MotionProfile(chart, i, 600, ThreeScaleStyle(i));
    SetChartData(chart, form.Data064);

    chart.Refresh();
    SyncOptionChecks(form);

    QStringList lines{QStringLiteral("3 Y Scales - Stacked, Y Stack Heights")};
    lines += ThreeScaleBlocks();
    lines += QStringLiteral("' Each Y stack's share of the plot height, in per cent");
    lines += QStringLiteral("With Orvane");
    // The heights are read back from the chart instead of the array above, so the text follows
    // what the chart holds. For stack 2, %1 becomes 2 and %2 the height set as 55.
    for (short i = 1; i <= 3; ++i)
        lines += QStringLiteral("   .YStack(%1).HeightPercentage = %2").arg(i).arg(NumberText(chart.YStack(i)->HeightPercentage()));
    lines += QStringLiteral("End With");
    lines += QString();
    lines += QStringLiteral("' The profile values at the crosshairs, read by the program");
    lines += ProfileValueLoop();
    form.txtDescription->setText(DescriptionText(lines));
}

} // namespace scales_basic

// The motion chart of "5 Y Scales, 3x2 Stacked", shared with "Change Scale Units".
void steps::FiveMotionScalesStacked(Orvane4_4::Orvane4Ctl& chart, const DataArray& data)
{
    using namespace Orvane4_4;
    using namespace scales_basic;
    // The caller must have called Counts for five profiles and five Y scales, as
    // SetupFiveYScalesStacked does. Nothing is redrawn explicitly here; that and the description
    // are left to the caller. `data` has to hold 600 samples for each of the five profiles.
    chart.setYStacking(true);
    chart.setNumYStacks(2);
    // Scales fill the stacks in order: 1 to 3 go to the first stack, 4 and 5 to the second. The
    // two counts must add up to the five scales.
    chart.YStack(1)->setNumYScales(3);
    chart.YStack(2)->setNumYScales(2);
    chart.YStack(1)->setHeightPercentage(50);
    chart.YStack(2)->setHeightPercentage(50);
    chart.Toolbar()->setVisible(true);
    // Single scales can be dragged only while their scroll bars are hidden, as the text of the
    // two-by-two example says, and this chart's description invites the user to drag them.
    chart.Scrollbars()->setVerticalVisible(false);
    chart.Scrollbars()->setHorizontalVisible(false);
    Legend(chart, false, false, false);
    // Each stack shows the grid of its first Y scale.
    for (short i = 1; i <= 5; ++i) {
        // Scale 4 is the first of the second stack because the first stack takes three. This test
        // has to follow the split set above.
        if (i == 1 || i == 4)
            GreyYGrid(*chart.YGrid(i));
        else
            chart.YGrid(i)->setLineOption(loNone);
    }
    XGridLikeYGrid(chart);
    TimeXScale(chart);
    chart.setBackColor(RGB(208, 208, 232));
    chart.Plot()->setBackColor(White);
    // Set here rather than through WhitePlot, because this border also gets a fixed width.
    const auto border = chart.Plot()->Border();
    border->setLineOption(loCustom);
    border->setLineWidth(woOnePoint);
    border->setLineColor(RGB(60, 60, 60));
    for (short i = 1; i <= 5; ++i)
        MotionYScale(chart, i);
    for (short i = 1; i <= 5; ++i)
        MotionProfile(chart, i, 600, soSolid);
    SetChartData(chart, data);
    CrosshairsWithYellowReadout(chart, RGB(255, 128, 64), woThreePoint);
    for (short i = 1; i <= 5; ++i)
        chart.YScale(i)->setVisible(true);
    // Only the X range is fixed; no Y range is set in this function.
    ManualRange(*chart.XScale(1), 0, 3);
}

namespace scales_basic {

void SetupFiveYScalesStacked(frmMain& form)
{
    if (!DataFileAvailable(form, form.Data066))
        return;
    HostPanels(form, true);
    Orvane4Ctl& chart = *form.Orvane4Ctl1;

    // Has to come before FiveMotionScalesStacked, which addresses scales and profiles 1 to 5
    // without creating them.
    Counts(chart, 5, 5);
    FiveMotionScalesStacked(chart, form.Data066);

    // The magnitudes quoted in the text describe the data file and are not computed, so they need
    // checking whenever that file is replaced.
    Finish(form, {
        QStringLiteral("5 Y Scales, 3x2 Stacked"),
        QString(),
        QStringLiteral("Profiles 1 to 5 are mapped to Y scales 1 to 5."),
        QString(),
        RightClickLine(),
        QString(),
        QStringLiteral("Note the number ranges: the values of the first scale stay below 1 in magnitude, those "
                       "of the fifth exceed 7,000."),
        QString(),
        QStringLiteral("- Zoom in to view a part of the sequence in more detail."),
        QStringLiteral("- Drag any Y scale to position its profile, or drag the X scale to scroll the chart."),
        QStringLiteral("- Select the pan tool of the toolbar and drag the profiles of one plot: those of the "
                       "active plot pan both ways, those of the other plot only horizontally."),
    });
}

// ---- Two Y and two X scales ---------------------------------------------------

void SetupTwoYTwoXScales(frmMain& form)
{
    // One colour marks everything of profile 1, another everything of profile 2.
    const int A = RGB(128, 0, 64);
    const int B = RGB(0, 0, 64);
    // No data file is tested first, because this example generates its samples.
    HostPanels(form, false);
    Orvane4Ctl& chart = *form.Orvane4Ctl1;

    Counts(chart, 2, 2, 2);
    chart.setYStacking(true);
    chart.setNumYStacks(2);
    chart.YStack(1)->setNumYScales(1);
    chart.YStack(2)->setNumYScales(1);
    chart.YStack(1)->setHeightPercentage(70);
    chart.YStack(2)->setHeightPercentage(30);
    LegendAndToolbar(chart, false, false);
    Grid(*chart.YGrid(1), A);
    // The X grid reads its colour back from the Y grid of the same number, so the Y grid must be
    // styled first.
    Grid(*chart.XGrid(1), chart.YGrid(1)->LineColor());
    Grid(*chart.YGrid(2), B);
    Grid(*chart.XGrid(2), chart.YGrid(2)->LineColor());

    struct Look {
        int color;
        float size;
        // Upper end of the Y scale only; the X scales take colour and size from the same row but
        // get no range here.
        double max;
    };
    const std::array<Look, 2> looks = {{{A, 14, 200}, {B, 10, 1000}}};
    // Caption empty, ticks and caption in the profile's colour, bold ticks, shown.
    const auto boldScale = [](ScaleClass& scale, const Look& look) {
        ScaleLook(scale, QString(), look.color);
        scale.TicksFont()->setBold(true);
        scale.TicksFont()->setSize(look.size);
        scale.setVisible(true);
    };
    for (short i = 1; i <= 2; ++i)
        boldScale(*chart.XScale(i), looks[std::size_t(i - 1)]);
    HideScrollBars(chart);
    chart.setBackColor(RGB(90, 90, 192));
    chart.Plot()->setBackColor(chart.BackColor());
    NoBorder(chart);
    for (short i = 1; i <= 2; ++i) {
        const auto scale = chart.YScale(i);
        boldScale(*scale, looks[std::size_t(i - 1)]);
        // The ranges leave room around the generated values: profile 1 lies in [25, 175) on 0 to
        // 200, profile 2 in [75, 975) on 0 to 1000.
        ManualRange(*scale, 0, looks[std::size_t(i - 1)].max);
    }
    for (short p = 1; p <= 2; ++p) {
        const auto profile = chart.Profile(p);
        // Each profile has a Y and an X scale to itself, so panning one scale moves one profile
        // and leaves the other in place.
        profile->setYScale(p);
        profile->setXScale(p);
        profile->setNumSamples(30);
        PlainLine(*profile, woThreePoint, soSolid);
        profile->setLineColor(looks[std::size_t(p - 1)].color);
        profile->setLabel(QStringLiteral("Profile %1").arg(p));
    }

    DataArray samples = ChartArray(chart);
    // Profile 1's count drives the loop for both profiles, which holds because both have 30
    // samples.
    const int last = chart.Profile(1)->NumSamples();
    for (int i = 1; i <= last; ++i) {
        // The X values are 16-bit whole numbers.
        const short step = short(i - 1);
        samples(i, 1) = step;
        // Columns go in X, Y pairs: 1 and 2 for profile 1, 3 and 4 for profile 2. A draw of 0.5
        // gives 100 here and 525 in column 4.
        samples(i, 2) = 150.0f * Rnd() + 25.0f;
        // The largest value is 25 x 29 = 725. The 16-bit limit of 32767 would be passed from step
        // 1311 on (25 x 1311 = 32775), so a much larger sample count needs a wider type.
        samples(i, 3) = short(25 * step);
        samples(i, 4) = 900.0f * Rnd() + 75.0f;
    }
    SetChartData(chart, samples);

    const auto cross = chart.CrossHairs();
    cross->setYCoordInLegend(true);
    cross->setColor(RGB(255, 255, 0));
    cross->setWidth(woTwoPoint);
    cross->setHorizontalVisible(false);
    cross->setCoordsBackcolor(RGB(255, 255, 0));

    Finish(form, {
        QStringLiteral("2 Y Scales, 2 X Scales, Individual Scale Panning"),
        QString(),
        QStringLiteral("When zoomed in with the scroll bars not visible, click and drag a Y or X scale to pan "
                       "that scale alone."),
        QStringLiteral("Panning a single scale is only permitted when that scale's scroll bar is not visible."),
    });
}

// The calls run from left to right during static initialisation, and && stops at the first one
// that returns false, leaving the examples after it unregistered.
const bool registered = RegisterExample(61, SetupScalesAuto) && RegisterExample(62, SetupScalesManual) &&
                        RegisterExample(63, SetupThreeYScales) && RegisterExample(64, SetupThreeYScalesSideBySide) &&
                        RegisterExample(65, SetupThreeYScalesStacked) &&
                        RegisterExample(66, SetupFiveYScalesStacked) && RegisterExample(67, SetupTwoYTwoXScales);

} // namespace scales_basic
} // namespace tallowby
