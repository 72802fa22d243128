#pragma once

#include <cstdint>

namespace Orvane4_4 {

struct ChartState;

// Recomputes the absolute range of every X and Y scale from the data. Returns the count
// of range inputs (ChartState::RangeInputs) the ranges were made at: a caller that shows
// them records it (ChartState::RangesMadeAt); one that keeps the shown ranges does not.
std::uint64_t CalculateAbsXY(ChartState& s);

} // namespace Orvane4_4
