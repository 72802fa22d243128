#pragma once
// Small steps the example set-ups share, each one group of settings made in the
// order the set-ups make them, so each set-up reads as its list of values. The
// order of the calls inside a step is part of what the set-ups do: where two
// set-ups make the same settings in a different order they use different steps.
// A "same as" value is read back from the chart at the moment it is copied, never
// repeated as a constant.

#include "shell/SetupFrame.h"
#include "shell/modOrvane.h"
#include "shell/frmMain.h"

#include "Orvane4_4.h"
#include "platform/Color.h"

#include <QFrame>
#include <QLabel>
#include <QString>
#include <QStringList>

#include <cmath>

namespace tallowby::steps {

using platform::RGB;

// ---- Random colours

// A random product taken to the nearest integer, a half to the even neighbour
// (the products are single-precision, as the draws are).
inline int RoundedDraw(float product)
{
    return int(std::nearbyint(product));
}

// Red, green and blue from three draws taken in that order, each r x 255.
inline int RandomColour()
{
    const int red = RoundedDraw(Rnd() * 255.0f);
    const int green = RoundedDraw(Rnd() * 255.0f);
    const int blue = RoundedDraw(Rnd() * 255.0f);
    return RGB(red, green, blue);
}

// ---- Host panels and counts

enum class TrendPanel { Hidden, Shown, ShownAtFixedRate };

// The host's trend panel (at a fixed rate without its update-time controls), then
// whether the crosshair value grid may show.
inline void HostPanels(frmMain& form, TrendPanel panel, bool crosshairValuesGridMode)
{
    form.frameTrend->setVisible(panel != TrendPanel::Hidden);
    if (panel == TrendPanel::ShownAtFixedRate) {
        form.lblUpdateTime->setVisible(false);
        form.cbTrendUpdateTime->setVisible(false);
        form.lblUpdateTimeUnits->setVisible(false);
    }
    form.CrosshairValuesGridMode = crosshairValuesGridMode;
}

// What most set-ups start with: no trend panel, and whether the crosshair value
// grid may show.
inline void HostPanels(frmMain& form, bool crosshairValuesGridMode)
{
    HostPanels(form, TrendPanel::Hidden, crosshairValuesGridMode);
}

// The profile count, then the scale counts it bounds; X only where `xScales` is given.
inline void Counts(Orvane4_4::Orvane4Ctl& chart, short profiles, short yScales, short xScales = 0)
{
    chart.setNumProfiles(profiles);
    chart.setNumYScales(yScales);
    if (xScales > 0)
        chart.setNumXScales(xScales);
}

// The first steps of a set-up: the host panels, the example's own mode flag where
// it has one, then the counts.
inline void FirstSteps(frmMain& form, TrendPanel panel, bool valuesGrid, bool* modeFlag, short profiles, short yScales,
                       short xScales = 0)
{
    HostPanels(form, panel, valuesGrid);
    if (modeFlag)
        *modeFlag = true;
    Counts(*form.Orvane4Ctl1, profiles, yScales, xScales);
}

// Y stacking on with one scale in each of `stacks` stacks.
inline void OneScalePerStack(Orvane4_4::Orvane4Ctl& chart, short stacks)
{
    chart.setYStacking(true);
    chart.setNumYStacks(stacks);
    for (short k = 1; k <= stacks; ++k)
        chart.YStack(k)->setNumYScales(1);
}

// ---- Legend, toolbar, scroll bars

// Legend `Visible`, `BorderVisible`, `YScaleVisible`.
inline void Legend(Orvane4_4::Orvane4Ctl& chart, bool visible, bool border, bool yScaleRows)
{
    const auto legend = chart.Legend();
    legend->setVisible(visible);
    legend->setBorderVisible(border);
    legend->setYScaleVisible(yScaleRows);
}

// The legend shown (with or without its border and Y-scale rows), then the toolbar shown.
inline void LegendAndToolbar(Orvane4_4::Orvane4Ctl& chart, bool border = false, bool yScaleRows = false)
{
    Legend(chart, true, border, yScaleRows);
    chart.Toolbar()->setVisible(true);
}

// Both scroll bars hidden, horizontal first.
inline void HideScrollBars(Orvane4_4::Orvane4Ctl& chart)
{
    chart.Scrollbars()->setHorizontalVisible(false);
    chart.Scrollbars()->setVerticalVisible(false);
}

// ---- Grids

// A grid drawn in `color`: `LineOption` custom, `LineColor`.
inline void Grid(Orvane4_4::LineClass& grid, int color)
{
    grid.setLineOption(Orvane4_4::loCustom);
    grid.setLineColor(color);
}

// The first Y grid in `color`, the first X grid in the colour read back from it.
inline void GridPair(Orvane4_4::Orvane4Ctl& chart, int color)
{
    Grid(*chart.YGrid(1), color);
    Grid(*chart.XGrid(1), chart.YGrid(1)->LineColor());
}

// A grid with its style: `LineOption`, `LineStyle`, `LineColor`.
inline void GridLine(Orvane4_4::LineClass& grid, int option, int style, int color)
{
    grid.setLineOption(option);
    grid.setLineStyle(style);
    grid.setLineColor(color);
}

// A solid custom grid on X scale 1 in the colour of Y grid 1.
inline void XGridLikeYGrid(Orvane4_4::Orvane4Ctl& chart)
{
    GridLine(*chart.XGrid(1), Orvane4_4::loCustom, Orvane4_4::soSolid, chart.YGrid(1)->LineColor());
}

// ---- Scales

// Tick labels in `color`, the caption in the colour read back from the tick font.
inline void TickColours(Orvane4_4::ScaleClass& scale, int color)
{
    scale.TicksFont()->setColor(color);
    scale.LabelFont()->setColor(scale.TicksFont()->Color());
}

// `Label`, then the tick and caption colours.
inline void ScaleLook(Orvane4_4::ScaleClass& scale, const QString& label, int ticksColor)
{
    scale.setLabel(label);
    TickColours(scale, ticksColor);
}

// A fixed range: manual mode first, since the chart refuses Min and Max otherwise;
// then `Min` and `Max`.
inline void ManualRange(Orvane4_4::ScaleClass& scale, double min, double max)
{
    scale.setScaleMode(Orvane4_4::smManual);
    scale.setMin(min);
    scale.setMax(max);
}

// Manual mode, then `Max` before `Min`.
inline void ManualMaxMin(Orvane4_4::ScaleClass& scale, double max, double min)
{
    scale.setScaleMode(Orvane4_4::smManual);
    scale.setMax(max);
    scale.setMin(min);
}

// ---- Back colours and plot border

// `BackColor`, `Plot.BackColor`, then the plot border's `LineOption`, `LineWidth`, `LineColor`.
inline void BackAndBorder(Orvane4_4::Orvane4Ctl& chart, int back, int plotBack, int borderOption, int borderWidth,
                          int borderColor)
{
    chart.setBackColor(back);
    chart.Plot()->setBackColor(plotBack);
    chart.Plot()->Border()->setLineOption(borderOption);
    chart.Plot()->Border()->setLineWidth(borderWidth);
    chart.Plot()->Border()->setLineColor(borderColor);
}

// No plot border (its width and colour set all the same).
inline void NoBorder(Orvane4_4::Orvane4Ctl& chart)
{
    const auto border = chart.Plot()->Border();
    border->setLineOption(Orvane4_4::loNone);
    border->setLineWidth(Orvane4_4::woOnePoint);
    border->setLineColor(RGB(0, 128, 0));
}

// ---- Profiles

// A custom line of the given width and style with no markers, in this order:
// `LineOption`, `LineWidth`, `LineStyle`, `MarkerOption`.
inline void PlainLine(Orvane4_4::ProfileClass& profile, int width, int style)
{
    profile.setLineOption(Orvane4_4::loCustom);
    profile.setLineWidth(width);
    profile.setLineStyle(style);
    profile.setMarkerOption(Orvane4_4::loNone);
}

// The plain line, then its `LineColor`.
inline void Line(Orvane4_4::ProfileClass& profile, int width, int style, int color)
{
    PlainLine(profile, width, style);
    profile.setLineColor(color);
}

// Profile 1 on the first scales, `samples` long, as a dark red two-point line with
// size-4 diamonds filled and edged in the line's colour, labelled "Profile 1".
inline void RedDiamondProfile(Orvane4_4::Orvane4Ctl& chart, int samples)
{
    const auto profile = chart.Profile(1);
    profile->setYScale(1);
    profile->setXScale(1);
    profile->setNumSamples(samples);
    profile->setLineOption(Orvane4_4::loCustom);
    profile->setLineWidth(Orvane4_4::woTwoPoint);
    profile->setLineStyle(Orvane4_4::soSolid);
    profile->setLineColor(RGB(192, 0, 0));
    profile->setMarkerOption(Orvane4_4::loCustom);
    profile->setMarkerStyle(Orvane4_4::msDiamond);
    profile->setMarkerSize(4);
    profile->setMarkerFillcolor(profile->LineColor());
    profile->setMarkerBordercolor(profile->LineColor());
    profile->setLabel(QStringLiteral("Profile 1"));
}

// ---- Crosshairs

// The crosshair look: values in the legend or not, line colour and width, no
// horizontal line, the read-outs' back colour.
inline void Crosshairs(Orvane4_4::Orvane4Ctl& chart, int color, int width, int coordsBackcolor, bool valuesInLegend = true)
{
    const auto cross = chart.CrossHairs();
    cross->setYCoordInLegend(valuesInLegend);
    cross->setColor(color);
    cross->setWidth(width);
    cross->setHorizontalVisible(false);
    cross->setCoordsBackcolor(coordsBackcolor);
}

// The crosshair look of the trend examples, values in the legend set after the
// lines: `Color`, `Width`, `HorizontalVisible` False, `YCoordInLegend` True,
// `CoordsBackcolor`.
inline void TrendCrosshairs(Orvane4_4::Orvane4Ctl& chart, int color, int width, int coordsBackcolor)
{
    const auto cross = chart.CrossHairs();
    cross->setColor(color);
    cross->setWidth(width);
    cross->setHorizontalVisible(false);
    cross->setYCoordInLegend(true);
    cross->setCoordsBackcolor(coordsBackcolor);
}

// Values in the legend, line colour and width, the read-outs' back colour, then
// only the vertical line.
inline void VerticalCrosshair(Orvane4_4::Orvane4Ctl& chart, int color, int width, int coordsBackcolor)
{
    const auto cross = chart.CrossHairs();
    cross->setYCoordInLegend(true);
    cross->setColor(color);
    cross->setWidth(width);
    cross->setCoordsBackcolor(coordsBackcolor);
    cross->setHorizontalVisible(false);
    cross->setVerticalVisible(true);
}

// Line colour and width, values in the legend, only the vertical line, and the
// read-outs on yellow.
inline void CrosshairsWithYellowReadout(Orvane4_4::Orvane4Ctl& chart, int color, int width)
{
    const auto cross = chart.CrossHairs();
    cross->setColor(color);
    cross->setWidth(width);
    cross->setYCoordInLegend(true);
    cross->setVerticalVisible(true);
    cross->setHorizontalVisible(false);
    cross->setCoordsBackcolor(RGB(255, 255, 0));
}

// ---- Data

// An array for ChartData sized from the chart as it stands: rows 1 to profile 1's
// sample count, two columns per profile, all 0.
inline DataArray ChartArray(const Orvane4_4::Orvane4Ctl& chart)
{
    DataArray array;
    array.rows = chart.Profile(1)->NumSamples();
    array.columns = 2 * chart.NumProfiles();
    array.values.assign(std::size_t(array.rows) * std::size_t(array.columns), 0.0);
    return array;
}

// Hands the whole array to the chart.
inline void SetChartData(Orvane4_4::Orvane4Ctl& chart, const DataArray& array)
{
    chart.setChartData(array.data(), array.rows, array.columns);
}

// Fills an array sized from the chart row by row (`fill(array, i)` for i = 1 to profile
// 1's sample count) and hands it to the chart.
template <class Fill>
void Generate(Orvane4_4::Orvane4Ctl& chart, Fill fill)
{
    DataArray data = ChartArray(chart);
    for (int i = 1; i <= chart.Profile(1)->NumSamples(); ++i)
        fill(data, i);
    SetChartData(chart, data);
}

// ---- Shared charts

// The frame of the two HVAC charts (Boolean scale, analog-and-Boolean trend): the
// bold title "Building HVAC", two stacks of one Y scale at 80 % and 20 %, grey solid
// grids, then the trend crosshairs in green with read-outs on yellow.
inline void BuildingHvacFrame(Orvane4_4::Orvane4Ctl& chart)
{
    chart.setTitle(QStringLiteral("Building HVAC"));
    chart.TitleFont()->setBold(true);
    chart.TitleFont()->setSize(16);
    OneScalePerStack(chart, 2);
    chart.YStack(1)->setHeightPercentage(80);
    chart.YStack(2)->setHeightPercentage(20);
    for (short k = 1; k <= 2; ++k)
        GridLine(*chart.YGrid(k), Orvane4_4::loCustom, Orvane4_4::soSolid, RGB(160, 160, 160));
    XGridLikeYGrid(chart);
    TrendCrosshairs(chart, RGB(0, 128, 0), Orvane4_4::woTwoPoint, RGB(255, 255, 0));
}

// Profile 1 "Analog" on Y scale 1 and profile 2 "Stair Mode" on Y scale 2, 30
// samples each in three-point lines of the given colours, profile 2 in stair
// mode; both get the same random samples (X 0 to 29, Y from 25 to 100).
inline void AnalogAndStairProfiles(Orvane4_4::Orvane4Ctl& chart, int analogColour, int stairColour)
{
    const QString labels[] = {QStringLiteral("Analog"), QStringLiteral("Stair Mode")};
    const int colours[] = {analogColour, stairColour};
    for (short p = 1; p <= 2; ++p) {
        const auto profile = chart.Profile(p);
        profile->setYScale(p);
        profile->setXScale(1);
        profile->setNumSamples(30);
        Line(*profile, Orvane4_4::woThreePoint, Orvane4_4::soSolid, colours[p - 1]);
        profile->setLabel(labels[p - 1]);
    }
    chart.Profile(2)->setStairMode(true);
    Generate(chart, [](DataArray& data, int i) {
        data(i, 1) = i - 1;
        data(i, 2) = Rnd() * 75.0f + 25.0f;
        data(i, 3) = data(i, 1);
        data(i, 4) = data(i, 2);
    });
}

// Five Y scales in two stacks (3 + 2) for the five motion quantities of `data`,
// with their unit captions, grids, back colours, profiles, crosshairs and the
// X range: everything between the counts (5 profiles, 5 Y scales) and the
// refresh. Defined with the scale examples.
void FiveMotionScalesStacked(Orvane4_4::Orvane4Ctl& chart, const DataArray& data);

// ---- Closing

// The closing steps: redraw, the option boxes follow the chart, the description.
inline void Finish(frmMain& form, const QStringList& description)
{
    form.Orvane4Ctl1->Refresh();
    form.SyncOptionChecks();
    form.txtDescription->setText(DescriptionText(description));
}

} // namespace tallowby::steps
