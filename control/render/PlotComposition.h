#pragma once
// The end of every profile drawing: the plot border and the copy of the off-screen
// plot pictures to the visible one.

namespace Orvane4_4 {

struct ChartState;

// Draws the border box into each shown plot picture. Reports under "DrawPlotBorder".
void DrawPlotBorder(ChartState& s);
// Copies the off-screen plot pictures into GraphPictureVisible, fills the gaps
// between stacked plots with the back colour and, in crosshair mode, puts the
// crosshairs back. Reports under "DisplayGraph".
void DisplayGraph(ChartState& s);
// DisplayGraph without the crosshairs: the visible plot's persistent layer holds
// the plot pictures alone, and nothing is drawn over it.
void ComposeVisiblePlot(ChartState& s);

} // namespace Orvane4_4
