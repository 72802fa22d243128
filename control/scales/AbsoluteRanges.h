#pragma once

#include "state/RangeInputs.h"

namespace Orvane4_4 {

struct ChartState;

// The range inputs as the settings hold them now.
RangeInputs CurrentRangeInputs(const ChartState& s);

// Equal in every bit (a NaN Min equals itself, so that it asks for no new range at
// every Refresh).
bool SameRangeInputs(const RangeInputs& a, const RangeInputs& b);

// Recomputes the absolute range of every X and Y scale from the data.
void CalculateAbsXY(ChartState& s);

} // namespace Orvane4_4
