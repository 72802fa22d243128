#pragma once
// The visible scale strips, composed from the hidden scale pictures.

namespace Orvane4_4 {

struct ChartState;

void ShowXScales(ChartState& s);
void ShowYScales(ChartState& s, bool copy);
void ShowYScalesStacked(ChartState& s, bool copy);

} // namespace Orvane4_4
