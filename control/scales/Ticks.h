#pragma once
// Range repair and tick generation of one scale.

#include "state/ScaleState.h"

namespace Orvane4_4 {

struct ChartState;

// Chooses the major ticks of a range: a step of 1, 2, 2.5 or 5 times a power of ten on
// a linear scale, a step in seconds, minutes, hours or days on a date-time scale, whole
// decades on a log scale (with a linear step for a range within one decade). With
// keepInterval the previous step (Interval, or DecadeStep on a log scale) is kept.
// The position fields of the block are left 0. Raises error 5 for a range it cannot
// take a logarithm of (empty or reversed, or a log minimum <= 0) and error 6 when a
// value leaves the range of a double.
ScaleTicks CalcScaleTicks(bool logScale, bool dateTimeScale, bool keepInterval, double previousStep, double min, double max,
                          short labelCount);

// Whether a log tick block spans a range its logarithms cannot tell apart (the ends'
// logarithms lie within a few units of their last place): positions along such a
// scale cannot be computed, so its block holds one major tick, at the middle of the
// range, which drawing places at the middle of the scale.
bool UnresolvedLogRange(const ScaleTicks& ticks);

// The value of major tick k (counted from the first, also below it) of a log tick
// block: 10 to its decade; the first is FirstTick itself (the middle of a range its
// logarithms cannot tell apart). Raises error 6 beyond the range of a double.
double LogTickValue(const ScaleTicks& ticks, int k);

// The value of major tick k of a linear tick block: FirstTick + k x Interval, with a
// value that is zero up to the rounding of the steps taken as exactly 0; on a block
// that steps by whole months or milliseconds on the calendar (CalendarMonths, ClockMs),
// the tick counted in whole steps from the calendar's start (DateTickValue).
double MajorTickValue(const ScaleTicks& ticks, int k);

// Draws X or Y scale i (0..9) over its record's range, repaired for the drawing where
// it is empty, zero, reversed or not positive on a log scale, and limited to the
// drawable days on a date-time scale (reported when it had to be). The record keeps
// the range it was given: the repaired one is the drawing's own, held as the range of
// its ticks (Ticks.Min and Ticks.Max, also where the picture has no room for ticks),
// so that no later drawing takes it for a range a user or the range pass set. A
// generation with the same inputs as the last one, on an untouched picture, only takes
// back the record that one left (state/ScaleMemo.h).
// An index outside 0..9 raises error 9; a repair whose product overflows raises error 6.
void GenerateXScale(ChartState& s, short i);
void GenerateYScale(ChartState& s, short i);

// The range pass's generation of X (xAxis) or Y scale i: the repaired range becomes the
// record's, as the range the pass made; it may take back the record of a picture
// cleared since, leaving out the drawing owed to it (OwesOnlyItsDrawing).
void GenerateRangeScale(ChartState& s, bool xAxis, short i);

// For the range pass of a trend append, whose window drawing of visible X scale i
// follows at once: true where the pass may leave out its drawing of the scale, because
// all the window's drawing reads of it (the record's overhang, its range, the report
// flags) stays as that drawing would leave it. Then the range is the one set, and the
// pass's drawing is not run; false leaves everything as it was.
bool RangeDrawingLeftToWindow(ChartState& s, short i);

} // namespace Orvane4_4
