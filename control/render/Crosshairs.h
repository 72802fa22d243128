#pragma once
// The crosshair display: lines, read-outs and the legend's value column.

namespace Orvane4_4 {

struct ChartState;

// Lays out the coordinate read-outs for the settings as they stand: the count of Y
// read-outs (the shown Y scales of the first shown stack, or of the chart without
// stacking), their fonts, colours, widths and heights, and the X read-outs' fonts
// and colours; read-outs that no shown scale has are hidden. Run when crosshair mode
// starts and at every full render while it is on. A failure ends it.
void LayOutCrosshairReadouts(ChartState& s);

// Shows the crosshairs at (x, y) of stack `stack` (twips inside the plot picture)
// and records the values under them: CrosshairsXValues, CrosshairsDataX,
// CrosshairsDataY, CrosshairsStackDataY, and sets CrosshairsDataKnown.
void DisplayCrosshairsNCoords(ChartState& s, double x, double y, short stack);

// Erases the crosshairs, hides the read-outs and forgets the crosshair data; when
// the legend shows crosshair values they are emptied and, with redraw, the plot
// takes the legend's value column back (RedrawGridsNPlot for CrossHairsUnSelect).
void DisableCrosshairsNCoords(ChartState& s, bool redraw);

// Places the crosshairs at a point given in the displayed units of X scale
// xScaleIndex and Y scale yScaleIndex (1-based) while crosshair mode is on. An
// index out of range is reported and replaced by 1; a point with no place on its
// scales is reported and leaves the crosshairs unchanged. With stacking, a Y scale of
// a stack not shown moves only the vertical line. While the mode waits for the
// chart's first layout the placement is kept and made after the mode's start
// (CrosshairsPositionPending). Never throws.
void SetCrosshairsPosition(ChartState& s, double xValue, double yValue, short& xScaleIndex, short& yScaleIndex);

} // namespace Orvane4_4
