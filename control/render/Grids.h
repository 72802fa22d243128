#pragma once
// The grid pass of a render: default grid lines, placement and generation of the
// X-scale pictures under the plot, generation of the Y scales.

namespace Orvane4_4 {

struct ChartState;

// Reports its own failures under "DrawGrids" and goes on.
void DrawGrids(ChartState& s);

} // namespace Orvane4_4
