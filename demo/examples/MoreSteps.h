#pragma once
// Small steps that many example set-ups share, each one group of settings made in
// the order the set-ups make them. A "same as" value is read back from the chart at
// the moment it is copied, never repeated as a constant.

#include "shell/SetupFrame.h"
#include "shell/frmMain.h"

#include "Orvane4_4.h"
#include "platform/Color.h"

#include <QFrame>

namespace tallowby::steps {

using platform::RGB;

// The host's panel and flag every set-up starts with: no trend panel, and whether
// the crosshair value grid may show.
inline void HostPanels(frmMain& form, bool crosshairValuesGridMode)
{
    form.frameTrend->setVisible(false);
    form.CrosshairValuesGridMode = crosshairValuesGridMode;
}

// The profile count, then the scale counts it bounds; X only where `xScales` is given.
inline void Counts(Orvane4_4::Orvane4Ctl& chart, short profiles, short yScales, short xScales = 0)
{
    chart.setNumProfiles(profiles);
    chart.setNumYScales(yScales);
    if (xScales > 0)
        chart.setNumXScales(xScales);
}

// Y stacking on with one scale in each of `stacks` stacks.
inline void OneScalePerStack(Orvane4_4::Orvane4Ctl& chart, short stacks)
{
    chart.setYStacking(true);
    chart.setNumYStacks(stacks);
    for (short k = 1; k <= stacks; ++k)
        chart.YStack(k)->setNumYScales(1);
}

// Legend (visible, with or without its border and Y-scale rows), then the toolbar shown.
inline void LegendAndToolbar(Orvane4_4::Orvane4Ctl& chart, bool border = false, bool yScaleRows = false)
{
    chart.Legend()->setVisible(true);
    chart.Legend()->setBorderVisible(border);
    chart.Legend()->setYScaleVisible(yScaleRows);
    chart.Toolbar()->setVisible(true);
}

// A grid drawn in `color`.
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

// No plot border (its width and colour set all the same).
inline void NoBorder(Orvane4_4::Orvane4Ctl& chart)
{
    const auto border = chart.Plot()->Border();
    border->setLineOption(Orvane4_4::loNone);
    border->setLineWidth(Orvane4_4::woOnePoint);
    border->setLineColor(RGB(0, 128, 0));
}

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

// Tick labels in `color`, the caption in the colour read back from the tick font.
inline void TickColours(Orvane4_4::ScaleClass& scale, int color)
{
    scale.TicksFont()->setColor(color);
    scale.LabelFont()->setColor(scale.TicksFont()->Color());
}

// A fixed range: manual mode first, since the chart refuses Min and Max otherwise.
inline void ManualRange(Orvane4_4::ScaleClass& scale, double min, double max)
{
    scale.setScaleMode(Orvane4_4::smManual);
    scale.setMin(min);
    scale.setMax(max);
}

// A profile's line without markers.
inline void Line(Orvane4_4::ProfileClass& profile, int width, int style, int color)
{
    profile.setLineOption(Orvane4_4::loCustom);
    profile.setLineWidth(width);
    profile.setLineStyle(style);
    profile.setMarkerOption(Orvane4_4::loNone);
    profile.setLineColor(color);
}

// An array for ChartData sized from the chart as it stands: rows 1 to profile 1's
// sample count, two columns per profile.
inline DataArray ChartArray(const Orvane4_4::Orvane4Ctl& chart)
{
    DataArray array;
    array.rows = chart.Profile(1)->NumSamples();
    array.columns = 2 * chart.NumProfiles();
    array.values.assign(std::size_t(array.rows) * std::size_t(array.columns), 0.0);
    return array;
}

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

// The closing steps: redraw, the option boxes follow the chart, the description.
inline void Finish(frmMain& form, const QStringList& description)
{
    form.Orvane4Ctl1->Refresh();
    form.SyncOptionChecks();
    form.txtDescription->setText(DescriptionText(description));
}

} // namespace tallowby::steps
