#pragma once
// The profile pass of a render.

namespace Orvane4_4 {

struct ChartState;

// Takes the displayed ranges from the scale records, sizes the sample arrays whose
// count changed, draws the profiles, then the plot border (when it has a width) and
// the composition to the visible plot picture. Reports under "DrawPlot".
void DrawPlot(ChartState& s);

} // namespace Orvane4_4
