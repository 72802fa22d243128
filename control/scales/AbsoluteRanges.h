#pragma once

namespace Orvane4_4 {

struct ChartState;

// Whether the caller shows the ranges the pass makes, or keeps the shown ones.
enum class ShownRanges { Made, Kept };

// Recomputes the absolute range of every X and Y scale from the data. For ranges that
// are to be shown, the pass records the count of range inputs (ChartState::RangeInputs)
// it made them at (ChartState::RangesMadeAt); where the caller keeps the shown ranges,
// it leaves that record as it is.
void CalculateAbsXY(ChartState& s, ShownRanges shown = ShownRanges::Made);

} // namespace Orvane4_4
