#pragma once
// The render driver: a full render after a layout, and a render without one.

class QString;

namespace Orvane4_4 {

struct ChartState;

// Why RedrawGridsNPlot draws again. The crosshair column's two change the plot's
// width first; the others only redraw.
enum class RedrawReason {
    VerticalScroll,     // a vertical scroll bar moved its Y scales
    HorizontalScroll,   // the horizontal scroll bar moved the X scales
    CrossHairsSelect,   // make room for the legend's crosshair value column
    CrossHairsUnSelect, // give that room back to the plot
    Pan,                // a pan moved the scales
};

// A control too large for the buffers the process can have draws without them (a
// window left blank, an empty capture): reports error 7 under `proc`, once until
// the control's size changes.
void ReportShortBuffers(ChartState& s, const QString& proc);
// Clears the plot pictures, sets the back colours, draws grids and profiles,
// composes the scale strips and fills the legend. Reports under "GenerateChart".
void GenerateChart(ChartState& s);
// The first stage of GenerateChart: the plot pictures cleared to the plot's back
// colour, the scale pictures and the legend to the control's. Reports under
// "GenerateChart" with the step text "Clear controls".
void ClearChartSurfaces(ChartState& s);
// The visible scale strips composed from the scale pictures, the Y strip before the
// X strip (a strip that holds that composition already is left as it is). Reports
// under `proc`.
void ComposeScaleStrips(ChartState& s, const QString& proc);
// Grids, profiles and scale strips again without a new layout; the crosshair
// column's reasons first narrow or widen the plot by 900 twips less one pixel.
// Reports under "RedrawGridsNPlot".
void RedrawGridsNPlot(ChartState& s, RedrawReason reason);

} // namespace Orvane4_4
