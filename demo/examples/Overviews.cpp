// The two overviews of the "Miscellaneous" branch: the chart's main elements at once
// (five Y scales, two X scales, the toolbar, a grouped legend of 50 profiles and
// crosshairs), with the Y scales side by side or stacked.

#include "examples/SetupSteps.h"

#include "shell/ExampleRegistry.h"

#include "platform/Convert.h"

namespace tallowby {

namespace overviews {

using namespace Orvane4_4;
using namespace steps;

// The tick colour of Y scale k, also its captions' colour.
const int YScaleColours[5] = {RGB(0, 0, 128), RGB(128, 0, 0), RGB(0, 128, 128), RGB(0, 128, 192), RGB(128, 128, 0)};

// A colour component from one random draw: r x 255 to the nearest whole number,
// halves to even.
int RandomComponent()
{
    return platform::CInt32(Rnd() * 255.0f);
}

// Scales 1 to `count` in manual mode, then every maximum k, then every minimum -k.
template <class ScaleOf>
void SymmetricRanges(ScaleOf scale, short count)
{
    for (short k = 1; k <= count; ++k)
        scale(k)->setScaleMode(smManual);
    for (short k = 1; k <= count; ++k)
        scale(k)->setMax(k);
    for (short k = 1; k <= count; ++k)
        scale(k)->setMin(-k);
}

// Both overviews: the same chart, and with `stacked` one Y scale in each of five
// stacks, shorter captions, solid Y grids and a thinner plot border.
void SetupOverview(frmMain& form, bool stacked)
{
    Orvane4Ctl& chart = *form.Orvane4Ctl1;
    HostPanels(form, false);
    Counts(chart, 50, 5, 2);
    if (stacked)
        OneScalePerStack(chart, 5);
    LegendAndToolbar(chart, true, true);
    const auto cross = chart.CrossHairs();
    cross->setColor(RGB(255, 0, 0));
    cross->setCoordsBackcolor(RGB(255, 255, 0));
    cross->setWidth(woTwoPoint);
    cross->setHorizontalVisible(true);
    cross->setVerticalVisible(true);
    cross->setYCoordInLegend(true);
    for (short i = 1; i <= 2; ++i) {
        const auto x = chart.XScale(i);
        x->setLabel(stacked ? QStringLiteral("X%1").arg(i) : QStringLiteral("X%1 Label").arg(i));
        TickColours(*x, RGB(0, 0, 0));
    }
    chart.setBackColor(RGB(230, 230, 230));
    chart.Plot()->setBackColor(RGB(255, 255, 255));
    const auto border = chart.Plot()->Border();
    border->setLineOption(loCustom);
    border->setLineStyle(soSolid);
    border->setLineWidth(stacked ? woOnePoint : woTwoPoint);
    border->setLineColor(RGB(60, 60, 60));
    for (short k = 1; k <= 5; ++k) {
        const auto y = chart.YScale(k);
        y->setLabel(stacked ? QStringLiteral("Y%1").arg(k) : QStringLiteral("Y%1").arg(k) + CrLf + QStringLiteral("Label"));
        TickColours(*y, YScaleColours[k - 1]);
        y->setLabelVertical(stacked ? QStringLiteral("Y%1 Vert").arg(k) : QStringLiteral("Y%1 Vertical Label").arg(k));
        y->LabelVerticalFont()->setColor(y->TicksFont()->Color());
    }
    // Every Y grid takes the colour of the first scale's labels.
    for (short k = 1; k <= 5; ++k) {
        const auto grid = chart.YGrid(k);
        GridLine(*grid, loCustom, stacked || k == 1 ? soSolid : soDot, chart.YScale(1)->TicksFont()->Color());
    }
    XGridLikeYGrid(chart);
    GridLine(*chart.XGrid(2), loCustom, soDot, RGB(0, 0, 0));

    // Fifty thin lines in random colours, ten to each Y scale.
    for (short p = 1; p <= chart.NumProfiles(); ++p) {
        const auto profile = chart.Profile(p);
        profile->setYScale(1);
        profile->setNumSamples(2);
        profile->setLabel(QStringLiteral("Profile%1").arg(p));
        PlainLine(*profile, woOnePoint, soSolid);
        const int red = RandomComponent();
        const int green = RandomComponent();
        const int blue = RandomComponent();
        profile->setLineColor(RGB(red, green, blue));
        profile->setYScale(short((p - 1) / 10 + 1));
    }
    // Each profile from (-1, 0) to (1, 0), cell by cell.
    for (short p = 1; p <= chart.NumProfiles(); ++p) {
        for (int i = 1; i <= chart.Profile(1)->NumSamples(); ++i) {
            chart.setRow(i);
            chart.setColumn(short(2 * p - 1));
            chart.setData(i == 1 ? -1 : 1);
            chart.setColumn(short(2 * p));
            chart.setData(0);
        }
    }

    // Y scale k from -k to k, X scale i from -i to i; every line lies across the middle.
    for (short k = 1; k <= 5; ++k)
        chart.YScale(k)->setVisible(true);
    SymmetricRanges([&](short k) { return chart.YScale(k); }, 5);
    SymmetricRanges([&](short i) { return chart.XScale(i); }, 2);

    QStringList code = {QStringLiteral("With Chart")};
    if (stacked)
        code << QStringLiteral("   .YStacking = True");
    code << QStringLiteral("   .Legend.Visible = True") << QStringLiteral("   .Legend.BorderVisible = True")
         << QStringLiteral("   .Legend.YScaleVisible = True") << QStringLiteral("   .Toolbar.Visible = True")
         << QStringLiteral("   .CrossHairs.HorizontalVisible = True") << QStringLiteral("   .CrossHairs.VerticalVisible = True")
         << QStringLiteral("   .CrossHairs.YCoordInLegend = True") << QStringLiteral("End With");
    Finish(form, QStringList{QStringLiteral("Overview of the key elements in Orvane"),
                             QString(),
                             stacked ? QStringLiteral("- 5 Y Scales (stacked) and their grids (max 10 Y Scales)")
                                     : QStringLiteral("- 5 Y Scales (side by side) and their grids (max 10 Y Scales)"),
                             QStringLiteral("- 2 X Scales and their grids (max 10 X Scales)"),
                             QStringLiteral("- Toolbar - crosshairs, zoom-in & zoom out all"),
                             QStringLiteral("- Legend"),
                             QStringLiteral("    - Scrollbar to display 50 profiles (max 8,000 profiles)"),
                             QStringLiteral("    - Y Scale label visible"),
                             QStringLiteral("    - Profiles grouped by Y Scale"),
                             QString(),
                             QStringLiteral("Code:"),
                             QString()} +
                     code);
}

void SetupOverviewSideBySide(frmMain& form)
{
    SetupOverview(form, false);
}

void SetupOverviewStacked(frmMain& form)
{
    SetupOverview(form, true);
}

const bool registered = RegisterExample(201, SetupOverviewSideBySide) && RegisterExample(202, SetupOverviewStacked);

} // namespace overviews

} // namespace tallowby
