#pragma once
// The end of every profile drawing: the plot border and the copy of the off-screen
// plot pictures to the visible one.

namespace Orvane4_4 {

struct ChartState;

// Draws the border box into each shown plot picture. Reports under "DrawPlotBorder".
void DrawPlotBorder(ChartState& s);
// Copies the off-screen plot pictures into GraphPictureVisible, fills the gaps
// between stacked plots with the back colour and puts back what a user's action
// shows over the plot: the crosshairs in crosshair mode, the band of a zoom drag
// under way. Reports under "DisplayGraph".
void DisplayGraph(ChartState& s);
// DisplayGraph without the crosshairs: the visible plot's persistent layer holds
// the plot pictures alone, and nothing is drawn over it.
void ComposeVisiblePlot(ChartState& s);
// Draws the band of a zoom drag under way (ZoomStarted, a band shown since the
// press: ZoomBandShown) from the press point to ZoomBandX, ZoomBandY, on the visible
// plot's drawing over the chart, replacing what was drawn there. The ends are kept
// within a pixel of the picture: beyond it nothing shows, and a far-off pointer must
// not hand huge coordinates to the painter. Nothing without a band shown.
void DrawZoomBand(ChartState& s);

} // namespace Orvane4_4
