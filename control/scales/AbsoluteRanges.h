#pragma once

namespace Orvane4_4 {

struct ChartState;

// Recomputes the absolute range of every X and Y scale from the data.
void CalculateAbsXY(ChartState& s);

} // namespace Orvane4_4
