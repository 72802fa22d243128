#pragma once

namespace Orvane4_4 {

struct ChartState;

// Whether the caller shows the ranges the pass makes, or keeps the shown ones.
enum class ShownRanges { Made, Kept };

// Whether the caller draws the trend window (ShowTrendWindow) right after the pass. The
// pass then leaves out its drawing of a visible X scale where the window's drawing
// finds all it reads of that drawing as it would be (RangeDrawingLeftToWindow).
enum class TrendWindowNext { No, Yes };

// Recomputes the absolute range of every X and Y scale from the data. For ranges that
// are to be shown, the pass records the count of range inputs (ChartState::RangeInputs)
// it made them at (ChartState::RangesMadeAt); where the caller keeps the shown ranges,
// it leaves that record as it is.
void CalculateAbsXY(ChartState& s, ShownRanges shown = ShownRanges::Made, TrendWindowNext next = TrendWindowNext::No);

// Trend mode's window: every visible X scale (all ten) shows the last
// Trend.DisplayLength of its absolute range. Made afresh wherever the range pass
// makes the ranges shown with the trend on (a trend append, a new display length, a
// Refresh's rescale), so that the window follows the settings and the data, whatever
// order they came in.
void ShowTrendWindow(ChartState& s);

} // namespace Orvane4_4
