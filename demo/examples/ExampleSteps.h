#pragma once
// Small steps the example set-ups of the Introduction, Lines & Markers,
// Crosshairs & Hatching and Scales branches repeat: a colour from three random
// draws, a scale's caption with its caption colour taken from its ticks, and the
// plain line look of a profile.

#include "shell/SetupFrame.h"

#include "Orvane4_4.h"
#include "platform/Color.h"

#include <cmath>

namespace tallowby::steps {

using platform::RGB;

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

// `Label`, `TicksFont.Color`, then `LabelFont.Color` read back from the ticks.
inline void CaptionFromTicks(Orvane4_4::ScaleClass& scale, const QString& label, int ticksColor)
{
    scale.setLabel(label);
    scale.TicksFont()->setColor(ticksColor);
    scale.LabelFont()->setColor(scale.TicksFont()->Color());
}

// A custom line of the given width and style with no markers, in this order:
// `LineOption`, `LineWidth`, `LineStyle`, `MarkerOption`.
inline void PlainLine(Orvane4_4::ProfileClass& profile, int width, int style)
{
    profile.setLineOption(Orvane4_4::loCustom);
    profile.setLineWidth(width);
    profile.setLineStyle(style);
    profile.setMarkerOption(Orvane4_4::loNone);
}

// A grid line: `LineOption` custom and `LineColor`.
inline void CustomGrid(Orvane4_4::LineClass& grid, int color)
{
    grid.setLineOption(Orvane4_4::loCustom);
    grid.setLineColor(color);
}

// The legend as most examples show it: `Visible`, `BorderVisible` False, `YScaleVisible`.
inline void LegendWithoutBorder(Orvane4_4::Orvane4Ctl& chart, bool visible, bool yScaleVisible)
{
    const auto legend = chart.Legend();
    legend->setVisible(visible);
    legend->setBorderVisible(false);
    legend->setYScaleVisible(yScaleVisible);
}

// Hands the whole array to the chart.
inline void SetChartData(Orvane4_4::Orvane4Ctl& chart, const DataArray& data)
{
    chart.setChartData(data.data(), data.rows, data.columns);
}

} // namespace tallowby::steps
