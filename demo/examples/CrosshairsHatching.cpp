// The Crosshairs & Hatching branch: motor torque curves with crosshairs, the same
// with power curves on a second Y scale, and a sine and a cosine with two hatched
// bands drawn as profiles.

#include "examples/SetupSteps.h"
#include "shell/ExampleRegistry.h"
#include "shell/Hatching.h"
#include "shell/ScaleUnits.h"
#include "shell/frmMain.h"

#include <QFrame>

#include <cmath>
#include <vector>

namespace tallowby {
namespace crosshairs_hatching {

using namespace Orvane4_4;
using namespace steps;

const int Black = RGB(0, 0, 0);
const int Navy = RGB(0, 0, 128);

// Captions from the scale unit table: rpm (angular speeds), Nm (torques), W (powers).
QString RpmCaption() { return ScaleUnitTable[35].UnitNames[5]; }
// The table is read at each call, not copied into a constant here, so a caption does not depend on
// the order in which static objects are initialised.
QString TorqueCaption() { return ScaleUnitTable[20].UnitNames[0]; }
QString PowerCaption() { return ScaleUnitTable[25].UnitNames[0]; }

// Shared by the second and third examples, so a change of wording shows in both. The first example
// spells out its own instructions.
QString CrosshairParagraph()
{
    return QStringLiteral("Select the crosshairs button of the chart's toolbar, then move the mouse over the plot "
                          "with the left button held down to see the coordinates highlighted in their scales.  "
                          "Hold the right button down to snap the crosshairs to the nearest data point.");
}

// One motor curve: a line, or markers alone in `color` with a border of the same.
struct MotorRow {
    // Counted from 1. A row may name scale 2 only on a chart that MotorFrame was given two Y
    // scales for.
    short yScale;
    // How many rows of the profile's data are drawn. The generated rated curves repeat their sixth
    // corner in later rows, so 6 covers them whole. A value of 1 keeps just the first row, which
    // in profile 4 is the root-mean-square point.
    int samples;
    int width; // 0: markers alone
    // Read only when width is not 0; the marker rows pass 0 as a filler.
    int style;
    int color;
    const char* label;
};

// Both the line and the marker option are set whichever way the row goes, so a curve's kind does
// not depend on what the profile showed before.
void MotorProfile(ProfileClass& profile, const MotorRow& row)
{
    profile.setYScale(row.yScale);
    profile.setNumSamples(row.samples);
    if (row.width) {
        profile.setLineOption(loCustom);
        profile.setLineWidth(row.width);
        profile.setLineStyle(row.style);
        profile.setLineColor(row.color);
        profile.setMarkerOption(loNone);
    } else {
        profile.setLineOption(loNone);
        profile.setMarkerOption(loCustom);
        profile.setMarkerSize(4);
        profile.setMarkerFillcolor(row.color);
        // Reads back the fill colour just set, so it has to stay after that call.
        profile.setMarkerBordercolor(profile.MarkerFillcolor());
    }
    profile.setLabel(QString::fromUtf8(row.label));
}

// Steps 1 to 4 of both crosshair examples, up to the title.
void MotorFrame(frmMain& form, short profiles, short yScales, const QString& title)
{
    HostPanels(form, false);
    Orvane4Ctl& chart = *form.Orvane4Ctl1;
    // The callers afterwards index profiles and Y scales up to these counts: 4 and 1 for torque
    // alone, 8 and 2 with power.
    Counts(chart, profiles, yScales);
    LegendAndToolbar(chart, false, true);
    chart.setTitle(title);
    chart.TitleFont()->setBold(true);
    chart.TitleFont()->setSize(16);
    chart.TitleFont()->setColor(Navy);
}

// The X scale in rpm, no scroll bars, the plot in the surround's colour.
void MotorSurround(Orvane4Ctl& chart)
{
    ScaleLook(*chart.XScale(1), RpmCaption(), Black);
    HideScrollBars(chart);
    chart.setBackColor(RGB(215, 215, 255));
    // Taken from the chart, so the colour is written in one place. The chart's own colour must be
    // set first.
    chart.Plot()->setBackColor(chart.BackColor());
    chart.Plot()->Border()->setLineOption(loNone);
}

void SetupCrosshairs1(frmMain& form)
{
    // Leaves before this function has changed anything on the chart.
    if (!DataFileAvailable(form, form.Data041))
        return;
    MotorFrame(form, 4, 1, QStringLiteral("Motor Torque Performance"));
    Orvane4Ctl& chart = *form.Orvane4Ctl1;
    Grid(*chart.YGrid(1), RGB(240, 240, 240));
    // The X grid copies the Y grid's colour, so the Y grid has to be set up first.
    Grid(*chart.XGrid(1), chart.YGrid(1)->LineColor());
    MotorSurround(chart);
    ScaleLook(*chart.YScale(1), TorqueCaption(), Navy);

    // The order follows the data: rows[p - 1] describes profile p, whose X and Y are columns 2p -
    // 1 and 2p. Swapping two rows here would put the wrong label and colour on a curve without any
    // error.
    const MotorRow rows[] = {
        {1, 6, woTwoPoint, soSolid, RGB(128, 0, 0), "Rated Peak"},
        {1, 112, woOnePoint, soSolid, RGB(0, 128, 128), "Req'd Peak"},
        {1, 6, woTwoPoint, soSolid, RGB(0, 0, 128), "Rated Cont"},
        {1, 1, 0, 0, RGB(0, 0, 255), "Req'd Cont"},
    };
    // Profiles count from 1 and the array from 0. The limit has to agree with the number of rows
    // and with the profile count given to MotorFrame.
    for (short p = 1; p <= 4; ++p)
        MotorProfile(*chart.Profile(p), rows[p - 1]);
    SetChartData(chart, form.Data041);

    const auto cross = chart.CrossHairs();
    cross->setColor(RGB(0, 128, 255));
    cross->setWidth(woTwoPoint);
    cross->setHorizontalVisible(true);
    cross->setVerticalVisible(true);
    cross->setCoordsBackcolor(RGB(255, 255, 0));
    cross->setYCoordInLegend(false);
    chart.YScale(1)->setVisible(true);

    Finish(form, {
        QStringLiteral("Select the crosshairs button in the chart toolbar."),
        QString(),
        QStringLiteral("Move the mouse over the plot with the left button held down: the X and Y coordinates "
                       "are shown, highlighted in their scales."),
        QString(),
        QStringLiteral("Hold the right button down and the crosshairs snap to the nearest data point."),
        QString(),
        QStringLiteral("The vertical, the horizontal or both crosshairs can be made visible with the check "
                       "boxes above the chart."),
        QString(),
        QStringLiteral("The crosshairs' thickness and colour and the coordinates' back colour can be set; the "
                       "text of a coordinate takes the colour of its scale's text."),
        QString(),
        QStringLiteral("With the crosshairs shown, resizing the window keeps them at the same chart "
                       "coordinates."),
    });
}

// A Y scale of the power chart: caption, ticks, and the vertical caption in the
// caption's colour.
void MotorYScale(ScaleClass& scale, const QString& caption, int ticks, const QString& vertical)
{
    ScaleLook(scale, caption, ticks);
    scale.setLabelVertical(vertical);
    scale.LabelVerticalFont()->setSize(10);
    // Has to follow ScaleLook, so that the colour copied is the one the caption ends up with.
    scale.LabelVerticalFont()->setColor(scale.LabelFont()->Color());
}

// Takes the same route as SetupCrosshairs1, with profiles 5 to 8 holding the power of profiles 1
// to 4. Power is torque times speed times 2 pi / 60, so 12 Nm at 1000 rpm is about 1257 W. On one
// common scale the torque curves would lie flat along the bottom, hence the second Y scale.
void SetupCrosshairs2(frmMain& form)
{
    if (!DataFileAvailable(form, form.Data042))
        return;
    MotorFrame(form, 8, 2, QStringLiteral("Motor Torque & Power Performance"));
    Orvane4Ctl& chart = *form.Orvane4Ctl1;
    const int White = RGB(255, 255, 255);
    for (short i = 1; i <= 2; ++i) {
        const auto grid = chart.YGrid(i);
        // Both grids are white, so only the line style tells them apart: solid for torque, dotted
        // for power.
        GridLine(*grid, loCustom, i == 1 ? soSolid : soDot, White);
    }
    Grid(*chart.XGrid(1), chart.YGrid(1)->LineColor());
    MotorSurround(chart);
    MotorYScale(*chart.YScale(1), TorqueCaption(), Navy, QStringLiteral("Motor Output Torque"));
    MotorYScale(*chart.YScale(2), PowerCaption(), RGB(0, 64, 0), QStringLiteral("Motor Output Power"));

    // Row p + 4 is the power belonging to row p and moves to scale 2. Unlike in the first example,
    // the required continuous torque is drawn with all 112 samples, as a trail of markers instead
    // of a single point.
    const MotorRow rows[] = {
        {1, 6, woOnePoint, soSolid, RGB(128, 0, 0), "Rated Peak Torque"},
        {1, 112, woOnePoint, soSolid, RGB(0, 128, 128), "Req'd Peak Torque"},
        {1, 6, woOnePoint, soSolid, RGB(0, 0, 128), "Rated Cont Torque"},
        {1, 112, 0, 0, RGB(0, 0, 255), "Req'd Cont Torque"},
        {2, 6, woOnePoint, soDot, RGB(128, 0, 0), "Rated Peak Power"},
        {2, 112, woOnePoint, soDot, RGB(0, 128, 128), "Req'd Peak Power"},
        {2, 6, woOnePoint, soDot, RGB(0, 0, 128), "Rated Cont Power"},
        {2, 112, 0, 0, RGB(0, 255, 255), "Req'd Cont Power"},
    };
    for (short p = 1; p <= 8; ++p)
        MotorProfile(*chart.Profile(p), rows[p - 1]);
    SetChartData(chart, form.Data042);

    const auto cross = chart.CrossHairs();
    cross->setColor(RGB(0, 128, 255));
    cross->setWidth(woTwoPoint);
    cross->setCoordsBackcolor(RGB(255, 255, 0));
    cross->setVerticalVisible(true);
    cross->setHorizontalVisible(true);
    cross->setYCoordInLegend(false);
    chart.YScale(1)->setVisible(true);
    chart.YScale(2)->setVisible(true);

    Finish(form, {
        QStringLiteral("Building off the previous example, the same chart now shows power on the second Y scale.  "
                       "The power profiles are all drawn with the 'Dot' linetype."),
        QString(),
        CrosshairParagraph(),
    });
}

// One period of a sine or cosine in 73 samples, 5 degrees apart, as (X, Y) rows.
std::vector<double> Period(double (*f)(double))
{
    constexpr double Pi = 3.14159265358979;
    std::vector<double> rows;
    // 73 samples of two values each.
    rows.reserve(146);
    // 73 samples enclose 72 intervals, so the curve closes on a full period: i = 1 gives 0, i = 19
    // gives 18 / 72 of it, which is pi / 2, and i = 73 gives 2 pi.
    for (int i = 1; i <= 73; ++i) {
        const double a = double(i - 1) / 72 * 2 * Pi;
        rows.push_back(a);
        rows.push_back(f(a));
    }
    return rows;
}

// Needs no data file: the curves are computed by Period and the bands come from HatchRectangle, so
// there is no early return.
void SetupHatching(frmMain& form)
{
    HostPanels(form, false);
    Orvane4Ctl& chart = *form.Orvane4Ctl1;

    Counts(chart, 4, 1);
    chart.Toolbar()->setVisible(true);
    chart.Legend()->setVisible(false);
    const auto cross = chart.CrossHairs();
    cross->setYCoordInLegend(true);
    cross->setColor(RGB(0, 92, 0));
    cross->setWidth(woTwoPoint);
    cross->setCoordsBackcolor(RGB(0, 255, 0));
    cross->setHorizontalVisible(true);
    cross->setVerticalVisible(true);
    chart.YGrid(1)->setLineOption(loNone);
    chart.XGrid(1)->setLineOption(loNone);
    const auto x = chart.XScale(1);
    x->setScaleMode(smAuto);
    x->setLabel(QStringLiteral("Time (ms)"));
    x->LabelFont()->setColor(Black);
    x->TicksFont()->setColor(Black);
    const auto y = chart.YScale(1);
    y->setScaleMode(smAuto);
    y->setVisible(true);
    y->setLabel(QStringLiteral("Volts"));
    y->LabelFont()->setColor(Black);
    y->TicksFont()->setColor(Black);
    chart.setBackColor(RGB(210, 220, 255));
    chart.Plot()->setBackColor(chart.BackColor());
    chart.Plot()->Border()->setLineOption(loNone);

    // Profiles 1 and 2 carry the hatches, 3 and 4 the curves.
    for (short p = 1; p <= 4; ++p) {
        const bool hatch = p <= 2;
        const auto profile = chart.Profile(p);
        profile->setYScale(1);
        PlainLine(*profile, hatch ? woOnePoint : woThreePoint, soSolid);
        static const int colors[] = {RGB(0, 128, 128), RGB(0, 128, 128), RGB(0, 0, 255), RGB(255, 0, 0)};
        profile->setLineColor(colors[p - 1]);
        static const char* const labels[] = {"Hatch1", "Hatch2", "SINE", "COSINE"};
        profile->setLabel(QLatin1String(labels[p - 1]));
        // The hatch profiles are helpers, so they stay out of the legend. They get one sample here
        // and their shape from the HatchRectangle calls further down.
        if (hatch) {
            profile->setDisplayInLegend(false);
            profile->setNumSamples(1);
        } else {
            // Must equal the number of rows Period returns and the count passed to setProfileData.
            profile->setNumSamples(73);
        }
    }
    // Period takes a plain function pointer. The lambda converts to one and picks the double
    // overload of std::sin.
    const std::vector<double> sine = Period([](double a) { return std::sin(a); });
    const std::vector<double> cosine = Period([](double a) { return std::cos(a); });
    // The count is in (X, Y) rows, not in doubles: 73 rows are the 146 values of the vector.
    chart.setProfileData(3, sine.data(), 73);
    chart.setProfileData(4, cosine.data(), 73);

    // The fixed range, a little wider than the curves' -1 to 1, is in force only for the Redraw;
    // the scale is back in automatic mode before the Refresh and the hatching.
    ManualRange(*y, -1.05, 1.05);
    chart.Redraw();
    y->setScaleMode(smAuto);
    chart.Refresh();

    const double left = 0;
    // 2 pi, the X of the last sample, so the bands run the full width of the curves.
    const double right = 6.28318530717958;
    // The bands cover Y from 0.5 to 1 and from -1 to -0.5. The sine, for example, is inside the
    // upper one from pi / 6 to 5 pi / 6.
    HatchRectangle(chart, 1, 1, left, right, 0.5, 1);
    HatchRectangle(chart, 2, 1, left, right, -1, -0.5);

    Finish(form, {
        QStringLiteral("Demonstrates Hatching along with Crosshairs."),
        QString(),
        QStringLiteral("Two hatching areas are shown, each drawn as a profile of its own."),
        QString(),
        CrosshairParagraph(),
    });
}

// The variable exists for its initialiser, which registers the examples during static
// initialisation. Because of the &&, a registration that returns false keeps the ones after it
// from being tried.
const bool registered = RegisterExample(41, SetupCrosshairs1) && RegisterExample(42, SetupCrosshairs2) &&
                        RegisterExample(43, SetupHatching);

} // namespace crosshairs_hatching
} // namespace tallowby
