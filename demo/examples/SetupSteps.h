#pragma once
// Steps that many example set-ups make in the same order, so each set-up reads as
// its list of values. Every "same as" copy reads the value back from the chart.

#include "shell/frmMain.h"

#include "Orvane4_4.h"

#include <QLabel>
#include <QString>

#include <vector>

namespace tallowby::setup {

using namespace Orvane4_4;

constexpr int RGB(int red, int green, int blue)
{
    return red | (green << 8) | (blue << 16);
}

// The null value of the chart: a sample holding it is not drawn.
constexpr double NullValue = 1.79e308;

// Legend.Visible, BorderVisible, YScaleVisible.
inline void SetLegend(Orvane4Ctl& chart, bool visible, bool border, bool yScaleRows)
{
    chart.Legend()->setVisible(visible);
    chart.Legend()->setBorderVisible(border);
    chart.Legend()->setYScaleVisible(yScaleRows);
}

// Legend.Visible True, BorderVisible False, YScaleVisible `yScaleRows`, then
// Toolbar.Visible True: the order of most set-ups.
inline void SetLegendAndToolbar(Orvane4Ctl& chart, bool yScaleRows)
{
    SetLegend(chart, true, false, yScaleRows);
    chart.Toolbar()->setVisible(true);
}

// Scrollbars.HorizontalVisible and VerticalVisible False.
inline void HideScrollBars(Orvane4Ctl& chart)
{
    chart.Scrollbars()->setHorizontalVisible(false);
    chart.Scrollbars()->setVerticalVisible(false);
}

enum class TrendPanel { Hidden, Shown, ShownAtFixedRate };

// The first steps of every set-up: the trend panel (at a fixed rate without its
// update time), the crosshair value grid flag, the example's own mode flag where
// it has one, then the profile and Y scale counts.
inline void FirstSteps(frmMain& form, TrendPanel panel, bool valuesGrid, bool* modeFlag, short profiles, short yScales)
{
    form.frameTrend->setVisible(panel != TrendPanel::Hidden);
    if (panel == TrendPanel::ShownAtFixedRate) {
        form.lblUpdateTime->setVisible(false);
        form.cbTrendUpdateTime->setVisible(false);
        form.lblUpdateTimeUnits->setVisible(false);
    }
    form.CrosshairValuesGridMode = valuesGrid;
    if (modeFlag)
        *modeFlag = true;
    form.Orvane4Ctl1->setNumProfiles(profiles);
    form.Orvane4Ctl1->setNumYScales(yScales);
}

// LineOption, LineStyle, LineColor of a grid.
inline void SetGrid(LineClass& grid, int option, int style, int color)
{
    grid.setLineOption(option);
    grid.setLineStyle(style);
    grid.setLineColor(color);
}

// A solid custom grid on X scale 1 in the colour of Y grid 1.
inline void SetXGridLikeYGrid(Orvane4Ctl& chart)
{
    SetGrid(*chart.XGrid(1), loCustom, soSolid, chart.YGrid(1)->LineColor());
}

// Label, TicksFont.Color, and LabelFont.Color the same as the tick colour.
inline void SetScaleLook(ScaleClass& scale, const QString& label, int ticksColor)
{
    scale.setLabel(label);
    scale.TicksFont()->setColor(ticksColor);
    scale.LabelFont()->setColor(scale.TicksFont()->Color());
}

// ScaleMode smManual, then Max and Min.
inline void SetManualMaxMin(ScaleClass& scale, double max, double min)
{
    scale.setScaleMode(smManual);
    scale.setMax(max);
    scale.setMin(min);
}

// ScaleMode smManual, then Min and Max.
inline void SetManualMinMax(ScaleClass& scale, double min, double max)
{
    scale.setScaleMode(smManual);
    scale.setMin(min);
    scale.setMax(max);
}

// BackColor, Plot.BackColor, Plot.Border LineOption, LineWidth, LineColor.
inline void SetBackAndBorder(Orvane4Ctl& chart, int back, int plotBack, int borderOption, int borderWidth, int borderColor)
{
    chart.setBackColor(back);
    chart.Plot()->setBackColor(plotBack);
    chart.Plot()->Border()->setLineOption(borderOption);
    chart.Plot()->Border()->setLineWidth(borderWidth);
    chart.Plot()->Border()->setLineColor(borderColor);
}

// LineOption, LineWidth, LineStyle, MarkerOption loNone, LineColor.
inline void SetPlainLine(ProfileClass& profile, int width, int style, int color)
{
    profile.setLineOption(loCustom);
    profile.setLineWidth(width);
    profile.setLineStyle(style);
    profile.setMarkerOption(loNone);
    profile.setLineColor(color);
}

// CrossHairs Color, Width, HorizontalVisible False, YCoordInLegend True,
// CoordsBackcolor: the order of the trend examples.
inline void SetTrendCrosshairs(Orvane4Ctl& chart, int color, int width, int coordsBack)
{
    const auto crosshairs = chart.CrossHairs();
    crosshairs->setColor(color);
    crosshairs->setWidth(width);
    crosshairs->setHorizontalVisible(false);
    crosshairs->setYCoordInLegend(true);
    crosshairs->setCoordsBackcolor(coordsBack);
}

// NumSamples rows of 2 x NumProfiles columns, both read back from the chart, all 0.
struct SampleArray {
    int rows = 0;
    int columns = 0;
    std::vector<double> values;

    explicit SampleArray(const Orvane4Ctl& chart)
        : rows(chart.Profile(1)->NumSamples()), columns(2 * chart.NumProfiles()),
          values(std::size_t(rows) * std::size_t(columns), 0.0)
    {
    }
    double& operator()(int row, int column) { return values[std::size_t(row - 1) * columns + (column - 1)]; }
    void handTo(Orvane4Ctl& chart) const { chart.setChartData(values.data(), rows, columns); }
};

} // namespace tallowby::setup
