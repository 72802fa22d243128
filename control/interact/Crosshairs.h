#pragma once
// The crosshair display as rendering reaches it.

namespace Orvane4_4 {

struct ChartState;

// Shows the crosshairs at (x, y) of stack `stack` (twips inside the plot picture)
// and records the values under them: CrosshairsXValues, CrosshairsDataX,
// CrosshairsDataY, CrosshairsStackDataY, and sets CrosshairsDataKnown.
void DisplayCrosshairsNCoords(ChartState& s, double x, double y, short stack);

// Erases the crosshairs, hides the read-outs and forgets the crosshair data; when
// the legend shows crosshair values they are emptied and, with redraw, the plot
// takes the legend's value column back (RedrawGridsNPlot with 5).
void DisableCrosshairsNCoords(ChartState& s, bool redraw);

} // namespace Orvane4_4
