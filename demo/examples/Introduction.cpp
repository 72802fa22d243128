// The Introduction branch: zooming, scrolling and panning; forced scale intervals
// with a trimmed toolbar; a legend that scrolls through 50 profiles.

#include "examples/SetupSteps.h"
#include "shell/ExampleRegistry.h"
#include "shell/frmMain.h"

#include <QFrame>

namespace tallowby {
namespace introduction {

using namespace Orvane4_4;
using namespace steps;

// Sets up three demonstration charts on the form's one chart control and registers them under the
// numbers 1 to 3. Each set-up tests its data file first, then applies the counts, the look of
// grids, scales and background, and the settings of its profiles, before it hands the whole data
// array to the chart. Crosshair settings and the visible Y scale follow. Finish comes last because
// it redraws the chart, brings the option boxes into line with it and replaces the description, so
// a setting made after it would miss that redraw.
const int Black = RGB(0, 0, 0);
const int White = RGB(255, 255, 255);

// The crosshairs of the first and third examples, in the order the first sets them.
void GreenCrosshairs(Orvane4Ctl& chart)
{
    // Called from SetupZoomScrollPan alone. SetupFiftyProfilesInLegend writes the same green,
    // width and read-out colour out by hand, so a change of look has to be made in both places.
    VerticalCrosshair(chart, RGB(0, 255, 0), woTwoPoint, RGB(64, 64, 128));
}

// A line profile on Y scale 1: `YScale`, `NumSamples`, the line look, `LineColor`, `Label`.
void LineProfile(ProfileClass& profile, int numSamples, int width, int color, const QString& label)
{
    // Scale 1 is the one Y scale that each set-up here asks Counts for, so Counts has to run
    // before this.
    profile.setYScale(1);
    profile.setNumSamples(numSamples);
    // PlainLine also turns the markers off, so a caller that wants markers must set them after
    // LineProfile returns.
    PlainLine(profile, width, soSolid);
    profile.setLineColor(color);
    profile.setLabel(label);
}

// Builds the sine and cosine chart. Both profiles take 73 samples from the same array and differ
// in colour and label, so they can share one Y scale.
void SetupZoomScrollPan(frmMain& form)
{
    // The test stands before the first setting: when it fails, the set-up returns without having
    // changed counts, colours or description itself.
    if (!DataFileAvailable(form, form.Data001))
        return;
    HostPanels(form, false);
    Orvane4Ctl& chart = *form.Orvane4Ctl1;

    // No X count is passed, so Counts leaves the number of X scales as it is.
    Counts(chart, 2, 1);
    LegendAndToolbar(chart, false, false);
    chart.setZoomWindowColor(RGB(255, 255, 0));
    Grid(*chart.YGrid(1), RGB(0, 100, 0));
    Grid(*chart.XGrid(1), RGB(0, 100, 0));
    ScaleLook(*chart.XScale(1), QStringLiteral("Time (ms)"), White);
    chart.setBackColor(Black);
    chart.Plot()->setBackColor(Black);
    chart.Plot()->Border()->setLineOption(loNone);
    ScaleLook(*chart.YScale(1), QStringLiteral("Volts"), White);
    LineProfile(*chart.Profile(1), 73, woThreePoint, RGB(0, 0, 255), QStringLiteral("SINE"));
    LineProfile(*chart.Profile(2), 73, woThreePoint, RGB(255, 0, 0), QStringLiteral("COSINE"));
    // The array goes over in one call, after both profiles have their sample counts.
    SetChartData(chart, form.Data001);
    GreenCrosshairs(chart);
    chart.YScale(1)->setVisible(true);

    Finish(form, {
        QStringLiteral("Profiles 1 & 2 mapped to YScale1"),
        QString(),
        QStringLiteral("1. Zoom In:  Select the Zoom In/Out button of the toolbar, then drag a zoom window over the "
                       "plot with the left mouse button held down and release it to zoom in.  The Zoom Out All "
                       "button, or a double click on the plot, zooms out fully."),
        QString(),
        QStringLiteral("2. Navigation:"),
        QStringLiteral("   a) When zoomed in, the scroll bars move around the chart."),
        QStringLiteral("   b) Select the Pan button, then drag the plot with the left mouse button."),
        QString(),
        QStringLiteral("3. Zoom Out:  A right click anywhere in the plot zooms out one step; the Zoom Out All "
                       "button redraws the entire chart at full scale."),
        QString(),
    });
}

// Builds a three-profile chart whose two scales are held to an interval of 4 and whose toolbar
// lacks its zoom buttons.
void SetupScaleIntervalToolbarLegend(frmMain& form)
{
    if (!DataFileAvailable(form, form.Data002))
        return;
    HostPanels(form, false);
    Orvane4Ctl& chart = *form.Orvane4Ctl1;
    const int Lilac = RGB(198, 198, 255);

    Counts(chart, 3, 1);
    Legend(chart, true, false, false);
    HideScrollBars(chart);
    chart.Toolbar()->setVisible(true);
    // The toolbar itself stays visible; this switches off just its zoom group, which the
    // description text points out.
    chart.Toolbar()->Buttons()->setZoomVisible(false);
    chart.setTitle(QStringLiteral("Scale Interval, Toolbar & Legend"));
    chart.TitleFont()->setBold(true);
    chart.TitleFont()->setColor(Black);
    Grid(*chart.YGrid(1), RGB(0, 64, 0));
    Grid(*chart.XGrid(1), RGB(0, 64, 0));

    const auto x = chart.XScale(1);
    x->setLabel(QString());
    x->TicksFont()->setColor(Black);
    x->TicksFont()->setSize(12);
    x->TicksFont()->setBold(true);
    // Reads the tick colour back instead of repeating Black, so the caption follows if the tick
    // colour is changed. It has to come after the tick colour is set.
    x->LabelFont()->setColor(x->TicksFont()->Color());
    x->setScaleInterval(4);

    chart.setBackColor(Lilac);
    chart.Plot()->setBackColor(Lilac);
    chart.Plot()->Border()->setLineOption(loNone);

    const auto y = chart.YScale(1);
    y->TicksFont()->setColor(Black);
    y->TicksFont()->setSize(12);
    y->TicksFont()->setBold(true);
    y->LabelFont()->setColor(Black);
    y->setLabelVertical(QString());
    // ManualRange switches the scale to manual mode before it sets the limits, because the chart
    // refuses them otherwise. The range 0 to 8 holds exactly two intervals of 4, which puts the
    // steps at 0, 4 and 8.
    ManualRange(*y, 0, 8);
    y->setScaleInterval(4);

    // The three profiles differ in colour and label alone; 146 is the sample count of each.
    LineProfile(*chart.Profile(1), 146, woOnePoint, RGB(0, 0, 255), QStringLiteral("Profile 1"));
    LineProfile(*chart.Profile(2), 146, woOnePoint, RGB(255, 0, 0), QStringLiteral("Profile 2"));
    LineProfile(*chart.Profile(3), 146, woOnePoint, RGB(255, 255, 0), QStringLiteral("Profile 3"));
    SetChartData(chart, form.Data002);

    VerticalCrosshair(chart, RGB(0, 192, 0), woTwoPoint, RGB(0, 192, 0));
    chart.YScale(1)->setVisible(true);

    // The text repeats the interval 4 and the hidden zoom buttons as plain words, so it must be
    // edited together with the settings above.
    Finish(form, {
        QStringLiteral("3 Profiles, 1 Y Scale, Legend, Toolbar"),
        QString(),
        QStringLiteral("- The Y and X scale intervals are forced to 4; they stay at 4 when the chart is resized."),
        QStringLiteral("- The zoom buttons of the toolbar are not visible."),
        QStringLiteral("- A left click on a profile in the legend widens its line, a second click narrows it "
                       "again (the legend's click event does this)."),
        QString(),
        QStringLiteral("Code:"),
        QString(),
        QStringLiteral("With Orvane"),
        QStringLiteral("   .YScale(1).ScaleInterval = 4"),
        QStringLiteral("   .XScale(1).ScaleInterval = 4"),
        QStringLiteral("   .Toolbar.Buttons.ZoomVisible = False"),
        QStringLiteral("End With"),
    });
}

// Builds a chart of 50 profiles whose legend also carries the crosshair's Y values. Styling runs
// in a loop, with a fresh random colour for each profile.
void SetupFiftyProfilesInLegend(frmMain& form)
{
    if (!DataFileAvailable(form, form.Data003))
        return;
    HostPanels(form, false);
    Orvane4Ctl& chart = *form.Orvane4Ctl1;

    Counts(chart, 50, 1);
    chart.Toolbar()->setVisible(true);
    chart.setZoomWindowColor(RGB(255, 255, 0));
    const auto legend = chart.Legend();
    legend->setVisible(true);
    legend->setYScaleVisible(false);
    legend->setBorderVisible(false);
    chart.setTitle(QStringLiteral("50 Profiles in Legend"));
    chart.TitleFont()->setSize(12);
    chart.TitleFont()->setBold(true);
    chart.TitleFont()->setColor(White);
    Grid(*chart.YGrid(1), RGB(0, 100, 0));
    Grid(*chart.XGrid(1), RGB(0, 100, 0));
    ScaleLook(*chart.XScale(1), QStringLiteral("Time (ms)"), White);
    HideScrollBars(chart);
    chart.setBackColor(Black);
    chart.Plot()->setBackColor(Black);
    chart.Plot()->Border()->setLineOption(loNone);
    ScaleLook(*chart.YScale(1), QString(), RGB(220, 220, 220));

    // The count is read back from the chart, so the loop follows the number given to Counts and
    // needs no second 50.
    const short count = chart.NumProfiles();
    for (short p = 1; p <= count; ++p) {
        const auto profile = chart.Profile(p);
        profile->setYScale(1);
        profile->setNumSamples(72);
        // Profiles are numbered from 1, so the legend runs from Profile1 to Profile50.
        profile->setLabel(QStringLiteral("Profile%1").arg(p));
        PlainLine(*profile, woOnePoint, soSolid);
        // RandomColour takes three draws, so the loop uses 150 in all and the colours depend on
        // where the random sequence stands on entry.
        profile->setLineColor(RandomColour());
    }
    SetChartData(chart, form.Data003);

    const auto cross = chart.CrossHairs();
    // Sends the Y values to the legend, which is why the legend is made visible earlier in this
    // set-up.
    cross->setYCoordInLegend(true);
    cross->setVerticalVisible(true);
    cross->setHorizontalVisible(false);
    cross->setColor(RGB(0, 255, 0));
    cross->setWidth(woTwoPoint);
    cross->setCoordsBackcolor(RGB(64, 64, 128));
    chart.YScale(1)->setVisible(true);
    const auto x = chart.XScale(1);
    // Fixes the X axis at 0 to 6.2 in manual mode, whatever X values the data holds.
    ManualRange(*x, 0, 6.2);

    Finish(form, {
        QStringLiteral("Legend with Scroll for 50 Profiles"),
        QString(),
        QStringLiteral("Select the crosshairs button in the toolbar, then move the crosshair across the chart "
                       "with the left mouse button held down and watch the Y values of all 50 profiles update "
                       "in the legend.  Scroll the legend to see every profile."),
        QString(),
        QStringLiteral("Code:"),
        QString(),
        QStringLiteral("With Orvane"),
        QStringLiteral("   .Toolbar.Visible = True"),
        QStringLiteral("   .CrossHairs.YCoordInLegend = True"),
        QStringLiteral("   .CrossHairs.VerticalVisible = True"),
        QStringLiteral("   .CrossHairs.HorizontalVisible = False"),
        QStringLiteral("End With"),
    });
}

// Runs during static initialisation, since the value comes from function calls. The && chain goes
// from left to right and stops at the first registration that returns false, so the ones after it
// would not be made.
const bool registered = RegisterExample(1, SetupZoomScrollPan) && RegisterExample(2, SetupScaleIntervalToolbarLegend) &&
                        RegisterExample(3, SetupFiftyProfilesInLegend);

} // namespace introduction
} // namespace tallowby
