#pragma once

#include <cstdint>

namespace Orvane4_4 {

struct ChartState;

// Recomputes the absolute range of every X and Y scale from the data. Returns the count
// of range inputs (ChartState::RangeInputs) the ranges were made at: a caller that shows
// them records it (ChartState::RangesMadeAt); one that keeps the shown ranges does not.
std::uint64_t CalculateAbsXY(ChartState& s);

// Trend mode's window: every visible X scale (all ten) shows the last
// Trend.DisplayLength of its absolute range. Made afresh wherever the range pass
// makes the ranges shown with the trend on (a trend append, a new display length, a
// Refresh's rescale), so that the window follows the settings and the data, whatever
// order they came in.
void ShowTrendWindow(ChartState& s);

} // namespace Orvane4_4
