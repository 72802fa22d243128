#pragma once
// The legend grid's rows.

namespace Orvane4_4 {

struct ChartState;

// Fills the legend grid from the last profile drawing; with yValues, column 3 holds
// each profile's value at the crosshair.
void DisplayLegend(ChartState& s, bool yValues);

} // namespace Orvane4_4
