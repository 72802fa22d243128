#pragma once
// One step of a drag: the plot pan and the drag of a single scale move displayed
// windows within their absolute ranges and redraw without layout.

namespace Orvane4_4 {

struct ChartState;
struct ScaleState;

// The span of a scale's displayed window in positions (decades on a log scale): what
// a drag across the whole plot moves it by.
double TickSpan(const ScaleState& rec, bool log);

// Moves X (Y) scale `index` (0-based) by delta, in decades on a log scale, pushed
// back into its absolute range; sets its KeepInterval and regenerates it. Reports
// under "PanXScale" ("PanYScale") with a step text naming the 1-based scale.
void PanXScale(ChartState& s, double delta, short index);
void PanYScale(ChartState& s, double delta, short index);

// One drag step. A plot pan (plotPan) moves every X scale, and the Y scales of the
// dragged stack (all without stacking), by the same share of their spans as dX
// (dY) is of the reference scale's, or hands the axis to the synchronisation when
// its bar is shown; a scale drag moves only scale DragIndex of the dragged axis and
// sets that axis's bar. Then RedrawGridsNPlot for a pan, and KeepInterval cleared in all
// twenty records. Reports under "DisplayPanWindow".
void DisplayPanWindow(ChartState& s, double dX, double dY, bool plotPan);

// Clears KeepInterval in all twenty scale records: X first, then Y.
void ClearKeepInterval(ChartState& s);

} // namespace Orvane4_4
